#include "grids/VnGridModelOfficeOpenXmlExcelText.h"

QString VnGridModelOfficeOpenXmlExcelText::Tag() const
{
    return QStringLiteral("VnGridModelOfficeOpenXmlExcelText");
}

