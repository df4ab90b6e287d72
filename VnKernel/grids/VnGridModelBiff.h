#pragma once

#include "grids/VnGridModel.h"

// A grid read from a BIFF workbook.
class VnGridModelBiff : public VnGridModel
{
public:
    using VnGridModel::VnGridModel;

    QString Tag() const override;
    void Store(VnOutputStorage& storage) const override;
};
