#include "VnElementTestSupport.h"
#include "VnScalarTestValues.h"
#include "VnTestSupport.h"
#include "VnTestType.h"

#include "arithmetic/VnValueAddition.h"
#include "model/VnModel.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ElementTest;

namespace {

// Units and their unbounded real types.
struct Units
{
    VnConstPtr<VnBaseUnit> metreBase{new VnBaseUnit(1)};
    VnConstPtr<VnUnit> metre = UnitOf(metreBase.get());
    VnConstPtr<VnUnit> second = UnitOf(VnBaseUnit::Second());
    VnConstPtr<VnUnit> month = UnitOf(VnBaseUnit::Month());
    VnConstPtr<VnUnit> secondPoint = UnitOf(VnBaseUnit::Second(), VnUnit::Point);
    VnConstPtr<VnUnit> monthPoint = UnitOf(VnBaseUnit::Month(), VnUnit::Point);
    VnPtr<VnType> metres = RealType(metre);
    VnPtr<VnType> seconds = RealType(second);
    VnPtr<VnType> months = RealType(month);
    VnPtr<VnType> secondPoints = RealType(secondPoint);
    VnPtr<VnType> monthPoints = RealType(monthPoint);
};

const Units& U()
{
    static const Units units;
    return units;
}

template <class E>
VnValue ListArrayOf(const VnType* type, const std::vector<E>& elements, const VnPtr<VnType>& list = nullptr)
{
    static const VnPtr<VnType> two(new TestListType(2));
    static const VnPtr<VnType> three(new TestListType(3));
    const VnPtr<VnType>& dimension = list ? list : elements.size() == 2 ? two : three;
    auto* array = new VnArrayValue<E>(type, OneDimension(dimension));
    std::copy(elements.begin(), elements.end(), array->Data());
    return array;
}

// The element at the index: its kind, and the bits of a special real.
::testing::AssertionResult HasElementExactly(const VnValue& value, uint32_t index, const Element& expected)
{
    if (!value)
        return ::testing::AssertionFailure() << "no value";
    if (value->ElementKind() != expected.kind)
        return ::testing::AssertionFailure() << "element kind " << value->ElementKind() << ", expected " << expected.kind;
    const void* at = value->ElementPointerAt(index);
    Element actual = expected;
    bool equal;
    if (expected.kind == VnType::RealKind) {
        actual.real = *static_cast<const double*>(at);
        equal = VnReal::IsSpecial(expected.real)
                    ? VnReal::Bits(actual.real) == VnReal::Bits(expected.real)
                    : std::fabs(actual.real - expected.real) <= 1e-9 * std::max(1.0, std::fabs(expected.real));
    } else if (expected.kind == VnType::TextKind) {
        actual.text = *static_cast<const QString*>(at);
        equal = actual.text == expected.text;
    } else {
        actual.code = *static_cast<const int32_t*>(at);
        equal = actual.code == expected.code;
    }
    if (equal)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(actual) << ", expected " << Describe(expected);
}

// An operation outcome: a shared error value, or a new scalar holding the element (of the
// type, when one is given).
struct Outcome
{
    VnValue shared;
    Element element;
    const VnType* type = nullptr;
};

Outcome Shared(const VnValue& value) { return {value, {}, nullptr}; }
Outcome Gives(const Element& element, const VnType* type = nullptr) { return {VnValue(), element, type}; }

void ExpectOutcome(const VnValue& result, const Outcome& expected)
{
    if (expected.shared) {
        EXPECT_EQ(result.get(), expected.shared.get());
        return;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->DimensionCount(), 0);
    EXPECT_TRUE(HasElementExactly(result, 0, expected.element));
    if (expected.type) {
        // Unbounded real types are equal, not always the same object.
        EXPECT_TRUE(result->Type() && result->Type()->IsSameType(*expected.type));
    }
}

struct BinaryCase
{
    const char* name;
    VnValue left;
    VnValue right;
    Outcome expected;
};

const VnValue& Unit() { static const VnValue v = VnErrorType::UnitErrorValue(); return v; }
const VnValue& Kind() { static const VnValue v = VnErrorType::ValueErrorValue(); return v; }

double MonthsPlusSeconds(double months, double seconds)
{
    return VnCalendarMath::MonthsFromTime(VnCalendarMath::TimeFromMonths(months) + seconds);
}

TEST(ValueAddition, KindPairsAndSpecialValues)
{
    const VnType* integers = VnIntegerType::Instance();
    const VnType* reals = VnRealType::Instance();
    const VnType* texts = VnStringType::Instance();
    const VnType* errors = VnErrorType::Instance();
    const VnType* list = ListOfFive().get();
    const std::vector<BinaryCase> cases = {
        {"integers", I(2), I(3), Gives(Int(5), integers)},
        {"integer sum above the range", I(2147483645), I(1), Gives(Int(PlusInf), integers)},
        {"two largest integers", I(2147483645), I(2147483645), Gives(Int(PlusInf), integers)},
        {"integer sum below the range", I(-2147483645), I(-1), Gives(Int(MinusInf), integers)},
        {"empty integer is neutral", I(Empty), I(7), Gives(Int(7), integers)},
        {"+inf + -inf integers", I(PlusInf), I(MinusInf), Gives(Int(Err), integers)},
        {"integer + real", I(3), R(0.4), Gives(Real(3.4), reals)},
        {"real + integer", R(0.5), I(2), Gives(Real(2.5), reals)},
        {"empty real + real", R(EmptyReal()), R(5.0), Gives(Real(5.0), reals)},
        {"error real + empty real", R(ErrorReal()), R(EmptyReal()), Gives(Real(ErrorReal()), reals)},
        {"+inf + -inf reals", R(PlusInfReal()), R(MinusInfReal()), Gives(Real(ErrorReal()), reals)},
        {"#N/A + integer", E(VnError::NotAvailable), I(5), Gives(Int(Err), integers)},
        {"empty error + integer", E(Empty), I(5), Gives(Int(5), integers)},
        {"integer + #NUM!", I(5), E(VnError::Number), Gives(Int(PlusInf), integers)},
        {"#DIV/0! + real", E(VnError::DivideByZero), R(5.0), Gives(Real(PlusInfReal()), reals)},
        {"real + #N/A", R(5.0), E(VnError::NotAvailable), Gives(Real(ErrorReal()), reals)},
        {"empty error + error", E(Empty), E(VnError::NotAvailable), Gives(Error(VnError::NotAvailable), errors)},
        {"error + error keeps the first", E(VnError::Reference), E(VnError::NotAvailable), Gives(Error(VnError::Reference), errors)},
        {"texts", Txt("ab"), Txt("cd"), Gives(Text("abcd"), texts)},
        {"text + #N/A", Txt("ab"), E(VnError::NotAvailable), Gives(Text("ab?"), texts)},
        {"text + empty error", Txt("ab"), E(Empty), Gives(Text("ab"), texts)},
        {"#VALUE! + text", E(VnError::Value), Txt("ab"), Gives(Text("?ab"), texts)},
        {"list code + real", L(2), R(1.5), Gives(List(4), list)},
        {"list code + negative real", L(2), R(-1.5), Gives(List(0), list)},
        {"list code + integer", L(1), I(2), Gives(List(3), list)},
        {"code beyond the list is kept", L(4), I(3), Gives(List(7), list)},
        {"list code + error", L(1), E(VnError::NotAvailable), Gives(List(Err), list)},
        {"list code + metres", L(1), R(1.0, U().metres), Shared(Kind())},
        {"two list codes", L(1), L(2), Shared(Kind())},
        {"integer + list code", I(1), L(2), Shared(Kind())},
        {"logical + integer", B(1), I(1), Shared(Kind())},
        {"integer + logical", I(1), B(0), Shared(Kind())},
        {"text + integer", Txt("a"), I(1), Shared(Kind())},
        {"error + list code", E(Empty), L(1), Shared(Kind())},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOutcome(*c.left + *c.right, c.expected);
    }
}

TEST(ValueAddition, UnitsAndDates)
{
    const Units& u = U();
    const double march2001 = 14.0;  // months since January 2000
    const std::vector<BinaryCase> cases = {
        {"metres + metres", R(10, u.metres), R(5, u.metres), Gives(Real(15), u.metres.get())},
        {"metres + zero integer", R(10, u.metres), I(0), Gives(Real(10), u.metres.get())},
        {"metres + empty integer", R(10, u.metres), I(Empty), Gives(Real(10), u.metres.get())},
        {"metres + integer", R(10, u.metres), I(1), Shared(Unit())},
        {"zero integer + metres", I(0), R(10, u.metres), Gives(Real(10), u.metres.get())},
        {"integer + metres", I(2), R(10, u.metres), Shared(Unit())},
        {"metres + zero real", R(10, u.metres), R(0.0), Gives(Real(10), u.metres.get())},
        {"metres + real", R(10, u.metres), R(2.0), Shared(Unit())},
        {"empty real + metres", R(EmptyReal()), R(10, u.metres), Gives(Real(10), u.metres.get())},
        {"real + metres", R(1.0), R(10, u.metres), Shared(Unit())},
        {"metres + seconds", R(10, u.metres), R(5, u.seconds), Shared(Unit())},
        {"error + metres", E(Empty), R(10, u.metres), Gives(Real(10), u.metres.get())},
        {"point + interval", R(1000, u.secondPoints), R(86400, u.seconds), Gives(Real(87400), u.secondPoints.get())},
        {"point + point", R(1000, u.secondPoints), R(1000, u.secondPoints), Shared(Unit())},
        {"point + zero integer", R(1000, u.secondPoints), I(0), Shared(Unit())},
        {"integer + point", I(0), R(1000, u.secondPoints), Shared(Unit())},
        {"real + point", R(0.0), R(1000, u.secondPoints), Shared(Unit())},
        {"point + metres", R(1000, u.secondPoints), R(1, u.metres), Shared(Unit())},
        {"month point + a day", R(march2001, u.monthPoints), R(86400, u.seconds),
         Gives(Real(MonthsPlusSeconds(march2001, 86400)), u.monthPoints.get())},
        {"month point + months", R(march2001, u.monthPoints), R(2, u.months), Gives(Real(march2001 + 2), u.monthPoints.get())},
        {"second point + months", R(0, u.secondPoints), R(1, u.months),
         Gives(Real(VnCalendarMath::TimeFromMonths(VnCalendarMath::MonthsFromTime(0) + 1)), u.secondPoints.get())},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOutcome(*c.left + *c.right, c.expected);
    }
    // A day moves a month point by the fraction of its month: 1/31 in March.
    const VnValue moved = *R(march2001, u.monthPoints) + *R(86400, u.seconds);
    EXPECT_NEAR(VnValue::ToReal(moved) - march2001, 1.0 / 31.0, 1e-9);
}

TEST(ValueSubtraction, KindPairsAndSpecialValues)
{
    const VnType* integers = VnIntegerType::Instance();
    const VnType* reals = VnRealType::Instance();
    const VnType* errors = VnErrorType::Instance();
    const VnType* list = ListOfFive().get();
    const std::vector<BinaryCase> cases = {
        {"integer - empty", I(5), I(Empty), Gives(Int(5), integers)},
        {"empty - integer", I(Empty), I(5), Gives(Int(-5), integers)},
        {"empty - error", I(Empty), I(Err), Gives(Int(Err), integers)},
        {"+inf - +inf", I(PlusInf), I(PlusInf), Gives(Int(Err), integers)},
        {"+inf - integer", I(PlusInf), I(5), Gives(Int(PlusInf), integers)},
        {"integer - +inf", I(10), I(PlusInf), Gives(Int(Err), integers)},
        {"empty - +inf", I(Empty), I(PlusInf), Gives(Int(MinusInf), integers)},
        {"below the range", I(-2147483645), I(1), Gives(Int(MinusInf), integers)},
        {"#DIV/0! - integer", E(VnError::DivideByZero), I(10), Gives(Int(PlusInf), integers)},
        {"#DIV/0! - list code", E(VnError::DivideByZero), L(1), Gives(Int(Err), integers)},
        {"empty error - list code", E(Empty), L(3), Gives(Int(-3), integers)},
        {"integer - #NUM!", I(3), E(VnError::Number), Gives(Int(Err), integers)},
        {"empty error - error", E(Empty), E(VnError::Name), Gives(Error(VnError::Name), errors)},
        {"integer - real", I(10), R(2.5), Gives(Real(7.5), reals)},
        {"empty integer - real", I(Empty), R(2.5), Gives(Real(-2.5), reals)},
        {"empty integer - error real", I(Empty), R(ErrorReal()), Gives(Real(ErrorReal()), reals)},
        {"real - integer", R(2.5), I(1), Gives(Real(1.5), reals)},
        {"empty - real", R(EmptyReal()), R(2.5), Gives(Real(-2.5), reals)},
        {"real - empty", R(2.5), R(EmptyReal()), Gives(Real(2.5), reals)},
        {"empty - empty", R(EmptyReal()), R(EmptyReal()), Gives(Real(EmptyReal()), reals)},
        {"empty - error real", R(EmptyReal()), R(ErrorReal()), Gives(Real(ErrorReal()), reals)},
        {"+inf - +inf reals", R(PlusInfReal()), R(PlusInfReal()), Gives(Real(ErrorReal()), reals)},
        {"#DIV/0! - real", E(VnError::DivideByZero), R(1.0), Gives(Real(PlusInfReal()), reals)},
        {"real - #N/A", R(1.0), E(VnError::NotAvailable), Gives(Real(ErrorReal()), reals)},
        {"list code - list code", L(3), L(1), Gives(Int(2), integers)},
        {"list code - integer", L(3), I(1), Gives(List(2), list)},
        {"list code - real, rounded", L(4), R(2.5), Gives(List(1), list)},
        {"list code - negative real", L(1), R(-2.5), Gives(List(4), list)},
        {"list code - #DIV/0!", L(1), E(VnError::DivideByZero), Gives(List(Err), list)},
        {"list code - metres", L(1), R(1, U().metres), Shared(Kind())},
        {"texts", Txt("a"), Txt("b"), Shared(Kind())},
        {"logicals", B(1), B(0), Shared(Kind())},
        {"integer - list code", I(3), L(1), Shared(Kind())},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOutcome(*c.left - *c.right, c.expected);
    }
}

TEST(ValueSubtraction, UnitsAndDates)
{
    const Units& u = U();
    const double march2001 = 14.0;
    const double secondsAt = VnCalendarMath::TimeFromMonths(20.5);
    const std::vector<BinaryCase> cases = {
        {"metres - metres", R(10, u.metres), R(4, u.metres), Gives(Real(6), u.metres.get())},
        {"metres - zero integer", R(10, u.metres), I(0), Gives(Real(10), u.metres.get())},
        {"metres - integer", R(10, u.metres), I(1), Shared(Unit())},
        {"zero integer - metres", I(0), R(10, u.metres), Gives(Real(-10), u.metres.get())},
        {"integer - metres", I(1), R(10, u.metres), Shared(Unit())},
        {"empty real - metres", R(EmptyReal()), R(10, u.metres), Gives(Real(-10), u.metres.get())},
        {"real - metres", R(1.0), R(10, u.metres), Shared(Unit())},
        {"metres - zero real", R(10, u.metres), R(0.0), Gives(Real(10), u.metres.get())},
        {"metres - seconds", R(10, u.metres), R(1, u.seconds), Shared(Unit())},
        {"metres - point", R(10, u.seconds), R(1, u.secondPoints), Shared(Unit())},
        {"real - point", R(0.0), R(1, u.secondPoints), Shared(Unit())},
        {"integer - point", I(0), R(1, u.secondPoints), Shared(Unit())},
        {"error - metres", E(Empty), R(3, u.metres), Gives(Real(-3), u.metres.get())},
        {"error - point is an interval", E(Empty), R(3, u.secondPoints), Gives(Real(-3), u.seconds.get())},
        {"point - point", R(5000, u.secondPoints), R(1000, u.secondPoints), Gives(Real(4000), u.seconds.get())},
        {"point - interval", R(5000, u.secondPoints), R(1000, u.seconds), Gives(Real(4000), u.secondPoints.get())},
        {"point - zero integer", R(5000, u.secondPoints), I(0), Gives(Real(5000), u.seconds.get())},
        {"point - integer", R(5000, u.secondPoints), I(1), Shared(Unit())},
        {"point - zero metres", R(5000, u.secondPoints), R(0, u.metres), Gives(Real(5000), u.seconds.get())},
        {"point - metres", R(5000, u.secondPoints), R(1, u.metres), Shared(Unit())},
        {"month point - second point", R(march2001, u.monthPoints), R(secondsAt, u.secondPoints),
         Gives(Real(march2001 - 20.5), u.months.get())},
        {"second point - month point", R(secondsAt, u.secondPoints), R(march2001, u.monthPoints),
         Gives(Real(secondsAt - VnCalendarMath::TimeFromMonths(march2001)), u.seconds.get())},
        {"month point - seconds", R(march2001, u.monthPoints), R(86400, u.seconds),
         Gives(Real(MonthsPlusSeconds(march2001, -86400)), u.monthPoints.get())},
        {"second point - a month", R(secondsAt, u.secondPoints), R(1, u.months),
         Gives(Real(VnCalendarMath::TimeFromMonths(19.5)), u.secondPoints.get())},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOutcome(*c.left - *c.right, c.expected);
    }
}

TEST(ValueNegation, ByKind)
{
    const VnValue integers = ListArrayOf<VnInteger>(VnIntegerType::Instance(), {5, Empty, Err, PlusInf, MinusInf},
                                                VnPtr<VnType>(new TestListType(5)));
    const VnValue negated = -*integers;
    ASSERT_EQ(negated->ElementCount(), 5u);
    EXPECT_EQ(negated->Type(), VnIntegerType::Instance());
    const int32_t expected[] = {-5, Empty, Err, MinusInf, PlusInf};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(HasElementExactly(negated, i, Int(expected[i]))) << i;

    const VnValue reals = ListArrayOf<VnReal>(U().metres.get(), {2.5, EmptyReal(), ErrorReal()});
    const VnValue negatedReals = -*reals;
    EXPECT_TRUE(negatedReals->Type()->IsSameType(*U().metres));
    EXPECT_TRUE(HasElementExactly(negatedReals, 0, Real(-2.5)));
    EXPECT_TRUE(HasElementExactly(negatedReals, 1, Real(EmptyReal())));
    EXPECT_TRUE(HasElementExactly(negatedReals, 2, Real(ErrorReal())));

    const VnValue error = E(VnError::NotAvailable);
    EXPECT_EQ((-*error).get(), error.get());
    EXPECT_EQ((-*R(5, U().secondPoints)).get(), Unit().get());
    EXPECT_EQ((-*Txt("a")).get(), Kind().get());
    EXPECT_EQ((-*L(1)).get(), Kind().get());
}

TEST(ValueArithmetic, NullHandles)
{
    const VnValue three = I(3);
    EXPECT_EQ(VnValue::Add(VnValue(), three).get(), three.get());
    EXPECT_EQ(VnValue::Add(three, VnValue()).get(), three.get());
    EXPECT_FALSE(VnValue::Add(VnValue(), VnValue()));
    EXPECT_TRUE(HasElementExactly(VnValue::Add(three, I(4)), 0, Int(7)));

    EXPECT_TRUE(HasElementExactly(VnValue() - three, 0, Int(-3)));
    EXPECT_EQ((three - VnValue()).get(), three.get());
    EXPECT_FALSE(VnValue() - VnValue());
    EXPECT_TRUE(HasElementExactly(three - I(5), 0, Int(-2)));
    EXPECT_FALSE(-VnValue());
    EXPECT_TRUE(HasElementExactly(-three, 0, Int(-3)));
    // The operands are never changed.
    EXPECT_TRUE(HasElementExactly(three, 0, Int(3)));
}

TEST(ValueArithmetic, ArraysAndDimensions)
{
    const VnValue array = ListArrayOf<VnInteger>(VnIntegerType::Instance(), {1, 2, 3});
    const VnValue sum = *I(2) + *array;
    ASSERT_EQ(sum->DimensionCount(), 1);
    EXPECT_TRUE(sum->Dimensions().HasSameDimensions(array->Dimensions()));
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(HasElementExactly(sum, i, Int(int32_t(i) + 3))) << i;
    const VnValue difference = *array - *I(1);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(HasElementExactly(difference, i, Int(int32_t(i)))) << i;

    const VnValue other =
        ListArrayOf<VnInteger>(VnIntegerType::Instance(), {1, 2, 3}, VnPtr<VnType>(new TestListType(3)));  // another list
    const VnValue dim = VnErrorType::DimensionErrorValue();
    EXPECT_EQ((*array + *other).get(), dim.get());
    EXPECT_EQ((*array - *other).get(), dim.get());
    const VnValue cellwise = *array + *array;
    EXPECT_TRUE(HasElementExactly(cellwise, 2, Int(6)));

    // A unit rule decides before the layout: metres + an integer array is refused as a whole.
    const VnValue metres = ListArrayOf<VnReal>(U().metres.get(), {1.0, 2.0});
    EXPECT_EQ((*metres + *ListArrayOf<VnInteger>(VnIntegerType::Instance(), {0, 0})).get(), Unit().get());
    EXPECT_TRUE(HasElementExactly(*metres + *R(0.5, U().metres), 1, Real(2.5)));
}

TEST(ValueArithmetic, MixedOperands)
{
    const VnType* mixed = VnMixedType::Instance();
    const VnValue sum = *M(I(3)) + *I(4);
    EXPECT_EQ(sum->Type(), mixed);
    EXPECT_EQ(sum->DimensionCount(), 0);
    EXPECT_TRUE(HasElementExactly(VnValue::Inner(sum), 0, Int(7)));

    // Elements: a null element is no value, so the sum takes the other element.
    const VnValue elements = ListArrayOf<VnValue>(mixed, {I(1), VnValue()});
    const VnValue shifted = *elements + *I(2);
    ASSERT_EQ(shifted->ElementCount(), 2u);
    EXPECT_TRUE(HasElementExactly(shifted->ElementAt(0), 0, Int(3)));
    EXPECT_TRUE(HasElementExactly(shifted->ElementAt(1), 0, Int(2)));

    const VnValue differences = *I(10) - *elements;
    EXPECT_TRUE(HasElementExactly(differences->ElementAt(0), 0, Int(9)));
    EXPECT_TRUE(HasElementExactly(differences->ElementAt(1), 0, Int(10)));
    const VnValue fromEmpty = *M(VnValue()) - *R(2.5);
    EXPECT_TRUE(HasElementExactly(VnValue::Inner(fromEmpty), 0, Real(-2.5)));

    const VnValue negated = -*elements;
    EXPECT_EQ(negated->Type(), mixed);
    EXPECT_TRUE(HasElementExactly(negated->ElementAt(0), 0, Int(-1)));
    EXPECT_FALSE(static_cast<const VnValue*>(negated->ElementData())[1]);

    // Mixed text and numbers follow the rules of the inner kinds.
    EXPECT_EQ(VnValue::Inner(*M(Txt("a")) + *I(1)).get(), Kind().get());
    EXPECT_EQ((*elements + *ListArrayOf<VnInteger>(VnIntegerType::Instance(), {1, 2, 3})).get(),
              VnErrorType::DimensionErrorValue().get());
}

TEST(ValueArithmetic, ElementOperations)
{
    EXPECT_EQ(VnReal(1.5) + VnInteger(2), 3.5);
    EXPECT_EQ(VnReal::Bits(VnReal::Empty() + VnInteger(2)), VnReal::Bits(2.0));
    EXPECT_EQ(VnReal::Bits(VnReal(1.5) + VnInteger(Empty)), VnReal::Bits(1.5));
    EXPECT_TRUE((VnReal(1.5) + VnInteger(Err)).IsError());
    EXPECT_EQ(VnReal(1.5) + VnInteger(PlusInf), PlusInfReal());

    EXPECT_EQ(VnInteger(10) - VnReal(2.5), 7.5);
    EXPECT_EQ(VnInteger(10) - VnReal::Empty(), 10.0);
    EXPECT_EQ(VnInteger(Empty) - VnReal(2.5), -2.5);
    EXPECT_TRUE((VnInteger(Empty) - VnReal::Error()).IsError());
    EXPECT_TRUE((VnInteger(Err) - VnReal::Empty()).IsError());
    EXPECT_TRUE((VnInteger(PlusInf) - VnReal::PlusInfinity()).IsError());
    EXPECT_EQ(VnInteger(MinusInf) - VnReal::PlusInfinity(), MinusInfReal());

    // The value-level difference of an integer and a real applies the same rule.
    for (int32_t n : {5, Empty, Err, PlusInf, MinusInf}) {
        for (double y : {2.5, EmptyReal(), ErrorReal(), PlusInfReal(), MinusInfReal()}) {
            SCOPED_TRACE(Describe(Int(n)) + " - " + Describe(Real(y)));
            EXPECT_TRUE(HasElementExactly(*I(n) - *R(y), 0, Real(VnInteger(n) - VnReal(y))));
        }
    }

    EXPECT_EQ(QStringLiteral("ab") + VnError(VnError::NotAvailable), QStringLiteral("ab?"));
    EXPECT_EQ(QStringLiteral("ab") + VnError(Empty), QStringLiteral("ab"));
    EXPECT_EQ(VnError(VnError::Value) + QStringLiteral("ab"), QStringLiteral("?ab"));
}

// A list of currency codes, for the exchange-rate table.
class CurrencyList : public VnTestType
{
public:
    explicit CurrencyList(QStringList names) : mNames(std::move(names)) {}
    int Kind() const override { return ListKind; }
    VnPtr<VnType> UnboundedType() const override { return VnPtr<VnType>(const_cast<CurrencyList*>(this)); }
    VnPtr<VnType> BaseType() const override { return VnPtr<VnType>(const_cast<CurrencyList*>(this)); }
    VnPtr<VnType> CreateLevelType(int) const override { return nullptr; }
    bool HasNamedElements() const override { return true; }
    bool Countable() const override { return true; }
    int FindElement(const QString& name) const override { return mNames.indexOf(name); }
    int32_t ElementCount() const override { return mNames.size(); }
    VnValue operator[](int ordinal) const override
    {
        return VnValue(new VnScalarValue<VnEnumeration>(this, VnEnumeration{ordinal}));
    }
    int32_t OrdinalOf(const VnValue& value) const override
    {
        const int32_t code = value ? value->ToEnumeration().code : -1;
        return code >= 0 && code < mNames.size() ? code : -1;
    }

private:
    QStringList mNames;
};

class CurrencyArithmetic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 1 EUR = 1.1 USD.
        auto* rates = new VnArrayValue<VnReal>(VnRealType::Instance(), OneDimension(currencies));
        rates->Data()[0] = 1.0;
        rates->Data()[1] = 1.1;
        model.SetExchangeRates(VnValue(rates));
    }

    VnModel model;
    VnPtr<VnType> currencies{new CurrencyList({"EUR", "USD"})};
    VnConstPtr<VnBaseUnit> euroBase{new VnBaseUnit(10, "EUR", false, &model)};
    VnConstPtr<VnBaseUnit> dollarBase{new VnBaseUnit(11, "USD", false, &model)};
    VnConstPtr<VnBaseUnit> poundBase{new VnBaseUnit(12, "GBP", false, &model)};
    VnPtr<VnType> euros = RealType(UnitOf(euroBase.get()));
    VnPtr<VnType> dollars = RealType(UnitOf(dollarBase.get()));
    VnPtr<VnType> pounds = RealType(UnitOf(poundBase.get()));
};

TEST_F(CurrencyArithmetic, AmountsConvertIntoTheLeftCurrency)
{
    const VnValue sum = *R(10, euros) + *R(11, dollars);
    EXPECT_TRUE(sum->Type()->IsSameType(*euros));
    EXPECT_TRUE(HasElementExactly(sum, 0, Real(20)));
    const VnValue dollarSum = *R(11, dollars) + *R(10, euros);
    EXPECT_TRUE(dollarSum->Type()->IsSameType(*dollars));
    EXPECT_TRUE(HasElementExactly(dollarSum, 0, Real(22)));
    EXPECT_TRUE(HasElementExactly(*R(30, euros) - *R(11, dollars), 0, Real(20)));
    EXPECT_TRUE(HasElementExactly(*R(EmptyReal(), euros) - *R(11, dollars), 0, Real(-10)));
    EXPECT_FALSE(model.CurrencyConversionFailed());

    // An array of amounts from a scalar, and the other way round.
    const VnValue fromScalar = *R(30, euros) - *ListArrayOf<VnReal>(dollars.get(), {11.0, 22.0});
    ASSERT_EQ(fromScalar->ElementCount(), 2u);
    EXPECT_TRUE(fromScalar->Type()->IsSameType(*euros));
    EXPECT_TRUE(HasElementExactly(fromScalar, 0, Real(20)));
    EXPECT_TRUE(HasElementExactly(fromScalar, 1, Real(10)));
    const VnValue toArray = *ListArrayOf<VnReal>(euros.get(), {1.0, 2.0}) + *R(11, dollars);
    EXPECT_TRUE(HasElementExactly(toArray, 0, Real(11)));
    EXPECT_TRUE(HasElementExactly(toArray, 1, Real(12)));
    EXPECT_FALSE(model.CurrencyConversionFailed());
}

TEST_F(CurrencyArithmetic, FailuresStayInTheElements)
{
    const VnValue sum = *R(10, euros) + *R(5, pounds);
    EXPECT_TRUE(HasElementExactly(sum, 0, Real(ErrorReal())));
    EXPECT_TRUE(model.CurrencyConversionFailed());

    // Unequal dimensions are refused before any conversion is tried.
    model.ClearCurrencyConversionFailed();
    const VnValue two = ListArrayOf<VnReal>(euros.get(), {1.0, 2.0});
    const VnValue three = ListArrayOf<VnReal>(pounds.get(), {1.0, 2.0, 3.0});
    EXPECT_EQ((*two + *three).get(), VnErrorType::DimensionErrorValue().get());
    EXPECT_EQ((*two - *three).get(), VnErrorType::DimensionErrorValue().get());
    EXPECT_FALSE(model.CurrencyConversionFailed());

    // Different currencies in different terms do not convert.
    const VnValue metreEuros = R(1, RealType(VnConstPtr<VnUnit>(new VnUnit(VnUnit::BaseTerms{
                                           {1, U().metreBase}, {1, euroBase}}))));
    EXPECT_EQ((*metreEuros + *R(1, dollars)).get(), Unit().get());
}

}  // namespace
