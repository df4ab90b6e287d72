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
