#pragma once

#include "grids/VnGridModel.h"

// A grid read from an Excel 2003 XML workbook.
class VnGridModelExcelXml : public VnGridModel
{
public:
    using VnGridModel::VnGridModel;

    QString Tag() const override;
    void Store(VnOutputStorage& storage) const override;
    bool IsOwnExport() const override;
    void SetOwnExport(bool own) { mOwnExport = own; }

private:
    // Written by this system's own spreadsheet export.
    bool mOwnExport = false;
};
