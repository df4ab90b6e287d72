#pragma once

#include "elements/VnGuiElement.h"

class VnDiagram;

// The root of a diagram's element tree, stored as "VnRootGui" inside the diagram.
class VnRootGui : public VnGuiElement
{
public:
    explicit VnRootGui(VnDiagram* diagram);

    VnDiagram* Diagram() const { return mDiagram; }
    // Refreshes the items after the gallery changed, and the path display after the view path
    // setting changed.
    void RefreshAfterGalleryChange();
    void RefreshPathDisplay();

    VnUndoManager* UndoManager() const override;
    QString Tag() const override;
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;

private:
    VnDiagram* mDiagram;
};
