#pragma once

#include "vnserializable.h"

#include <QVector>

// A drawn element of a diagram: a node of the element tree below the diagram's root element.
// An element owns its children.
class VnGuiElement : public VnSerializable
{
public:
    explicit VnGuiElement(VnGuiElement* parent = nullptr);
    ~VnGuiElement() override;

    VnGuiElement* ParentElement() const { return mParent; }
    const QVector<VnGuiElement*>& ChildElements() const { return mChildren; }

    // Walks of the tree, each element before its children.
    virtual void RefreshItems();
    virtual void CompleteItems();
    virtual void UpdateLayout();

    bool HasChildren() const override;
    bool HasContents() const override;
    void WriteChildren(QTextStream& stream) override;

private:
    VnGuiElement* mParent;
    QVector<VnGuiElement*> mChildren;
};
