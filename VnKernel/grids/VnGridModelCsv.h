#pragma once

#include "grids/VnGridModel.h"

// A grid read from a CSV file.
class VnGridModelCsv : public VnGridModel
{
public:
    using VnGridModel::VnGridModel;

    QString Tag() const override;
    void Store(VnOutputStorage& storage) const override;
};
