#pragma once

#include "VnNamedObject.h"
#include "base/VnPtr.h"
#include "units/VnUnit.h"

#include <cstdint>

// A unit of measure as a model object (kind 2): a name, a place in the tree and its own unit
// expression, which unit expressions written with the unit refer to for its scale and offset.
class VnNamedUnit : public VnNamedObject
{
public:
    // Made in the parent's model under the parent; the unit is null until it is defined.
    VnNamedUnit(VnNamedObject* parent, uint32_t flags, VnConstPtr<VnUnit> unit = VnConstPtr<VnUnit>());
    ~VnNamedUnit() override;

    int Kind() const override { return UnitKind; }
    VnNamedUnit* CastToUnit() override { return this; }

    // The unit's own unit expression; null while undefined.
    const VnUnit* OwnUnit() const { return mUnit.get(); }
    void SetOwnUnit(VnConstPtr<VnUnit> unit) { mUnit = std::move(unit); }
    bool IsDefined() const override { return !mUnit.isNull(); }
    // The flag of the unit's definition that the model's end of change asks about
    // (VnSymbolTable::AnyFlaggedUnitReferenced); false for a unit without one.
    virtual bool UnitTest() const { return false; }
    // The unit's index (stored as "UnitId"); negative for a unit without one.
    int32_t UnitId() const { return mUnitId; }
    void SetUnitId(int32_t id) { mUnitId = id; }

private:
    VnConstPtr<VnUnit> mUnit;
    int32_t mUnitId = -1;
};
