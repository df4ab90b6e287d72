#include "types/VnType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnRealType.h"

#include "VnTestSupport.h"
#include "VnTestType.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TypePtr = VnPtr<VnType>;

// A subset stand-in: listed values of the built-in integer or real type in ascending order,
// answering what the relations ask of a subset (bounds, elements, membership, ordinals).
class Listed : public VnTestType
{
public:
    Listed(int kind, std::vector<double> members, int mode = Fixpoints)
        : mKind(kind), mMembers(std::move(members)), mMode(mode)
    {
    }

    int Kind() const override { return mKind; }
    bool IsSubset() const override { return true; }
    VnPtr<VnType> BaseType() const override
    {
        return mKind == IntegerKind ? VnPtr<VnType>(VnIntegerType::Instance()) : VnPtr<VnType>(VnRealType::Instance());
    }
    int TypeMode() const override { return mMode; }
    bool IsInterval() const override { return mMode != Fixpoints; }
    bool Countable() const override { return true; }
    int Cardinality() const override
    {
        const int n = static_cast<int>(mMembers.size());
        return mMode == Fixpoints || n == 0 ? n : n - 1;
    }
    bool HasLowerBound() const override { return !mMembers.empty(); }
    bool HasUpperBound() const override { return !mMembers.empty(); }
    VnValue operator[](int ordinal) const override
    {
        return ordinal >= 0 && ordinal < static_cast<int>(mMembers.size()) ? Make(mMembers[ordinal]) : VnValue();
    }
    VnValue FirstValue() const override { return (*this)[0]; }
    VnValue LastValue() const override { return (*this)[Cardinality() - 1]; }
    void EndValueAt(int ordinal, VnValue& value) const override { value = (*this)[ordinal + 1]; }
    bool Contains(const VnValue& value) const override { return RealOrdinalEx(value).value >= 0; }
    VnReal RealOrdinalEx(const VnValue& value) const override
    {
        for (size_t i = 0; i < mMembers.size(); ++i) {
            if (value && value->ToReal().value == mMembers[i])
                return static_cast<double>(i);
        }
        return VnReal::Empty();
    }

private:
    VnValue Make(double x) const
    {
        if (mKind == IntegerKind)
            return VnIntegerType::CreateValue(VnIntegerType::Instance(), static_cast<int32_t>(x));
        return VnRealType::CreateValue(VnRealType::Instance(), x);
    }

    int mKind;
    std::vector<double> mMembers;
    int mMode;
};

TypePtr IntSet(std::vector<double> members, int mode = VnType::Fixpoints)
{
    return new Listed(VnType::IntegerKind, std::move(members), mode);
}

TypePtr RealSet(std::vector<double> members, int mode = VnType::Fixpoints)
{
    return new Listed(VnType::RealKind, std::move(members), mode);
}

// A continuous real range between two bounds.
TypePtr Between(double lower, double upper)
{
    return TypePtr(VnRealType::Instance())
        ->CreateSubrange(VnRealType::CreateValue(VnRealType::Instance(), lower),
                         VnRealType::CreateValue(VnRealType::Instance(), upper));
}

struct Case
{
    const char* name;
    TypePtr a;
    TypePtr b;
    bool expected;
};

}  // namespace

TEST(TypeRelations, IsIncludedIn)
{
    const TypePtr range = Ints(1, 9);
    const Case cases[] = {
        {"itself", range, range, true},
        {"a range in a wider one", Ints(2, 4), range, true},
        {"a wider range in a narrower one", range, Ints(2, 4), false},
        {"a coarser range on the grid", Ints(1, 9, 4), range, true},
        {"a range off the grid", Ints(2, 4), Ints(1, 9, 2), false},
        {"an empty range in any", Ints(5, 4), Ints(20, 30), true},
        {"an empty subset in a range", IntSet({}), range, true},
        {"subset members in a range", IntSet({2, 5, 9}), range, true},
        {"a subset member above the range", IntSet({2, 10}), range, false},
        {"a subset member below the range", IntSet({0, 4}), range, false},
        {"an inner subset member off the grid", IntSet({1, 4, 9}), Ints(1, 9, 2), false},
        {"more members than the range has elements", IntSet({1, 2, 3, 4}), Ints(1, 3), false},
        {"a range in a subset of its values", Ints(2, 3), IntSet({1, 2, 3}), true},
        {"a range in a subset with a gap", Ints(2, 4), IntSet({1, 2, 4, 6}), false},
        {"a range in the unbounded type", range, TypePtr(VnIntegerType::Instance()), true},
        {"integers in reals", Ints(1, 2), Reals(0.0, 1.0, 5), false},
        // Into a continuous range only the bounds count.
        {"real members between bounds", RealSet({0.5, 2.25}), Between(0.0, 3.0), true},
        {"a real member past the bounds", RealSet({0.5, 3.5}), Between(0.0, 3.0), false},
        {"real members on a grid", RealSet({1.0, 3.0}), Reals(0.0, 1.0, 5), true},
        {"a real member off a grid", RealSet({1.0, 2.5}), Reals(0.0, 1.0, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->IsIncludedIn(*c.b), c.expected);
    }
}

TEST(TypeRelations, IsSectionOf)
{
    const TypePtr range = Ints(1, 9);
    const Case cases[] = {
        {"itself", range, range, true},
        {"a run of a range", Ints(3, 5), range, true},
        {"a range reaching past the other", Ints(3, 12), range, false},
        {"a run of subset members", IntSet({3, 4, 5}), range, true},
        {"subset members with a gap", IntSet({3, 5}), range, false},
        {"a run of a subset", Ints(4, 6), IntSet({1, 4, 5, 6, 9}), true},
        {"a run over a subset's gap", Ints(4, 6), IntSet({1, 4, 6, 9}), false},
        {"members into an empty range", IntSet({3}), Ints(5, 4), true},
        {"an empty subset into a range", IntSet({}), range, false},
        {"a subset below the range", IntSet({0, 1}), range, false},
        {"members into the unbounded type", IntSet({3, 4}), TypePtr(VnIntegerType::Instance()), false},
        {"integers in reals", Ints(1, 2), Reals(1.0, 1.0, 5), false},
        {"real members along a grid", RealSet({1.0, 2.0, 3.0}), Reals(0.0, 1.0, 5), true},
        {"real members skipping a point", RealSet({1.0, 3.0}), Reals(0.0, 1.0, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->IsSectionOf(*c.b), c.expected);
    }
}

TEST(TypeRelations, IntervalSectionsCompareTheirEnds)
{
    // Members 2, 4, 6 bound two intervals; as a section the last must end where the other's
    // interval ends, or, against points, on the point after it.
    const TypePtr intervals = Reals(0.0, 2.0, 6, VnType::Intervals);
    const TypePtr points = Reals(0.0, 2.0, 6);
    const Case cases[] = {
        {"intervals ending together", RealSet({2.0, 4.0, 6.0}, VnType::Intervals), intervals, true},
        {"intervals ending early", RealSet({2.0, 4.0, 5.0}, VnType::Intervals), intervals, false},
        {"intervals closed by the next point", RealSet({2.0, 4.0, 6.0}, VnType::Intervals), points, true},
        {"intervals closed off the next point", RealSet({2.0, 4.0, 7.0}, VnType::Intervals), points, false},
        {"intervals past the last point", RealSet({6.0, 8.0, 10.0}, VnType::Intervals), Reals(0.0, 2.0, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->IsSectionOf(*c.b), c.expected);
    }
}

TEST(TypeRelations, HasSameElements)
{
    const Case cases[] = {
        {"itself", Ints(1, 3), Ints(1, 3), true},
        {"points and the intervals they bound", Ints(1, 3), Ints(1, 4, 1, VnType::Intervals), true},
        {"ranges of different lengths", Ints(1, 3), Ints(1, 4), false},
        {"a subset and a range", IntSet({1, 2, 3}), Ints(1, 3), true},
        {"a range and a subset", Ints(1, 3), IntSet({1, 2, 3}), true},
        {"a range and a subset differing inside", Ints(1, 3), IntSet({1, 2, 4}), false},
        {"a range and a longer subset", Ints(1, 3), IntSet({1, 2, 3, 4}), false},
        {"the unbounded type and a subset", TypePtr(VnIntegerType::Instance()), IntSet({1}), false},
        {"integers and reals", Ints(1, 3), Reals(1.0, 1.0, 3), false},
        {"reals and a real subset", Reals(0.0, 0.5, 3), RealSet({0.0, 0.5, 1.0}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->HasSameElements(*c.b), c.expected);
    }
}

TEST(TypeRelations, ListAndItsRuns)
{
    const VnPtr<VnElementListType> list(new VnElementListType(4, nullptr));
    const TypePtr whole(new VnListSubrangeType(list.get(), 0, 4, nullptr));
    const TypePtr head(new VnListSubrangeType(list.get(), 0, 3, nullptr));
    const TypePtr tail(new VnListSubrangeType(list.get(), 1, 3, nullptr));
    EXPECT_TRUE(list->HasSameElements(*whole));
    EXPECT_TRUE(whole->HasSameElements(*list));
    EXPECT_FALSE(list->HasSameElements(*head));
    EXPECT_FALSE(tail->HasSameElements(*list));
}

namespace {

// Writes integer values as number tokens, as the integer type's token writer does.
class NumberWriting : public Listed
{
public:
    NumberWriting() : Listed(IntegerKind, {}) {}
    using VnType::ToTokens;
    void ToTokens(VnTokenlist& tokens, const VnValue& value, int layout) const override
    {
        tokens.AppendInteger(VnTokenRef(static_cast<uint32_t>(layout)), value->ToInteger().code);
    }
};

}  // namespace

TEST(TypeRelations, RangeTokens)
{
    const TypePtr type(new NumberWriting);
    const auto integer = [](int32_t code) { return VnIntegerType::CreateValue(VnIntegerType::Instance(), code); };
    VnTokenlist range(nullptr);
    type->RangeTokens(range, integer(1), integer(5));
    EXPECT_EQ(range.Text().trimmed(), QStringLiteral("1 to 5"));
    VnTokenlist single(nullptr);
    type->RangeTokens(single, integer(3), integer(3));
    EXPECT_EQ(single.Text().trimmed(), QStringLiteral("3"));
}
