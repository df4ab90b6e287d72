#pragma once

#include "vnserializable.h"

#include <QPointF>
#include <QVector>

// A drawn element of a diagram: a node of the element tree below the diagram's root element.
// An element owns its children.
class VnUndoManager;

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

    // The undo manager of the document that holds the element; null outside a document.
    virtual VnUndoManager* UndoManager() const;
    // The point this element offers to a flow end near the given point; the point itself by
    // default.
    virtual QPointF AnchorPoint(const QPointF& flowEnd) const;
    // Flow connectors attached to this element; attaching twice keeps one entry.
    void AttachConnector(const void* connector);
    void DetachConnector(const void* connector);
    bool HasConnector(const void* connector) const { return mConnectors.contains(connector); }
    // The element stored at the index of the input storage's object table, the index mapped by
    // the context; null when it is no drawn element or the index is unknown.
    static VnGuiElement* ElementByIndex(VnDeserializeContext& context, int index);

    bool HasChildren() const override;
    bool HasContents() const override;
    void WriteChildren(QTextStream& stream) override;

private:
    VnGuiElement* mParent;
    QVector<VnGuiElement*> mChildren;
    QVector<const void*> mConnectors;
};
