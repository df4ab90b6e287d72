#include "../values/VnValueTestTypes.h"

#include "model/VnModel.h"
#include "values/VnDimension.h"

#include "VnTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The real that asks for IEEE division by zero.
VnValue NoDefault()
{
    return MakeReal(VnReal::FromBits(0x7FF8000100000000ull));
}

// Expected reals: NaNs by class (empty or error), numbers exactly.
void ExpectReal(VnReal actual, double expected)
{
    if (std::isnan(expected)) {
        EXPECT_EQ(actual.IsEmpty(), VnReal::IsEmpty(expected)) << actual.value;
        EXPECT_EQ(actual.IsError(), VnReal::IsError(expected)) << actual.value;
    } else {
        EXPECT_DOUBLE_EQ(actual, expected);
    }
}

class CurrencyCodes : public ValueTestType
{
public:
    explicit CurrencyCodes(QStringList codes) : ValueTestType(VnType::ListKind, codes.size()), mCodes(codes) {}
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

class ValueDivisionTest : public ::testing::Test
{
protected:
    VnValue Metres(double x) const { return MakeReal(x, mMetreType.get()); }

    VnConstPtr<VnBaseUnit> mMetreBase{new VnBaseUnit(1)};
    VnConstPtr<VnUnit> mMetre = BaseUnitOf(mMetreBase.get());
    VnConstPtr<VnUnit> mMillimetre = BaseUnitOf(mMetreBase.get(), VnUnit::Ordinary, 0.001);
    VnConstPtr<VnUnit> mSecond = BaseUnitOf(VnBaseUnit::Second());
    VnConstPtr<VnUnit> mDate = BaseUnitOf(VnBaseUnit::Second(), VnUnit::Point);
    VnPtr<VnType> mMetreType = RealTypeOf(mMetre.get());
    VnPtr<VnType> mMillimetreType = RealTypeOf(mMillimetre.get());
    VnPtr<VnType> mSecondType = RealTypeOf(mSecond.get());
    VnPtr<VnType> mDateType = RealTypeOf(mDate.get());
    VnPtr<VnType> mAxis{new ValueTestType(VnType::ListKind, 3)};
    VnPtr<VnType> mOtherAxis{new ValueTestType(VnType::ListKind, 2)};
};

}  // namespace

TEST_F(ValueDivisionTest, WhatADivisionByZeroGives)
{
    struct Case
    {
        std::string name;
        VnValue result;
        double expected;
    };
    const VnValue one = MakeReal(1);
    const VnValue zero = MakeReal(0);
    const std::vector<Case> cases = {
        {"operator/", one / zero, VnReal::Error()},
        {"or zero", VnValue::DivideOrZero(one, zero), 0.0},
        {"or one", VnValue::DivideOrOne(one, zero), 1.0},
        {"no default", VnValue::Divide(one, zero, NoDefault()), Inf},
        {"no default, negative", VnValue::Divide(MakeReal(-1), zero, NoDefault()), -Inf},
        {"no default, 0 / 0", VnValue::Divide(zero, zero, NoDefault()), VnReal::Error()},
        {"no default, empty divisor counts as 0", VnValue::Divide(one, MakeReal(VnReal::Empty()), NoDefault()), Inf},
        {"no default, integers", VnValue::Divide(MakeInteger(3), MakeInteger(0), NoDefault()), Inf},
        {"null default", VnValue::Divide(one, zero, VnValue()), VnReal::Empty()},
        {"empty error default", VnValue::Divide(one, zero, MakeError(EmptyCode)), VnReal::Empty()},
        {"integer zero default", VnValue::Divide(one, zero, MakeInteger(0)), 0.0},
        {"empty divisor takes the default", VnValue::DivideOrOne(MakeInteger(4), MakeInteger(EmptyCode)), 1.0},
        // Within the tolerance of 1e-6 a unitless divisor counts as zero.
        {"1e-7 is zero", VnValue::DivideOrZero(one, MakeReal(1e-7)), 0.0},
        {"1e-5 is not", VnValue::DivideOrZero(one, MakeReal(1e-5)), 1e5},
        {"integer by 1e-7", VnValue::DivideOrZero(MakeInteger(1), MakeReal(1e-7)), 0.0},
        // In millimetres the tolerance is 1e-9 of the base unit.
        {"1e-7 mm is not", VnValue::DivideOrZero(one, MakeReal(1e-7, mMillimetreType.get())), 1e7},
        {"1e-10 mm is", VnValue::DivideOrZero(one, MakeReal(1e-10, mMillimetreType.get())), 0.0},
        {"integers without tolerance", VnValue::DivideOrZero(MakeInteger(7), MakeInteger(2)), 3.5},
        {"error by error", VnValue::Divide(MakeError(EmptyCode), MakeError(1), NoDefault()), Inf},
        {"#DIV/0! by integer", VnValue::Divide(MakeError(1), MakeInteger(2), NoDefault()), Inf},
        {"#VALUE! by integer", VnValue::Divide(MakeError(2), MakeInteger(2), NoDefault()), VnReal::Error()},
        {"integer by #NUM!", VnValue::Divide(MakeInteger(2), MakeError(5), NoDefault()), 0.0},
        {"NaN dividend kept", VnValue::Divide(MakeReal(VnReal::Empty()), zero, NoDefault()), VnReal::Empty()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.result);
        ASSERT_EQ(c.result->Type()->Kind(), VnType::RealKind);
        ExpectReal(c.result->ToReal(), c.expected);
    }
}

TEST_F(ValueDivisionTest, DefaultsThatDecideTheWholeResult)
{
    const VnValue ref = MakeError(4);
    EXPECT_EQ(VnValue::Divide(MakeReal(1), MakeReal(2), ref).get(), ref.get());
    EXPECT_EQ(VnValue::Divide(MakeText("a"), MakeReal(2), ref).get(), ref.get());
    EXPECT_EQ(VnValue::Divide(MakeReal(1), MakeReal(0), MakeText("x")).get(), VnErrorType::ValueErrorValue().get());
    // A number in metres cannot stand for a unitless quotient; zero can.
    EXPECT_EQ(VnValue::Divide(MakeReal(1), MakeReal(0), Metres(5)).get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::Divide(MakeReal(1), MakeReal(0), Metres(0))->ToReal(), 0.0);
    const VnValue perSecond = VnValue::Divide(Metres(1), MakeReal(0, mSecondType.get()), Metres(5));
    EXPECT_EQ(perSecond.get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::DivideOrOne(Metres(6), Metres(0))->ToReal(), 1.0);
    EXPECT_EQ(VnValue::DivideOrOne(Metres(6), MakeReal(0, mSecondType.get())).get(), VnErrorType::UnitErrorValue().get());
}

TEST_F(ValueDivisionTest, ResultTypesAndUnits)
{
    const VnValue half = MakeInteger(7) / MakeInteger(2);
    EXPECT_EQ(half->Type(), VnRealType::Instance());
    EXPECT_EQ(half->ToReal(), 3.5);

    const VnValue speed = Metres(6) / MakeReal(2, mSecondType.get());
    EXPECT_EQ(speed->ToReal(), 3.0);
    EXPECT_TRUE(VnUnit::HasSameBase(*speed->Type()->Unit(), *(*mMetre / *mSecond)));

    const VnValue ratio = Metres(6) / Metres(3);
    EXPECT_EQ(ratio->ToReal(), 2.0);
    EXPECT_FALSE(ratio->Type()->Unit()->HasBaseUnits());

    const VnValue perMetre = MakeInteger(2) / Metres(4);
    EXPECT_EQ(perMetre->ToReal(), 0.5);
    EXPECT_TRUE(VnUnit::HasSameBase(*perMetre->Type()->Unit(), *VnUnit::Power(*mMetre, -1)));
    const VnValue errorPerMetre = MakeError(1) / Metres(4);
    EXPECT_EQ(errorPerMetre->ToReal(), Inf);
    EXPECT_TRUE(VnUnit::HasSameBase(*errorPerMetre->Type()->Unit(), *VnUnit::Power(*mMetre, -1)));

    const VnValue metresByInteger = Metres(5) / MakeInteger(2);
    EXPECT_EQ(metresByInteger->Type(), mMetreType->UnboundedType().get());
    EXPECT_EQ(metresByInteger->ToReal(), 2.5);
    EXPECT_EQ((MakeReal(4) / MakeReal(8))->Type(), VnRealType::Instance());

    const VnValue date = MakeReal(1e9, mDateType.get());
    for (const VnValue& q : {date / MakeInteger(2), date / MakeReal(2), MakeInteger(2) / date, MakeError(1) / date,
                             date / MakeError(EmptyCode)})
        EXPECT_EQ(q.get(), VnErrorType::UnitErrorValue().get());
    const VnValue list = MakeListElement(1, mAxis.get());
    for (const VnValue& q : {MakeText("6") / MakeInteger(2), MakeReal(2) / MakeLogical(1), list / MakeInteger(2)})
        EXPECT_EQ(q.get(), VnErrorType::ValueErrorValue().get());
}

TEST_F(ValueDivisionTest, AmountsInAnotherCurrencyAreConvertedFirst)
{
    VnModel model;
    const VnPtr<VnType> currencies(new CurrencyCodes({"EUR", "USD"}));
    VnValue rates = VnRealType::Instance()->CreateValue(ListDimensions({currencies}));
    rates->SetAt(0, VnReal(1.0));  // 1 EUR is 2 USD
    rates->SetAt(1, VnReal(2.0));
    model.SetExchangeRates(rates);
    const VnConstPtr<VnBaseUnit> euroBase(new VnBaseUnit(10, "EUR", false, &model));
    const VnConstPtr<VnBaseUnit> dollarBase(new VnBaseUnit(11, "USD", false, &model));
    const VnPtr<VnType> euroType = RealTypeOf(BaseUnitOf(euroBase.get()).get());
    const VnPtr<VnType> dollarType = RealTypeOf(BaseUnitOf(dollarBase.get()).get());

    // 2 USD is 1 EUR.
    const VnValue quotient = MakeReal(12, euroType.get()) / MakeReal(2, dollarType.get());
    EXPECT_DOUBLE_EQ(quotient->ToReal(), 12.0);
    EXPECT_FALSE(quotient->Type()->Unit()->HasBaseUnits());
    // Here the default is a plain number: neither its unit nor an error code decides the result.
    const VnValue noDollars = MakeReal(0, dollarType.get());
    EXPECT_EQ(VnValue::DivideOrOne(MakeReal(12, euroType.get()), noDollars)->ToReal(), 1.0);
    const VnValue withErrorDefault = VnValue::Divide(MakeReal(12, euroType.get()), noDollars, MakeError(4));
    ASSERT_EQ(withErrorDefault->Type()->Kind(), VnType::RealKind);
    EXPECT_TRUE(withErrorDefault->ToReal().IsError());

    const VnDimensions axis = ListDimensions({mAxis});
    VnValue dollars = dollarType->CreateValue(axis);
    dollars->SetAt(0, VnReal(4.0));
    dollars->SetAt(1, VnReal(0.0));
    dollars->SetAt(2, VnReal(VnReal::Empty()));
    const VnValue quotients = VnValue::DivideOrZero(MakeReal(6, euroType.get()), dollars);
    ASSERT_EQ(quotients->ElementCount(), 3u);
    EXPECT_DOUBLE_EQ(quotients->ElementAt(0)->ToReal(), 3.0);
    EXPECT_EQ(quotients->ElementAt(1)->ToReal(), 0.0);
    EXPECT_EQ(quotients->ElementAt(2)->ToReal(), 0.0);
    VnValue euros = euroType->CreateValue(ListDimensions({mOtherAxis}));
    EXPECT_EQ((euros / dollars).get(), VnErrorType::DimensionErrorValue().get());
}

TEST_F(ValueDivisionTest, NullHandles)
{
    const VnValue five = MakeInteger(5);
    EXPECT_FALSE(VnValue::Divide(VnValue(), VnValue(), VnValue()));
    EXPECT_FALSE(VnValue() / VnValue());
    EXPECT_FALSE(VnValue::Quotient(VnValue(), VnValue()));
    for (const VnValue& q : {VnValue::Divide(five, VnValue(), VnValue()), VnValue::DivideOrZero(five, VnValue()),
                             VnValue::DivideOrOne(five, VnValue()), VnValue::Quotient(five, VnValue()),
                             VnValue::DivideReal(1.0, VnValue())})
        EXPECT_EQ(q.get(), VnErrorType::DivisionErrorValue().get());

    // A null dividend is zero of the divisor's kind.
    const VnValue zeroByFive = VnValue() / five;
    EXPECT_EQ(zeroByFive->Type(), VnRealType::Instance());
    EXPECT_EQ(zeroByFive->ToReal(), 0.0);
    EXPECT_EQ(VnValue::DivideOrZero(VnValue(), Metres(2))->ToReal(), 0.0);
    const VnValue integerQuotient = VnValue::Quotient(VnValue(), five);
    EXPECT_EQ(integerQuotient->Type(), VnIntegerType::Instance());
    EXPECT_EQ(integerQuotient->ToInteger().code, 0);
    const VnValue error = MakeError(3);
    EXPECT_EQ(VnValue::DivideOrZero(VnValue(), error).get(), error.get());
    EXPECT_EQ(VnValue::Divide(VnValue(), MakeText("a"), VnValue()).get(), VnErrorType::ValueErrorValue().get());

    // operator/ reads a null divisor as the empty error: it takes the default, the error real.
    const VnValue byNothing = five / VnValue();
    ASSERT_EQ(byNothing->Type()->Kind(), VnType::RealKind);
    EXPECT_TRUE(byNothing->ToReal().IsError());

    EXPECT_EQ(VnValue::DivideByInteger(VnValue(), VnInteger(2))->ToInteger().code, 0);
    EXPECT_EQ(VnValue::DivideByInteger(VnValue(), VnInteger(2))->Type(), VnIntegerType::Instance());
    EXPECT_EQ(VnValue::DivideByReal(VnValue(), 2.0)->Type(), VnRealType::Instance());
    EXPECT_EQ(VnValue::DivideByReal(VnValue(), 2.0)->ToReal(), 0.0);
}

TEST_F(ValueDivisionTest, QuickDivisions)
{
    const VnValue error = MakeError(3);
    EXPECT_EQ(VnValue::DivideByInteger(error, VnInteger(2)).get(), error.get());
    EXPECT_EQ(VnValue::DivideByReal(error, 2.0).get(), error.get());
    const VnValue copied = VnValue::DivideReal(1.0, error);
    EXPECT_NE(copied.get(), error.get());
    EXPECT_EQ(copied->ToError().code, 3);

    EXPECT_EQ(VnValue::DivideByInteger(MakeInteger(7), VnInteger(2))->ToInteger().code, 3);
    const VnValue metres = VnValue::DivideByInteger(Metres(7), VnInteger(2));
    EXPECT_EQ(metres->Type(), mMetreType.get());
    EXPECT_EQ(metres->ToReal(), 3.5);
    EXPECT_EQ(VnValue::DivideByInteger(Metres(7), VnInteger(EmptyCode))->ToReal(), Inf);

    const VnValue plain = VnValue::DivideByReal(Metres(10), 2.0);
    EXPECT_EQ(plain->Type(), VnRealType::Instance());
    EXPECT_EQ(plain->ToReal(), 5.0);
    EXPECT_EQ(VnValue::DivideByReal(MakeInteger(3), VnReal::Empty())->ToReal(), Inf);
    EXPECT_EQ(VnValue::DivideByReal(MakeInteger(3), 4.0)->ToReal(), 0.75);

    EXPECT_TRUE(VnValue::DivideReal(1.0, MakeReal(1e-13))->ToReal().IsError());
    EXPECT_TRUE(VnValue::DivideReal(1.0, MakeReal(VnReal::Empty()))->ToReal().IsError());
    EXPECT_EQ(VnValue::DivideReal(1.0, MakeReal(4))->ToReal(), 0.25);
    EXPECT_TRUE(VnValue::DivideReal(1.0, MakeInteger(0))->ToReal().IsError());
    EXPECT_TRUE(VnValue::DivideReal(1.0, MakeInteger(EmptyCode))->ToReal().IsError());
    EXPECT_EQ(VnValue::DivideReal(3.0, MakeInteger(2))->ToReal(), 1.5);
    const VnValue perMetre = VnValue::DivideReal(2.0, Metres(4));
    EXPECT_EQ(perMetre->ToReal(), 0.5);
    EXPECT_TRUE(VnUnit::HasSameBase(*perMetre->Type()->Unit(), *VnUnit::Power(*mMetre, -1)));
    EXPECT_TRUE(VnValue::DivideReal(2.0, Metres(0))->ToReal().IsError());

    const VnValue date = MakeReal(1e9, mDateType.get());
    EXPECT_EQ(VnValue::DivideByInteger(date, VnInteger(2)).get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::DivideByReal(date, 2.0).get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::DivideReal(2.0, date).get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::DivideByInteger(MakeText("a"), VnInteger(2)).get(), VnErrorType::ValueErrorValue().get());
    EXPECT_EQ(VnValue::DivideReal(2.0, MakeLogical(1)).get(), VnErrorType::ValueErrorValue().get());
}

TEST_F(ValueDivisionTest, IntegerQuotient)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        const VnType* type;  // null: the shared error value in unit
        double expected;     // integers as their code
    };
    const VnType* integer = VnIntegerType::Instance();
    const VnType* real = VnRealType::Instance();
    const std::vector<Case> cases = {
        {"7 by 2", MakeInteger(7), MakeInteger(2), integer, 3},
        {"-7 by 2", MakeInteger(-7), MakeInteger(2), integer, -3},
        {"#DIV/0! by empty error", MakeError(1), MakeError(EmptyCode), integer, VnCode32::PlusInfinity},
        {"empty error by #VALUE!", MakeError(EmptyCode), MakeError(2), integer, ErrorCode},
        {"7.0 by 2.0", MakeReal(7), MakeReal(2), real, 3},
        {"-7.0 by 2.0", MakeReal(-7), MakeReal(2), real, -3},
        {"0.3 by 0.1", MakeReal(0.3), MakeReal(0.1), real, 3},
        {"-0.3 by 0.1", MakeReal(-0.3), MakeReal(0.1), real, -3},
        {"7 by 2.5", MakeInteger(7), MakeReal(2.5), real, 2},
        {"7.5 by 2", MakeReal(7.5), MakeInteger(2), real, 3},
        {"1 by empty real", MakeReal(1), MakeReal(VnReal::Empty()), real, Inf},
        {"2.5 by error real", MakeReal(2.5), MakeReal(VnReal::Error()), real, VnReal::Error()},
        {"#NUM! by 2.0", MakeError(5), MakeReal(2), real, Inf},
        {"7 m by 2 m", Metres(7), Metres(2), real, 3},
        {"7 m by 2 mm", Metres(7), MakeReal(2, mMillimetreType.get()), real, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue q = VnValue::Quotient(c.a, c.b);
        ASSERT_EQ(q->Type(), c.type);
        if (c.type == integer)
            EXPECT_EQ(q->ToInteger().code, static_cast<int32_t>(c.expected));
        else
            ExpectReal(q->ToReal(), c.expected);
    }
    const VnValue seconds = MakeReal(2, mSecondType.get());
    for (const VnValue& q : {VnValue::Quotient(Metres(7), seconds), VnValue::Quotient(Metres(7), MakeInteger(2)),
                             VnValue::Quotient(MakeReal(7), Metres(2)), VnValue::Quotient(MakeError(1), Metres(2)),
                             VnValue::Quotient(MakeReal(1e9, mDateType.get()), MakeReal(1e9, mDateType.get()))})
        EXPECT_EQ(q.get(), VnErrorType::UnitErrorValue().get());
    EXPECT_EQ(VnValue::Quotient(MakeText("7"), MakeInteger(2)).get(), VnErrorType::ValueErrorValue().get());

    // Cell by cell, and by an empty scalar, which counts as 0.
    const VnDimensions axis = ListDimensions({mAxis});
    VnValue reals = VnRealType::Instance()->CreateValue(axis);
    reals->SetAt(0, VnReal(7.0));
    reals->SetAt(1, VnReal(-7.0));
    reals->SetAt(2, VnReal(0.3));
    VnValue divisors = VnRealType::Instance()->CreateValue(axis);
    divisors->SetAt(0, VnReal(2.0));
    divisors->SetAt(1, VnReal(2.0));
    divisors->SetAt(2, VnReal(0.1));
    const VnValue cells = VnValue::Quotient(reals, divisors);
    ASSERT_EQ(cells->ElementCount(), 3u);
    EXPECT_EQ(cells->ElementAt(0)->ToReal(), 3.0);
    EXPECT_EQ(cells->ElementAt(1)->ToReal(), -3.0);
    EXPECT_EQ(cells->ElementAt(2)->ToReal(), 3.0);
    const VnValue byEmpty = VnValue::Quotient(reals, MakeReal(VnReal::Empty()));
    EXPECT_EQ(byEmpty->ElementAt(0)->ToReal(), Inf);
    EXPECT_EQ(byEmpty->ElementAt(1)->ToReal(), -Inf);
    VnValue other = VnRealType::Instance()->CreateValue(ListDimensions({mOtherAxis}));
    EXPECT_EQ(VnValue::Quotient(reals, other).get(), VnErrorType::DimensionErrorValue().get());

    const VnValue mixed = VnValue::Quotient(MakeMixed(MakeInteger(9)), MakeInteger(4));
    ASSERT_EQ(mixed->Type(), VnMixedType::Instance());
    EXPECT_EQ(VnValue::Inner(mixed)->ToInteger().code, 2);
}

TEST_F(ValueDivisionTest, ArraysAndMixedValues)
{
    const VnDimensions axis = ListDimensions({mAxis});
    VnValue integers = VnIntegerType::Instance()->CreateValue(axis);
    integers->SetAt(0, VnInteger(3));
    integers->SetAt(1, VnInteger(0));
    integers->SetAt(2, VnInteger(EmptyCode));
    const VnValue quotients = MakeReal(6) / integers;
    ASSERT_EQ(quotients->ElementCount(), 3u);
    EXPECT_TRUE(quotients->Dimensions().HasSameDimensions(axis));
    EXPECT_EQ(quotients->ElementAt(0)->ToReal(), 2.0);
    EXPECT_TRUE(quotients->ElementAt(1)->ToReal().IsError());
    EXPECT_TRUE(quotients->ElementAt(2)->ToReal().IsError());
    const VnValue halves = VnValue::DivideOrZero(integers, MakeInteger(2));
    EXPECT_EQ(halves->ElementAt(0)->ToReal(), 1.5);
    EXPECT_TRUE(halves->ElementAt(2)->ToReal().IsEmpty());
    VnValue other = VnIntegerType::Instance()->CreateValue(ListDimensions({mOtherAxis}));
    EXPECT_EQ((integers / other).get(), VnErrorType::DimensionErrorValue().get());

    // Mixed values divide their contents with the same default.
    const VnValue mixed = VnValue::DivideOrOne(MakeMixed(MakeInteger(6)), MakeInteger(4));
    ASSERT_EQ(mixed->Type(), VnMixedType::Instance());
    EXPECT_EQ(VnValue::Inner(mixed)->ToReal(), 1.5);
    EXPECT_EQ(VnValue::Inner(VnValue::DivideOrOne(MakeMixed(MakeInteger(6)), MakeInteger(0)))->ToReal(), 1.0);
    VnValue cells = VnMixedType::Instance()->CreateValue(ListDimensions({mOtherAxis}));
    cells->AssignAt(0, Metres(3));
    cells->AssignAt(1, MakeText("x"));
    const VnValue mixedCells = MakeMixed(Metres(6)) / cells;
    ASSERT_EQ(mixedCells->ElementCount(), 2u);
    const VnValue first = VnValue::Unwrapped(mixedCells->ElementAt(0));
    EXPECT_EQ(first->ToReal(), 2.0);
    EXPECT_FALSE(first->Type()->Unit()->HasBaseUnits());
    EXPECT_EQ(VnValue::Unwrapped(mixedCells->ElementAt(1)).get(), VnErrorType::ValueErrorValue().get());
}
