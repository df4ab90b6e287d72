#include "types/VnListType.h"

#include "types/VnListSubrangeType.h"
#include "types/VnSubsetType.h"
#include "values/VnValueReading.h"

#include <algorithm>
#include <limits>

namespace {

using Vn::Kernel::Reading;

}  // namespace

VnPtr<VnType> VnListType::CreateSubrange(const VnValue& first, const VnValue& last, bool) const
{
    return CreateSubrange(first, last);
}

VnPtr<VnType> VnListType::CreateSubrange(const VnValue& first, const VnValue& last) const
{
    const int32_t start = Reading<VnEnumeration>(first).code;
    // Special codes lie far apart: the count is formed in 64 bits.
    const int64_t count = int64_t(Reading<VnEnumeration>(last).code) - start + 1;
    return CreateSubrange(start, static_cast<int>(std::clamp<int64_t>(count, -1, std::numeric_limits<int32_t>::max())));
}

VnPtr<VnType> VnListType::CreateSubrange(int start, int count) const
{
    return new VnListSubrangeType(this, start, count, nullptr);
}

VnPtr<VnType> VnListType::CreateSubset(const QVector<int>& ordinals) const
{
    QVector<VnEnumeration> members;
    members.reserve(ordinals.size());
    for (const int ordinal : ordinals)
        members.append(VnEnumeration(ordinal));
    return new VnSubsetType<VnEnumeration>(std::move(members), this, TypeMode());
}

VnPtr<VnType> VnListType::CreateSubset() const
{
    return new VnSubsetType<VnEnumeration>(this, nullptr);
}

VnPtr<VnType> VnListType::AsSubset() const
{
    QVector<VnEnumeration> members;
    members.reserve(Cardinality());
    for (int i = 0; i < Cardinality(); ++i)
        members.append(VnEnumeration(i));
    return new VnSubsetType<VnEnumeration>(std::move(members), this, Fixpoints);
}
