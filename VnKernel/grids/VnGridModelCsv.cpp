#include "grids/VnGridModelCsv.h"

QString VnGridModelCsv::Tag() const
{
    return QStringLiteral("VnGridModelCsv");
}

