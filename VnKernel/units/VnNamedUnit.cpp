#include "units/VnNamedUnit.h"

#include "model/VnModel.h"

VnNamedUnit::VnNamedUnit(VnNamedObject* parent, uint32_t flags, VnConstPtr<VnUnit> unit)
    : VnNamedObject(ModelOf(parent), flags, -1, ModelOf(parent) ? ModelOf(parent)->RegisterObjectId() : 0),
      mUnit(std::move(unit))
{
    InitParent(parent);
    WhenCreated();
}

VnNamedUnit::~VnNamedUnit()
{
    WhenDestroyed();
}
