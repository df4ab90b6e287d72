#include "values/VnDimensions.h"

#include "base/VnException.h"
#include "types/VnType.h"
#include "values/VnDimension.h"
#include "values/VnScalarValue.h"
#include "values/VnSparseKeySet.h"
#include "values/VnValue.h"

#include "VnTestSupport.h"
#include "VnTestType.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::atomic<int> gSubsetsBuilt{0};
std::atomic<int> gSubsetsDestroyed{0};

// A list type of n elements; its elements are enumeration scalars holding their ordinal.
// Types of equal size and list kind are equal.
class TestListType : public VnTestType
{
public:
    explicit TestListType(int32_t count, int listKind = 0, int flags = 0)
        : mCount(count), mListKind(listKind), mFlags(flags)
    {
    }
    int Kind() const override { return ListKind; }
    int Flags() const override { return mFlags; }
    int ListKindCode() const override { return mListKind; }
    bool Equals(const VnType& other) const override
    {
        const auto& list = static_cast<const TestListType&>(other);
        return mCount == list.mCount && mListKind == list.mListKind;
    }
    bool Accepts(const VnType& other) const override { return other.Kind() == ListKind; }
    int32_t ElementCount() const override { return mCount; }
    VnValue ElementValue(int32_t ordinal) const override
    {
        if (ordinal < 0 || ordinal >= mCount)
            return VnValue();
        return VnValue(new VnScalarValue<VnEnumeration>(this, VnEnumeration(ordinal)));
    }
    QString ElementTextAt(int32_t ordinal) const override { return QStringLiteral("e%1").arg(ordinal); }
    int32_t OrdinalOf(const VnValue& value) const override
    {
        const int32_t code = value ? value->ToEnumeration().code : -1;
        return code >= 0 && code < mCount ? code : -1;
    }
    VnPtr<VnType> SubsetOfOrdinals(const QVector<int32_t>& ordinals) const override;

private:
    int32_t mCount;
    int mListKind;
    int mFlags;
};

// The subset built for a selection; records its members and counts its lives.
class TestSubsetType : public TestListType
{
public:
    explicit TestSubsetType(QVector<int32_t> members) : TestListType(members.size()), mMembers(std::move(members))
    {
        ++gSubsetsBuilt;
    }
    ~TestSubsetType() override { ++gSubsetsDestroyed; }
    bool IsSubset() const override { return true; }
    const QVector<int32_t>& Members() const { return mMembers; }

private:
    QVector<int32_t> mMembers;
};

VnPtr<VnType> TestListType::SubsetOfOrdinals(const QVector<int32_t>& ordinals) const
{
    return VnPtr<VnType>(new TestSubsetType(ordinals));
}

// An unbounded real type: its values are real scalars; it has no elements to count.
class TestRealType : public VnTestType
{
public:
    int Kind() const override { return RealKind; }
    bool Equals(const VnType&) const override { return true; }
    bool Accepts(const VnType& other) const override { return other.Kind() == RealKind; }
};

VnValue Real(const VnType* type, double number)
{
    return VnValue(new VnScalarValue<VnReal>(type, VnReal(number)));
}

VnValue Code(const VnType* type, int32_t code)
{
    return VnValue(new VnScalarValue<VnEnumeration>(type, VnEnumeration(code)));
}

// Codes of enumeration values (-1 for none), to compare keys in assertions.
std::vector<int32_t> Codes(const VnDimensions::Key& key)
{
    std::vector<int32_t> codes;
    for (const VnValue& part : key)
        codes.push_back(part ? part->ToEnumeration().code : -1);
    return codes;
}

VnDimensions ListOf(const std::vector<VnPtr<VnType>>& types)
{
    VnDimensions list;
    for (const VnPtr<VnType>& type : types)
        list.Append(VnDimension(type.get(), nullptr, false));
    return list;
}

std::vector<uint32_t> Strides(const VnDimensions& list)
{
    std::vector<uint32_t> strides;
    for (int i = 0; i < list.Count(); ++i)
        strides.push_back(list[i].Stride());
    return strides;
}

}  // namespace

TEST(VnDimensions, StridesAndElementCount)
{
    const struct
    {
        std::vector<int32_t> counts;
        std::vector<uint32_t> strides;
        uint32_t elementCount;
        uint64_t exactCount;
    } cases[] = {
        {{}, {}, 1, 1},
        {{4}, {1}, 4, 4},
        {{2, 3}, {3, 1}, 6, 6},
        {{2, 3, 4}, {12, 4, 1}, 24, 24},
        {{5, 0, 3}, {0, 3, 1}, 0, 0},
        {{65536, 65535}, {65535, 1}, 0xFFFF0000u, 0xFFFF0000ull},
        // Overflow of 32 bits: the count saturates, the exact product is still there.
        {{65536, 65536}, {65536, 1}, 0xFFFFFFFFu, 0x100000000ull},
        {{0x7FFFFFFE, 0x7FFFFFFE, 0x7FFFFFFE}, {0xFFFFFFFFu, 0x7FFFFFFE, 1}, 0xFFFFFFFFu, UINT64_MAX},
        // A zero count wins over an overflow.
        {{65536, 65536, 0}, {0, 0, 1}, 0, 0},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        std::vector<VnPtr<VnType>> types;
        for (const int32_t count : cases[c].counts)
            types.emplace_back(new TestListType(count));
        const VnDimensions list = ListOf(types);
        EXPECT_EQ(Strides(list), cases[c].strides) << "case " << c;
        EXPECT_EQ(list.ElementCount(), cases[c].elementCount) << "case " << c;
        EXPECT_EQ(list.Representation().ElementCount64(), cases[c].exactCount) << "case " << c;
        EXPECT_EQ(VnDimensions::RDimensions::ElementCount(list.Representation().Dimensions()), cases[c].elementCount)
            << "case " << c;
    }
    const VnDimensions none;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.ElementCount(), 1u);
    EXPECT_EQ(VnDimensions::Empty().ElementCount(), 1u);
}

TEST(VnDimensions, CopyOnWrite)
{
    VnPtr<VnType> two(new TestListType(2));
    VnPtr<VnType> three(new TestListType(3));
    VnDimensions a;
    a.Append(VnDimension(two.get(), nullptr, false));
    VnDimensions::RDimensions* original = a.get();
    // A private list is changed in place.
    EXPECT_EQ(&a.Detach(), original);

    VnDimensions b = a;
    EXPECT_EQ(b.get(), original);
    b.Append(VnDimension(three.get(), nullptr, false));
    EXPECT_NE(b.get(), original);
    EXPECT_EQ(a.get(), original);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(a[0].Stride(), 1u);
    EXPECT_EQ(a.ElementCount(), 2u);
    EXPECT_EQ(b.Count(), 2);
    EXPECT_EQ(Strides(b), (std::vector<uint32_t>{3, 1}));

    // Writing through the indexer detaches too.
    VnDimensions c = b;
    c[1].Select({0, 2});
    EXPECT_FALSE(b[1].HasSelection());
    EXPECT_TRUE(c[1].HasSelection());
    EXPECT_EQ(b.ElementCount(), 6u);

    // The shared empty list is never changed: a handle to it gets a list of its own.
    VnDimensions fromEmpty = VnDimensions::Empty();
    fromEmpty.Append(VnDimension(two.get(), nullptr, false));
    EXPECT_EQ(VnDimensions::Empty().Count(), 0);
    EXPECT_NE(fromEmpty.get(), VnDimensions::Empty().get());
    const VnDimensions copyOfEmpty(VnDimensions::RDimensions::Empty()->Detach());
    EXPECT_NE(copyOfEmpty.get(), VnDimensions::RDimensions::Empty());

    // Appending to a shared list directly is refused.
    VnDimensions shared = a;
    EXPECT_THROW(a.get()->Append(VnDimension(three.get(), nullptr, false)), VnSystemException);
    EXPECT_EQ(shared.Count(), 1);

    // Assignment and the new empty list.
    VnDimensions target = Vn::Kernel::MakeSharedVectorPair();
    EXPECT_EQ(target.Count(), 0);
    EXPECT_FALSE(target.Representation().HasKeyIndex());
    Vn::Kernel::AssignSharedVectorPair(target, b);
    EXPECT_EQ(target.get(), b.get());
    Vn::Kernel::AssignSharedVectorPair(target, target);
    EXPECT_EQ(target.get(), b.get());
    EXPECT_EQ(target.Count(), 2);
}

TEST(VnDimension, EqualityWithSelections)
{
    VnPtr<VnType> three(new TestListType(3));
    VnPtr<VnType> equalThree(new TestListType(3));
    VnPtr<VnType> four(new TestListType(4));
    VnDimension plain(three.get(), nullptr, false);
    VnDimension plainCopy = plain;
    VnDimension overEqualType(equalThree.get(), reinterpret_cast<void*>(0x10), false);
    VnDimension overOther(four.get(), nullptr, false);
    VnDimension firstTwo(three.get(), nullptr, false);
    firstTwo.Select({0, 1});
    VnDimension firstTwoAgain(equalThree.get(), nullptr, false);
    firstTwoAgain.Select({0, 1});
    VnDimension otherTwo(three.get(), nullptr, false);
    otherTwo.Select({1, 0});
    VnDimension emptySelection(three.get(), nullptr, true);
    const struct
    {
        const VnDimension* a;
        const VnDimension* b;
        bool equal;
    } cases[] = {
        {&plain, &plain, true},
        {&plain, &plainCopy, true},
        // The defining object does not take part.
        {&plain, &overEqualType, true},
        {&plain, &overOther, false},
        {&plain, &firstTwo, false},
        {&firstTwo, &firstTwoAgain, true},
        {&firstTwo, &otherTwo, false},
        {&plain, &emptySelection, false},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        EXPECT_EQ(cases[c].a->IsEqual(*cases[c].b), cases[c].equal) << "case " << c;
        EXPECT_EQ(cases[c].b->IsEqual(*cases[c].a, 0), cases[c].equal) << "case " << c << " swapped";
    }

    // Counts and positions follow the selection; clearing it restores the whole type.
    EXPECT_EQ(otherTwo.ElementCount(), 2u);
    EXPECT_EQ(otherTwo.MemberCount(), 2u);
    EXPECT_EQ(otherTwo.PositionOf(Code(three.get(), 0)), 1);
    EXPECT_EQ(otherTwo.PositionOf(Code(three.get(), 2)), -1);
    EXPECT_EQ(otherTwo.ElementValue(0)->ToEnumeration().code, 1);
    EXPECT_TRUE(otherTwo.ElementValue(2).isNull());
    EXPECT_EQ(emptySelection.ElementCount(), 0u);
    EXPECT_TRUE(emptySelection.IsKeyDimension());
    otherTwo.ClearSelection();
    EXPECT_EQ(otherTwo.ElementCount(), 3u);
    EXPECT_EQ(otherTwo.PositionOf(Code(three.get(), 2)), 2);
    EXPECT_TRUE(otherTwo.IsEqual(plain));

    // Lists compare by value; a null list is the empty list.
    VnDimensions none;
    EXPECT_TRUE(none == VnDimensions::Empty());
    EXPECT_TRUE(none == Vn::Kernel::MakeSharedVectorPair());
    VnDimensions x;
    x.Append(plain);
    VnDimensions y;
    y.Append(overEqualType);
    EXPECT_TRUE(x == y);
    EXPECT_TRUE(x.HasSameDimensions(y));
    VnDimensions z;
    z.Append(firstTwo);
    EXPECT_FALSE(x == z);
    EXPECT_FALSE(x == none);
}

TEST(VnDimension, EffectiveTypeIsBuiltOnceAcrossThreads)
{
    VnPtr<VnType> five(new TestListType(5));
    VnDimension plain(five.get(), nullptr, false);
    EXPECT_EQ(plain.EffectiveType(), five.get());

    const int builtBefore = gSubsetsBuilt;
    const int destroyedBefore = gSubsetsDestroyed;
    {
        VnDimension selected(five.get(), nullptr, false);
        selected.Select({4, 1, 3});
        const VnDimension copy = selected;
        std::vector<const VnType*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < seen.size(); ++t)
            threads.emplace_back([&, t] { seen[t] = (t % 2 ? copy : selected).EffectiveType(); });
        for (std::thread& thread : threads)
            thread.join();
        for (const VnType* type : seen)
            EXPECT_EQ(type, seen[0]);
        ASSERT_NE(seen[0], nullptr);
        EXPECT_TRUE(seen[0]->IsSubset());
        EXPECT_EQ(static_cast<const TestSubsetType*>(seen[0])->Members(), (QVector<int32_t>{4, 1, 3}));
        // Only one subset survives; any other built in the race is already released.
        EXPECT_EQ(gSubsetsBuilt - builtBefore - (gSubsetsDestroyed - destroyedBefore), 1);
        EXPECT_EQ(selected.EffectiveType(), seen[0]);
    }
    EXPECT_EQ(gSubsetsBuilt - builtBefore, gSubsetsDestroyed - destroyedBefore);
}

TEST(VnDimension, KeyIteratorWalksMembersInOrder)
{
    VnPtr<VnType> four(new TestListType(4));
    VnDimension selected(four.get(), nullptr, false);
    selected.Select({3, 0, 2});
    std::vector<int32_t> codes;
    QStringList texts;
    for (VnDimension::KeyIteratorState it = selected.KeyIterator(); !it.AtEnd(); it.Next()) {
        codes.push_back(it.Key()->ToEnumeration().code);
        texts << it.KeyText();
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{3, 0, 2}));
    EXPECT_EQ(texts, (QStringList{"e3", "e0", "e2"}));

    VnDimension::KeyIteratorState fromOne = VnDimension(four.get(), nullptr, false).KeyIterator(1);
    VnDimension::KeyIteratorState saved = fromOne;
    fromOne.Next();
    EXPECT_EQ(saved.Ordinal(), 1);
    EXPECT_EQ(fromOne.Ordinal(), 2);
    fromOne.Next();
    fromOne.Next();
    EXPECT_TRUE(fromOne.AtEnd());
    EXPECT_FALSE(saved.AtEnd());
}

// A list [rows (2), key over a list of 10 (sparse), columns (3)] used by the key tests.
class SparseDimensions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.Append(VnDimension(rows.get(), nullptr, false));
        list.Append(VnDimension(keyList.get(), nullptr, true));
        list.Append(VnDimension(columns.get(), nullptr, false));
    }
    VnDimensions::Key KeyOf(std::initializer_list<int32_t> codes) const
    {
        VnDimensions::Key key;
        for (const int32_t code : codes)
            key.append(Code(keyList.get(), code));
        return key;
    }

    VnPtr<VnType> rows{new TestListType(2)};
    VnPtr<VnType> keyList{new TestListType(10)};
    VnPtr<VnType> columns{new TestListType(3)};
    VnDimensions list;
};

TEST_F(SparseDimensions, InsertRemoveAndOffsets)
{
    VnDimensions::RDimensions& keys = list.Detach();
    EXPECT_TRUE(keys.HasKeyIndex());
    EXPECT_EQ(keys.KeyDimensions(), (QVector<int32_t>{1}));
    EXPECT_EQ(list.ElementCount(), 0u);

    // Each step: insert (true) or remove (false) a key, the expected answer and place.
    const struct
    {
        bool insert;
        std::initializer_list<int32_t> key;
        bool answer;
        int32_t place;
    } steps[] = {
        {true, {7}, true, 0},      {true, {2}, true, 0},       {true, {9}, true, 2},
        {true, {2}, false, 0},     {true, {5}, true, 1},       {true, {3, 1}, true, 4},
        {true, {1, 8}, true, 4},   {true, {}, true, 0},        {false, {4}, false, -1},
        {false, {5}, true, 2},     {false, {5}, false, -1},    {true, {0, 0}, true, 4},
    };
    for (size_t s = 0; s < std::size(steps); ++s) {
        int32_t place = -2;
        const VnDimensions::Key key = KeyOf(steps[s].key);
        const bool answer = steps[s].insert ? keys.InsertKey(key, &place) : keys.RemoveKey(key, &place);
        EXPECT_EQ(answer, steps[s].answer) << "step " << s;
        EXPECT_EQ(place, steps[s].place) << "step " << s;
    }

    // Fewer parts first, then part by part.
    const std::vector<std::vector<int32_t>> order = {{}, {2}, {7}, {9}, {0, 0}, {1, 8}, {3, 1}};
    ASSERT_EQ(keys.KeyCount(), int32_t(order.size()));
    for (int32_t place = 0; place < keys.KeyCount(); ++place) {
        EXPECT_EQ(Codes(keys.KeyAt(place)), order[size_t(place)]) << "place " << place;
        EXPECT_EQ(keys.KeyPosition(keys.KeyAt(place)), place);
    }
    EXPECT_TRUE(keys.KeyAt(keys.KeyCount()).isEmpty());

    // The key dimension spans one element per key; the rows span all keys.
    EXPECT_EQ(Strides(list), (std::vector<uint32_t>{21, 3, 1}));
    EXPECT_EQ(list.ElementCount(), 42u);
    const struct
    {
        std::initializer_list<int32_t> key;
        int64_t offset;
    } offsets[] = {{{}, 0}, {{2}, 3}, {{9}, 9}, {{3, 1}, 18}, {{5}, -1}, {{1}, -1}};
    for (const auto& o : offsets)
        EXPECT_EQ(keys.KeyOffset(KeyOf(o.key)), o.offset);

    // The key of a flat position: row 1, key place 3, column 2.
    EXPECT_EQ(Codes(list.KeyAtPosition(21 + 3 * 3 + 2)), (std::vector<int32_t>{9}));
    EXPECT_EQ(Codes(list.KeyAtPosition(2)), (std::vector<int32_t>{}));
    EXPECT_TRUE(list.KeyAtPosition(42).isEmpty());

    keys.ClearKeys();
    EXPECT_EQ(keys.KeyCount(), 0);
    EXPECT_EQ(list.ElementCount(), 0u);
}

TEST_F(SparseDimensions, KeySetIsSharedUntilChanged)
{
    list.Detach().InsertKey(KeyOf({4}));
    VnDimensions copy = list;
    copy.Detach().InsertKey(KeyOf({6}));
    EXPECT_EQ(list.Representation().KeyCount(), 1);
    EXPECT_EQ(copy.Representation().KeyCount(), 2);
    EXPECT_EQ(list.ElementCount(), 6u);
    EXPECT_EQ(copy.ElementCount(), 12u);
    EXPECT_TRUE(list.HasSameDimensions(copy));
    EXPECT_FALSE(list == copy);

    // Keys are changed only in a private list, and only in one with key dimensions.
    VnDimensions shared = copy;
    EXPECT_THROW(copy.get()->InsertKey(KeyOf({1})), VnSystemException);
    VnDimensions dense = ListOf({rows});
    EXPECT_THROW(dense.Detach().InsertKey(KeyOf({1})), VnSystemException);

    // The same sparse layout lets one list take the other's keys.
    VnDimensions other;
    other.Append(VnDimension(keyList.get(), nullptr, true));
    EXPECT_TRUE(other.HasSameSparseLayout(list));
    EXPECT_FALSE(dense.HasSameSparseLayout(list));
    VnDimensions real;
    VnPtr<VnType> realType(new TestRealType);
    real.Append(VnDimension(realType.get(), nullptr, true));
    EXPECT_FALSE(real.HasSameSparseLayout(list));
    other.CopySparseKeys(copy);
    EXPECT_EQ(other.Representation().KeyCount(), 2);
    EXPECT_EQ(other.ElementCount(), 2u);
    EXPECT_EQ(other.Representation().KeyOffset(KeyOf({6})), 1);
}

TEST_F(SparseDimensions, VisitsElementsInKeyOrder)
{
    VnDimensions::RDimensions& keys = list.Detach();
    keys.InsertKey(KeyOf({8}));
    keys.InsertKey(KeyOf({1}));

    struct Recorder : VnDimensions::KeyVisitor
    {
        void operator()(const VnDimensions::Key& keys, uint32_t index) override
        {
            visits.push_back({Codes(keys), index});
        }
        std::vector<std::pair<std::vector<int32_t>, uint32_t>> visits;
    } recorder;
    list.VisitKeys(recorder);

    std::vector<std::pair<std::vector<int32_t>, uint32_t>> expected;
    uint32_t index = 0;
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t key : {1, 8})
            for (int32_t column = 0; column < 3; ++column)
                expected.push_back({{row, key, column}, index++});
    EXPECT_EQ(recorder.visits, expected);

    Recorder dense;
    ListOf({rows, columns}).VisitKeys(dense);
    ASSERT_EQ(dense.visits.size(), 6u);
    EXPECT_EQ(dense.visits[4], (std::pair<std::vector<int32_t>, uint32_t>{{1, 1}, 4}));

    Recorder none;
    VnDimensions::Empty().VisitKeys(none);
    EXPECT_EQ(none.visits.size(), 1u);
}

// A list [rows (2), key over a list of 5, key over a list of 4, columns (3)]: dense dimensions
// before and after two key dimensions.
class TwoKeyDimensions : public ::testing::Test
{
protected:
    using Codes2 = std::vector<std::vector<int32_t>>;

    void SetUp() override
    {
        list.Append(VnDimension(rows.get(), nullptr, false));
        list.Append(VnDimension(firstKeys.get(), nullptr, true));
        list.Append(VnDimension(secondKeys.get(), nullptr, true));
        list.Append(VnDimension(columns.get(), nullptr, false));
    }
    // A key with a part per code; -1 gives a null part.
    VnDimensions::Key KeyOf(const std::vector<int32_t>& codes) const
    {
        VnDimensions::Key key;
        for (size_t j = 0; j < codes.size(); ++j)
            key.append(codes[j] < 0 ? VnValue() : Code(j ? secondKeys.get() : firstKeys.get(), codes[j]));
        return key;
    }
    VnSparseKeySet SetOf(const Codes2& keys) const
    {
        VnSparseKeySet set;
        int32_t place;
        for (const std::vector<int32_t>& codes : keys)
            set.Insert(KeyOf(codes), place);
        return set;
    }
    static Codes2 KeysOf(const VnDimensions& dimensions)
    {
        Codes2 keys;
        const VnDimensions::RDimensions& representation = dimensions.Representation();
        for (int32_t place = 0; place < representation.KeyCount(); ++place)
            keys.push_back(Codes(representation.KeyAt(place)));
        return keys;
    }
    static std::vector<int32_t> Members(const VnDimensions& dimensions, int i)
    {
        const VnDimension::Selection* selection = dimensions[i].GetSelection();
        return selection ? std::vector<int32_t>(selection->Members().begin(), selection->Members().end())
                         : std::vector<int32_t>{-1};
    }
    static std::vector<int32_t> Std(const QVector<int32_t>& offsets)
    {
        return std::vector<int32_t>(offsets.begin(), offsets.end());
    }

    VnPtr<VnType> rows{new TestListType(2)};
    VnPtr<VnType> firstKeys{new TestListType(5)};
    VnPtr<VnType> secondKeys{new TestListType(4)};
    VnPtr<VnType> columns{new TestListType(3)};
    VnDimensions list;
};

TEST_F(TwoKeyDimensions, MergeKeysFillsSetAndSelections)
{
    const struct
    {
        Codes2 first;
        Codes2 second;
        Codes2 keys;
        std::vector<int32_t> firstMembers;
        std::vector<int32_t> secondMembers;
    } cases[] = {
        {{}, {}, {}, {}, {}},
        {{}, {{3, 1}, {0, 2}, {3, 0}}, {{0, 2}, {3, 0}, {3, 1}}, {0, 3}, {0, 1, 2}},
        // Interleaved with the keys present; a present key is kept once.
        {{{1, 1}, {4, 3}}, {{3, 1}, {1, 1}, {0, 0}}, {{0, 0}, {1, 1}, {3, 1}, {4, 3}}, {0, 1, 3, 4}, {0, 1, 3}},
        {{{2, 2}, {0, 1}}, {{0, 1}}, {{0, 1}, {2, 2}}, {0, 2}, {1, 2}},
        {{{0, 1}}, {}, {{0, 1}}, {0}, {1}},
        // Fewer parts order first; a missing part selects nothing.
        {{{4, 0}}, {{2}, {1, 3}}, {{2}, {1, 3}, {4, 0}}, {1, 2, 4}, {0, 3}},
        // A null part or one that is no member of its dimension stays in the key only.
        {{}, {{7, 1}, {-1, 2}}, {{-1, 2}, {7, 1}}, {}, {1, 2}},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        VnDimensions keyed = list;
        keyed.Detach().MergeKeys(SetOf(cases[c].first));
        keyed.Detach().MergeKeys(SetOf(cases[c].second));
        const uint32_t count = uint32_t(cases[c].keys.size());
        EXPECT_EQ(KeysOf(keyed), cases[c].keys) << "case " << c;
        EXPECT_EQ(Members(keyed, 1), cases[c].firstMembers) << "case " << c;
        EXPECT_EQ(Members(keyed, 2), cases[c].secondMembers) << "case " << c;
        EXPECT_EQ(keyed[1].ElementCount(), cases[c].firstMembers.size()) << "case " << c;
        // The selections do not change the layout: one element block per key.
        EXPECT_EQ(Strides(keyed), (std::vector<uint32_t>{3 * count, 3, 3, 1})) << "case " << c;
        EXPECT_EQ(keyed.ElementCount(), 6 * count) << "case " << c;
        EXPECT_EQ(KeysOf(list), Codes2{}) << "case " << c;
    }
}

TEST_F(TwoKeyDimensions, MergeAndClearChangeOnlyPrivateLists)
{
    const VnDimensions fresh = list;
    list.Detach().MergeKeys(SetOf({{1, 2}, {3, 0}}));
    VnDimensions copy = list;
    copy.Detach().MergeKeys(SetOf({{4, 3}}));
    EXPECT_EQ(KeysOf(list), (Codes2{{1, 2}, {3, 0}}));
    EXPECT_EQ(Members(list, 1), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Members(list, 2), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(KeysOf(copy), (Codes2{{1, 2}, {3, 0}, {4, 3}}));
    EXPECT_EQ(Members(copy, 1), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(Members(copy, 2), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(KeysOf(fresh), Codes2{});
    EXPECT_EQ(Members(fresh, 1), std::vector<int32_t>{});

    // A shared list refuses both and stays as it was.
    const VnDimensions sharer = copy;
    EXPECT_THROW(copy.get()->MergeKeys(SetOf({{0, 0}})), VnSystemException);
    EXPECT_THROW(copy.get()->ClearKeys(), VnSystemException);
    EXPECT_EQ(KeysOf(copy), (Codes2{{1, 2}, {3, 0}, {4, 3}}));
    EXPECT_EQ(Members(copy, 1), (std::vector<int32_t>{1, 3, 4}));
    // So does a list without key dimensions.
    EXPECT_THROW(ListOf({rows}).Detach().MergeKeys(SetOf({{0, 0}})), VnSystemException);

    // Clearing leaves key dimensions with empty selections: the list is the fresh one again.
    VnDimensions cleared = copy;
    cleared.Detach().ClearKeys();
    EXPECT_EQ(KeysOf(cleared), Codes2{});
    EXPECT_EQ(Members(cleared, 1), std::vector<int32_t>{});
    EXPECT_EQ(Members(cleared, 2), std::vector<int32_t>{});
    EXPECT_EQ(cleared.Representation().KeyDimensions(), (QVector<int32_t>{1, 2}));
    EXPECT_EQ(cleared.ElementCount(), 0u);
    EXPECT_TRUE(cleared == fresh);
    EXPECT_EQ(KeysOf(copy), (Codes2{{1, 2}, {3, 0}, {4, 3}}));

    // Replacing a key set (detach, clear, detach, merge) equals merging into a fresh list.
    VnDimensions replaced = copy;
    replaced.Detach().ClearKeys();
    replaced.Detach().MergeKeys(SetOf({{0, 3}, {2, 1}}));
    VnDimensions direct = fresh;
    direct.Detach().MergeKeys(SetOf({{2, 1}, {0, 3}}));
    EXPECT_TRUE(replaced == direct);
    EXPECT_EQ(Members(replaced, 1), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(Members(replaced, 2), (std::vector<int32_t>{1, 3}));
    EXPECT_FALSE(replaced == copy);
}

TEST_F(TwoKeyDimensions, ChunkOffsets)
{
    VnDimensions keyed = list;
    keyed.Detach().MergeKeys(SetOf({{3, 1}, {0, 2}, {4, 3}, {1, 1}, {3, 0}}));
    const VnDimensions::RDimensions& chunks = keyed.Representation();
    ASSERT_EQ(KeysOf(keyed), (Codes2{{0, 2}, {1, 1}, {3, 0}, {3, 1}, {4, 3}}));

    const struct
    {
        std::vector<int32_t> key;
        int32_t chunk;
    } single[] = {{{0, 2}, 0}, {{3, 0}, 2}, {{4, 3}, 4}, {{2, 2}, -1}, {{3}, -1}, {{3, 0, 0}, -1}, {{-1, 0}, -1}};
    for (const auto& s : single) {
        EXPECT_EQ(chunks.ChunkOffset(KeyOf(s.key)), s.chunk) << ::testing::PrintToString(s.key);
        EXPECT_EQ(list->ChunkOffset(KeyOf(s.key)), -1);
    }
    // A chunk number is the key's place in the element layout, whatever the dense dimensions:
    // row 1, chunk 3, column 2.
    EXPECT_EQ(Codes(keyed.KeyAtPosition(15 + 3 * 3 + 2)), (std::vector<int32_t>{3, 1}));

    // -1 is a null bound: that side is open.
    const struct
    {
        std::vector<int32_t> lower;
        std::vector<int32_t> upper;
        std::vector<int32_t> chunks;
    } between[] = {
        {{0, 0}, {4, 3}, {0, 1, 2, 3, 4}},
        {{3, 0}, {3, 3}, {2, 3}},
        {{1, 0}, {3, 1}, {1, 2, 3}},
        // Each part between its bounds, not the keys between in key order: (3, 0) is left out.
        {{0, 1}, {4, 2}, {0, 1, 3}},
        {{3, 1}, {3, 1}, {3}},
        {{2, 0}, {2, 3}, {}},
        {{5, 0}, {9, 3}, {}},
        // Lower above upper.
        {{3, 0}, {1, 3}, {}},
        {{0, 2}, {4, 1}, {}},
        {{-1, 1}, {-1, 1}, {1, 3}},
        {{2, -1}, {-1, -1}, {2, 3, 4}},
        {{-1, -1}, {-1, -1}, {0, 1, 2, 3, 4}},
        // Bounds of another length than the keys, or of unequal lengths.
        {{0}, {4}, {}},
        {{0, 0}, {4}, {}},
        {{}, {}, {}},
    };
    for (const auto& b : between) {
        const std::string bounds = ::testing::PrintToString(b.lower) + " " + ::testing::PrintToString(b.upper);
        EXPECT_EQ(Std(chunks.ChunkOffsetsBetween(KeyOf(b.lower), KeyOf(b.upper))), b.chunks) << bounds;
        EXPECT_EQ(Std(list->ChunkOffsetsBetween(KeyOf(b.lower), KeyOf(b.upper))), std::vector<int32_t>{}) << bounds;
    }

    const struct
    {
        Codes2 subscripts;
        std::vector<int32_t> chunks;
    } subscripted[] = {
        {{{3, 1}, {0, 2}}, {0, 3}},
        {{{0, 2}, {1, 1}, {3, 0}, {3, 1}, {4, 3}}, {0, 1, 2, 3, 4}},
        // Keys that are absent select nothing.
        {{{3, 1}, {2, 2}, {4, 3}}, {3, 4}},
        {{{2, 2}, {4, 4}}, {}},
        {{{3}, {3, 0}, {3, 0, 1}}, {2}},
        {{{-1, 1}, {1, 1}}, {1}},
        {{}, {}},
    };
    for (const auto& s : subscripted) {
        const VnSparseKeySet subscriptKeys = SetOf(s.subscripts);
        EXPECT_EQ(Std(chunks.ChunkOffsets(subscriptKeys)), s.chunks) << ::testing::PrintToString(s.subscripts);
        EXPECT_EQ(Std(list->ChunkOffsets(subscriptKeys)), std::vector<int32_t>{});
    }

    // A list without key dimensions has no chunks.
    const VnDimensions dense = ListOf({rows, columns});
    EXPECT_EQ(dense->ChunkOffset(KeyOf({0, 0})), -1);
    EXPECT_TRUE(dense->ChunkOffsetsBetween(KeyOf({0, 0}), KeyOf({4, 3})).isEmpty());
    EXPECT_TRUE(dense->ChunkOffsets(SetOf({{0, 2}})).isEmpty());
}

TEST(VnDimensions, RealKeysOrderByNumber)
{
    VnPtr<VnType> realType(new TestRealType);
    VnDimensions byReal;
    byReal.Append(VnDimension(realType.get(), nullptr, true));
    VnDimensions::RDimensions& keys = byReal.Detach();
    for (const double x : {2.5, -1.0, 10.0, 2.5, 0.0})
        keys.InsertKey({Real(realType.get(), x)});
    ASSERT_EQ(keys.KeyCount(), 4);
    std::vector<double> order;
    for (int32_t place = 0; place < keys.KeyCount(); ++place)
        order.push_back(keys.KeyAt(place)[0]->ToReal());
    EXPECT_EQ(order, (std::vector<double>{-1.0, 0.0, 2.5, 10.0}));
    EXPECT_EQ(keys.KeyPosition({Real(realType.get(), 10.0)}), 3);
    EXPECT_EQ(keys.KeyPosition({Real(realType.get(), 3.0)}), -1);
    // A missing part orders before every value.
    keys.InsertKey({VnValue()});
    EXPECT_EQ(keys.KeyPosition({VnValue()}), 0);
}

TEST(VnDimensions, OffsetOf)
{
    VnPtr<VnType> two(new TestListType(2));
    VnPtr<VnType> four(new TestListType(4));
    const VnDimensions list = ListOf({two, four});
    const struct
    {
        std::vector<int32_t> coordinates;
        int64_t offset;
    } cases[] = {
        {{0, 0}, 0}, {{1, 3}, 7}, {{1, 0}, 4}, {{2, 0}, -1}, {{0, 4}, -1}, {{0}, -1}, {{0, 1, 0}, -1},
    };
    for (const auto& c : cases) {
        VnDimensions::Key coordinates;
        for (const int32_t code : c.coordinates)
            coordinates.append(Code(four.get(), code));
        EXPECT_EQ(list.OffsetOf(coordinates), c.offset);
    }
    EXPECT_EQ(list.OffsetOf({VnValue(), Code(four.get(), 1)}), -1);

    VnDimensions selected = list;
    selected[1].Select({0, 1});
    EXPECT_EQ(selected.OffsetOf({Code(two.get(), 0), Code(four.get(), 1)}), -1);
}

TEST(VnDimensions, StagedMasksAndHistoryFree)
{
    VnPtr<VnType> plain(new TestListType(2));
    VnPtr<VnType> stages(new TestListType(3, VnType::StagesListKind, VnType::StagesFlag));
    VnPtr<VnType> locked(new TestListType(3, VnType::LockedStagesListKind, VnType::StagesFlag));
    VnPtr<VnType> kindFour(new TestListType(2, 4));

    const VnDimensions list = ListOf({plain, stages, locked, kindFour, stages});
    EXPECT_TRUE(list.HasStagedDimension());
    EXPECT_EQ(list.StagedMask(), 0b01100u);
    EXPECT_EQ(list.StageListMask(), 0b00100u);
    EXPECT_EQ(list.ListKindMask(VnType::StagesListKind), 0b10010u);

    // A staged type restricted by a selection is not a staged dimension.
    VnDimensions selected = ListOf({plain, stages});
    EXPECT_TRUE(selected.HasStagedDimension());
    selected[1].Select({0});
    EXPECT_FALSE(selected.HasStagedDimension());
    EXPECT_FALSE(VnDimensions().HasStagedDimension());
    EXPECT_EQ(VnDimensions().StagedMask(), 0u);

    const VnDimensions rest = list.HistoryFree();
    ASSERT_EQ(rest.Count(), 4);
    EXPECT_EQ(rest[0].Type(), stages.get());
    EXPECT_EQ(Strides(rest), (std::vector<uint32_t>{18, 6, 3, 1}));
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(VnDimensions().HistoryFree().Count(), 0);

    // A key history dimension leaves its part of every key.
    VnPtr<VnType> keyList(new TestListType(5));
    VnDimensions keyed;
    keyed.Append(VnDimension(keyList.get(), nullptr, true));
    keyed.Append(VnDimension(keyList.get(), nullptr, true));
    keyed.Detach().InsertKey({Code(keyList.get(), 1), Code(keyList.get(), 4)});
    keyed.Detach().InsertKey({Code(keyList.get(), 2), Code(keyList.get(), 4)});
    keyed.Detach().InsertKey({Code(keyList.get(), 2), Code(keyList.get(), 0)});
    const VnDimensions keyedRest = keyed.HistoryFree();
    ASSERT_EQ(keyedRest.Representation().KeyCount(), 2);
    EXPECT_EQ(Codes(keyedRest.Representation().KeyAt(0)), (std::vector<int32_t>{0}));
    EXPECT_EQ(Codes(keyedRest.Representation().KeyAt(1)), (std::vector<int32_t>{4}));

    const VnDimensions replaced = list.WithDimension(0, VnDimension(kindFour.get(), nullptr, false));
    EXPECT_EQ(replaced[0].Type(), kindFour.get());
    EXPECT_EQ(list[0].Type(), plain.get());
    EXPECT_THROW(list.WithDimension(5, VnDimension(plain.get(), nullptr, false)), VnSystemException);
}
