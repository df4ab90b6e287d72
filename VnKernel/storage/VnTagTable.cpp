#include "storage/VnTagTable.h"

namespace {

// Base chains are one or two steps long; a longer walk can only be a cycle in the table.
constexpr int kMaxBaseSteps = 64;

}  // namespace

VnTagTable::VnTagTable()
{
    mNameIndex.reserve(500);
    Insert(70, "Id");
    Insert(805, "Version");
    Insert(806, "ReadVersion");
    Insert(807, "AppBuildNumber");
    Insert(800, "xlink:href");
    Insert(801, "xlink:type");
    Insert(802, "xlink:show");
    Insert(803, "xlink:actuate");
    Insert(804, "xmlns:xlink");
}

void VnTagTable::Insert(uint16_t id, const char* name, uint16_t context, uint16_t base)
{
    const QLatin1String text(name);
    mNameIndex.insert(NameKey{text, context}, id);
    mIdIndex.insert(IdKey(context, id), IdEntry{text, base});
}

uint16_t VnTagTable::ElementId(QLatin1String name) const
{
    return mNameIndex.value(NameKey{name, GlobalContext}, NoId);
}

bool VnTagTable::BaseOf(uint16_t element, uint16_t& base) const
{
    const auto entry = mIdIndex.constFind(IdKey(GlobalContext, element));
    if (entry == mIdIndex.cend())
        return false;
    base = entry->base;
    return true;
}

uint16_t VnTagTable::NameId(QLatin1String name, uint16_t context) const
{
    const auto found = mNameIndex.constFind(NameKey{name, context});
    if (found != mNameIndex.cend())
        return *found;
    uint16_t element = context;
    for (int step = 0; element != GlobalContext && step < kMaxBaseSteps; ++step) {
        if (!BaseOf(element, element))
            return NoId;
        const auto inBase = mNameIndex.constFind(NameKey{name, element});
        if (inBase != mNameIndex.cend())
            return *inBase;
    }
    return NoId;
}

QLatin1String VnTagTable::NameText(uint16_t id, uint16_t context) const
{
    const auto found = mIdIndex.constFind(IdKey(context, id));
    if (found != mIdIndex.cend())
        return found->name;
    uint16_t element = context;
    for (int step = 0; element != GlobalContext && step < kMaxBaseSteps; ++step) {
        if (!BaseOf(element, element))
            return QLatin1String();
        const auto inBase = mIdIndex.constFind(IdKey(element, id));
        if (inBase != mIdIndex.cend())
            return inBase->name;
    }
    return QLatin1String();
}

QString VnTagTable::ElementName(uint16_t id) const
{
    const QLatin1String name = NameText(id, GlobalContext);
    return name.isEmpty() ? QString::number(id) : QString(name);
}

QString VnTagTable::AttributeName(uint16_t elementId, uint16_t attributeId) const
{
    const QLatin1String name = NameText(attributeId, elementId);
    return name.isEmpty() ? QString::number(attributeId) : QString(name);
}
