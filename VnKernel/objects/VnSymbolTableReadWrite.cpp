#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "units/VnNamedUnit.h"

#include <utility>

// Read-write marks of the predefined objects.

namespace {

// The predefined units, then the predefined variables: kind and table size.
constexpr std::pair<int, int> kMarkedTables[] = {
    {VnNamedObject::UnitKind, VnSymbolTable::UnitCount},
    {VnNamedObject::VariableKind, VnSymbolTable::VariableCount},
};

// Whether the sinks of the object count any use.
bool HasCountedUses(const VnNamedObject& object)
{
    int uses = 0;
    for (const VnNamedObjectSink* sink : object.Sinks())
        uses += sink->UseCount();
    return uses > 0;
}

// A defined unit without a unit index is always marked.
bool IsDefinedWithoutIndex(const VnNamedObject& object)
{
    const auto* unit = dynamic_cast<const VnNamedUnit*>(&object);
    return unit && unit->IsDefined() && unit->UnitId() < 0;
}

}  // namespace

void VnSymbolTable::ComputePredefinedReadWriteMarks()
{
    for (const auto& [kind, count] : kMarkedTables) {
        for (int id = 0; id < count; ++id) {
            VnNamedObject* object = PredefinedObject(kind, id);
            if (object && !object->HasFlag(VnNamedObject::ReadWriteMark) && HasCountedUses(*object))
                object->SetFlag(VnNamedObject::ReadWriteMark, true);
        }
    }
    for (const auto& [kind, count] : kMarkedTables) {
        for (int id = 0; id < count; ++id) {
            VnNamedObject* object = PredefinedObject(kind, id);
            if (!object)
                continue;
            if (kind == VnNamedObject::UnitKind && IsDefinedWithoutIndex(*object))
                object->SetFlag(VnNamedObject::ReadWriteMark, true);
            else
                object->ComputeReadWriteMark();
        }
    }
}
