#pragma once

#include "types/VnIntegerType.h"
#include "types/VnSubsetType.h"

#include <QVector>

#include <utility>

// Subset types built directly from their members, for the subset tests.
template <class T>
VnPtr<VnSubsetType<T>> Subset(const VnType* superset, QVector<T> members = {}, int partition = VnType::Fixpoints,
                              VnNamedObject* namedBy = nullptr)
{
    return new VnSubsetType<T>(superset, std::move(members), partition, namedBy);
}

inline VnPtr<VnSubsetType<VnInteger>> Integers(QVector<VnInteger> members, int partition = VnType::Fixpoints)
{
    return Subset(VnIntegerType::Instance(), std::move(members), partition);
}
