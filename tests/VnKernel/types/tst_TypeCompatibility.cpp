#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "VnNamedObject.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

namespace {

class Bearer : public VnNamedObject
{
public:
    int Kind() const override { return TypeKind; }
};

VnConstPtr<VnUnit> UnitOf(const VnBaseUnit* base, uint8_t kind = VnUnit::Ordinary, double scale = 1.0)
{
    return new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}, scale, 0.0, kind);
}

VnPtr<VnType> RealIn(const VnUnit& unit)
{
    return VnRealType::Create(&unit, VnReal::MinusInfinity(), nullptr, VnInteger(kPlus), VnType::Fixpoints);
}

// The types the tables below combine.
struct Types
{
    Types()
        : metreBase(new VnBaseUnit(0)),
          metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}})),
          kilometre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 1000.0)),
          secondPoint(UnitOf(VnBaseUnit::Second(), VnUnit::Point)),
          monthPoint(UnitOf(VnBaseUnit::Month(), VnUnit::Point)),
          secondSpan(UnitOf(VnBaseUnit::Second())),
          monthSpan(UnitOf(VnBaseUnit::Month())),
          metres(RealIn(*metre)),
          kilometres(RealIn(*kilometre)),
          dateSeconds(RealIn(*secondPoint)),
          dateMonths(RealIn(*monthPoint)),
          durationSeconds(RealIn(*secondSpan)),
          durationMonths(RealIn(*monthSpan)),
          pureNumbers(new VnRealType(VnUnit::One(), 0.0, VnUnit::One(), 5, VnType::Fixpoints)),
          integerRange(VnIntegerType::Create(1, 1, 5)),
          integerSubset(integerRange->CreateSubset()),
          list(new VnElementListType(6, nullptr)),
          otherList(new VnElementListType(6, nullptr)),
          subrange(list->CreateSubrange(1, 3)),
          logicalSubset(VnLogicalType::Instance()->AsSubset())
    {
    }

    VnConstPtr<VnBaseUnit> metreBase;
    VnConstPtr<VnUnit> metre, kilometre, secondPoint, monthPoint, secondSpan, monthSpan;
    VnPtr<VnType> metres, kilometres, dateSeconds, dateMonths, durationSeconds, durationMonths, pureNumbers;
    VnPtr<VnType> integerRange, integerSubset;
    VnPtr<VnType> list, otherList, subrange, logicalSubset;
    const VnType* integer = VnIntegerType::Instance();
    const VnType* real = VnRealType::Instance();
    const VnType* logical = VnLogicalType::Instance();
    const VnType* text = VnStringType::Instance();
    const VnType* mixed = VnMixedType::Instance();
    const VnType* error = VnErrorType::Instance();
};

}  // namespace

TEST(TypeCompatibility, AcceptsType)
{
    const Types t;
    ASSERT_TRUE(t.integerSubset->IsSubset());
    struct Case
    {
        const char* name;
        const VnType* self;
        const VnType* other;
        bool strict;
        bool lenient;
    };
    const Case cases[] = {
        {"integer <- integer range", t.integer, t.integerRange.get(), true, true},
        {"integer <- integer subset", t.integer, t.integerSubset.get(), true, true},
        {"integer <- metres", t.integer, t.metres.get(), false, true},
        {"integer <- pure numbers", t.integer, t.pureNumbers.get(), true, true},
        {"integer <- text", t.integer, t.text, false, false},
        {"integer <- list", t.integer, t.list.get(), false, false},
        {"integer subset <- metres", t.integerSubset.get(), t.metres.get(), false, true},
        {"real <- integer", t.real, t.integer, true, true},
        {"metres <- integer", t.metres.get(), t.integer, false, false},
        {"metres <- kilometres", t.metres.get(), t.kilometres.get(), true, true},
        {"metres <- seconds", t.metres.get(), t.durationSeconds.get(), false, false},
        {"real <- metres", t.real, t.metres.get(), false, false},
        {"dates in seconds <- dates in months", t.dateSeconds.get(), t.dateMonths.get(), true, true},
        {"dates in months <- dates in seconds", t.dateMonths.get(), t.dateSeconds.get(), true, true},
        {"dates in seconds <- duration in seconds", t.dateSeconds.get(), t.durationSeconds.get(), false, false},
        {"duration in seconds <- duration in months", t.durationSeconds.get(), t.durationMonths.get(), false, false},
        {"real <- logical", t.real, t.logical, false, false},
        {"logical <- logical subset", t.logical, t.logicalSubset.get(), true, true},
        {"logical <- integer", t.logical, t.integer, false, false},
        {"text <- text", t.text, t.text, true, true},
        {"text <- mixed", t.text, t.mixed, false, false},
        {"mixed <- mixed", t.mixed, t.mixed, true, true},
        {"mixed <- real", t.mixed, t.real, false, false},
        {"error <- error", t.error, t.error, true, true},
        {"error <- integer", t.error, t.integer, false, false},
        {"list <- its subrange", t.list.get(), t.subrange.get(), true, true},
        {"subrange <- its list", t.subrange.get(), t.list.get(), true, true},
        {"list <- another list", t.list.get(), t.otherList.get(), false, false},
        {"list <- integer", t.list.get(), t.integer, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.self->AcceptsType(*c.other, false), c.strict) << c.name;
        EXPECT_EQ(c.self->SourceCompatible(*c.other), c.strict) << c.name;
        EXPECT_EQ(c.self->AcceptsType(*c.other, true), c.lenient) << c.name;
    }
}

TEST(TypeCompatibility, CompatibleAndConvertibleByBasicType)
{
    const Types t;
    struct Case
    {
        const char* name;
        const VnType* self;
        const VnType* other;
        bool compatible;
        bool convertible;
    };
    const Case cases[] = {
        {"error, error", t.error, t.error, true, true},
        {"error, logical", t.error, t.logical, false, false},
        {"logical, logical subset", t.logical, t.logicalSubset.get(), true, true},
        {"text, text", t.text, t.text, true, true},
        {"text, logical", t.text, t.logical, false, false},
        {"mixed, mixed", t.mixed, t.mixed, true, true},
        {"mixed, real", t.mixed, t.real, false, true},
        // Lists are compatible with their subranges, but list values convert to nothing.
        {"list, list", t.list.get(), t.list.get(), true, false},
        {"list, its subrange", t.list.get(), t.subrange.get(), true, false},
        {"subrange, its list", t.subrange.get(), t.list.get(), true, false},
        {"list, another list", t.list.get(), t.otherList.get(), false, false},
        {"list, integer", t.list.get(), t.integer, false, false},
        // The numeric types keep their own answers.
        {"integer, integer range", t.integer, t.integerRange.get(), true, true},
        {"integer, list", t.integer, t.list.get(), false, true},
        {"metres, kilometres", t.metres.get(), t.kilometres.get(), true, true},
        {"dates in seconds, dates in months", t.dateSeconds.get(), t.dateMonths.get(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.self->CompatibleWith(*c.other), c.compatible) << c.name;
        EXPECT_EQ(c.self->IsCompatible(*c.other), c.compatible) << c.name;
        EXPECT_EQ(c.self->ConformsTo(*c.other), c.convertible) << c.name;
    }
}

TEST(TypeCompatibility, ValuesOfAListAndItsSubrangeCompare)
{
    // Value equality asks CompatibleWith of the two types: a list and its subrange answer it.
    const Types t;
    const VnValue inList = (*t.list)[2];
    const VnValue inRange = (*t.subrange)[1];
    ASSERT_TRUE(inList && inRange);
    EXPECT_EQ(inRange->ToEnumeration().code, 2);
    EXPECT_TRUE(inList == inRange);
    EXPECT_FALSE(inList == (*t.subrange)[0]);
}

TEST(TypeCompatibility, FitToSuperset)
{
    Bearer bearer;
    struct Case
    {
        const char* name;
        int size;
        int start;
        int count;
        int fittedStart;
        int fittedCount;
        bool same;
    };
    const Case cases[] = {
        {"fits", 10, 5, 3, 5, 3, true},
        {"ends at the last element", 8, 5, 3, 5, 3, true},
        {"runs past the end", 6, 5, 3, 3, 3, false},
        {"starts before the list", 6, -1, 3, 0, 3, false},
        {"longer than the list", 2, 5, 3, 0, 2, false},
        {"longer than the list, starting before it", 2, -4, 3, 0, 2, false},
        {"empty list", 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const VnPtr<VnElementListType> list(new VnElementListType(c.size, nullptr));
        const VnPtr<VnType> range(new VnListSubrangeType(list.get(), c.start, c.count, &bearer));
        const VnPtr<VnType> fitted = range->ClampedToBase();
        ASSERT_TRUE(fitted) << c.name;
        EXPECT_EQ(fitted.get() == range.get(), c.same) << c.name;
        const VnListSubrangeType* run = fitted->CastToListSubrange();
        EXPECT_EQ(run->List(), list.get()) << c.name;
        EXPECT_EQ(run->Start(), c.fittedStart) << c.name;
        EXPECT_EQ(run->Count(), c.fittedCount) << c.name;
        EXPECT_EQ(run->TypeOwner(), &bearer) << c.name;
    }

    // Every other type is its own fit.
    const Types t;
    const VnType* others[] = {t.integer, t.real,       t.text, t.mixed, t.error, t.list.get(), t.integerSubset.get(),
                              t.metres.get()};
    for (const VnType* type : others)
        EXPECT_EQ(type->ClampedToBase().get(), type);
}

TEST(TypeCompatibility, EveryTextIsAnElementOfTheTextType)
{
    const QString texts[] = {QString(), QStringLiteral("?"), QStringLiteral("anything")};
    EXPECT_TRUE(VnStringType::Instance()->NotContained(texts, 3).isEmpty());
}
