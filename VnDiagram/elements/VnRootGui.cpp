#include "elements/VnRootGui.h"

#include "base/VnException.h"
#include "books/VnBook.h"
#include "diagrams/VnDiagram.h"
#include "document/VnDocument.h"

VnRootGui::VnRootGui(VnDiagram* diagram) : mDiagram(diagram) {}

VnUndoManager* VnRootGui::UndoManager() const
{
    VnBook* book = mDiagram ? mDiagram->Book() : nullptr;
    VnDocument* document = book ? book->Document() : nullptr;
    return document ? document->UndoManager() : nullptr;
}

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
