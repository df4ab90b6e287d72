#include "values/VnSparseKeySet.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

VnSparseKeySet::VnSparseKeySet(const VnSparseKeySet& other) : VnShared(other), mKeys(other.mKeys) {}

VnSparseKeySet::~VnSparseKeySet() = default;

int VnSparseKeySet::ComparePart(const VnValue& a, const VnValue& b)
{
    const VnValue::RValue* x = a.get();
    const VnValue::RValue* y = b.get();
    if (x == y)
        return 0;
    if (!x || !y)
        return x ? 1 : -1;
    if (typeid(*x) != typeid(*y)) {
        const int kindX = x->ElementKind();
        const int kindY = y->ElementKind();
        if (kindX != kindY)
            return kindX < kindY ? -1 : 1;
        // Same kind, different classes: any fixed order keeps the set consistent.
        return typeid(*x).before(typeid(*y)) ? -1 : 1;
    }
    if (x->IsLess(*y))
        return -1;
    if (y->IsLess(*x))
        return 1;
    return 0;
}

int VnSparseKeySet::Compare(const Key& a, const Key& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (int i = 0; i < a.size(); ++i) {
        if (const int order = ComparePart(a[i], b[i]))
            return order;
    }
    return 0;
}

size_t VnSparseKeySet::LowerBound(const Key& key) const
{
    const auto it = std::lower_bound(mKeys.begin(), mKeys.end(), key,
                                     [](const Key& stored, const Key& probe) { return Compare(stored, probe) < 0; });
    return static_cast<size_t>(it - mKeys.begin());
}

int32_t VnSparseKeySet::Find(const Key& key) const
{
    const size_t place = LowerBound(key);
    if (place < mKeys.size() && Compare(mKeys[place], key) == 0)
        return static_cast<int32_t>(place);
    return -1;
}

bool VnSparseKeySet::Insert(const Key& key, int32_t& place)
{
    const size_t at = LowerBound(key);
    place = static_cast<int32_t>(at);
    if (at < mKeys.size() && Compare(mKeys[at], key) == 0)
        return false;
    mKeys.insert(mKeys.begin() + static_cast<std::ptrdiff_t>(at), key);
    return true;
}

bool VnSparseKeySet::Remove(const Key& key, int32_t& place)
{
    place = Find(key);
    if (place < 0)
        return false;
    mKeys.erase(mKeys.begin() + place);
    return true;
}

void VnSparseKeySet::Merge(const VnSparseKeySet& other)
{
    if (this == &other || other.mKeys.empty())
        return;
    if (mKeys.empty()) {
        mKeys = other.mKeys;
        return;
    }
    // Both are ordered: one pass, an equal key kept once.
    std::vector<Key> merged;
    merged.reserve(mKeys.size() + other.mKeys.size());
    auto mine = mKeys.cbegin();
    auto theirs = other.mKeys.cbegin();
    while (mine != mKeys.cend() && theirs != other.mKeys.cend()) {
        const int order = Compare(*mine, *theirs);
        if (order <= 0) {
            merged.push_back(*mine++);
            if (order == 0)
                ++theirs;
        } else {
            merged.push_back(*theirs++);
        }
    }
    merged.insert(merged.end(), mine, mKeys.cend());
    merged.insert(merged.end(), theirs, other.mKeys.cend());
    mKeys.swap(merged);
}

QVector<int32_t> VnSparseKeySet::PlacesBetween(const Key& lower, const Key& upper) const
{
    QVector<int32_t> places;
    const int parts = lower.size();
    if (upper.size() != parts)
        return places;
    // Keys with fewer parts, or whose first part lies below the lower bound, come first.
    const auto below = [&](const Key& key) {
        if (key.size() != parts)
            return key.size() < parts;
        return parts > 0 && lower[0] && ComparePart(key[0], lower[0]) < 0;
    };
    const auto first = std::partition_point(mKeys.begin(), mKeys.end(), below);
    for (auto it = first; it != mKeys.end() && it->size() == parts; ++it) {
        const Key& key = *it;
        if (parts > 0 && upper[0] && ComparePart(key[0], upper[0]) > 0)
            break;
        bool inside = true;
        for (int j = 1; j < parts && inside; ++j) {
            inside = (!lower[j] || ComparePart(key[j], lower[j]) >= 0) &&
                     (!upper[j] || ComparePart(key[j], upper[j]) <= 0);
        }
        if (inside)
            places.append(static_cast<int32_t>(it - mKeys.begin()));
    }
    return places;
}

QVector<int32_t> VnSparseKeySet::PlacesOf(const VnSparseKeySet& other) const
{
    QVector<int32_t> places;
    size_t mine = 0;
    size_t theirs = 0;
    while (mine < mKeys.size() && theirs < other.mKeys.size()) {
        const int order = Compare(mKeys[mine], other.mKeys[theirs]);
        if (order == 0)
            places.append(static_cast<int32_t>(mine));
        if (order <= 0)
            ++mine;
        if (order >= 0)
            ++theirs;
    }
    return places;
}

bool VnSparseKeySet::IsEqual(const VnSparseKeySet& other) const
{
    if (this == &other)
        return true;
    if (mKeys.size() != other.mKeys.size())
        return false;
    for (size_t i = 0; i < mKeys.size(); ++i) {
        if (Compare(mKeys[i], other.mKeys[i]) != 0)
            return false;
    }
    return true;
}

uint32_t VnSparseKeySet::ByteSize() const
{
    size_t bytes = sizeof(*this) + mKeys.capacity() * sizeof(Key);
    for (const Key& key : mKeys)
        bytes += static_cast<size_t>(key.capacity()) * sizeof(VnValue);
    return static_cast<uint32_t>(std::min<size_t>(bytes, UINT32_MAX));
}
