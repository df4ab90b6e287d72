#include "types/VnNamedElement.h"

#include "model/VnModel.h"
#include "types/VnListType.h"
#include "types/VnNamedType.h"
#include "types/VnType.h"

#include <QCoreApplication>

namespace {

// The definition lock "Auto": the two other lock bits cleared.
uint32_t WithAutoLock(uint32_t flags)
{
    return (flags & ~uint32_t(VnNamedObject::LockStructure | VnNamedObject::LockOn)) | VnNamedObject::LockAuto;
}

}  // namespace

VnNamedElement::ElementDefinition::ElementDefinition(VnNamedElement* owner, int32_t ordinal)
    : VnDefinition(owner), mOrdinal(ordinal)
{
    RegisterWithGraphs();
}

VnNamedElement::ElementDefinition::~ElementDefinition()
{
    Unregister();
}

VnNamedElement::VnNamedElement(VnNamedObject* owner, int32_t ordinal, uint32_t flags, int32_t number)
    : VnNamedObject(ModelOf(owner), WithAutoLock(flags), number,
                    ModelOf(owner) ? ModelOf(owner)->RegisterObjectId() : 0),
      mDefinition(this, ordinal)
{
    InitParent(owner);
    WhenCreated();
}

VnNamedElement::VnNamedElement(int objectId) : VnNamedObject(objectId), mDefinition(this, NoOrdinal)
{
    WhenCreated();
}

VnNamedElement::~VnNamedElement()
{
    WhenDestroyed();
}

void VnNamedElement::SetOwner(VnNamedObject* object)
{
    if (object)
        SetParent(object);
}

void VnNamedElement::SetList(const VnType* type)
{
    // The element's slot is the one part of a shared list that changes in place.
    mList = type ? const_cast<VnListType*>(type->CastToList()) : nullptr;
}

VnNamedObject* VnNamedElement::ListOwner()
{
    return mList ? mList->ListOwner() : nullptr;
}

const VnNamedObject* VnNamedElement::ListOwner() const
{
    return mList ? static_cast<const VnListType*>(mList.get())->ListOwner() : nullptr;
}

VnNamedObject* VnNamedElement::ListAncestor()
{
    return mList ? mList->TypeOwner() : nullptr;
}

const VnNamedObject* VnNamedElement::ListAncestor() const
{
    return mList ? static_cast<const VnListType*>(mList.get())->TypeOwner() : nullptr;
}

void VnNamedElement::AttachAt(int32_t ordinal)
{
    SetOrdinal(ordinal);
    if (!mList) {
        VnNamedObject* object = Owner();
        int level = 0;
        while (object && object->Parent() && object->Parent()->Kind() == TypeKind) {
            object = object->Parent();
            ++level;
        }
        if (object && object->Kind() == TypeKind) {
            const VnType* type = object->CastToType()->CompiledType();
            if (type && type->IsList())
                SetList(type);
        }
        mLevel = level;
    }
    if (mList) {
        // The list ignores an ordinal outside it.
        mList->SetElementAt(ordinal, this);
        SetList(mList.get());
    }
}

void VnNamedElement::Detach()
{
    if (mList)
        mList->SetElementAt(Ordinal(), nullptr);
}

bool VnNamedElement::CanChangeParent(const VnNamedObject*, QString* reason) const
{
    if (reason)
        *reason = QCoreApplication::translate("VnNamedElement", "Cannot change parent of list element.");
    return false;
}
