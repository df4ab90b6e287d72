#include "diagrams/VnUnitColorPalette.h"

void VnUnitColorPalette::Write(QDataStream& stream) const
{
    for (const QColor& color : mColors)
        stream << color;
    for (quint16 value : mValues)
        stream << value;
}

void VnUnitColorPalette::Read(QDataStream& stream)
{
    for (QColor& color : mColors)
        stream >> color;
    for (quint16& value : mValues)
        stream >> value;
}
