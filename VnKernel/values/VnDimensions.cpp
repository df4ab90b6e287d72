#include "values/VnDimensions.h"

#include "base/VnException.h"
#include "values/VnSparseKeySet.h"
#include "values/VnValue.h"

#include <QPair>

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t OverflowCount = 0xFFFFFFFFu;

uint32_t SaturatingMultiply(uint32_t a, uint32_t b)
{
    uint32_t product;
    return __builtin_mul_overflow(a, b, &product) ? OverflowCount : product;
}

// The exact product of the counts: 0 as soon as one is 0, UINT64_MAX on overflow.
template <class CountOf>
uint64_t CountProduct(int count, CountOf countOf)
{
    uint64_t product = 1;
    bool overflow = false;
    for (int i = 0; i < count; ++i) {
        const uint64_t factor = countOf(i);
        if (factor == 0)
            return 0;
        if (!overflow && __builtin_mul_overflow(product, factor, &product))
            overflow = true;
    }
    return overflow ? UINT64_MAX : product;
}

uint32_t To32(uint64_t count)
{
    return count >= OverflowCount ? OverflowCount : static_cast<uint32_t>(count);
}

[[noreturn]] void RaiseListError(int line, const char* method, const QString& detail)
{
    throw VnSystemException(line, "VnKernel/VnDimensions",
                            VnSystemException::ClassMethodText(typeid(VnDimensions::RDimensions), method, detail));
}

}  // namespace

// --- VnDimensions ---------------------------------------------------------------------------

VnDimensions::KeyVisitor::~KeyVisitor() = default;

VnDimensions::VnDimensions(RDimensions* list) noexcept : mList(list) {}
VnDimensions::VnDimensions(const VnDimensions& other) noexcept = default;
VnDimensions::VnDimensions(VnDimensions&& other) noexcept = default;
VnDimensions::~VnDimensions() = default;
VnDimensions& VnDimensions::operator=(const VnDimensions& other) noexcept = default;
VnDimensions& VnDimensions::operator=(VnDimensions&& other) noexcept = default;

const VnDimensions& VnDimensions::Empty()
{
    static const VnDimensions* const empty = new VnDimensions(RDimensions::Empty());
    return *empty;
}

const VnDimensions::RDimensions& VnDimensions::Representation() const
{
    return mList ? *mList : *RDimensions::Empty();
}

VnDimensions::RDimensions& VnDimensions::Detach()
{
    RDimensions* list = mList ? mList->Detach() : new RDimensions;
    if (list != mList.get())
        mList = list;
    return *mList;
}

int VnDimensions::Count() const
{
    return mList ? mList->Count() : 0;
}

const VnDimension& VnDimensions::At(int i) const
{
    return Representation().At(i);
}

VnDimension& VnDimensions::operator[](int i)
{
    return Detach()[i];
}

void VnDimensions::Append(const VnDimension& dimension)
{
    Detach().Append(dimension);
}

uint32_t VnDimensions::ElementCount() const
{
    return Representation().ElementCount();
}

bool VnDimensions::IsEqual(const VnDimensions& a, const VnDimensions& b)
{
    // A null handle is the empty list.
    return a.Representation().IsEqual(b.Representation());
}

bool VnDimensions::HasSameDimensions(const VnDimensions& other) const
{
    return Representation().HasSameDimensions(other.Representation());
}

VnDimensions VnDimensions::HistoryFree() const
{
    const RDimensions& list = Representation();
    if (list.Count() == 0)
        return *this;
    VnDimensions rest = Vn::Kernel::MakeSharedVectorPair();
    RDimensions& target = *rest.get();
    for (int i = 1; i < list.Count(); ++i)
        target.Append(list.At(i));
    if (target.KeyDimensionCount() == 0)
        return rest;
    if (list.KeyDimensions().first() != 0) {
        target.ShareKeys(list);
    } else {
        // The history dimension was a key dimension: its part leaves every key.
        for (int32_t place = 0; place < list.KeyCount(); ++place) {
            Key key = list.KeyAt(place);
            key.removeFirst();
            target.InsertKey(key);
        }
    }
    return rest;
}

VnDimensions VnDimensions::WithDimension(int i, const VnDimension& dimension) const
{
    const RDimensions& list = Representation();
    list.At(i);  // raises for a position outside the list
    VnDimensions copy = Vn::Kernel::MakeSharedVectorPair();
    RDimensions& target = *copy.get();
    for (int j = 0; j < list.Count(); ++j)
        target.Append(j == i ? dimension : list.At(j));
    // The keys still fit when the key dimensions stayed where they were.
    if (target.KeyDimensions() == list.KeyDimensions() && target.KeyDimensionCount() > 0)
        target.ShareKeys(list);
    return copy;
}

bool VnDimensions::HasStagedDimension() const
{
    for (const VnDimension& dimension : Representation().Dimensions()) {
        if (!dimension.HasSelection() && dimension.Type() && (dimension.Type()->Flags() & VnType::StagesFlag))
            return true;
    }
    return false;
}

uint32_t VnDimensions::StagedMask() const
{
    uint32_t mask = 0;
    const QVector<VnDimension>& dimensions = Representation().Dimensions();
    for (int i = 0; i < dimensions.size() && i < 32; ++i) {
        if (dimensions[i].Type() && (dimensions[i].Type()->ListKindCode() & 0x4))
            mask |= 1u << i;
    }
    return mask;
}

uint32_t VnDimensions::StageListMask() const
{
    return ListKindMask(VnType::LockedStagesListKind);
}

uint32_t VnDimensions::ListKindMask(int listKind) const
{
    uint32_t mask = 0;
    const QVector<VnDimension>& dimensions = Representation().Dimensions();
    for (int i = 0; i < dimensions.size() && i < 32; ++i) {
        if (dimensions[i].Type() && dimensions[i].Type()->ListKindCode() == listKind)
            mask |= 1u << i;
    }
    return mask;
}

bool VnDimensions::HasSameSparseLayout(const VnDimensions& other) const
{
    const RDimensions& list = Representation();
    const RDimensions& otherList = other.Representation();
    const int count = list.KeyDimensionCount();
    if (count == 0 || count != otherList.KeyDimensionCount())
        return false;
    for (int j = 0; j < count; ++j) {
        const VnType* type = list.At(list.KeyDimensions()[j]).Type();
        const VnType* otherType = otherList.At(otherList.KeyDimensions()[j]).Type();
        if (!type || !otherType || !type->Accepts(*otherType))
            return false;
    }
    return true;
}

void VnDimensions::CopySparseKeys(const VnDimensions& other)
{
    // Keep the source alive while this handle's list is replaced: both may be one list.
    const VnDimensions source = other;
    Detach().ShareKeys(source.Representation());
}

VnDimensions::Key VnDimensions::KeyAtPosition(uint32_t position) const
{
    const RDimensions& list = Representation();
    if (list.KeyDimensionCount() == 0 || list.KeyCount() == 0 || position >= list.ElementCount())
        return Key();
    const uint32_t stride = list.At(list.KeyDimensions().first()).Stride();
    return list.KeyAt(static_cast<int32_t>((position / stride) % static_cast<uint32_t>(list.KeyCount())));
}

int64_t VnDimensions::OffsetOf(const Key& coordinates) const
{
    const RDimensions& list = Representation();
    if (coordinates.size() != list.Count())
        return -1;
    int64_t offset = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const VnDimension& dimension = list.At(i);
        if (dimension.HasSelection() || !dimension.Type())
            return -1;
        const int32_t ordinal = dimension.Type()->OrdinalOf(coordinates[i]);
        if (ordinal < 0 || static_cast<uint32_t>(ordinal) >= dimension.ElementCount())
            return -1;
        offset += int64_t(ordinal) * dimension.Stride();
    }
    return offset;
}

void VnDimensions::VisitKeys(KeyVisitor& visitor) const
{
    const RDimensions& list = Representation();
    const uint64_t total = list.ElementCount64();
    if (total == 0 || total >= OverflowCount)
        return;
    const int count = list.Count();
    const int firstKey = list.KeyDimensionCount() ? list.KeyDimensions().first() : -1;
    // Member values of the dense dimensions, made once.
    QVector<QVector<VnValue>> members(count);
    for (int i = 0; i < count; ++i) {
        const VnDimension& dimension = list.At(i);
        if (dimension.IsKeyDimension())
            continue;
        const int32_t n = static_cast<int32_t>(dimension.ElementCount());
        members[i].reserve(n);
        for (int32_t m = 0; m < n; ++m)
            members[i].append(dimension.ElementValue(m));
    }
    Key keys(count);
    for (uint32_t index = 0; index < total; ++index) {
        for (int i = 0; i < count; ++i) {
            const VnDimension& dimension = list.At(i);
            if (!dimension.IsKeyDimension())
                keys[i] = members[i][static_cast<int>((index / dimension.Stride()) % dimension.ElementCount())];
        }
        if (firstKey >= 0) {
            const uint32_t stride = list.At(firstKey).Stride();
            const Key key = list.KeyAt(static_cast<int32_t>((index / stride) % static_cast<uint32_t>(list.KeyCount())));
            for (int j = 0; j < list.KeyDimensionCount(); ++j)
                keys[list.KeyDimensions()[j]] = key.value(j);
        }
        visitor(keys, index);
    }
}

// --- VnDimensions::RDimensions --------------------------------------------------------------

VnDimensions::RDimensions::RDimensions() = default;

VnDimensions::RDimensions::RDimensions(const RDimensions& other)
    : VnShared(other), mDimensions(other.mDimensions), mKeyDimensions(other.mKeyDimensions), mKeys(other.mKeys)
{
}

VnDimensions::RDimensions::~RDimensions() = default;

VnDimensions::RDimensions* VnDimensions::RDimensions::Empty()
{
    // Holds a reference of its own, so handles never delete it.
    static RDimensions* const empty = [] {
        auto* list = new RDimensions;
        AddShared(list);
        return list;
    }();
    return empty;
}

VnDimensions::RDimensions* VnDimensions::RDimensions::Detach()
{
    if (this != Empty() && !IsShared())
        return this;
    return new RDimensions(*this);
}

const VnDimension& VnDimensions::RDimensions::At(int i) const
{
    if (i < 0 || i >= mDimensions.size())
        RaiseListError(__LINE__, "At", Vn::Kernel::InvalidCaseText().arg(i));
    return mDimensions[i];
}

VnDimension& VnDimensions::RDimensions::operator[](int i)
{
    At(i);
    return mDimensions[i];
}

void VnDimensions::RDimensions::Append(const VnDimension& dimension)
{
    if (this == Empty() || IsShared())
        RaiseListError(__LINE__, "Append", QStringLiteral("shared list"));
    mDimensions.append(dimension);
    if (dimension.IsKeyDimension()) {
        mKeyDimensions.append(mDimensions.size() - 1);
        if (!mKeys)
            mKeys = new VnSparseKeySet;
    }
    UpdateStrides();
}

void VnDimensions::RDimensions::UpdateStrides()
{
    const int firstKey = mKeyDimensions.isEmpty() ? -1 : mKeyDimensions.first();
    uint32_t stride = 1;
    for (int i = mDimensions.size() - 1; i >= 0; --i) {
        VnDimension& dimension = mDimensions[i];
        dimension.SetStride(stride);
        uint32_t factor;
        if (!dimension.IsKeyDimension())
            factor = dimension.ElementCount();
        else
            factor = i == firstKey ? static_cast<uint32_t>(KeyCount()) : 1u;
        stride = SaturatingMultiply(stride, factor);
    }
}

uint64_t VnDimensions::RDimensions::ElementCount64() const
{
    const int firstKey = mKeyDimensions.isEmpty() ? -1 : mKeyDimensions.first();
    return CountProduct(mDimensions.size(), [&](int i) -> uint64_t {
        const VnDimension& dimension = mDimensions[i];
        if (!dimension.IsKeyDimension())
            return dimension.ElementCount();
        return i == firstKey ? static_cast<uint64_t>(KeyCount()) : 1u;
    });
}

uint32_t VnDimensions::RDimensions::ElementCount() const
{
    return To32(ElementCount64());
}

uint32_t VnDimensions::RDimensions::ElementCount(const QVector<VnDimension>& dimensions)
{
    return To32(CountProduct(dimensions.size(), [&](int i) -> uint64_t { return dimensions[i].ElementCount(); }));
}

bool VnDimensions::RDimensions::HasSameDimensions(const RDimensions& other) const
{
    if (this == &other)
        return true;
    if (mDimensions.size() != other.mDimensions.size())
        return false;
    for (int i = 0; i < mDimensions.size(); ++i) {
        if (!mDimensions[i].IsEqual(other.mDimensions[i]))
            return false;
    }
    return true;
}

bool VnDimensions::RDimensions::HasSameKeys(const RDimensions& other) const
{
    if (mKeys.get() == other.mKeys.get())
        return true;
    if (!mKeys || !other.mKeys)
        return KeyCount() == 0 && other.KeyCount() == 0;
    return mKeys->IsEqual(*other.mKeys);
}

bool VnDimensions::RDimensions::IsEqual(const RDimensions& other) const
{
    return this == &other || (HasSameDimensions(other) && HasSameKeys(other));
}

bool VnDimensions::RDimensions::HasKeyIndex() const
{
    return !mKeys.isNull();
}

int32_t VnDimensions::RDimensions::KeyCount() const
{
    return mKeys ? mKeys->Count() : 0;
}

VnSparseKeySet* VnDimensions::RDimensions::WritableKeys()
{
    if (this == Empty() || IsShared())
        RaiseListError(__LINE__, "WritableKeys", QStringLiteral("shared list"));
    if (mKeyDimensions.isEmpty())
        RaiseListError(__LINE__, "WritableKeys", QStringLiteral("no key dimension"));
    if (!mKeys)
        mKeys = new VnSparseKeySet;
    else if (mKeys->IsShared())
        mKeys = new VnSparseKeySet(*mKeys);
    return mKeys.get();
}

bool VnDimensions::RDimensions::InsertKey(const Key& key, int32_t* position)
{
    const int32_t present = KeyPosition(key);
    if (present >= 0) {
        if (position)
            *position = present;
        return false;
    }
    int32_t place = -1;
    WritableKeys()->Insert(key, place);
    UpdateStrides();
    if (position)
        *position = place;
    return true;
}

bool VnDimensions::RDimensions::RemoveKey(const Key& key, int32_t* position)
{
    const int32_t present = KeyPosition(key);
    if (position)
        *position = present;
    if (present < 0)
        return false;
    int32_t place = -1;
    WritableKeys()->Remove(key, place);
    UpdateStrides();
    return true;
}

int32_t VnDimensions::RDimensions::KeyPosition(const Key& key) const
{
    return mKeys ? mKeys->Find(key) : -1;
}

int64_t VnDimensions::RDimensions::KeyOffset(const Key& key) const
{
    const int32_t place = KeyPosition(key);
    if (place < 0 || mKeyDimensions.isEmpty())
        return -1;
    return int64_t(place) * mDimensions[mKeyDimensions.first()].Stride();
}

VnDimensions::Key VnDimensions::RDimensions::KeyAt(int32_t place) const
{
    if (!mKeys || place < 0 || place >= mKeys->Count())
        return Key();
    return mKeys->At(place);
}

void VnDimensions::RDimensions::ClearKeys()
{
    const auto selected = [this](int32_t position) {
        const VnDimension::Selection* selection = mDimensions.at(position).GetSelection();
        return selection && selection->MemberCount() > 0;
    };
    if (KeyCount() == 0 && std::none_of(mKeyDimensions.cbegin(), mKeyDimensions.cend(), selected))
        return;
    WritableKeys()->Clear();
    for (const int32_t position : mKeyDimensions) {
        if (selected(position))
            mDimensions[position].Select({});
    }
    UpdateStrides();
}

void VnDimensions::RDimensions::MergeKeys(const VnSparseKeySet& keys)
{
    if (keys.Count() == 0)
        return;
    // The new selections are worked out before anything changes: a type may raise.
    QVector<QPair<int32_t, QVector<int32_t>>> selections;
    for (int j = 0; j < mKeyDimensions.size(); ++j) {
        const VnDimension& dimension = mDimensions.at(mKeyDimensions[j]);
        const VnType* type = dimension.Type();
        if (!type)
            continue;
        QVector<int32_t> members;
        if (const VnDimension::Selection* selection = dimension.GetSelection())
            members = selection->Members();
        QVector<int32_t> known = members;
        std::sort(known.begin(), known.end());
        bool added = false;
        for (int32_t place = 0; place < keys.Count(); ++place) {
            const Key& key = keys.At(place);
            if (j >= key.size() || !key[j])
                continue;
            const int32_t ordinal = type->OrdinalOf(key[j]);
            if (ordinal < 0 || std::binary_search(known.cbegin(), known.cend(), ordinal))
                continue;
            members.append(ordinal);
            added = true;
        }
        if (!added)
            continue;
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        selections.append({mKeyDimensions[j], members});
    }
    WritableKeys()->Merge(keys);
    for (auto& selection : selections)
        mDimensions[selection.first].Select(std::move(selection.second));
    UpdateStrides();
}

int32_t VnDimensions::RDimensions::ChunkOffset(const Key& key) const
{
    return KeyPosition(key);
}

QVector<int32_t> VnDimensions::RDimensions::ChunkOffsetsBetween(const Key& lower, const Key& upper) const
{
    return mKeys ? mKeys->PlacesBetween(lower, upper) : QVector<int32_t>();
}

QVector<int32_t> VnDimensions::RDimensions::ChunkOffsets(const VnSparseKeySet& subscriptKeys) const
{
    return mKeys ? mKeys->PlacesOf(subscriptKeys) : QVector<int32_t>();
}

void VnDimensions::RDimensions::ShareKeys(const RDimensions& other)
{
    if (this == Empty() || IsShared())
        RaiseListError(__LINE__, "ShareKeys", QStringLiteral("shared list"));
    if (other.mKeys)
        mKeys = other.mKeys;
    else
        mKeys = mKeyDimensions.isEmpty() ? nullptr : new VnSparseKeySet;
    UpdateStrides();
}

uint32_t VnDimensions::RDimensions::ByteSize() const
{
    uint64_t bytes = sizeof(*this) + uint64_t(mDimensions.capacity()) * sizeof(VnDimension) +
                     uint64_t(mKeyDimensions.capacity()) * sizeof(int32_t);
    for (const VnDimension& dimension : mDimensions) {
        if (const VnDimension::Selection* selection = dimension.GetSelection())
            bytes += sizeof(*selection) + uint64_t(selection->Members().capacity()) * sizeof(int32_t);
    }
    if (mKeys)
        bytes += mKeys->ByteSize();
    return To32(bytes);
}

// --- Free helpers ---------------------------------------------------------------------------

namespace Vn::Kernel {

void AssignSharedVectorPair(VnDimensions& target, const VnDimensions& source)
{
    target = source;
}

VnDimensions MakeSharedVectorPair()
{
    return VnDimensions(new VnDimensions::RDimensions);
}

}  // namespace Vn::Kernel
