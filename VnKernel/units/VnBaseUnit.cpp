#include "units/VnBaseUnit.h"

#include <cstring>

VnBaseUnit::VnBaseUnit(int32_t identifier, const char* currencyCode, bool isTimeUnit, VnModel* model)
    : mIdentifier(identifier), mIsTimeUnit(isTimeUnit), mModel(model)
{
    if (currencyCode)
        std::strncpy(mCurrencyCode, currencyCode, 3);
    mCurrencyCode[3] = 0;
}

VnBaseUnit::~VnBaseUnit() = default;

bool VnBaseUnit::IsSame(const VnBaseUnit& a, const VnBaseUnit& b)
{
    if (&a == &b)
        return true;
    if (a.IsCurrency() || b.IsCurrency())
        return std::strcmp(a.mCurrencyCode, b.mCurrencyCode) == 0;
    return a.mIdentifier == b.mIdentifier;
}

bool VnBaseUnit::IsLess(const VnBaseUnit& a, const VnBaseUnit& b)
{
    if (a.IsCurrency() != b.IsCurrency())
        return !a.IsCurrency();
    if (a.IsCurrency())
        return std::strcmp(a.mCurrencyCode, b.mCurrencyCode) < 0;
    return a.mIdentifier < b.mIdentifier;
}

namespace {

const VnBaseUnit* PermanentBase(int32_t identifier)
{
    auto* base = new VnBaseUnit(identifier, "", true);
    base->MakePermanent();
    return base;
}

}  // namespace

const VnBaseUnit* VnBaseUnit::Second()
{
    static const VnBaseUnit* const second = PermanentBase(SecondId);
    return second;
}

const VnBaseUnit* VnBaseUnit::Month()
{
    static const VnBaseUnit* const month = PermanentBase(MonthId);
    return month;
}

const VnBaseUnit* VnBaseUnit::TimeSpan()
{
    static const VnBaseUnit* const timeSpan = PermanentBase(TimeSpanId);
    return timeSpan;
}
