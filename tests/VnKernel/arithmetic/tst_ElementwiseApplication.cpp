#include "VnElementTestSupport.h"
#include "VnTestSupport.h"

#include "arithmetic/VnElementwise.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ElementTest;
using namespace Vn::Kernel;

namespace {

const VnPtr<VnType>& ListOfThree()
{
    static const VnPtr<VnType> list(new TestListType(3));
    return list;
}

// The type of test values and results of an element kind: a test type of that kind, and a
// list of three for list values.
const VnType* TypeOf(int kind)
{
    static const VnPtr<VnType> integers(new TestKindType<VnInteger>(VnType::IntegerKind));
    static const VnPtr<VnType> reals(new TestKindType<VnReal>(VnType::RealKind));
    static const VnPtr<VnType> errors(new TestKindType<VnError>(VnType::ErrorKind));
    static const VnPtr<VnType> texts(new TestKindType<QString>(VnType::TextKind));
    switch (kind) {
    case VnType::RealKind: return reals.get();
    case VnType::ErrorKind: return errors.get();
    case VnType::TextKind: return texts.get();
    case VnType::ListKind: return ListOfThree().get();
    default: return integers.get();
    }
}

VnValue Scalar(const Element& e)
{
    const VnType* type = TypeOf(e.kind);
    switch (e.kind) {
    case VnType::RealKind: return new VnScalarValue<VnReal>(type, VnReal(e.real));
    case VnType::ErrorKind: return new VnScalarValue<VnError>(type, VnError(e.code));
    case VnType::TextKind: return new VnScalarValue<QString>(type, e.text);
    case VnType::ListKind: return new VnScalarValue<VnEnumeration>(type, VnEnumeration(e.code));
    default: return new VnScalarValue<VnInteger>(type, VnInteger(e.code));
    }
}

// An array of two copies of the element over the dimensions (a list of two).
VnValue Pair(const Element& e, const VnDimensions& dimensions)
{
    const VnType* type = TypeOf(e.kind);
    switch (e.kind) {
    case VnType::RealKind: return ArrayOf<VnReal>(type, dimensions, {e.real, e.real});
    case VnType::ErrorKind: return ArrayOf<VnError>(type, dimensions, {e.code, e.code});
    case VnType::TextKind: return ArrayOf<QString>(type, dimensions, {e.text, e.text});
    case VnType::ListKind: return ArrayOf<VnEnumeration>(type, dimensions, {e.code, e.code});
    default: return ArrayOf<VnInteger>(type, dimensions, {e.code, e.code});
    }
}

// The element at the index equals the expected element: its kind, and bits for special reals.
::testing::AssertionResult HasElement(const VnValue& value, uint32_t index, const Element& expected)
{
    if (!value)
        return ::testing::AssertionFailure() << "no value";
    if (value->ElementKind() != expected.kind)
        return ::testing::AssertionFailure() << "element kind " << value->ElementKind() << ", expected " << expected.kind;
    const void* at = value->ElementPointerAt(index);
    bool equal;
    Element actual = expected;
    switch (expected.kind) {
    case VnType::RealKind:
        actual.real = *static_cast<const double*>(at);
        equal = VnReal::IsSpecial(expected.real) ? VnReal::Bits(actual.real) == VnReal::Bits(expected.real)
                                                 : std::fabs(actual.real - expected.real) <= 1e-9 * std::max(1.0, std::fabs(expected.real));
        break;
    case VnType::TextKind:
        actual.text = *static_cast<const QString*>(at);
        equal = actual.text == expected.text;
        break;
    default:
        actual.code = *static_cast<const int32_t*>(at);
        equal = actual.code == expected.code;
        break;
    }
    if (equal)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(actual) << ", expected " << Describe(expected);
}

struct RuleCase
{
    const char* name;
    ElementwiseBinary member;
    Element left;
    Element right;
    Element expected;
};

constexpr double Day = 86400.0;

std::vector<RuleCase> RuleCases()
{
    using namespace Elementwise;
    return {
        // Addition.
        {"integer overflow", AddIntegerInteger, Int(2147483645), Int(1), Int(PlusInf)},
        {"integer underflow", AddIntegerInteger, Int(-2147483645), Int(-1), Int(MinusInf)},
        {"empty integer", AddIntegerInteger, Int(Empty), Int(5), Int(5)},
        {"#DIV/0! as +infinity", AddErrorInteger, Error(VnError::DivideByZero), Int(1), Int(PlusInf)},
        {"empty error", AddErrorInteger, Error(Empty), Int(5), Int(5)},
        {"#N/A integer", AddErrorInteger, Error(VnError::NotAvailable), Int(5), Int(Err)},
        {"integer and #NUM!", AddIntegerError, Int(-3), Error(VnError::Number), Int(PlusInf)},
        {"first error", AddErrorError, Error(VnError::Value), Error(VnError::Reference), Error(VnError::Value)},
        {"empty first error", AddErrorError, Error(Empty), Error(VnError::Reference), Error(VnError::Reference)},
        {"#DIV/0! real", AddErrorReal, Error(VnError::DivideByZero), Real(5.0), Real(PlusInfReal())},
        {"integer real", AddIntegerReal, Int(3), Real(0.4), Real(3.4)},
        {"empty integer real", AddIntegerReal, Int(Empty), Real(0.4), Real(0.4)},
        {"real empty integer", AddRealInteger, Real(1.5), Int(Empty), Real(1.5)},
        {"real error", AddRealError, Real(1.5), Error(VnError::NotAvailable), Real(ErrorReal())},
        {"empty real", AddRealReal, Real(EmptyReal()), Real(5.0), Real(5.0)},
        {"error real and empty", AddRealReal, Real(ErrorReal()), Real(EmptyReal()), Real(ErrorReal())},
        {"opposite infinities", AddRealReal, Real(PlusInfReal()), Real(MinusInfReal()), Real(ErrorReal())},
        {"month point plus a day", AddMonthPointSeconds, Real(0.0), Real(Day), Real(1.0 / 31)},
        {"second point plus a month", AddSecondPointMonths, Real(0.0), Real(1.0), Real(31 * Day)},
        {"texts", AddTextText, Text("ab"), Text("cd"), Text("abcd")},
        {"text and error", AddTextError, Text("a"), Error(VnError::Value), Text("a?")},
        {"text and empty error", AddTextError, Text("a"), Error(Empty), Text("a")},
        {"error and text", AddErrorText, Error(VnError::NotAvailable), Text("b"), Text("?b")},
        {"list plus rounded real", AddListReal, List(2), Real(1.5), List(4)},
        {"list plus negative real", AddListReal, List(2), Real(-1.5), List(0)},
        {"list plus empty real", AddListReal, List(2), Real(EmptyReal()), List(2)},
        {"list plus integer", AddListInteger, List(2), Int(3), List(5)},
        {"list plus empty error", AddListError, List(2), Error(Empty), List(2)},
        // Subtraction.
        {"#DIV/0! minus integer", SubtractErrorInteger, Error(VnError::DivideByZero), Int(1), Int(PlusInf)},
        {"error minus list code", SubtractErrorList, Error(VnError::DivideByZero), List(1), Int(Err)},
        {"empty error minus list code", SubtractErrorList, Error(Empty), List(1), Int(-1)},
        {"integer minus empty", SubtractIntegerInteger, Int(5), Int(Empty), Int(5)},
        {"empty minus integer", SubtractIntegerInteger, Int(Empty), Int(5), Int(-5)},
        {"empty minus error", SubtractIntegerInteger, Int(Empty), Int(Err), Int(Err)},
        {"infinity minus infinity", SubtractIntegerInteger, Int(PlusInf), Int(PlusInf), Int(Err)},
        {"number minus infinity", SubtractIntegerInteger, Int(10), Int(PlusInf), Int(Err)},
        {"integer minus #NUM!", SubtractIntegerError, Int(1), Error(VnError::Number), Int(Err)},
        {"integer minus real", SubtractIntegerReal, Int(10), Real(2.5), Real(7.5)},
        {"empty integer minus real", SubtractIntegerReal, Int(Empty), Real(2.5), Real(-2.5)},
        {"empty minus real", SubtractRealReal, Real(EmptyReal()), Real(2.5), Real(-2.5)},
        {"real minus empty", SubtractRealReal, Real(2.5), Real(EmptyReal()), Real(2.5)},
        {"empty minus empty", SubtractRealReal, Real(EmptyReal()), Real(EmptyReal()), Real(EmptyReal())},
        {"empty minus error real", SubtractRealReal, Real(EmptyReal()), Real(ErrorReal()), Real(ErrorReal())},
        {"real infinities", SubtractRealReal, Real(PlusInfReal()), Real(PlusInfReal()), Real(ErrorReal())},
        {"real minus #DIV/0!", SubtractRealError, Real(2.5), Error(VnError::DivideByZero), Real(MinusInfReal())},
        {"error minus real", SubtractErrorReal, Error(Empty), Real(2.5), Real(-2.5)},
        {"real minus integer", SubtractRealInteger, Real(2.5), Int(MinusInf), Real(PlusInfReal())},
        {"list minus rounded real", SubtractListReal, List(10), Real(2.5), List(7)},
        {"list minus negative real", SubtractListReal, List(10), Real(-2.5), List(13)},
        {"list minus integer", SubtractListInteger, List(2), Int(1), List(1)},
        {"list minus error", SubtractListError, List(2), Error(VnError::Value), List(Err)},
        {"list distance", SubtractListList, List(7), List(3), Int(4)},
        {"month point minus second point", SubtractMonthPointSecondPoint, Real(1.0), Real(0.0), Real(1.0)},
        {"second point minus month point", SubtractSecondPointMonthPoint, Real(31 * Day), Real(0.0), Real(31 * Day)},
        {"month point minus seconds", SubtractMonthPointSeconds, Real(1.0), Real(31 * Day), Real(0.0)},
        {"second point minus months", SubtractSecondPointMonths, Real(31 * Day), Real(1.0), Real(0.0)},
        // Multiplication.
        {"integer product overflow", MultiplyIntegerInteger, Int(65536), Int(65536), Int(PlusInf)},
        {"integer product underflow", MultiplyIntegerInteger, Int(-65536), Int(65536), Int(MinusInf)},
        {"times empty", MultiplyIntegerInteger, Int(3), Int(Empty), Int(Empty)},
        {"times error", MultiplyIntegerInteger, Int(3), Int(Err), Int(Err)},
        {"infinities of both signs", MultiplyIntegerInteger, Int(PlusInf), Int(MinusInf), Int(Err)},
        {"infinity times empty", MultiplyIntegerInteger, Int(PlusInf), Int(Empty), Int(Empty)},
        {"#DIV/0! times 2", MultiplyErrorInteger, Error(VnError::DivideByZero), Int(2), Int(Err)},
        {"#DIV/0! times empty", MultiplyErrorInteger, Error(VnError::DivideByZero), Int(Empty), Int(Empty)},
        {"integer times #NUM!", MultiplyIntegerError, Int(PlusInf), Error(VnError::Number), Int(PlusInf)},
        {"zero times infinity", MultiplyRealReal, Real(0.0), Real(PlusInfReal()), Real(ErrorReal())},
        {"empty times error real", MultiplyRealReal, Real(EmptyReal()), Real(ErrorReal()), Real(EmptyReal())},
        {"real times error real", MultiplyRealReal, Real(2.5), Real(ErrorReal()), Real(ErrorReal())},
        {"empty integer times real", MultiplyIntegerReal, Int(Empty), Real(2.0), Real(EmptyReal())},
        {"real times integer", MultiplyRealInteger, Real(2.5), Int(4), Real(10.0)},
        {"real times #NUM!", MultiplyRealError, Real(2.5), Error(VnError::Number), Real(PlusInfReal())},
        {"error times real", MultiplyErrorReal, Error(VnError::Null), Real(2.5), Real(ErrorReal())},
        {"two errors", MultiplyErrorError, Error(Empty), Error(VnError::Name), Error(VnError::Name)},
        // Integer quotient.
        {"quotient", QuotientIntegerInteger, Int(7), Int(2), Int(3)},
        {"negative quotient", QuotientIntegerInteger, Int(-7), Int(2), Int(-3)},
        {"quotient by zero", QuotientIntegerInteger, Int(7), Int(0), Int(PlusInf)},
        {"error quotients", QuotientErrorError, Error(Empty), Error(VnError::DivideByZero), Int(PlusInf)},
        {"error by integer", QuotientErrorInteger, Error(VnError::Value), Int(2), Int(Err)},
        {"integer by error", QuotientIntegerError, Int(4), Error(VnError::Number), Int(0)},
        {"real quotient", QuotientRealReal, Real(7.0), Real(2.0), Real(3.0)},
        {"negative real quotient", QuotientRealReal, Real(-7.0), Real(2.0), Real(-3.0)},
        {"nudged quotient", QuotientRealReal, Real(0.3), Real(0.1), Real(3.0)},
        {"quotient by empty", QuotientRealReal, Real(1.0), Real(EmptyReal()), Real(PlusInfReal())},
        {"error quotient stays", QuotientRealReal, Real(ErrorReal()), Real(2.0), Real(ErrorReal())},
        {"integer by real", QuotientIntegerReal, Int(7), Real(2.0), Real(3.0)},
        {"real by integer", QuotientRealInteger, Real(-7.5), Int(2), Real(-3.0)},
        {"error by real", QuotientErrorReal, Error(VnError::DivideByZero), Real(2.0), Real(PlusInfReal())},
        {"real by error", QuotientRealError, Real(7.0), Error(VnError::DivideByZero), Real(0.0)},
    };
}

// Every member gives the element rule's result in all four layouts: scalar with scalar, scalar
// with array, array with scalar, and two arrays.
TEST(ElementwiseApplication, RulesInEveryLayout)
{
    const VnPtr<VnType> two(new TestListType(2));
    const VnDimensions dimensions = OneDimension(two);
    for (const RuleCase& c : RuleCases()) {
        SCOPED_TRACE(c.name);
        const VnType* resultType = TypeOf(c.expected.kind);
        const VnValue scalarLeft = Scalar(c.left);
        const VnValue scalarRight = Scalar(c.right);
        const VnValue arrayLeft = Pair(c.left, dimensions);
        const VnValue arrayRight = Pair(c.right, dimensions);

        VnValue result;
        EXPECT_EQ(&c.member(result, *scalarLeft, *scalarRight, resultType), &result);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->DimensionCount(), 0);
        EXPECT_EQ(result->Type(), resultType);
        EXPECT_TRUE(HasElement(result, 0, c.expected));

        const std::pair<const VnValue*, const VnValue*> layouts[] = {
            {&scalarLeft, &arrayRight}, {&arrayLeft, &scalarRight}, {&arrayLeft, &arrayRight}};
        for (const auto& [left, right] : layouts) {
            VnValue array;
            c.member(array, **left, **right, resultType);
            ASSERT_TRUE(array);
            EXPECT_EQ(array->Type(), resultType);
            ASSERT_EQ(array->DimensionCount(), 1);
            EXPECT_TRUE(array->Dimensions().HasSameDimensions(dimensions));
            ASSERT_EQ(array->ElementCount(), 2u);
            EXPECT_TRUE(HasElement(array, 0, c.expected));
            EXPECT_TRUE(HasElement(array, 1, c.expected));
        }
        // The operands are unchanged.
        EXPECT_TRUE(HasElement(scalarLeft, 0, c.left));
        EXPECT_TRUE(HasElement(arrayRight, 1, c.right));
    }
}

TEST(ElementwiseApplication, ScalarsBroadcastOverArraysCellByCell)
{
    const VnType* integers = TypeOf(VnType::IntegerKind);
    const VnDimensions three = OneDimension(ListOfThree());
    const VnValue two = Scalar(Int(2));
    const VnValue array = ArrayOf<VnInteger>(integers, three, {1, 2, Empty});
    const VnValue other = ArrayOf<VnInteger>(integers, three, {10, Err, 30});

    const auto codes = [](const VnValue& value) {
        const auto* data = static_cast<const int32_t*>(value->ElementData());
        return std::vector<int32_t>(data, data + value->ElementCount());
    };
    VnValue result;
    Elementwise::AddIntegerInteger(result, *two, *array, integers);
    EXPECT_EQ(codes(result), (std::vector<int32_t>{3, 4, 2}));
    Elementwise::SubtractIntegerInteger(result, *array, *two, integers);
    EXPECT_EQ(codes(result), (std::vector<int32_t>{-1, 0, -2}));
    // Cell by cell; an error element stays inside the array.
    Elementwise::AddIntegerInteger(result, *array, *other, integers);
    EXPECT_EQ(codes(result), (std::vector<int32_t>{11, Err, 30}));
    EXPECT_EQ(codes(array), (std::vector<int32_t>{1, 2, Empty}));
}

TEST(ElementwiseApplication, ArraysOfDifferentDimensionsGiveTheSharedDimensionError)
{
    const VnType* integers = TypeOf(VnType::IntegerKind);
    const VnPtr<VnType> otherList(new TestListType(3));  // same size, another list
    const VnValue a = ArrayOf<VnInteger>(integers, OneDimension(ListOfThree()), {1, 2, 3});
    const VnValue b = ArrayOf<VnInteger>(integers, OneDimension(otherList), {1, 2, 3});
    VnDimensions twoDimensions = OneDimension(ListOfThree());
    twoDimensions.Append(VnDimension(otherList.get(), nullptr, false));
    const VnValue c = new VnArrayValue<VnInteger>(integers, twoDimensions);

    const VnValue dimensionError = VnErrorType::DimensionErrorValue();
    const VnValue pairs[][2] = {{a, b}, {a, c}, {c, a}};
    for (const auto& pair : pairs) {
        VnValue result;
        Elementwise::AddIntegerInteger(result, *pair[0], *pair[1], integers);
        EXPECT_EQ(result.get(), dimensionError.get());
        Elementwise::MultiplyIntegerInteger(result, *pair[0], *pair[1], integers);
        EXPECT_EQ(result.get(), dimensionError.get());
        Elementwise::DivideIntegerInteger(result, *pair[0], *pair[1], TypeOf(VnType::RealKind), VnValue(), nullptr);
        EXPECT_EQ(result.get(), dimensionError.get());
    }
    EXPECT_EQ(dimensionError->ToError().code, VnError::Dimension);
}

TEST(ElementwiseApplication, NegationKeepsEmptyAndErrorElements)
{
    const VnDimensions dimensions = OneDimension(VnPtr<VnType>(new TestListType(5)));
    const VnValue integers =
        ArrayOf<VnInteger>(TypeOf(VnType::IntegerKind), dimensions, {5, Empty, Err, PlusInf, MinusInf});
    VnValue result;
    Elementwise::NegateInteger(result, *integers, TypeOf(VnType::IntegerKind));
    const auto* codes = static_cast<const int32_t*>(result->ElementData());
    EXPECT_EQ(std::vector<int32_t>(codes, codes + 5), (std::vector<int32_t>{-5, Empty, Err, MinusInf, PlusInf}));

    const VnValue reals =
        ArrayOf<VnReal>(TypeOf(VnType::RealKind), dimensions, {2.5, EmptyReal(), ErrorReal(), PlusInfReal(), 0.0});
    Elementwise::NegateReal(result, *reals, TypeOf(VnType::RealKind));
    const Element expected[] = {Real(-2.5), Real(EmptyReal()), Real(ErrorReal()), Real(MinusInfReal()), Real(-0.0)};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(HasElement(result, i, expected[i])) << "element " << i;

    const VnValue scalar = Scalar(Int(VnCode32::Invalid));
    Elementwise::NegateInteger(result, *scalar, TypeOf(VnType::IntegerKind));
    EXPECT_EQ(result->DimensionCount(), 0);
    EXPECT_EQ(result->ToInteger().code, VnCode32::Invalid);
}

// The division members: what the division-by-zero value Z makes of a zero divisor.
TEST(ElementwiseApplication, DivisionByZeroFollowsTheDefault)
{
    const VnType* reals = TypeOf(VnType::RealKind);
    const VnDimensions dimensions = OneDimension(ListOfThree());
    const VnValue dividends = ArrayOf<VnReal>(reals, dimensions, {6.0, 1.0, -1.0});
    const VnValue divisors = ArrayOf<VnReal>(reals, dimensions, {3.0, 0.0, 1e-7});
    const VnValue noDefault = Scalar(Real(VnReal::FromBits(0x7FF8000100000000ull)));
    const double tolerance = 1e-6;

    struct DivisionCase
    {
        const char* name;
        VnValue divideByZero;
        const double* tolerance;
        std::vector<double> expected;
    };
    const DivisionCase cases[] = {
        {"null", VnValue(), nullptr, {2.0, EmptyReal(), -1e7}},
        {"empty error", VnErrorType::EmptyValue(), &tolerance, {2.0, EmptyReal(), EmptyReal()}},
        {"zero", Scalar(Real(0.0)), &tolerance, {2.0, 0.0, 0.0}},
        {"integer one", Scalar(Int(1)), &tolerance, {2.0, 1.0, 1.0}},
        {"no default", noDefault, &tolerance, {2.0, PlusInfReal(), -1e7}},
    };
    for (const DivisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        VnValue result;
        Elementwise::DivideRealReal(result, *dividends, *divisors, reals, c.divideByZero, c.tolerance);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->ElementCount(), 3u);
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(HasElement(result, i, Real(c.expected[i]))) << "element " << i;
    }

    // A real array divided by an empty scalar divides by 0.
    VnValue result;
    Elementwise::DivideRealReal(result, *dividends, *Scalar(Real(EmptyReal())), reals, noDefault, &tolerance);
    EXPECT_TRUE(HasElement(result, 0, Real(PlusInfReal())));
    EXPECT_TRUE(HasElement(result, 2, Real(MinusInfReal())));
    // Without a default, 0 / 0 is the error real.
    Elementwise::DivideRealReal(result, *Scalar(Real(0.0)), *Scalar(Real(0.0)), reals, noDefault, &tolerance);
    EXPECT_TRUE(HasElement(result, 0, Real(ErrorReal())));
    // The integer 7 divided by the integer 2 is the real 3.5.
    Elementwise::DivideIntegerInteger(result, *Scalar(Int(7)), *Scalar(Int(2)), reals, noDefault, &tolerance);
    EXPECT_TRUE(HasElement(result, 0, Real(3.5)));
}

TEST(ElementwiseApplication, DivisionWithoutDefaultOfErrorsAndIntegers)
{
    const VnType* reals = TypeOf(VnType::RealKind);
    const VnValue noDefault = Scalar(Real(VnReal::FromBits(0x7FF8000100000000ull)));
    const double tolerance = 0;
    struct Case
    {
        const char* name;
        ElementwiseDivision member;
        Element left;
        Element right;
        double expected;
    };
    const Case cases[] = {
        // Two errors: the first non-empty code as a real.
        {"errors", Elementwise::DivideErrorError, Error(Empty), Error(VnError::DivideByZero), PlusInfReal()},
        {"errors, first wins", Elementwise::DivideErrorError, Error(VnError::Value), Error(VnError::DivideByZero), ErrorReal()},
        // An error with an integer: the integer quotient of the codes.
        {"error by integer", Elementwise::DivideErrorInteger, Error(VnError::Number), Int(2), PlusInfReal()},
        {"integer by error", Elementwise::DivideIntegerError, Int(6), Error(VnError::DivideByZero), 0.0},
        {"integer by empty error", Elementwise::DivideIntegerError, Int(-6), Error(Empty), MinusInfReal()},
        {"integer by real", Elementwise::DivideIntegerReal, Int(7), Real(2.0), 3.5},
        {"real by integer", Elementwise::DivideRealInteger, Real(7.0), Int(Empty), PlusInfReal()},
        {"real by error", Elementwise::DivideRealError, Real(7.0), Error(VnError::DivideByZero), 0.0},
        {"error by real", Elementwise::DivideErrorReal, Error(VnError::Reference), Real(2.0), ErrorReal()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VnValue result;
        c.member(result, *Scalar(c.left), *Scalar(c.right), reals, noDefault, &tolerance);
        EXPECT_TRUE(HasElement(result, 0, Real(c.expected)));
    }
}

TEST(ElementwiseApplication, DivisionDefaultsThatSettleTheResult)
{
    const VnType* reals = TypeOf(VnType::RealKind);
    const VnDimensions dimensions = OneDimension(ListOfThree());
    const VnValue a = ArrayOf<VnReal>(reals, dimensions, {1.0, 2.0, 3.0});
    const VnValue b = ArrayOf<VnReal>(reals, dimensions, {0.0, 0.0, 0.0});
    const double tolerance = 1e-6;

    // A non-empty error default is the result itself, whatever the operands.
    const VnValue reference = Scalar(Error(VnError::Reference));
    VnValue result;
    Elementwise::DivideRealReal(result, *a, *b, reals, reference, &tolerance);
    EXPECT_EQ(result.get(), reference.get());
    // A default of another kind than error, integer or real is refused.
    Elementwise::DivideRealReal(result, *a, *b, reals, Scalar(Text("x")), &tolerance);
    EXPECT_EQ(result.get(), VnErrorType::ValueErrorValue().get());
    // A nonzero number of a type the result type does not take gives "#UNIT!"; zero does not.
    const VnPtr<VnType> otherReals(new TestKindType<VnReal>(VnType::RealKind));
    const VnValue one = new VnScalarValue<VnReal>(otherReals.get(), VnReal(1.0));
    Elementwise::DivideRealReal(result, *a, *b, reals, one, &tolerance);
    EXPECT_EQ(result.get(), VnErrorType::UnitErrorValue().get());
    const VnValue zero = new VnScalarValue<VnReal>(otherReals.get(), VnReal(0.0));
    Elementwise::DivideRealReal(result, *a, *b, reals, zero, &tolerance);
    ASSERT_EQ(result->ElementCount(), 3u);
    EXPECT_TRUE(HasElement(result, 1, Real(0.0)));
}

}  // namespace
