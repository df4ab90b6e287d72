#include "elements/VnRootGui.h"

#include "base/VnException.h"

VnRootGui::VnRootGui(VnDiagram* diagram) : mDiagram(diagram) {}

void VnRootGui::RefreshAfterGalleryChange()
{
    RefreshItems();
}

void VnRootGui::RefreshPathDisplay()
{
    RefreshItems();
}

QString VnRootGui::Tag() const
{
    return QStringLiteral("VnRootGui");
}

VnDeserializer* VnRootGui::CreateElement(const QString& tag, VnDeserializeContext&, const QXmlStreamAttributes&)
{
    // The kinds of drawn elements are not known yet: their elements are refused.
    throw VnSystemException(QStringLiteral("VnRootGui::CreateElement:Unknown Tag: ") + tag);
}
