#include "diagrams/VnSpreadsheetDiagram.h"

VnSpreadsheetDiagram::VnSpreadsheetDiagram(VnBook* book, bool beingRead) : VnDiagram(book, beingRead) {}

bool VnSpreadsheetDiagram::IsSpreadsheet() const
{
    return true;
}

QString VnSpreadsheetDiagram::Tag() const
{
    return QStringLiteral("VnSpreadsheetDiagram");
}
