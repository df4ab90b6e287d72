#include "elements/VnGuiElement.h"

#include "storage/VnInputStorage.h"
#include "storage/VnObjectIdTable.h"

VnGuiElement::VnGuiElement(VnGuiElement* parent) : mParent(parent)
{
    if (mParent)
        mParent->mChildren.append(this);
}

VnGuiElement::~VnGuiElement()
{
    while (!mChildren.isEmpty())
        delete mChildren.takeLast();
    if (mParent)
        mParent->mChildren.removeOne(this);
}

void VnGuiElement::RefreshItems()
{
    for (VnGuiElement* child : mChildren)
        child->RefreshItems();
}

void VnGuiElement::CompleteItems()
{
    for (VnGuiElement* child : mChildren)
        child->CompleteItems();
}

void VnGuiElement::UpdateLayout()
{
    for (VnGuiElement* child : mChildren)
        child->UpdateLayout();
}

bool VnGuiElement::HasChildren() const
{
    return !mChildren.isEmpty();
}

bool VnGuiElement::HasContents() const
{
    return false;
}

void VnGuiElement::WriteChildren(QTextStream& stream)
{
    for (VnGuiElement* child : mChildren)
        child->WriteXml(stream);
}

QPointF VnGuiElement::AnchorPoint(const QPointF& flowEnd) const
{
    return flowEnd;
}

void VnGuiElement::AttachConnector(const void* connector)
{
    if (connector && !mConnectors.contains(connector))
        mConnectors.append(connector);
}

void VnGuiElement::DetachConnector(const void* connector)
{
    mConnectors.removeAll(connector);
}

VnGuiElement* VnGuiElement::ElementByIndex(VnDeserializeContext& context, int index)
{
    context.MapIndex(index);
    const VnInputStorage* storage = context.CurrentStorage();
    if (!storage || index <= 0)
        return nullptr;
    return dynamic_cast<VnGuiElement*>(storage->Objects().At(uint32_t(index)));
}

VnUndoManager* VnGuiElement::UndoManager() const
{
    return mParent ? mParent->UndoManager() : nullptr;
}
