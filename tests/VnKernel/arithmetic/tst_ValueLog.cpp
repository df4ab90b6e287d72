#include "VnScalarTestValues.h"

#include "model/VnModel.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"
#include "values/VnValue.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ElementTest::RealInUnit;

TEST(ValueLogTest, NaturalLogarithmOfNumbersWithoutBaseUnits)
{
    const VnConstPtr<VnUnit> percent(new VnUnit({}, 0.01));
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        VnValue value;
        double expected;
    };
    const Case cases[] = {
        {"integer 1", VnIntegerType::CreateValue(VnIntegerType::Instance(), 1), 0.0},
        {"integer 8", VnIntegerType::CreateValue(VnIntegerType::Instance(), 8), std::log(8.0)},
        {"integer 0", VnIntegerType::CreateValue(VnIntegerType::Instance(), 0), -inf},
        {"integer plus infinity", VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger::PlusInfinity), inf},
        {"empty integer", VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger::Empty), VnReal::Empty()},
        {"plain real e", RealInUnit(nullptr, std::exp(1.0)), 1.0},
        {"percent, held as its base form", RealInUnit(percent.get(), 0.5), std::log(0.5)},
        {"real 0", RealInUnit(nullptr, 0.0), -inf},
        {"real -0", RealInUnit(nullptr, -0.0), -inf},
        {"plus infinity", RealInUnit(nullptr, inf), inf},
        {"real -1", RealInUnit(nullptr, -1.0), VnReal::Error()},
        {"minus infinity", RealInUnit(nullptr, -inf), VnReal::Error()},
        {"empty real", RealInUnit(nullptr, VnReal::Empty()), VnReal::Empty()},
        {"error real", RealInUnit(nullptr, VnReal::Error()), VnReal::Error()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue result = VnValue::Log(c.value);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Type(), VnRealType::Instance());
        EXPECT_EQ(result->DimensionCount(), 0);
        EXPECT_EQ(VnReal::Bits(result->ToReal()), VnReal::Bits(c.expected));
    }
}

TEST(ValueLogTest, UnitsAndKindsWithoutALogarithm)
{
    const VnConstPtr<VnBaseUnit> metre(new VnBaseUnit(-1));
    const VnConstPtr<VnUnit> metres(new VnUnit({{1, metre}}, 1.0));
    EXPECT_EQ(VnValue::Log(RealInUnit(metres.get(), 2.0)).get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::Log(VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("1"))).get(),
              VnErrorType::ValueErrorValue().get());
    EXPECT_EQ(VnValue::Log(VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical::True)).get(),
              VnErrorType::ValueErrorValue().get());
    EXPECT_EQ(VnValue::Log(VnErrorType::DivisionErrorValue()).get(), VnErrorType::ValueErrorValue().get());
    // A mixed value is no number here: the caller unwraps it first.
    const VnValue mixed = VnMixedType::Instance()->CreateValue(*VnMixedType::Instance(), RealInUnit(nullptr, 1.0));
    EXPECT_EQ(VnValue::Log(mixed).get(), VnErrorType::ValueErrorValue().get());
}

TEST(ValueNotTest, NullOrTheElementwiseNegation)
{
    EXPECT_TRUE(VnValue::Not(VnValue()).isNull());

    const VnValue notTrue = VnValue::Not(VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical::True));
    ASSERT_TRUE(notTrue);
    EXPECT_EQ(notTrue->ToLogical().code, VnLogical::False);
    EXPECT_EQ(VnValue::Not(VnValue::Not(notTrue))->ToLogical().code, VnLogical::False);

    // Element by element over a logical array.
    VnDimensions dimensions;
    const VnPtr<VnType> elements(VnIntegerType::Create(1, 1, 3));
    dimensions.Append(VnDimension(elements.get(), nullptr, false));
    auto* array = new VnArrayValue<VnLogical>(VnLogicalType::Instance(), dimensions);
    const VnValue logicals(array);
    ASSERT_EQ(array->ElementCount(), 3u);
    array->Data()[0] = VnLogical::True;
    array->Data()[1] = VnLogical::False;
    const VnValue negated = VnValue::Not(logicals);
    ASSERT_TRUE(negated);
    ASSERT_EQ(negated->ElementCount(), 3u);
    const auto* codes = static_cast<const VnLogical*>(negated->ElementData());
    EXPECT_EQ(codes[0].code, VnLogical::False);
    EXPECT_EQ(codes[1].code, VnLogical::True);

    // A kind without a logical reading gives #VALUE!.
    EXPECT_EQ(VnValue::Not(RealInUnit(nullptr, 1.0)).get(), VnErrorType::ValueErrorValue().get());
}

TEST(UnitSqrtOfTest, HalvesPowersTruncatingOddOnes)
{
    const VnConstPtr<VnBaseUnit> metre(new VnBaseUnit(-1));
    const VnConstPtr<VnBaseUnit> second(VnBaseUnit::Second());
    struct Case
    {
        const char* name;
        VnUnit::BaseTerms terms;
        double scale;
        VnUnit::BaseTerms expected;
    };
    const Case cases[] = {
        {"m2", {{2, metre}}, 4.0, {{1, metre}}},
        {"m3", {{3, metre}}, 9.0, {{1, metre}}},
        {"m-3", {{-3, metre}}, 1.0, {{-1, metre}}},
        {"m s-1: both terms vanish", {{1, metre}, {-1, second}}, 16.0, {}},
        {"m4 s-2", {{4, metre}, {-2, second}}, 1.0, {{2, metre}, {-1, second}}},
        {"dimensionless", {}, 0.25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VnConstPtr<VnUnit> unit(new VnUnit(c.terms, c.scale));
        const VnConstPtr<VnUnit> root = VnUnit::SqrtOf(unit);
        ASSERT_TRUE(root);
        EXPECT_NE(root.get(), unit.get());
        EXPECT_DOUBLE_EQ(root->Scale(), std::sqrt(c.scale));
        const VnConstPtr<VnUnit> expected(new VnUnit(c.expected, std::sqrt(c.scale)));
        EXPECT_TRUE(VnUnit::HasSameBase(*root, *expected));
        EXPECT_EQ(root->Terms().size(), c.expected.size());
    }
}

TEST(ConvertToUnitTest, OnlyASingleCurrencyTermMayDiffer)
{
    VnModel model;
    const VnConstPtr<VnBaseUnit> eur(new VnBaseUnit(21, "EUR", false, &model));
    const VnConstPtr<VnBaseUnit> usd(new VnBaseUnit(22, "USD", false, &model));
    const VnConstPtr<VnBaseUnit> metre(new VnBaseUnit(-1));
    const VnConstPtr<VnUnit> eurPerMonth(new VnUnit({{1, eur}, {-1, VnBaseUnit::Month()}}, 1.0));
    const VnConstPtr<VnUnit> usdPerMetre(new VnUnit({{1, usd}, {-1, metre}}, 1.0));
    const VnConstPtr<VnUnit> usdSquared(new VnUnit({{2, usd}, {-1, VnBaseUnit::Month()}}, 1.0));
    VnReal amount = 5.0;
    // A second term that differs, and a currency term of another power: no conversion.
    EXPECT_FALSE(RealInUnit(eurPerMonth.get(), 8.0)->ConvertToUnit(*usdPerMetre, amount));
    EXPECT_FALSE(RealInUnit(eurPerMonth.get(), 8.0)->ConvertToUnit(*usdSquared, amount));
    EXPECT_EQ(amount.value, 5.0);
}

}  // namespace
