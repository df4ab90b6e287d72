#include "types/VnRealType.h"

#include "model/VnModel.h"
#include "types/VnIntegerType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTestType.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The currency codes that index a model's exchange rates.
class CurrencyList : public VnTestType
{
public:
    explicit CurrencyList(QStringList codes) : mCodes(std::move(codes)) {}
    int Kind() const override { return ListKind; }
    VnPtr<VnType> UnboundedType() const override { return Self(); }
    VnPtr<VnType> BaseType() const override { return Self(); }
    VnPtr<VnType> CreateLevelType(int) const override { return nullptr; }
    bool HasNamedElements() const override { return true; }
    bool Countable() const override { return true; }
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
    QStringList mCodes;
};

}  // namespace

// Amounts that differ from the target only in their currency convert at the model's rates; any
// other unit difference has no conversion.
TEST(NumericValueConversion, RealAmountsChangeCurrencyAtTheModelRates)
{
    VnModel model;
    const VnPtr<VnType> currencies(new CurrencyList({"EUR", "USD"}));
    VnDimensions dimensions;
    dimensions.Append(VnDimension(currencies.get(), nullptr, false));
    auto* rates = new VnArrayValue<VnReal>(VnRealType::Instance(), dimensions);
    rates->Data()[0] = 1.0;
    rates->Data()[1] = 1.1;
    model.SetExchangeRates(VnValue(rates));

    const VnConstPtr<VnBaseUnit> euro(new VnBaseUnit(10, "EUR", false, &model));
    const VnConstPtr<VnBaseUnit> dollar(new VnBaseUnit(11, "USD", false, &model));
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> euros(new VnUnit(VnUnit::BaseTerms{{1, euro}}));
    const VnConstPtr<VnUnit> dollars(new VnUnit(VnUnit::BaseTerms{{1, dollar}}));
    const VnConstPtr<VnUnit> metres(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnPtr<VnType> euroType = VnRealType::Create(euros.get(), VnReal::MinusInfinity(), nullptr,
                                                      VnCode32::PlusInfinity, 0);
    const VnPtr<VnType> dollarType = VnRealType::Create(dollars.get(), VnReal::MinusInfinity(), nullptr,
                                                        VnCode32::PlusInfinity, 0);
    const VnPtr<VnType> metreType = VnRealType::Create(metres.get(), VnReal::MinusInfinity(), nullptr,
                                                       VnCode32::PlusInfinity, 0);

    const VnValue tenEuros = VnRealType::CreateValue(euroType.get(), 10.0);
    const VnValue inDollars = dollarType->CreateValue(*dollarType, tenEuros);
    ASSERT_TRUE(inDollars);
    EXPECT_EQ(inDollars->Type(), dollarType.get());
    EXPECT_DOUBLE_EQ(inDollars->ToReal().value, 11.0);

    EXPECT_FALSE(metreType->CreateValue(*metreType, tenEuros));
    EXPECT_FALSE(euroType->CreateValue(*euroType, VnRealType::CreateValue(metreType.get(), 1.0)));
    // The integer class takes no amounts with base units.
    EXPECT_FALSE(VnIntegerType::Instance()->CreateValue(*VnIntegerType::Instance(), tenEuros));
}
