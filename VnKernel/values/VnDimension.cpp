#include "values/VnDimension.h"

#include "values/VnValue.h"

#include <utility>

VnDimension::Selection::Selection(QVector<int32_t> members) : mMembers(std::move(members)) {}

VnDimension::Selection::~Selection()
{
    ReleaseShared(mSubsetType.load(std::memory_order_acquire));
}

int32_t VnDimension::Selection::IndexOfOrdinal(int32_t ordinal) const
{
    return mMembers.indexOf(ordinal);
}

bool VnDimension::Selection::IsEqual(const Selection& other) const
{
    return this == &other || mMembers == other.mMembers;
}

VnType* VnDimension::Selection::SubsetType(const VnType& type) const
{
    if (VnType* built = mSubsetType.load(std::memory_order_acquire))
        return built;
    // Several threads may build it at once; the first to publish wins, the others drop theirs.
    VnType* made = type.SubsetOfOrdinals(mMembers).Detach();
    VnType* expected = nullptr;
    if (mSubsetType.compare_exchange_strong(expected, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return made;
    ReleaseShared(made);
    return expected;
}

VnDimension::KeyIteratorState::KeyIteratorState(const VnDimension& dimension, int32_t start)
    : mType(dimension.mType),
      mSelection(dimension.mSelection),
      mPosition(start < 0 ? 0 : start),
      mCount(static_cast<int32_t>(qMin<uint32_t>(dimension.ElementCount(), INT32_MAX)))
{
}

int32_t VnDimension::KeyIteratorState::Ordinal() const
{
    return mSelection ? mSelection->Members().value(mPosition, -1) : mPosition;
}

VnValue VnDimension::KeyIteratorState::Key() const
{
    return mType->ElementValue(Ordinal());
}

QString VnDimension::KeyIteratorState::KeyText() const
{
    return mType->ElementTextAt(Ordinal());
}

VnDimension::VnDimension(VnType* type, void* object, bool withSelection)
    : mType(type), mSelection(withSelection ? new Selection : nullptr), mObject(object)
{
}

void VnDimension::Select(QVector<int32_t> ordinals)
{
    mSelection = new Selection(std::move(ordinals));
}

void VnDimension::ClearSelection()
{
    mSelection.Reset();
}

uint32_t VnDimension::ElementCount() const
{
    if (mSelection)
        return static_cast<uint32_t>(mSelection->MemberCount());
    if (!mType)
        return 0;
    const int32_t count = mType->ElementCount();
    return count < 0 ? 0 : static_cast<uint32_t>(count);
}

VnType* VnDimension::EffectiveType() const
{
    if (mSelection && mType)
        return mSelection->SubsetType(*mType);
    return mType.get();
}

bool VnDimension::IsEqual(const VnDimension& other, int) const
{
    if (this == &other)
        return true;
    if (!VnType::IsSameType(mType.get(), other.mType.get()))
        return false;
    if (mSelection.get() == other.mSelection.get())
        return true;
    return mSelection && other.mSelection && mSelection->IsEqual(*other.mSelection);
}

bool VnDimension::IsCompatible(const VnDimension& other) const
{
    if (mType.get() == other.mType.get())
        return true;
    return mType && other.mType && mType->IsCompatible(*other.mType);
}

int32_t VnDimension::OrdinalAt(int32_t member) const
{
    if (mSelection)
        return mSelection->Members().value(member, -1);
    return member;
}

VnValue VnDimension::ElementValue(int32_t member) const
{
    if (!mType || member < 0 || static_cast<uint32_t>(member) >= ElementCount())
        return VnValue();
    return mType->ElementValue(OrdinalAt(member));
}

int32_t VnDimension::PositionOf(const VnValue& value) const
{
    if (!mType)
        return -1;
    const int32_t ordinal = mType->OrdinalOf(value);
    if (ordinal < 0)
        return -1;
    return mSelection ? mSelection->IndexOfOrdinal(ordinal) : ordinal;
}

double VnDimension::PositionOf(const VnValue& value, int mode) const
{
    VnType* type = EffectiveType();
    return type ? type->PositionOfValue(value, mode) : double(VnReal::Empty());
}
