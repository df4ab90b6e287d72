#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"

#include "values/VnReal.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using UnitPtr = VnConstPtr<VnUnit>;
using BasePtr = VnConstPtr<VnBaseUnit>;

const double Inf = std::numeric_limits<double>::infinity();

// Base units of a small model: predefined metre and kilogram, model currencies and a model
// time unit; the identifiers order the terms.
struct Bases
{
    VnModel* model = reinterpret_cast<VnModel*>(0x1000);
    BasePtr metre = new VnBaseUnit(-1);
    BasePtr kilogram = new VnBaseUnit(-3);
    BasePtr eur = new VnBaseUnit(21, "EUR", false, model);
    BasePtr usd = new VnBaseUnit(22, "USD", false, model);
    BasePtr gbp = new VnBaseUnit(23, "GBP", false, model);
    // The euro of another model: another identifier, the same code.
    BasePtr otherEur = new VnBaseUnit(40, "EUR");
    BasePtr quarter = new VnBaseUnit(30, "", true, model);
    BasePtr widget = new VnBaseUnit(31, "", false, model);
};

UnitPtr Make(VnUnit::BaseTerms terms, double scale = 1.0, double offset = 0.0, uint8_t kind = VnUnit::Ordinary,
             uint8_t flags = 0)
{
    return UnitPtr(new VnUnit(std::move(terms), scale, offset, kind, flags));
}

UnitPtr Of(const BasePtr& base, int32_t power = 1, uint8_t kind = VnUnit::Ordinary, double scale = 1.0)
{
    return Make({{power, base}}, scale, 0.0, kind);
}

// The terms as "id^power" words, in stored order.
std::string TermText(const VnUnit& u)
{
    std::string text;
    for (const VnUnit::BaseTerm& term : u.Terms()) {
        if (!text.empty())
            text += ' ';
        text += term.Base->IsCurrency() ? std::string(term.Base->CurrencyCode())
                                        : std::to_string(term.Base->Identifier());
        text += '^' + std::to_string(term.Power);
    }
    return text;
}

class VnUnitTest : public ::testing::Test
{
protected:
    Bases b;
};

TEST_F(VnUnitTest, ConstructionSortsMergesAndDropsZeroPowers)
{
    const UnitPtr u = Make({{1, b.metre}, {-1, VnBaseUnit::Second()}, {2, b.metre}, {1, b.kilogram},
                            {-1, b.kilogram}, {1, VnBaseUnit::Month()}});
    EXPECT_EQ(TermText(*u), "-7^-1 -2^1 -1^3");
}

TEST_F(VnUnitTest, ProductsQuotientsAndPowers)
{
    const UnitPtr km = Of(b.metre, 1, VnUnit::Ordinary, 1000.0);
    const UnitPtr hour = Of(VnBaseUnit::Second(), 1, VnUnit::Ordinary, 3600.0);
    const UnitPtr celsius = Make({{1, b.metre}}, 1.0, 273.15, VnUnit::Point, VnUnit::ExplicitTypeFlag);

    const UnitPtr speed = *km / *hour;
    EXPECT_DOUBLE_EQ(speed->Scale(), 1000.0 / 3600.0);
    EXPECT_EQ(TermText(*speed), "-7^-1 -1^1");

    const UnitPtr area = *km * *km;
    EXPECT_EQ(area->Scale(), 1e6);
    EXPECT_EQ(TermText(*area), "-1^2");

    const UnitPtr ratio = *km / *km;
    EXPECT_TRUE(ratio->Terms().empty());
    EXPECT_TRUE(VnUnit::IsOne(*ratio));

    // Products of point units are ordinary units without offset or flags.
    const UnitPtr product = *celsius * *km;
    EXPECT_EQ(product->Kind(), VnUnit::Ordinary);
    EXPECT_EQ(product->Offset(), 0.0);
    EXPECT_EQ(product->Flags(), 0);
    EXPECT_EQ(product->Scale(), 1000.0);

    const UnitPtr cube = VnUnit::Power(*km, 3);
    EXPECT_EQ(cube->Scale(), 1e9);
    EXPECT_EQ(TermText(*cube), "-1^3");
    const UnitPtr perHour = VnUnit::Power(*hour, -1);
    EXPECT_DOUBLE_EQ(perHour->Scale(), 1.0 / 3600.0);
    EXPECT_EQ(TermText(*perHour), "-7^-1");
    EXPECT_TRUE(VnUnit::IsOne(*VnUnit::Power(*speed, 0)));
}

TEST_F(VnUnitTest, WrittenTermsFollowTheArithmeticAndTakePartInEquality)
{
    // Named units are only compared by identity here.
    const auto* km = reinterpret_cast<const VnNamedUnit*>(0x10);
    const auto* hour = reinterpret_cast<const VnNamedUnit*>(0x20);
    const UnitPtr kilometre(new VnUnit({{1, km}}, {{1, b.metre}}, VnUnit::Ordinary, 1000.0));
    const UnitPtr hours(new VnUnit({{1, hour}}, {{1, VnBaseUnit::Second()}}, VnUnit::Ordinary, 3600.0));

    const UnitPtr speed = *kilometre / *hours;
    ASSERT_EQ(speed->UnitTerms().size(), 2u);
    EXPECT_EQ(speed->UnitTerms()[0].Unit, km);
    EXPECT_EQ(speed->UnitTerms()[1].Unit, hour);
    EXPECT_EQ(speed->UnitTerms()[1].Power, -1);
    EXPECT_EQ(VnUnit::Power(*speed, 2)->UnitTerms()[1].Power, -2);
    EXPECT_TRUE((*speed * *hours)->UnitTerms().size() == 1u);

    // The same scale and base units written otherwise is another unit.
    const UnitPtr metres = Make({{1, b.metre}}, 1000.0);
    EXPECT_TRUE(VnUnit::HasSameBase(*kilometre, *metres));
    EXPECT_FALSE(*kilometre == *metres);
    EXPECT_TRUE(*kilometre < *metres || *metres < *kilometre);
}

TEST_F(VnUnitTest, EmptyAndErrorScalesInArithmetic)
{
    const UnitPtr empty = Of(b.metre, 1, VnUnit::Ordinary, VnReal::Empty());
    const UnitPtr error = Of(b.metre, 1, VnUnit::Ordinary, VnReal::Error());
    const UnitPtr two = Of(b.metre, 1, VnUnit::Ordinary, 2.0);

    EXPECT_TRUE(VnReal::IsEmpty((*empty * *two)->Scale()));
    EXPECT_TRUE(VnReal::IsEmpty((*two * *empty)->Scale()));
    // An empty divisor scale counts as 0 beside a number, but not beside a NaN.
    EXPECT_EQ((*two / *empty)->Scale(), Inf);
    EXPECT_TRUE(std::isnan((*error / *empty)->Scale()));
    EXPECT_TRUE(VnReal::IsEmpty((*empty / *two)->Scale()));

    EXPECT_TRUE(VnReal::IsEmpty(VnUnit::Power(*empty, 2)->Scale()));
    EXPECT_TRUE(VnReal::IsEmpty(VnUnit::Power(*empty, -1)->Scale()));
    EXPECT_EQ(VnUnit::Power(*empty, 0)->Scale(), 1.0);
}

TEST_F(VnUnitTest, SquareRootHalvesPowersAndTakesTheRootOfTheScale)
{
    const UnitPtr u = Make({{4, b.metre}, {-2, VnBaseUnit::Second()}}, 9.0, 5.0, VnUnit::Point);
    const UnitPtr root = VnUnit::Sqrt(*u);
    EXPECT_EQ(root->Scale(), 3.0);
    EXPECT_EQ(root->Offset(), 0.0);
    EXPECT_EQ(root->Kind(), VnUnit::Ordinary);
    EXPECT_EQ(TermText(*root), "-7^-1 -1^2");
    EXPECT_TRUE(VnUnit::IsOne(*VnUnit::Sqrt(*VnUnit::One())));
}

TEST_F(VnUnitTest, EqualityComparesScaleOffsetKindFlagsAndTerms)
{
    const double emptyA = VnReal::FromBits(0x7FF8000000000000ull);
    const double emptyB = VnReal::FromBits(0x7FF80000DEADBEEFull);  // same top 16 bits
    const double emptyC = VnReal::FromBits(0x7FF9000000000000ull);  // differs in the top 16 bits
    struct Case
    {
        const char* name;
        UnitPtr a;
        UnitPtr c;
        bool equal;
        bool equalIgnoringFlags;
    };
    const Case cases[] = {
        {"same fields", Of(b.metre, 2), Of(b.metre, 2), true, true},
        {"scale differs", Of(b.metre, 1, 0, 2.0), Of(b.metre, 1, 0, 3.0), false, false},
        {"minus zero", Make({}, 0.0), Make({}, -0.0), true, true},
        {"NaNs of one top word", Make({}, emptyA), Make({}, emptyB), true, true},
        {"NaNs of other top words", Make({}, emptyA), Make({}, emptyC), false, false},
        {"empty and error scales", Make({}, VnReal::Empty()), Make({}, VnReal::Error()), false, false},
        {"NaN and number", Make({}, VnReal::Empty()), Make({}, 1.0), false, false},
        {"offset differs", Make({{1, b.metre}}, 1.0, 1.0), Make({{1, b.metre}}, 1.0, 2.0), false, false},
        {"NaN offsets", Make({}, 1.0, emptyA), Make({}, 1.0, emptyB), true, true},
        {"kind differs", Of(b.metre, 1, VnUnit::Point), Of(b.metre), false, false},
        {"flag differs", Make({{1, b.metre}}, 1, 0, 0, VnUnit::ExplicitTypeFlag), Of(b.metre), false, true},
        {"power differs", Of(b.metre, 1), Of(b.metre, 2), false, false},
        {"base differs", Of(b.metre), Of(b.kilogram), false, false},
        {"more terms", Make({{1, b.metre}, {1, b.kilogram}}), Of(b.metre), false, false},
        {"currency by code", Of(b.eur), Of(b.otherEur), true, true},
        {"currencies differ", Of(b.eur), Of(b.usd), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(*c.a == *c.c, c.equal);
        EXPECT_EQ(*c.c == *c.a, c.equal);
        EXPECT_EQ(*c.a != *c.c, !c.equal);
        EXPECT_EQ(VnUnit::IsEqual(*c.a, *c.c, true), c.equalIgnoringFlags);
    }
}

TEST_F(VnUnitTest, OrderIsAStrictOrderConsistentWithEquality)
{
    const std::vector<UnitPtr> units = {
        VnUnit::One(),
        VnUnit::Zero(),
        Make({}, VnReal::Empty()),
        Make({}, VnReal::FromBits(0x7FF80000DEADBEEFull)),
        Make({}, VnReal::Error()),
        Make({}, -Inf),
        Make({}, 1.0, 5.0),
        Make({}, 1.0, VnReal::Empty()),
        Of(b.metre),
        Of(b.metre, 2),
        Of(b.kilogram),
        Make({{1, b.metre}, {1, b.kilogram}}),
        Of(b.metre, 1, VnUnit::Point),
        Make({{1, b.metre}}, 1, 0, 0, VnUnit::ExplicitTypeFlag),
        Of(b.eur),
        Of(b.otherEur),
        Of(b.usd),
    };
    for (const UnitPtr& a : units) {
        EXPECT_FALSE(*a < *a);
        for (const UnitPtr& c : units) {
            const bool less = *a < *c;
            const bool greater = *c < *a;
            EXPECT_FALSE(less && greater);
            EXPECT_EQ(!less && !greater, *a == *c) << TermText(*a) << " / " << TermText(*c);
            for (const UnitPtr& d : units) {
                if (less && *c < *d) {
                    EXPECT_TRUE(*a < *d);
                }
            }
        }
    }
    // Kind first, NaN scales after every number.
    EXPECT_TRUE(*Of(b.metre, 1, VnUnit::Ordinary, 1e9) < *Of(b.metre, 1, VnUnit::Point, 1.0));
    EXPECT_TRUE(*Make({}, 1e300) < *Make({}, VnReal::Empty()));
}

TEST_F(VnUnitTest, SharedUnitsAndPredicates)
{
    EXPECT_EQ(VnUnit::One(), VnUnit::One());
    EXPECT_TRUE(VnUnit::One()->IsPermanent());
    EXPECT_TRUE(VnUnit::IsOne(*VnUnit::One()));
    EXPECT_EQ(VnUnit::Zero()->Scale(), 0.0);
    EXPECT_FALSE(VnUnit::IsOne(*VnUnit::Zero()));

    struct Case
    {
        const char* name;
        UnitPtr u;
        bool one;
        bool pureNumber;
        bool secondPoint;  // IsBaseUnitOfKind(u, -7, 1)
        bool months;       // IsBaseUnitOfKind(u, -2, 0)
        bool calendar;
    };
    const Case cases[] = {
        {"neutral", Make({}), true, true, false, false, false},
        {"scaled number", Make({}, 100.0), false, false, false, false, false},
        {"point number", Make({}, 1.0, 0.0, VnUnit::Point), false, true, false, false, false},
        {"flagged number", Make({}, 1.0, 0.0, 0, VnUnit::ExplicitTypeFlag), false, true, false, false, false},
        {"second point", Of(VnBaseUnit::Second(), 1, VnUnit::Point), false, false, true, false, true},
        {"scaled second point", Of(VnBaseUnit::Second(), 1, VnUnit::Point, 86400), false, false, true, false,
         true},
        {"seconds", Of(VnBaseUnit::Second()), false, false, false, false, true},
        {"months", Of(VnBaseUnit::Month()), false, false, false, true, true},
        {"month point", Of(VnBaseUnit::Month(), 1, VnUnit::Point), false, false, false, false, true},
        {"squared seconds", Of(VnBaseUnit::Second(), 2), false, false, false, false, false},
        {"model time unit", Of(b.quarter), false, false, false, false, true},
        {"model time point", Of(b.quarter, 1, VnUnit::Point), false, false, false, false, false},
        {"model plain unit", Of(b.widget), false, false, false, false, false},
        {"metre", Of(b.metre), false, false, false, false, false},
        {"seconds per metre", Make({{1, VnBaseUnit::Second()}, {-1, b.metre}}), false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VnUnit::IsOne(*c.u), c.one);
        EXPECT_EQ(VnUnit::IsPureNumber(*c.u), c.pureNumber);
        EXPECT_EQ(VnUnit::IsBaseUnitOfKind(*c.u, VnBaseUnit::SecondId, 1), c.secondPoint);
        EXPECT_EQ(VnUnit::IsBaseUnitOfKind(*c.u, VnBaseUnit::MonthId, 0), c.months);
        EXPECT_EQ(VnUnit::IsCalendarUnit(*c.u), c.calendar);
    }
}

TEST_F(VnUnitTest, SameBaseIgnoresScaleAndOffsetButNotKind)
{
    EXPECT_TRUE(VnUnit::HasSameBase(*Of(b.metre, 1, 0, 1000.0), *Make({{1, b.metre}}, 0.3, 7.0)));
    EXPECT_FALSE(VnUnit::HasSameBase(*Of(b.metre), *Of(b.metre, 1, VnUnit::Point)));
    EXPECT_FALSE(VnUnit::HasSameBase(*Of(b.metre), *Of(b.metre, 2)));
    EXPECT_TRUE(VnUnit::HasSameBase(*Of(b.eur), *Of(b.otherEur)));
    EXPECT_TRUE(VnUnit::HasSameBase(*VnUnit::One(), *VnUnit::Zero()));
}

TEST_F(VnUnitTest, DerivedUnitsKeepTermsAndSetKindOffsetAndFlags)
{
    const UnitPtr date = Make({{1, VnBaseUnit::Second()}}, 86400.0, 12.5, VnUnit::Point, VnUnit::ExplicitTypeFlag);

    const UnitPtr interval = VnUnit::IntervalUnit(*date);
    EXPECT_EQ(interval->Scale(), 86400.0);
    EXPECT_EQ(interval->Offset(), 0.0);
    EXPECT_EQ(interval->Kind(), VnUnit::Ordinary);
    EXPECT_EQ(interval->Flags(), 0);
    EXPECT_TRUE(VnUnit::IsBaseUnitOfKind(*interval, VnBaseUnit::SecondId, 0));

    const UnitPtr step = VnUnit::WithScale(*date, 3600.0);
    EXPECT_EQ(step->Scale(), 3600.0);
    EXPECT_EQ(step->Offset(), 0.0);
    EXPECT_EQ(step->Kind(), VnUnit::Ordinary);
    EXPECT_EQ(step->Flags(), VnUnit::ExplicitTypeFlag);
    EXPECT_EQ(TermText(*step), "-7^1");
}

TEST_F(VnUnitTest, SubstitutionRebuildsModelTermsOnly)
{
    BasePtr newEur = new VnBaseUnit(77, "EUR");
    BasePtr newWidget = new VnBaseUnit(78);
    struct ToOtherModel : VnUnit::Substitution
    {
        const Bases* from;
        const VnBaseUnit* eur;
        const VnBaseUnit* widget;
        const VnBaseUnit* BaseUnit(const VnBaseUnit& base) const override
        {
            if (&base == from->eur.get())
                return eur;
            if (&base == from->widget.get())
                return widget;
            return nullptr;
        }
    } substitution;
    substitution.from = &b;
    substitution.eur = newEur.get();
    substitution.widget = newWidget.get();

    const UnitPtr predefined = Make({{1, b.metre}}, 1000.0);
    EXPECT_FALSE(VnUnit::HasModelTerm(*predefined));
    EXPECT_EQ(VnUnit::Substituted(*predefined, substitution), predefined);

    const UnitPtr u = Make({{1, b.eur}, {-1, b.widget}, {1, b.metre}, {1, b.usd}}, 5.0, 0.0, VnUnit::Point,
                           VnUnit::ExplicitTypeFlag);
    EXPECT_TRUE(VnUnit::HasModelTerm(*u));
    const UnitPtr rebuilt = VnUnit::Substituted(*u, substitution);
    ASSERT_EQ(rebuilt->Terms().size(), 4u);
    EXPECT_EQ(rebuilt->Terms()[0].Base.get(), b.metre.get());
    EXPECT_EQ(rebuilt->Terms()[1].Base.get(), b.usd.get());  // no counterpart: kept
    EXPECT_EQ(rebuilt->Terms()[2].Base.get(), newEur.get());
    EXPECT_EQ(rebuilt->Terms()[3].Base.get(), newWidget.get());
    EXPECT_EQ(rebuilt->Terms()[3].Power, -1);
    // Without written terms the scale recomputed from them is 1.
    EXPECT_EQ(rebuilt->Scale(), 1.0);
    EXPECT_EQ(rebuilt->Kind(), VnUnit::Point);
    EXPECT_EQ(rebuilt->Flags(), VnUnit::ExplicitTypeFlag);
}

TEST_F(VnUnitTest, NormalisationReexpressesAUnitWhoseScaleIsNotThatOfItsTerms)
{
    const UnitPtr metre = Of(b.metre);
    EXPECT_EQ(VnUnit::Normalized(*metre), metre);
    const UnitPtr scaled = Make({{1, b.metre}}, 1000.0, 0.0, VnUnit::Ordinary, VnUnit::ExplicitTypeFlag);
    const UnitPtr normal = VnUnit::Normalized(*scaled);
    EXPECT_NE(normal, scaled);
    EXPECT_EQ(normal->Scale(), 1.0);
    EXPECT_EQ(normal->Flags(), VnUnit::ExplicitTypeFlag);
    EXPECT_TRUE(VnUnit::HasSameBase(*normal, *scaled));
}

TEST_F(VnUnitTest, CurrencyTermAndDifference)
{
    const VnBaseUnit* base = nullptr;
    int32_t power = 0;
    EXPECT_FALSE(VnUnit::CurrencyTerm(*Of(b.metre), &base, &power));
    EXPECT_EQ(base, nullptr);
    EXPECT_TRUE(VnUnit::CurrencyTerm(*Make({{1, b.metre}, {-1, b.usd}, {1, b.gbp}}), &base, &power));
    EXPECT_EQ(base, b.usd.get());
    EXPECT_EQ(power, -1);

    struct Case
    {
        const char* name;
        UnitPtr v;
        UnitPtr u;
        bool differ;
        const char* vCode;
        const char* uCode;
        int32_t power;
    };
    const Case cases[] = {
        {"amounts", Of(b.eur), Of(b.usd), true, "EUR", "USD", 1},
        {"per kilogram", Make({{1, b.usd}, {-1, b.kilogram}}), Make({{1, b.gbp}, {-1, b.kilogram}}), true, "USD",
         "GBP", 1},
        {"per currency", Make({{1, b.metre}, {-1, b.eur}}), Make({{1, b.metre}, {-1, b.usd}}), true, "EUR", "USD",
         -1},
        {"scale and kind not compared", Of(b.eur, 1, VnUnit::Point, 1000.0), Of(b.usd), true, "EUR", "USD", 1},
        {"same currency", Of(b.eur), Of(b.otherEur), false, "", "", 0},
        {"powers differ", Of(b.eur, 1), Of(b.usd, 2), false, "", "", 0},
        {"other term differs too", Make({{1, b.eur}, {1, b.metre}}), Make({{1, b.usd}, {1, b.kilogram}}), false,
         "", "", 0},
        {"currency and plain unit", Of(b.eur), Of(b.metre), false, "", "", 0},
        {"term counts differ", Make({{1, b.eur}, {1, b.metre}}), Of(b.usd), false, "", "", 0},
        {"no currency", Of(b.metre), Of(b.kilogram), false, "", "", 0},
        {"two currencies differ", Make({{1, b.eur}, {-1, b.usd}}), Make({{1, b.gbp}, {-1, b.eur}}), false, "", "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* vCode = "";
        const char* uCode = "";
        int32_t p = 0;
        EXPECT_EQ(VnUnit::CurrencyDifference(*c.v, *c.u, &vCode, &uCode, &p), c.differ);
        EXPECT_STREQ(vCode, c.vCode);
        EXPECT_STREQ(uCode, c.uCode);
        EXPECT_EQ(p, c.power);
    }
}

TEST_F(VnUnitTest, WithCurrencyReplacesTheCurrencyAndKeepsTheRest)
{
    const UnitPtr price = Make({{1, b.usd}, {-1, b.kilogram}}, 0.001, 0.0, VnUnit::Ordinary, VnUnit::ExplicitTypeFlag);
    const UnitPtr inEuro = VnUnit::WithCurrency(*price, *b.usd, *b.eur);
    EXPECT_EQ(TermText(*inEuro), "-3^-1 EUR^1");
    EXPECT_EQ(inEuro->Scale(), 0.001);
    EXPECT_EQ(inEuro->Flags(), VnUnit::ExplicitTypeFlag);
    EXPECT_FALSE(*inEuro == *price);
    EXPECT_TRUE(VnUnit::HasSameBase(*inEuro, *Make({{1, b.eur}, {-1, b.kilogram}})));
    EXPECT_EQ(VnUnit::WithCurrency(*price, *b.usd, *b.usd), price);
    // The first base unit that belongs to a model names it: here the euro after the kilogram.
    EXPECT_EQ(VnUnit::OwningModel(*inEuro), b.model);
    EXPECT_EQ(VnUnit::OwningModel(*Make({{1, b.eur}, {-1, VnBaseUnit::Month()}})), b.model);
    EXPECT_EQ(VnUnit::OwningModel(*Of(b.metre)), nullptr);
}

TEST_F(VnUnitTest, DerivedUnitsReleaseTheirBaseUnits)
{
    const uint32_t before = b.metre->ReferenceCount();
    {
        const UnitPtr km = Of(b.metre, 1, 0, 1000.0);
        const UnitPtr u = VnUnit::Sqrt(*VnUnit::Power(*(*(*km * *km) / *Of(b.kilogram)), 2));
        EXPECT_GT(b.metre->ReferenceCount(), before);
    }
    EXPECT_EQ(b.metre->ReferenceCount(), before);
}

TEST(VnBaseUnitTest, CodesAndPredefinedTimeBases)
{
    const BasePtr long_code = new VnBaseUnit(5, "EURO");
    EXPECT_STREQ(long_code->CurrencyCode(), "EUR");
    const BasePtr plain = new VnBaseUnit(6, nullptr);
    EXPECT_FALSE(plain->IsCurrency());
    EXPECT_EQ(VnBaseUnit::Second()->Identifier(), -7);
    EXPECT_EQ(VnBaseUnit::Month()->Identifier(), -2);
    EXPECT_EQ(VnBaseUnit::TimeSpan()->Identifier(), -8);
    EXPECT_TRUE(VnBaseUnit::Month()->IsTimeUnit());
    EXPECT_EQ(VnBaseUnit::Second(), VnBaseUnit::Second());
}

}  // namespace
