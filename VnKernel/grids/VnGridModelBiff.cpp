#include "grids/VnGridModelBiff.h"

QString VnGridModelBiff::Tag() const
{
    return QStringLiteral("VnGridModelBiff");
}

