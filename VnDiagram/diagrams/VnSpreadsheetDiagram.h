#pragma once

#include "diagrams/VnDiagram.h"

// A diagram that holds spreadsheets; it stores none of the marker and link settings.
class VnSpreadsheetDiagram : public VnDiagram
{
public:
    VnSpreadsheetDiagram(VnBook* book, bool beingRead);

    bool IsSpreadsheet() const override;
    QString Tag() const override;
};
