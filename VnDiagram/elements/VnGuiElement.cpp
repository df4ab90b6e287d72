#include "elements/VnGuiElement.h"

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
