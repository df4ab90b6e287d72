#include "grids/VnGridModelBiff.h"

QString VnGridModelBiff::Tag() const
{
    return QStringLiteral("VnGridModelBiff");
}

void VnGridModelBiff::Store(VnOutputStorage& storage) const
{
    StoreElement(storage, BiffElementId);
}
