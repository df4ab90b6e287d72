#include "../values/VnValueTestTypes.h"
#include "VnElementTestSupport.h"

#include "model/VnModel.h"
#include "values/VnDimension.h"

#include "VnTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using ElementTest::PlusInf;
using ElementTest::MinusInf;

// The element of a scalar result as bits: a 32-bit code or the real's bits.
uint64_t ElementBits(const VnValue& value)
{
    if (value->ElementKind() == VnType::RealKind)
        return VnReal::Bits(value->ToReal());
    return static_cast<uint32_t>(*static_cast<const int32_t*>(value->ElementData()));
}

uint64_t Code(int32_t code)
{
    return static_cast<uint32_t>(code);
}

// Currencies by code, for exchange-rate tables.
class CurrencyCodeList : public ValueTestType
{
public:
    explicit CurrencyCodeList(QStringList codes) : ValueTestType(VnType::ListKind, codes.size()), mCodes(codes) {}
    bool HasNamedElements() const override { return true; }
    int FindElement(const QString& name) const override
    {
        const int ordinal = mCodes.indexOf(name);
        return ordinal < 0 ? VnCode32::Error : ordinal;
    }
    VnValue operator[](int ordinal) const override { return MakeListElement(ordinal, this); }

private:
    QStringList mCodes;
};

VnValue RealArray(const VnType* type, const VnDimensions& dimensions, const std::vector<double>& elements)
{
    VnValue array = type->CreateValue(dimensions);
    for (uint32_t i = 0; i < elements.size(); ++i)
        array->SetAt(i, VnReal(elements[i]));
    return array;
}

class ValueMultiplicationTest : public ::testing::Test
{
protected:
    VnConstPtr<VnBaseUnit> mMetreBase{new VnBaseUnit(1)};
    VnConstPtr<VnUnit> mMetre = BaseUnitOf(mMetreBase.get());
    VnConstPtr<VnUnit> mSecond = BaseUnitOf(VnBaseUnit::Second());
    VnConstPtr<VnUnit> mDate = BaseUnitOf(VnBaseUnit::Second(), VnUnit::Point);
    VnPtr<VnType> mMetreType = RealTypeOf(mMetre.get());
    VnPtr<VnType> mSecondType = RealTypeOf(mSecond.get());
    VnPtr<VnType> mDateType = RealTypeOf(mDate.get());
    // Metres from 0 to 100: a bounded type whose unbounded form is another type.
    VnPtr<VnType> mBoundedMetreType{new VnRealType(mMetre.get(), 0.0, 100.0, VnUnit::Zero(), VnType::Fixpoints)};
    VnPtr<VnType> mAxis{new ValueTestType(VnType::ListKind, 3)};
    VnPtr<VnType> mOtherAxis{new ValueTestType(VnType::ListKind, 2)};
};

}  // namespace

TEST_F(ValueMultiplicationTest, ScalarKindPairsWithSpecialOperands)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        const VnType* type;  // of the result
        uint64_t bits;
    };
    const VnType* integer = VnIntegerType::Instance();
    const VnType* real = VnRealType::Instance();
    const std::vector<Case> cases = {
        {"3 x empty", MakeInteger(3), MakeInteger(EmptyCode), integer, Code(EmptyCode)},
        {"3 x error", MakeInteger(3), MakeInteger(ErrorCode), integer, Code(ErrorCode)},
        {"65536 x 65536 saturates", MakeInteger(65536), MakeInteger(65536), integer, Code(PlusInf)},
        {"-65536 x 65536 saturates", MakeInteger(-65536), MakeInteger(65536), integer, Code(MinusInf)},
        {"-6 x 7", MakeInteger(-6), MakeInteger(7), integer, Code(-42)},
        {"+inf x +inf", MakeInteger(PlusInf), MakeInteger(PlusInf), integer, Code(PlusInf)},
        // The product of two negative infinities is positive.
        {"-inf x -inf", MakeInteger(MinusInf), MakeInteger(MinusInf), integer, Code(PlusInf)},
        {"+inf x -inf", MakeInteger(PlusInf), MakeInteger(MinusInf), integer, Code(ErrorCode)},
        {"+inf x 0", MakeInteger(PlusInf), MakeInteger(0), integer, Code(ErrorCode)},
        {"+inf x empty", MakeInteger(PlusInf), MakeInteger(EmptyCode), integer, Code(EmptyCode)},
        {"error x empty", MakeInteger(ErrorCode), MakeInteger(EmptyCode), integer, Code(EmptyCode)},
        {"#DIV/0! x 2", MakeError(1), MakeInteger(2), integer, Code(ErrorCode)},
        {"2 x #DIV/0!", MakeInteger(2), MakeError(1), integer, Code(ErrorCode)},
        {"#DIV/0! x empty", MakeError(1), MakeInteger(EmptyCode), integer, Code(EmptyCode)},
        {"empty error x 4", MakeError(EmptyCode), MakeInteger(4), integer, Code(EmptyCode)},
        {"#VALUE! x #UNIT!", MakeError(2), MakeError(7), VnErrorType::Instance(), Code(2)},
        {"empty error x #UNIT!", MakeError(EmptyCode), MakeError(7), VnErrorType::Instance(), Code(7)},
        {"0.0 x +inf", MakeReal(0.0), MakeReal(Inf), real, VnReal::ErrorBits},
        {"empty x error real", MakeReal(VnReal::Empty()), MakeReal(VnReal::Error()), real, VnReal::EmptyBits},
        {"2.5 x error real", MakeReal(2.5), MakeReal(VnReal::Error()), real, VnReal::ErrorBits},
        {"2.5 x -4", MakeReal(2.5), MakeReal(-4), real, VnReal::Bits(-10.0)},
        {"3 x 1.5", MakeInteger(3), MakeReal(1.5), real, VnReal::Bits(4.5)},
        {"1.5 x empty integer", MakeReal(1.5), MakeInteger(EmptyCode), real, VnReal::EmptyBits},
        {"1.5 x #NUM!", MakeReal(1.5), MakeError(5), real, VnReal::Bits(Inf)},
        {"#VALUE! x 1.5", MakeError(2), MakeReal(1.5), real, VnReal::ErrorBits},
        {"empty error x 1.5", MakeError(EmptyCode), MakeReal(1.5), real, VnReal::EmptyBits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue product = c.a * c.b;
        ASSERT_TRUE(product);
        EXPECT_EQ(product->DimensionCount(), 0);
        EXPECT_EQ(product->Type(), c.type);
        EXPECT_EQ(ElementBits(product), c.bits);
    }
}

TEST_F(ValueMultiplicationTest, KindsWithoutAProductGiveTheSharedValueError)
{
    const VnValue list = MakeListElement(1, mAxis.get());
    const std::vector<std::pair<VnValue, VnValue>> pairs = {
        {MakeText("a"), MakeInteger(2)}, {MakeReal(2), MakeText("a")}, {MakeLogical(1), MakeLogical(1)},
        {list, MakeInteger(2)},          {MakeError(1), list},
    };
    for (const auto& [a, b] : pairs)
        EXPECT_EQ((a * b).get(), VnErrorType::ValueErrorValue().get()) << VnValue::Text(a).toStdString();
}

TEST_F(ValueMultiplicationTest, NullHandlesGiveNoProduct)
{
    EXPECT_FALSE(VnValue() * MakeInteger(2));
    EXPECT_FALSE(MakeReal(2) * VnValue());
    EXPECT_FALSE(VnValue() * VnValue());
    EXPECT_FALSE(VnValue::MultiplyByInteger(VnValue(), VnInteger(2)));
    EXPECT_FALSE(VnValue::MultiplyByReal(VnValue(), VnReal(2.0)));
}

TEST_F(ValueMultiplicationTest, UnitsOfProducts)
{
    const VnValue distance = MakeReal(3, mMetreType.get());
    const VnValue time = MakeReal(4, mSecondType.get());

    const VnValue metreSeconds = distance * time;
    ASSERT_EQ(metreSeconds->Type()->Kind(), VnType::RealKind);
    EXPECT_EQ(metreSeconds->ToReal(), 12.0);
    const VnConstPtr<VnUnit> unit = metreSeconds->Type()->Unit();
    EXPECT_TRUE(VnUnit::HasSameBase(*unit, *(*mMetre * *mSecond)));
    EXPECT_FALSE(metreSeconds->Type()->HasUpperBound());

    // An integer factor keeps the real's unit but not its bounds.
    const VnValue scaled = MakeInteger(2) * MakeReal(60, mBoundedMetreType.get());
    EXPECT_EQ(scaled->ToReal(), 120.0);
    EXPECT_EQ(scaled->Type(), mBoundedMetreType->UnboundedType().get());
    EXPECT_NE(scaled->Type(), mBoundedMetreType.get());
    EXPECT_EQ((MakeReal(60, mBoundedMetreType.get()) * MakeInteger(2))->Type(), mBoundedMetreType->UnboundedType().get());

    const VnValue plain = MakeReal(1.5) * MakeInteger(2);
    EXPECT_EQ(plain->Type(), VnRealType::Instance());

    // A plain number times metres has metres.
    EXPECT_TRUE(VnUnit::HasSameBase(*(MakeReal(2) * distance)->Type()->Unit(), *mMetre));

    // Points in time cannot be multiplied.
    const VnValue date = MakeReal(1e9, mDateType.get());
    for (const VnValue& product : {date * MakeInteger(2), MakeInteger(2) * date, date * MakeReal(2), MakeReal(2) * date})
        EXPECT_EQ(product.get(), VnErrorType::UnitErrorValue().get());
    // An error factor makes a unitless real.
    const VnValue withError = date * MakeError(EmptyCode);
    EXPECT_EQ(withError->Type(), VnRealType::Instance());
}

TEST_F(ValueMultiplicationTest, AmountsInAnotherCurrencyAreConvertedFirst)
{
    VnModel model;
    const VnPtr<VnType> currencies(new CurrencyCodeList({"EUR", "USD"}));
    // Units of the currency per unit of the reference: 1 EUR is 2 USD.
    model.SetExchangeRates(RealArray(VnRealType::Instance(), ListDimensions({currencies}), {1.0, 2.0}));
    const VnConstPtr<VnBaseUnit> euroBase(new VnBaseUnit(10, "EUR", false, &model));
    const VnConstPtr<VnBaseUnit> dollarBase(new VnBaseUnit(11, "USD", false, &model));
    const VnConstPtr<VnUnit> euro = BaseUnitOf(euroBase.get());
    const VnConstPtr<VnUnit> perDollar = VnUnit::Power(*BaseUnitOf(dollarBase.get()), -1);
    const VnPtr<VnType> euroType = RealTypeOf(euro.get());
    const VnPtr<VnType> perDollarType = RealTypeOf(perDollar.get());

    // 3 per dollar is 6 per euro: 10 EUR x 3 /USD = 60, and the currencies cancel.
    const VnValue product = MakeReal(10, euroType.get()) * MakeReal(3, perDollarType.get());
    ASSERT_EQ(product->Type()->Kind(), VnType::RealKind);
    EXPECT_DOUBLE_EQ(product->ToReal(), 60.0);
    EXPECT_FALSE(product->Type()->Unit()->HasBaseUnits());

    // Arrays: every element of the right operand is converted.
    const VnDimensions axis = ListDimensions({mAxis});
    const VnValue amounts = RealArray(euroType.get(), axis, {1, 2, VnReal::Empty()});
    const VnValue rates = RealArray(perDollarType.get(), axis, {1, 0.5, 3});
    const VnValue products = amounts * rates;
    ASSERT_EQ(products->ElementCount(), 3u);
    EXPECT_DOUBLE_EQ(products->ElementAt(0)->ToReal(), 2.0);
    EXPECT_DOUBLE_EQ(products->ElementAt(1)->ToReal(), 2.0);
    EXPECT_TRUE(products->ElementAt(2)->ToReal().IsEmpty());
    const VnValue scaled = MakeReal(2, euroType.get()) * rates;
    EXPECT_DOUBLE_EQ(scaled->ElementAt(2)->ToReal(), 12.0);
    const VnValue shortRates = RealArray(perDollarType.get(), ListDimensions({mOtherAxis}), {1, 2});
    EXPECT_EQ((amounts * shortRates).get(), VnErrorType::DimensionErrorValue().get());

    // Without a rate for the currency the element is the error real.
    const VnConstPtr<VnBaseUnit> poundBase(new VnBaseUnit(12, "GBP", false, &model));
    const VnPtr<VnType> poundType = RealTypeOf(BaseUnitOf(poundBase.get()).get());
    EXPECT_TRUE((MakeReal(10, euroType.get()) * MakeReal(3, poundType.get()))->ToReal().IsError());
}

TEST_F(ValueMultiplicationTest, ArraysAndScalars)
{
    const VnDimensions axis = ListDimensions({mAxis});
    VnValue integers = VnIntegerType::Instance()->CreateValue(axis);
    integers->SetAt(0, VnInteger(2));
    integers->SetAt(1, VnInteger(EmptyCode));
    integers->SetAt(2, VnInteger(PlusInf));

    const VnValue byScalar = MakeInteger(-3) * integers;
    ASSERT_EQ(byScalar->DimensionCount(), 1);
    EXPECT_TRUE(byScalar->Dimensions().HasSameDimensions(axis));
    EXPECT_EQ(byScalar->ElementAt(0)->ToInteger().code, -6);
    EXPECT_EQ(byScalar->ElementAt(1)->ToInteger().code, EmptyCode);
    EXPECT_EQ(byScalar->ElementAt(2)->ToInteger().code, ErrorCode);

    const VnValue reals = RealArray(mMetreType.get(), axis, {1.5, 0.0, VnReal::Error()});
    const VnValue mixedKinds = integers * reals;
    EXPECT_EQ(mixedKinds->Type(), mMetreType->UnboundedType().get());
    EXPECT_EQ(mixedKinds->ElementAt(0)->ToReal(), 3.0);
    EXPECT_TRUE(mixedKinds->ElementAt(1)->ToReal().IsEmpty());
    EXPECT_TRUE(mixedKinds->ElementAt(2)->ToReal().IsError());

    const VnValue squares = reals * reals;
    EXPECT_EQ(squares->ElementAt(0)->ToReal(), 2.25);
    EXPECT_TRUE(VnUnit::HasSameBase(*squares->Type()->Unit(), *VnUnit::Power(*mMetre, 2)));

    const VnValue other = RealArray(VnRealType::Instance(), ListDimensions({mOtherAxis}), {1, 2});
    EXPECT_EQ((reals * other).get(), VnErrorType::DimensionErrorValue().get());
    EXPECT_EQ((integers * other).get(), VnErrorType::DimensionErrorValue().get());
}

TEST_F(ValueMultiplicationTest, MixedOperandsMultiplyTheirContents)
{
    const VnValue product = MakeMixed(MakeInteger(3)) * MakeInteger(4);
    ASSERT_EQ(product->Type(), VnMixedType::Instance());
    ASSERT_EQ(product->DimensionCount(), 0);
    const VnValue content = VnValue::Inner(product);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->Type(), VnIntegerType::Instance());
    EXPECT_EQ(content->ToInteger().code, 12);

    // A mixed content without a value gives no product: the empty mixed value.
    const VnValue none = MakeMixed(VnValue()) * MakeReal(2);
    EXPECT_FALSE(VnValue::HasValue(none));

    // Element by element, each pair by its own kinds.
    const VnDimensions axis = ListDimensions({mOtherAxis});
    VnValue cells = VnMixedType::Instance()->CreateValue(axis);
    cells->AssignAt(0, MakeReal(1.5, mMetreType.get()));
    cells->AssignAt(1, MakeText("x"));
    const VnValue products = MakeMixed(MakeInteger(2)) * cells;
    ASSERT_EQ(products->Type(), VnMixedType::Instance());
    ASSERT_EQ(products->ElementCount(), 2u);
    const VnValue first = VnValue::Unwrapped(products->ElementAt(0));
    EXPECT_EQ(first->ToReal(), 3.0);
    EXPECT_TRUE(VnUnit::HasSameBase(*first->Type()->Unit(), *mMetre));
    EXPECT_EQ(VnValue::Unwrapped(products->ElementAt(1)).get(), VnErrorType::ValueErrorValue().get());
}

TEST_F(ValueMultiplicationTest, ScalingByPlainNumbers)
{
    const VnValue error = MakeError(3);
    EXPECT_EQ(VnValue::MultiplyByInteger(error, VnInteger(2)).get(), error.get());
    EXPECT_EQ(VnValue::MultiplyByReal(error, VnReal(2.0)).get(), error.get());

    const VnValue integer = VnValue::MultiplyByInteger(VnInteger(3), MakeInteger(-5));
    EXPECT_EQ(integer->Type(), VnIntegerType::Instance());
    EXPECT_EQ(integer->ToInteger().code, -15);
    EXPECT_EQ(VnValue::MultiplyByInteger(MakeInteger(MinusInf), VnInteger(MinusInf))->ToInteger().code, PlusInf);
    const VnValue integerByReal = VnValue::MultiplyByReal(MakeInteger(3), VnReal(0.5));
    EXPECT_EQ(integerByReal->Type(), VnRealType::Instance());
    EXPECT_EQ(integerByReal->ToReal(), 1.5);

    // By an integer a real keeps its own type; by a real it gets the unbounded form.
    const VnValue bounded = MakeReal(10, mBoundedMetreType.get());
    const VnValue byInteger = VnValue::MultiplyByInteger(bounded, VnInteger(3));
    EXPECT_EQ(byInteger->Type(), mBoundedMetreType.get());
    EXPECT_EQ(byInteger->ToReal(), 30.0);
    EXPECT_TRUE(VnValue::MultiplyByInteger(bounded, VnInteger(EmptyCode))->ToReal().IsEmpty());
    const VnValue byReal = VnValue::MultiplyByReal(bounded, VnReal(0.5));
    EXPECT_EQ(byReal->Type(), mBoundedMetreType->UnboundedType().get());
    EXPECT_EQ(byReal->ToReal(), 5.0);
    EXPECT_TRUE(VnValue::MultiplyByReal(MakeReal(0.0), VnReal(Inf))->ToReal().IsError());

    // A mixed value gives its content's product, not wrapped again.
    const VnValue fromMixed = VnValue::MultiplyByInteger(MakeMixed(MakeReal(1.5)), VnInteger(2));
    EXPECT_EQ(fromMixed->Type(), VnRealType::Instance());
    EXPECT_EQ(fromMixed->ToReal(), 3.0);
    EXPECT_FALSE(VnValue::MultiplyByReal(MakeMixed(VnValue()), VnReal(2.0)));

    const VnValue date = MakeReal(1e9, mDateType.get());
    EXPECT_EQ(VnValue::MultiplyByInteger(date, VnInteger(2)).get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::MultiplyByReal(date, VnReal(2.0)).get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::MultiplyByInteger(MakeText("a"), VnInteger(2)).get(), VnErrorType::ValueErrorValue().get());
    EXPECT_EQ(VnValue::MultiplyByReal(MakeLogical(1), VnReal(2.0)).get(), VnErrorType::ValueErrorValue().get());
}
