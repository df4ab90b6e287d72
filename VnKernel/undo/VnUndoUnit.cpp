#include "undo/VnUndoUnit.h"

#include "base/VnException.h"

#include <typeinfo>

VnUndoUnit::~VnUndoUnit() = default;

QString VnUndoUnit::Description() const
{
    return ClassName();
}

void VnUndoUnit::Covered() {}

VnParentUndoUnit* VnUndoUnit::AsParentUndoUnit()
{
    return nullptr;
}

bool VnUndoUnit::IsEmpty() const
{
    return false;
}

QString VnUndoUnit::ClassName() const
{
    return Vn::Kernel::DemangledTypeName(typeid(*this));
}

void VnUndoUnit::Dump(QStringList& lines, int level) const
{
    lines.append(QString(level, QLatin1Char('\t')) + ClassName());
}
