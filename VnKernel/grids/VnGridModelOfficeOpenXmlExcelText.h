#pragma once

#include "grids/VnGridModel.h"

// A grid read from an Office Open XML workbook.
class VnGridModelOfficeOpenXmlExcelText : public VnGridModel
{
public:
    using VnGridModel::VnGridModel;

    QString Tag() const override;
    void Store(VnOutputStorage& storage) const override;
};
