#include "arithmetic/VnElementwise.h"

#include "types/VnErrorType.h"
#include "types/VnType.h"
#include "values/VnCalendarMath.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vn::Kernel::Elementwise {

namespace {

using RValue = VnValue::RValue;

// Conversions of one operand's elements, applied before the element rule (once for a scalar).
template <class T>
struct Same
{
    static T Apply(const T& x) { return x; }
};
struct IntegerOfError
{
    static VnInteger Apply(VnError x) noexcept { return VnInteger::FromError(x); }
};
struct RealOfError
{
    static VnReal Apply(VnError x) noexcept { return VnReal::FromError(x); }
};
struct RealOfInteger
{
    static VnReal Apply(VnInteger x) noexcept { return VnReal::FromInteger(x); }
};
struct CodeOfList
{
    static VnInteger Apply(VnEnumeration x) noexcept { return x.code; }
};
// The plain reading of an error code: empty stays empty, every other code is the error code.
struct PlainCodeOfError
{
    static VnInteger Apply(VnError x) noexcept { return VnLogical::FromError(x).code; }
};
// Half away from zero, then as an integer.
struct RoundedReal
{
    static VnInteger Apply(VnReal x) noexcept
    {
        if (x.IsSpecial())
            return VnInteger::FromReal(x);
        return VnInteger::FromReal(x.value >= 0 ? std::floor(x.value + 0.5) : std::ceil(x.value - 0.5));
    }
};

// An element rule: conversions of the left and right elements and the operation on them.
template <class Left, class Right, class LeftConversion, class RightConversion, class Operation>
struct Rule
{
    using LeftElement = Left;
    using RightElement = Right;
    using Result = decltype(std::declval<Operation>()(LeftConversion::Apply(std::declval<Left>()),
                                                      RightConversion::Apply(std::declval<Right>())));

    static auto ConvertLeft(const Left& x) { return LeftConversion::Apply(x); }
    static auto ConvertRight(const Right& y) { return RightConversion::Apply(y); }
    Operation operation;
};

// The layouts: scalar with scalar, scalar with array, array with scalar, two arrays of the
// same dimensions. The result array has the dimensions (and so the storage order) of its
// array operand.
template <class R>
VnValue& Apply(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType, const R& rule)
{
    using Out = typename R::Result;
    const auto* l = static_cast<const typename R::LeftElement*>(left.ElementData());
    const auto* r = static_cast<const typename R::RightElement*>(right.ElementData());
    const bool leftArray = left.DimensionCount() > 0;
    const bool rightArray = right.DimensionCount() > 0;
    if (!leftArray && !rightArray) {
        result = new VnScalarValue<Out>(resultType, rule.operation(R::ConvertLeft(*l), R::ConvertRight(*r)));
        return result;
    }
    if (leftArray && rightArray && !left.Dimensions().HasSameDimensions(right.Dimensions())) {
        result = VnErrorType::DimensionErrorValue();
        return result;
    }
    const RValue& shape = leftArray ? left : right;
    VnValue created = resultType->CreateValue(shape.Dimensions());
    Out* out = static_cast<Out*>(created->ElementData());
    uint32_t count = std::min(created->ElementCount(), shape.ElementCount());
    if (leftArray && rightArray)
        count = std::min(count, right.ElementCount());
    if (!leftArray) {
        const auto x = R::ConvertLeft(*l);
        for (uint32_t i = 0; i < count; ++i)
            out[i] = rule.operation(x, R::ConvertRight(r[i]));
    } else if (!rightArray) {
        const auto y = R::ConvertRight(*r);
        for (uint32_t i = 0; i < count; ++i)
            out[i] = rule.operation(R::ConvertLeft(l[i]), y);
    } else {
        for (uint32_t i = 0; i < count; ++i)
            out[i] = rule.operation(R::ConvertLeft(l[i]), R::ConvertRight(r[i]));
    }
    result = std::move(created);
    return result;
}

template <class Left, class Right, class LeftConversion, class RightConversion, class Operation>
VnValue& ApplyRule(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                   Operation operation = Operation())
{
    const Rule<Left, Right, LeftConversion, RightConversion, Operation> rule{operation};
    return Apply(result, left, right, resultType, rule);
}

template <class T, class Operation>
VnValue& ApplyUnary(VnValue& result, const RValue& operand, const VnType* resultType, Operation operation)
{
    const T* x = static_cast<const T*>(operand.ElementData());
    if (operand.DimensionCount() == 0) {
        result = new VnScalarValue<T>(resultType, operation(*x));
        return result;
    }
    VnValue created = resultType->CreateValue(operand.Dimensions());
    T* out = static_cast<T*>(created->ElementData());
    const uint32_t count = std::min(created->ElementCount(), operand.ElementCount());
    for (uint32_t i = 0; i < count; ++i)
        out[i] = operation(x[i]);
    result = std::move(created);
    return result;
}

// Element operations.

// The left code unless it is empty, then the right code.
struct FirstError
{
    VnError operator()(VnError x, VnError y) const noexcept { return x.IsEmpty() ? y : x; }
};
struct IntegerSum
{
    VnInteger operator()(VnInteger x, VnInteger y) const noexcept { return VnInteger::Add(x, y); }
};
struct ListSum
{
    VnEnumeration operator()(VnInteger x, VnInteger y) const noexcept { return VnInteger::Add(x, y).code; }
};
struct RealSum
{
    VnReal operator()(VnReal x, VnReal y) const noexcept { return VnReal::Add(x, y); }
};
struct IntegerDifference
{
    VnInteger operator()(VnInteger x, VnInteger y) const noexcept { return VnInteger::Subtract(x, y); }
};
struct ListDifference
{
    VnEnumeration operator()(VnInteger x, VnInteger y) const noexcept { return VnInteger::Subtract(x, y).code; }
};
// The empty real is neutral: x - empty = x, empty - y = -y with a NaN y kept as it is.
struct RealDifference
{
    VnReal operator()(VnReal x, VnReal y) const noexcept { return VnReal::Subtract(x, y); }
};
struct TextSum
{
    QString operator()(const QString& x, const QString& y) const { return x + y; }
};

// An error inside a text: nothing for the empty code, "?" for any other.
QString ErrorText(VnError code)
{
    return code.IsEmpty() ? QString() : QStringLiteral("?");
}

struct ErrorBeforeText
{
    QString operator()(VnError x, const QString& y) const { return ErrorText(x) + y; }
};
struct TextBeforeError
{
    QString operator()(const QString& x, VnError y) const { return x + ErrorText(y); }
};

// Month points plus seconds are added as points in time; second points plus months as month
// counts. The result is a point of the left operand's kind.
struct MonthPointPlusSeconds
{
    VnReal operator()(VnReal x, VnReal y) const
    {
        return VnCalendarMath::MonthsFromTime(VnReal::Add(VnCalendarMath::TimeFromMonths(x), y));
    }
};
struct SecondPointPlusMonths
{
    VnReal operator()(VnReal x, VnReal y) const
    {
        return VnCalendarMath::TimeFromMonths(VnReal::Add(VnCalendarMath::MonthsFromTime(x), y));
    }
};
struct MonthPointMinusSecondPoint
{
    VnReal operator()(VnReal x, VnReal y) const { return VnReal::Subtract(x, VnCalendarMath::MonthsFromTime(y)); }
};
struct SecondPointMinusMonthPoint
{
    VnReal operator()(VnReal x, VnReal y) const { return VnReal::Subtract(x, VnCalendarMath::TimeFromMonths(y)); }
};
struct MonthPointMinusSeconds
{
    VnReal operator()(VnReal x, VnReal y) const
    {
        return VnCalendarMath::MonthsFromTime(VnReal::Subtract(VnCalendarMath::TimeFromMonths(x), y));
    }
};
struct SecondPointMinusMonths
{
    VnReal operator()(VnReal x, VnReal y) const
    {
        return VnCalendarMath::TimeFromMonths(VnReal::Subtract(VnCalendarMath::MonthsFromTime(x), y));
    }
};

struct IntegerProduct
{
    VnInteger operator()(VnInteger x, VnInteger y) const noexcept { return VnInteger::Multiply(x, y); }
};
// An empty operand makes the product empty; otherwise IEEE, so an error operand, and zero
// times an infinity, give the error real.
struct RealProduct
{
    VnReal operator()(VnReal x, VnReal y) const noexcept
    {
        if (x.IsEmpty() || y.IsEmpty())
            return VnReal::Empty();
        return x.value * y.value;
    }
};

constexpr bool IsPositiveNaN(double x) noexcept
{
    return VnReal::IsNaN(x) && (VnReal::HighWord(x) & 0x80000000u) == 0;
}

// No bit of 0x7FF80000 set in the high word: zero and the smallest subnormal magnitudes.
constexpr bool IsZeroLike(double x) noexcept
{
    return (VnReal::HighWord(x) & 0x7FF80000u) == 0;
}

// A positive quiet NaN with bit 0 of its high word set (0x7FF8000100000000) means "no default":
// a division by zero follows IEEE.
constexpr bool IsNoDefault(double r) noexcept
{
    return (VnReal::HighWord(r) & 0xFFF80001u) == 0x7FF80001u;
}

// x / y where y is not zero, a NaN operand kept (the dividend's when both are NaN).
inline double Quotient(double x, double y) noexcept
{
    if (VnReal::IsNaN(x))
        return x;
    if (VnReal::IsNaN(y))
        return y;
    return x / y;
}

// The division of two reals with the replacement r for a zero divisor.
struct RealDivision
{
    double replacement;
    double tolerance;

    VnReal operator()(VnReal x, VnReal y) const noexcept
    {
        if (IsNoDefault(replacement)) {
            // The empty divisor counts as 0 unless the dividend is a NaN.
            if (IsPositiveNaN(y.value) && !VnReal::IsNaN(x.value))
                return x.value / 0.0;
            return Quotient(x.value, y.value);
        }
        if (IsZeroLike(y.value) || IsPositiveNaN(y.value) || std::fabs(y.value) <= tolerance)
            return replacement;
        return Quotient(x.value, y.value);
    }
};

// Without a default, two errors give the first non-empty code as a real, and an error with an
// integer the integer quotient of the codes; with a default they divide as reals.
struct ErrorByErrorDivision
{
    RealDivision division;

    VnReal operator()(VnError x, VnError y) const noexcept
    {
        if (IsNoDefault(division.replacement))
            return VnReal::FromError(x.IsEmpty() ? y : x);
        return division(VnReal::FromError(x), VnReal::FromError(y));
    }
};
struct ErrorByIntegerDivision
{
    RealDivision division;

    VnReal operator()(VnError x, VnInteger y) const noexcept
    {
        if (IsNoDefault(division.replacement))
            return VnInteger::ToReal(VnInteger::Divide(VnInteger::FromError(x), y));
        return division(VnReal::FromError(x), VnReal::FromInteger(y));
    }
};
struct IntegerByErrorDivision
{
    RealDivision division;

    VnReal operator()(VnInteger x, VnError y) const noexcept
    {
        if (IsNoDefault(division.replacement))
            return VnInteger::ToReal(VnInteger::Divide(x, VnInteger::FromError(y)));
        return division(VnReal::FromInteger(x), VnReal::FromError(y));
    }
};

struct IntegerQuotient
{
    VnInteger operator()(VnInteger x, VnInteger y) const noexcept { return VnInteger::Divide(x, y); }
};
// The first non-empty code as an integer.
struct ErrorByErrorQuotient
{
    VnInteger operator()(VnError x, VnError y) const noexcept { return VnInteger::FromError(x.IsEmpty() ? y : x); }
};
// The quotient truncated toward zero after a relative nudge of 1e-12 (at most 1e-6) away from
// zero, so that 0.3 / 0.1 gives 3. An empty divisor counts as 0 unless the dividend is a NaN.
struct RealQuotient
{
    VnReal operator()(VnReal x, VnReal y) const noexcept
    {
        double q;
        if (IsPositiveNaN(y.value) && !VnReal::IsNaN(x.value))
            q = x.value / 0.0;
        else
            q = Quotient(x.value, y.value);
        if (VnReal::IsSpecial(q))
            return q;
        const double nudge = std::min(std::fabs(q) * 1e-12, 1e-6);
        return q >= 0 ? std::floor(q + nudge) : std::ceil(q - nudge);
    }
};

// The division preamble: what a zero divisor gives. Returns false when the result is settled
// without dividing (a non-empty error default, or a default that does not fit).
bool ReadDivideByZero(VnValue& result, const VnValue& divideByZero, const VnType* resultType, double& replacement)
{
    replacement = VnReal::Empty();
    if (!divideByZero)
        return true;
    const int kind = divideByZero->Type()->Kind();
    if (kind == VnType::ErrorKind && !divideByZero->IsEmpty()) {
        result = divideByZero;
        return false;
    }
    if (kind != VnType::ErrorKind && kind != VnType::IntegerKind && kind != VnType::RealKind) {
        result = VnErrorType::ValueErrorValue();
        return false;
    }
    replacement = divideByZero->NumericValue();
    if (!IsZeroLike(replacement) && !VnReal::IsNaN(replacement) && !resultType->SourceCompatible(*divideByZero->Type())) {
        result = VnErrorType::UnitErrorValue();
        return false;
    }
    return true;
}

template <class Left, class Right, class LeftConversion, class RightConversion, class Division>
VnValue& Divide(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                const VnValue& divideByZero, const double* tolerance)
{
    double replacement;
    if (!ReadDivideByZero(result, divideByZero, resultType, replacement))
        return result;
    const Division division{RealDivision{replacement, tolerance ? *tolerance : 0.0}};
    return ApplyRule<Left, Right, LeftConversion, RightConversion>(result, left, right, resultType, division);
}

// Division of two operands that both convert to reals.
struct RealDivisionRule
{
    RealDivision division;
    VnReal operator()(VnReal x, VnReal y) const noexcept { return division(x, y); }
};

}  // namespace

// Addition

VnValue& AddErrorError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnError, Same<VnError>, Same<VnError>, FirstError>(result, left, right, resultType);
}

VnValue& AddErrorInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnInteger, IntegerOfError, Same<VnInteger>, IntegerSum>(result, left, right, resultType);
}

VnValue& AddErrorReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnReal, RealOfError, Same<VnReal>, RealSum>(result, left, right, resultType);
}

VnValue& AddErrorText(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, QString, Same<VnError>, Same<QString>, ErrorBeforeText>(result, left, right, resultType);
}

VnValue& AddIntegerError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnError, Same<VnInteger>, IntegerOfError, IntegerSum>(result, left, right, resultType);
}

VnValue& AddIntegerInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnInteger, Same<VnInteger>, Same<VnInteger>, IntegerSum>(result, left, right, resultType);
}

VnValue& AddIntegerReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnReal, RealOfInteger, Same<VnReal>, RealSum>(result, left, right, resultType);
}

VnValue& AddRealError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnError, Same<VnReal>, RealOfError, RealSum>(result, left, right, resultType);
}

VnValue& AddRealInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnInteger, Same<VnReal>, RealOfInteger, RealSum>(result, left, right, resultType);
}

VnValue& AddRealReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, RealSum>(result, left, right, resultType);
}

VnValue& AddMonthPointSeconds(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, MonthPointPlusSeconds>(result, left, right, resultType);
}

VnValue& AddSecondPointMonths(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, SecondPointPlusMonths>(result, left, right, resultType);
}

VnValue& AddTextError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<QString, VnError, Same<QString>, Same<VnError>, TextBeforeError>(result, left, right, resultType);
}

VnValue& AddTextText(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<QString, QString, Same<QString>, Same<QString>, TextSum>(result, left, right, resultType);
}

VnValue& AddListError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnEnumeration, VnError, CodeOfList, IntegerOfError, ListSum>(result, left, right, resultType);
}

VnValue& AddListInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnEnumeration, VnInteger, CodeOfList, Same<VnInteger>, ListSum>(result, left, right, resultType);
}

VnValue& AddListReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnEnumeration, VnReal, CodeOfList, RoundedReal, ListSum>(result, left, right, resultType);
}

// Subtraction

VnValue& SubtractErrorError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnError, Same<VnError>, Same<VnError>, FirstError>(result, left, right, resultType);
}

VnValue& SubtractErrorInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnInteger, IntegerOfError, Same<VnInteger>, IntegerDifference>(result, left, right, resultType);
}

VnValue& SubtractErrorReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnReal, RealOfError, Same<VnReal>, RealDifference>(result, left, right, resultType);
}

VnValue& SubtractErrorList(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnEnumeration, PlainCodeOfError, CodeOfList, IntegerDifference>(result, left, right, resultType);
}

VnValue& SubtractIntegerError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnError, Same<VnInteger>, IntegerOfError, IntegerDifference>(result, left, right, resultType);
}

VnValue& SubtractIntegerInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnInteger, Same<VnInteger>, Same<VnInteger>, IntegerDifference>(result, left, right, resultType);
}

VnValue& SubtractIntegerReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnReal, RealOfInteger, Same<VnReal>, RealDifference>(result, left, right, resultType);
}

VnValue& SubtractRealError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnError, Same<VnReal>, RealOfError, RealDifference>(result, left, right, resultType);
}

VnValue& SubtractRealInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnInteger, Same<VnReal>, RealOfInteger, RealDifference>(result, left, right, resultType);
}

VnValue& SubtractRealReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, RealDifference>(result, left, right, resultType);
}

VnValue& SubtractMonthPointSecondPoint(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, MonthPointMinusSecondPoint>(result, left, right, resultType);
}

VnValue& SubtractSecondPointMonthPoint(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, SecondPointMinusMonthPoint>(result, left, right, resultType);
}

VnValue& SubtractMonthPointSeconds(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, MonthPointMinusSeconds>(result, left, right, resultType);
}

VnValue& SubtractSecondPointMonths(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, SecondPointMinusMonths>(result, left, right, resultType);
}

VnValue& SubtractListError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnEnumeration, VnError, CodeOfList, IntegerOfError, ListDifference>(result, left, right, resultType);
}

VnValue& SubtractListInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnEnumeration, VnInteger, CodeOfList, Same<VnInteger>, ListDifference>(result, left, right, resultType);
}

VnValue& SubtractListReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnEnumeration, VnReal, CodeOfList, RoundedReal, ListDifference>(result, left, right, resultType);
}

VnValue& SubtractListList(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnEnumeration, VnEnumeration, CodeOfList, CodeOfList, IntegerDifference>(result, left, right, resultType);
}

// Negation

VnValue& NegateInteger(VnValue& result, const RValue& operand, const VnType* resultType)
{
    // The error and the empty code (magnitude 2147483647) stay, and so does 0x80000000, which
    // reads as an error and has no negative.
    return ApplyUnary<VnInteger>(result, operand, resultType, [](VnInteger x) {
        return x.code == VnCode32::Error || x.code == VnCode32::Empty || x.code == VnCode32::Invalid ? x
                                                                                                    : VnInteger(-x.code);
    });
}

VnValue& NegateReal(VnValue& result, const RValue& operand, const VnType* resultType)
{
    return ApplyUnary<VnReal>(result, operand, resultType,
                              [](VnReal x) { return VnReal::IsNaN(x.value) ? x : VnReal(-x.value); });
}

// Multiplication

VnValue& MultiplyErrorError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnError, Same<VnError>, Same<VnError>, FirstError>(result, left, right, resultType);
}

VnValue& MultiplyErrorInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnInteger, IntegerOfError, Same<VnInteger>, IntegerProduct>(result, left, right, resultType);
}

VnValue& MultiplyErrorReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnReal, RealOfError, Same<VnReal>, RealProduct>(result, left, right, resultType);
}

VnValue& MultiplyIntegerError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnError, Same<VnInteger>, IntegerOfError, IntegerProduct>(result, left, right, resultType);
}

VnValue& MultiplyIntegerInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnInteger, Same<VnInteger>, Same<VnInteger>, IntegerProduct>(result, left, right, resultType);
}

VnValue& MultiplyIntegerReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnReal, RealOfInteger, Same<VnReal>, RealProduct>(result, left, right, resultType);
}

VnValue& MultiplyRealError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnError, Same<VnReal>, RealOfError, RealProduct>(result, left, right, resultType);
}

VnValue& MultiplyRealInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnInteger, Same<VnReal>, RealOfInteger, RealProduct>(result, left, right, resultType);
}

VnValue& MultiplyRealReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, RealProduct>(result, left, right, resultType);
}

// Division

VnValue& DivideErrorError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                          const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnError, VnError, Same<VnError>, Same<VnError>, ErrorByErrorDivision>(result, left, right, resultType,
                                                                                        divideByZero, tolerance);
}

VnValue& DivideErrorInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                            const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnError, VnInteger, Same<VnError>, Same<VnInteger>, ErrorByIntegerDivision>(
        result, left, right, resultType, divideByZero, tolerance);
}

VnValue& DivideErrorReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                         const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnError, VnReal, RealOfError, Same<VnReal>, RealDivisionRule>(result, left, right, resultType,
                                                                                divideByZero, tolerance);
}

VnValue& DivideIntegerError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                            const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnInteger, VnError, Same<VnInteger>, Same<VnError>, IntegerByErrorDivision>(
        result, left, right, resultType, divideByZero, tolerance);
}

VnValue& DivideIntegerInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                              const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnInteger, VnInteger, RealOfInteger, RealOfInteger, RealDivisionRule>(result, left, right, resultType,
                                                                                        divideByZero, tolerance);
}

VnValue& DivideIntegerReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                           const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnInteger, VnReal, RealOfInteger, Same<VnReal>, RealDivisionRule>(result, left, right, resultType,
                                                                                   divideByZero, tolerance);
}

VnValue& DivideRealError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                         const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnReal, VnError, Same<VnReal>, RealOfError, RealDivisionRule>(result, left, right, resultType,
                                                                               divideByZero, tolerance);
}

VnValue& DivideRealInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                           const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnReal, VnInteger, Same<VnReal>, RealOfInteger, RealDivisionRule>(result, left, right, resultType,
                                                                                   divideByZero, tolerance);
}

VnValue& DivideRealReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                        const VnValue& divideByZero, const double* tolerance)
{
    return Divide<VnReal, VnReal, Same<VnReal>, Same<VnReal>, RealDivisionRule>(result, left, right, resultType,
                                                                               divideByZero, tolerance);
}

// Integer quotient

VnValue& QuotientErrorError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnError, Same<VnError>, Same<VnError>, ErrorByErrorQuotient>(result, left, right, resultType);
}

VnValue& QuotientErrorInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnInteger, IntegerOfError, Same<VnInteger>, IntegerQuotient>(result, left, right, resultType);
}

VnValue& QuotientIntegerError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnError, Same<VnInteger>, IntegerOfError, IntegerQuotient>(result, left, right, resultType);
}

VnValue& QuotientIntegerInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnInteger, Same<VnInteger>, Same<VnInteger>, IntegerQuotient>(result, left, right, resultType);
}

VnValue& QuotientErrorReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnError, VnReal, RealOfError, Same<VnReal>, RealQuotient>(result, left, right, resultType);
}

VnValue& QuotientIntegerReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnInteger, VnReal, RealOfInteger, Same<VnReal>, RealQuotient>(result, left, right, resultType);
}

VnValue& QuotientRealError(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnError, Same<VnReal>, RealOfError, RealQuotient>(result, left, right, resultType);
}

VnValue& QuotientRealInteger(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnInteger, Same<VnReal>, RealOfInteger, RealQuotient>(result, left, right, resultType);
}

VnValue& QuotientRealReal(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyRule<VnReal, VnReal, Same<VnReal>, Same<VnReal>, RealQuotient>(result, left, right, resultType);
}

// Mixed products, divisions and quotients

namespace {

// The layouts over element handles; a scalar result is the mixed type's value of the element
// result (a null result gives its empty value).
template <class Operation>
VnValue& ApplyToMixedHandles(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                             Operation operation)
{
    const auto* l = static_cast<const VnValue*>(left.ElementData());
    const auto* r = static_cast<const VnValue*>(right.ElementData());
    const bool leftArray = left.DimensionCount() > 0;
    const bool rightArray = right.DimensionCount() > 0;
    if (!leftArray && !rightArray) {
        result = resultType->CreateValue(operation(VnValue::Unwrapped(*l), VnValue::Unwrapped(*r)));
        return result;
    }
    if (leftArray && rightArray && !left.Dimensions().HasSameDimensions(right.Dimensions())) {
        result = VnErrorType::DimensionErrorValue();
        return result;
    }
    const RValue& shape = leftArray ? left : right;
    VnValue created = resultType->CreateValue(shape.Dimensions());
    auto* out = static_cast<VnValue*>(created->ElementData());
    const uint32_t count = std::min(created->ElementCount(), shape.ElementCount());
    if (!leftArray) {
        const VnValue x = VnValue::Unwrapped(*l);
        for (uint32_t i = 0; i < count; ++i)
            out[i] = operation(x, VnValue::Unwrapped(r[i]));
    } else if (!rightArray) {
        const VnValue y = VnValue::Unwrapped(*r);
        for (uint32_t i = 0; i < count; ++i)
            out[i] = operation(VnValue::Unwrapped(l[i]), y);
    } else {
        for (uint32_t i = 0; i < count; ++i)
            out[i] = operation(VnValue::Unwrapped(l[i]), VnValue::Unwrapped(r[i]));
    }
    result = std::move(created);
    return result;
}

}  // namespace

VnValue& MultiplyMixedMixed(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyToMixedHandles(result, left, right, resultType,
                               [](const VnValue& x, const VnValue& y) { return x * y; });
}

VnValue& DivideMixedMixed(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType,
                          const VnValue& divideByZero, const double*)
{
    const VnValue z = VnValue::Unwrapped(divideByZero);
    return ApplyToMixedHandles(result, left, right, resultType,
                               [&z](const VnValue& x, const VnValue& y) { return VnValue::Divide(x, y, z); });
}

VnValue& QuotientMixedMixed(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyToMixedHandles(result, left, right, resultType, VnValue::Quotient);
}

// Mixed sums, differences and negations

VnValue& AddMixedMixed(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyToMixedHandles(result, left, right, resultType, VnValue::Add);
}

VnValue& SubtractMixedMixed(VnValue& result, const RValue& left, const RValue& right, const VnType* resultType)
{
    return ApplyToMixedHandles(result, left, right, resultType,
                               [](const VnValue& x, const VnValue& y) { return x - y; });
}

VnValue& NegateMixed(VnValue& result, const RValue& operand, const VnType* resultType)
{
    const auto* x = static_cast<const VnValue*>(operand.ElementData());
    if (operand.DimensionCount() == 0) {
        result = resultType->CreateValue(-VnValue::Unwrapped(*x));
        return result;
    }
    VnValue created = resultType->CreateValue(operand.Dimensions());
    auto* out = static_cast<VnValue*>(created->ElementData());
    const uint32_t count = std::min(created->ElementCount(), operand.ElementCount());
    for (uint32_t i = 0; i < count; ++i)
        out[i] = -VnValue::Unwrapped(x[i]);
    result = std::move(created);
    return result;
}

}  // namespace Vn::Kernel::Elementwise
