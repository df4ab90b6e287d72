#include "grids/VnGridModelCsv.h"

QString VnGridModelCsv::Tag() const
{
    return QStringLiteral("VnGridModelCsv");
}

void VnGridModelCsv::Store(VnOutputStorage& storage) const
{
    StoreElement(storage, CsvElementId);
}
