#include "model/VnModel.h"

#include "VnNamedObject.h"

#include <QDateTime>

#include <algorithm>

void VnModel::LinkObjectByKind(VnNamedObject* object)
{
    VnNamedObject*& head = mKindLists[object->Kind()];
    object->mNextOfKind = head;
    if (head)
        head->mKindLink = &object->mNextOfKind;
    object->mKindLink = &head;
    head = object;
}

QVector<VnNamedObject*> VnModel::ObjectsOfKind(int kind) const
{
    QVector<VnNamedObject*> objects;
    for (VnNamedObject* object = mKindLists[kind]; object; object = object->mNextOfKind)
        objects.append(object);
    return objects;
}

QVector<VnNamedObject*> VnModel::ChildrenOf(const VnNamedObject* parent) const
{
    QVector<VnNamedObject*> children;
    for (auto it = mChildren.constFind(parent); it != mChildren.constEnd() && it.key() == parent; ++it) {
        if (it.value()->Parent() == parent)
            children.append(it.value());
    }
    // The index yields the newest entry first.
    std::reverse(children.begin(), children.end());
    return children;
}

void VnModel::MoveChild(VnNamedObject* child, VnNamedObject* oldParent, VnNamedObject* newParent)
{
    if (oldParent)
        mChildren.remove(oldParent, child);
    if (newParent && !mChildren.contains(newParent, child))
        mChildren.insert(newParent, child);
}

void VnModel::RecordForDeletion(VnNamedObject* object)
{
    if (object->mPendingChangeList != VnNamedObject::NoPendingChange)
        return;
    object->mNextPendingChange = mDeletionList;
    if (mDeletionList)
        mDeletionList->mPendingChangeLink = &object->mNextPendingChange;
    object->mPendingChangeLink = &mDeletionList;
    mDeletionList = object;
    object->mPendingChangeList = VnNamedObject::MarkedForDeletionList;
}

QVector<VnNamedObject*> VnModel::MarkedForDeletion() const
{
    QVector<VnNamedObject*> objects;
    for (VnNamedObject* object = mDeletionList; object; object = object->mNextPendingChange)
        objects.append(object);
    return objects;
}

void VnModel::UnlinkPendingChange(VnNamedObject* object)
{
    if (object->mPendingChangeLink) {
        *object->mPendingChangeLink = object->mNextPendingChange;
        if (object->mNextPendingChange)
            object->mNextPendingChange->mPendingChangeLink = object->mPendingChangeLink;
    }
    object->mPendingChangeLink = nullptr;
    object->mNextPendingChange = nullptr;
    object->mPendingChangeList = VnNamedObject::NoPendingChange;
}

void VnModel::SetPendingDefinitionText(VnNamedObject* object, const QString& text)
{
    mPendingDefinitionTexts.insert(object, text);
}

bool VnModel::HasPendingDefinitionText(const VnNamedObject* object) const
{
    return mPendingDefinitionTexts.contains(object);
}

void VnModel::RemovePendingDefinitionTexts(const VnNamedObject* object)
{
    mPendingDefinitionTexts.remove(object);
}

void VnModel::BeginTransaction()
{
    mTransactionTime = static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch());
}
