#include "units/VnUnit.h"

#include "values/VnReal.h"

#include <cmath>

namespace {

bool SameScale(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && (VnReal::Bits(a) >> 48) == (VnReal::Bits(b) >> 48);
    return a == b;
}

}  // namespace

VnConstPtr<VnUnit> VnUnit::PlainForm(const VnUnit& u)
{
    const double scale = TermScale(u.mWrittenTerms);
    if (SameScale(u.mScale, scale))
        return VnConstPtr<VnUnit>(&u);
    return VnConstPtr<VnUnit>(new VnUnit(u.mWrittenTerms, u.mTerms, Ordinary, scale));
}
