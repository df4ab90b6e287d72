#include "grids/VnGridModelOfficeOpenXmlExcelText.h"

QString VnGridModelOfficeOpenXmlExcelText::Tag() const
{
    return QStringLiteral("VnGridModelOfficeOpenXmlExcelText");
}

void VnGridModelOfficeOpenXmlExcelText::Store(VnOutputStorage& storage) const
{
    StoreElement(storage, OpenXmlElementId);
}
