#include "VnScalarTestValues.h"

#include "model/VnModel.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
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
#include "VnTestType.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ElementTest::RealInUnit;

TEST(ValueExpTest, ExponentialOfNumbersWithoutBaseUnits)
{
    const VnConstPtr<VnBaseUnit> metre(new VnBaseUnit(-1));
    const VnConstPtr<VnUnit> perMetre(new VnUnit({{-1, metre}}, 1.0));
    const VnConstPtr<VnUnit> percent(new VnUnit({}, 0.01));
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        VnValue value;
        double expected;
    };
    const Case cases[] = {
        {"integer 0", VnIntegerType::CreateValue(VnIntegerType::Instance(), 0), 1.0},
        {"integer 2", VnIntegerType::CreateValue(VnIntegerType::Instance(), 2), std::exp(2.0)},
        {"plain real", RealInUnit(nullptr, 1.0), std::exp(1.0)},
        {"percent, held as its base form", RealInUnit(percent.get(), 0.5), std::exp(0.5)},
        {"minus infinity", RealInUnit(nullptr, -inf), 0.0},
        {"plus infinity", RealInUnit(nullptr, inf), inf},
        {"empty real", RealInUnit(nullptr, VnReal::Empty()), VnReal::Empty()},
        {"error real", RealInUnit(nullptr, VnReal::Error()), VnReal::Error()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue result = VnValue::Exp(c.value);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Type(), VnRealType::Instance());
        EXPECT_EQ(VnReal::Bits(result->ToReal()), VnReal::Bits(c.expected));
    }
    EXPECT_EQ(VnValue::Exp(RealInUnit(perMetre.get(), 1.0)).get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::Exp(VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("1"))).get(),
              VnErrorType::ValueErrorValue().get());
    EXPECT_EQ(VnValue::Exp(VnValue()).get(), VnErrorType::ValueErrorValue().get());
}

// A list of currency codes.
class CodeList : public VnTestType
{
public:
    int Kind() const override { return ListKind; }
    VnPtr<VnType> UnboundedType() const override { return VnPtr<VnType>(const_cast<CodeList*>(this)); }
    VnPtr<VnType> BaseType() const override { return VnPtr<VnType>(const_cast<CodeList*>(this)); }
    VnPtr<VnType> CreateLevelType(int) const override { return nullptr; }
    bool HasNamedElements() const override { return true; }
    int FindElement(const QString& name) const override { return mCodes.indexOf(name); }
    int32_t ElementCount() const override { return mCodes.size(); }
    VnValue operator[](int ordinal) const override
    {
        return VnValue(new VnScalarValue<VnEnumeration>(this, VnEnumeration{ordinal}));
    }
    int32_t OrdinalOf(const VnValue& value) const override
    {
        const int32_t code = value ? value->ToEnumeration().code : -1;
        return code >= 0 && code < mCodes.size() ? code : -1;
    }

private:
    QStringList mCodes{"EUR", "USD"};
};

TEST(ConvertedAmountTest, UsesTheModelOfTheValuesUnit)
{
    VnModel model;
    const VnPtr<VnType> codes(new CodeList);
    VnDimensions dimensions;
    dimensions.Append(VnDimension(codes.get(), nullptr, false));
    auto* rates = new VnArrayValue<VnReal>(VnRealType::Instance(), dimensions);
    rates->Data()[0] = 1.0;
    rates->Data()[1] = 1.25;
    model.SetExchangeRates(VnValue(rates));

    const VnConstPtr<VnBaseUnit> eur(new VnBaseUnit(21, "EUR", false, &model));
    const VnConstPtr<VnUnit> perMonth(new VnUnit({{1, eur}, {-1, VnBaseUnit::Month()}}, 1.0));
    const VnValue amount = RealInUnit(perMonth.get(), 8.0);
    EXPECT_EQ(amount->ConvertedAmount("EUR", "USD", 1), 10.0);
    EXPECT_EQ(amount->ConvertedAmount("USD", "EUR", 1), 6.4);
    EXPECT_EQ(amount->ConvertedAmount("EUR", "EUR", 1), 8.0);
    EXPECT_FALSE(model.CurrencyConversionFailed());
    EXPECT_TRUE(amount->ConvertedAmount("EUR", "GBP", 1).IsError());
    EXPECT_TRUE(model.CurrencyConversionFailed());

    // A unit that belongs to no model cannot be converted.
    EXPECT_TRUE(RealInUnit(nullptr, 8.0)->ConvertedAmount("EUR", "USD", 1).IsError());
}

TEST(ValueConvertToTest, ConvertsThroughTheTargetType)
{
    const VnValue number = RealInUnit(nullptr, 3.0);
    const VnValue mixed = VnValue::ConvertTo(*VnMixedType::Instance(), number);
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->Type(), VnMixedType::Instance());
    EXPECT_EQ(VnValue::Inner(mixed).get(), number.get());
    // A value of the type itself comes back as it is; an unconvertible one gives null.
    EXPECT_EQ(VnValue::ConvertTo(*VnMixedType::Instance(), mixed).get(), mixed.get());
    EXPECT_TRUE(VnValue::ConvertTo(*VnStringType::Instance(), number).isNull());
}

}  // namespace
