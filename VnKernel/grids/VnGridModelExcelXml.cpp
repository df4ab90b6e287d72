#include "grids/VnGridModelExcelXml.h"

QString VnGridModelExcelXml::Tag() const
{
    return QStringLiteral("VnGridModelExcelXml");
}

bool VnGridModelExcelXml::IsOwnExport() const
{
    return mOwnExport;
}

void VnGridModelExcelXml::Store(VnOutputStorage& storage) const
{
    StoreElement(storage, ExcelXmlElementId);
}
