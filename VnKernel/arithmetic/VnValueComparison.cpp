#include "arithmetic/VnValueComparison.h"

#include "arithmetic/VnUnitOf.h"
#include "types/VnErrorType.h"
#include "types/VnLogicalType.h"
#include "types/VnType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"
#include "values/VnScalarValue.h"

#include <utility>

namespace {

using RValue = VnValue::RValue;
using Vn::Kernel::Relation;

constexpr int32_t kValueRefused = VnError::Value;
constexpr int32_t kUnitRefused = VnError::Unit;

VnLogical RefuseWith(int32_t code, int32_t& errorCode)
{
    errorCode = code;
    return VnLogical::Error;
}

VnLogical Not(VnLogical x)
{
    return VnLogical::Not(x);
}

// The relation on 32-bit codes, empty counted as 0 (integers).
VnLogical Counting(VnInteger a, VnInteger b, Relation relation)
{
    switch (relation) {
    case Relation::Less: return VnInteger::Less(a, b);
    case Relation::LessOrEqual: return VnInteger::LessOrEqual(a, b);
    case Relation::Equal: return VnInteger::Equal(a, b);
    }
    return VnLogical::Error;
}

// The relation on 32-bit codes, empty a code of its own (logicals, list elements, errors).
VnLogical Exact(VnInteger a, VnInteger b, Relation relation)
{
    switch (relation) {
    case Relation::Less: return VnInteger::LessExact(a, b);
    case Relation::LessOrEqual: return VnInteger::LessOrEqualExact(a, b);
    case Relation::Equal: return VnInteger::EqualExact(a, b);
    }
    return VnLogical::Error;
}

VnLogical Real(VnReal a, VnReal b, Relation relation)
{
    switch (relation) {
    case Relation::Less: return VnReal::Less(a, b);
    case Relation::LessOrEqual: return VnReal::LessOrEqual(a, b);
    case Relation::Equal: return VnReal::Equal(a, b);
    }
    return VnLogical::Error;
}

// ---- Zero rules: a zero still compares when the units do not fit.

// How a numeric operand looks to the zero rules: zero (0, the empty code, a zero-like or
// empty-like real), a number (not a NaN, not the integer error code) or an error.
struct Operand
{
    bool zero;
    bool number;
};

bool IsZeroLike(VnReal x)
{
    return (VnReal::HighWord(x.value) & 0x7FF80000u) == 0;
}

bool IsEmptyLike(VnReal x)
{
    return VnReal::HighWord(x.value) >= 0x7FF80000u && VnReal::HighWord(x.value) < 0x80000000u;
}

Operand OfReal(VnReal x)
{
    return { IsZeroLike(x) || IsEmptyLike(x), !VnReal::IsNaN(x.value) };
}

Operand OfInteger(VnInteger n)
{
    return { n.code == 0 || n.code == VnCode32::Empty, !VnCode32::IsError(n.code) };
}

// x < 0, 0 < x, x <= 0 and 0 <= x of a real: an empty-like real counts as 0, any other NaN
// gives the error logical.
VnLogical RealBelowZero(VnReal x, bool orEqual)
{
    if (IsEmptyLike(x))
        return VnLogical::FromBool(orEqual);
    if (VnReal::IsNaN(x.value))
        return VnLogical::Error;
    return VnLogical::FromBool(orEqual ? x.value <= 0 : x.value < 0);
}

VnLogical ZeroBelowReal(VnReal x, bool orEqual)
{
    if (IsEmptyLike(x))
        return VnLogical::FromBool(orEqual);
    if (VnReal::IsNaN(x.value))
        return VnLogical::Error;
    return VnLogical::FromBool(orEqual ? x.value >= 0 : x.value > 0);
}

// n <= 0 and 0 <= n of an integer, on the signed codes: the empty code and -infinity lie below
// zero; the error code is an error.
VnLogical IntegerAtMostZero(VnInteger n)
{
    if (n.code <= 0)
        return VnLogical::True;
    return n.code == VnCode32::Error ? VnLogical::Error : VnLogical::False;
}

VnLogical ZeroAtMostInteger(VnInteger n)
{
    if (n.code < 0)
        return VnLogical::False;
    return n.code == VnCode32::Error ? VnLogical::Error : VnLogical::True;
}

VnLogical EqualityZeroRule(Operand self, Operand other, int32_t& errorCode)
{
    if (other.zero) {
        if (self.zero)
            return VnLogical::True;
        return self.number ? VnLogical(VnLogical::False) : RefuseWith(kUnitRefused, errorCode);
    }
    if (other.number)
        return self.zero ? VnLogical(VnLogical::False) : RefuseWith(kUnitRefused, errorCode);
    return RefuseWith(kUnitRefused, errorCode);
}

// this (a real) related to other (a real) by a zero rule.
VnLogical RealRealZeroRule(VnReal x, VnReal y, Relation relation, int32_t& errorCode)
{
    if (relation == Relation::Equal)
        return EqualityZeroRule(OfReal(x), OfReal(y), errorCode);
    const bool orEqual = relation == Relation::LessOrEqual;
    if (OfReal(x).zero)
        return ZeroBelowReal(y, orEqual);
    if (OfReal(y).zero)
        return RealBelowZero(x, orEqual);
    return RefuseWith(kUnitRefused, errorCode);
}

// ---- Rows by the kind of this value

// The stand-in code of an error operand: its empty code, or the error code of any other.
int32_t ErrorStandIn(const RValue& other)
{
    return other.ToError().IsEmpty() ? VnCode32::Empty : VnCode32::Error;
}

VnLogical CompareListOrLogical(const RValue& self, int32_t code, const RValue& other, int otherKind,
                               Relation relation, int32_t& errorCode)
{
    if (otherKind == VnType::ErrorKind)
        return Exact(code, ErrorStandIn(other), relation);
    const int selfKind = self.ElementKind();
    if (selfKind == VnType::LogicalKind && otherKind == VnType::LogicalKind)
        return Exact(code, other.ToLogical().code, relation);
    if (selfKind == VnType::ListKind && otherKind == VnType::ListKind && self.Type() && other.Type()
        && self.Type()->CompatibleWith(*other.Type()))
        return Exact(code, other.ToEnumeration().code, relation);
    return RefuseWith(kValueRefused, errorCode);
}

VnLogical CompareErrorScalar(const RValue& self, const RValue& other, int otherKind, Relation relation,
                             int32_t& errorCode)
{
    const VnError code = self.ToError();
    if (otherKind == VnType::ErrorKind)
        return Exact(code.code, other.ToError().code, relation);
    if (relation == Relation::Less)
        return RefuseWith(kValueRefused, errorCode);
    switch (otherKind) {
    case VnType::IntegerKind: return Counting(self.ToInteger(), other.ToInteger(), relation);
    case VnType::RealKind: return Real(self.ToReal(), other.ToReal(), relation);
    case VnType::TextKind:
        if (!code.IsEmpty())
            return RefuseWith(kValueRefused, errorCode);
        return VnLogical::FromBool(other.Text().isEmpty());
    case VnType::LogicalKind: return Exact(self.ToLogical().code, other.ToLogical().code, relation);
    case VnType::ListKind: return Exact(self.ToEnumeration().code, other.ToEnumeration().code, relation);
    default: return RefuseWith(kValueRefused, errorCode);
    }
}

VnLogical CompareTextScalar(const RValue& self, const RValue& other, int otherKind, Relation relation,
                            int32_t& errorCode)
{
    const QString text = self.Text();
    if (otherKind == VnType::TextKind) {
        const QString that = other.Text();
        switch (relation) {
        case Relation::Less: return VnLogical::FromBool(text < that);
        case Relation::LessOrEqual: return VnLogical::FromBool(!(that < text));
        case Relation::Equal: return VnLogical::FromBool(text == that);
        }
    }
    if (otherKind == VnType::ErrorKind && other.ToError().IsEmpty())
        return VnLogical::FromBool(relation != Relation::Less && text.isEmpty());
    return RefuseWith(kValueRefused, errorCode);
}

VnLogical CompareIntegerWithReal(const RValue& self, const RValue& other, Relation relation, int32_t& errorCode)
{
    const VnInteger n = self.ToInteger();
    const VnReal y = other.ToReal();
    const VnUnitOf u(other);
    if (u.IsDimensionless() || (relation == Relation::Less && n.code == 0))
        return Real(VnReal::FromInteger(n), y, relation);
    if (relation == Relation::Less || !u.IsOrdinary())
        return RefuseWith(kUnitRefused, errorCode);
    if (relation == Relation::Equal)
        return EqualityZeroRule(OfInteger(n), OfReal(y), errorCode);
    if (OfInteger(n).zero)
        return ZeroBelowReal(y, true);
    if (OfReal(y).zero)
        return IntegerAtMostZero(n);
    return RefuseWith(kUnitRefused, errorCode);
}

VnLogical CompareRealWithInteger(const RValue& self, const RValue& other, Relation relation, int32_t& errorCode)
{
    const VnReal x = self.ToReal();
    const VnUnitOf u(self);
    if (u.IsDimensionless())
        return Real(x, other.ToReal(), relation);
    if (relation == Relation::Less)
        return RealRealZeroRule(x, other.ToReal(), relation, errorCode);
    if (!u.IsOrdinary())
        return RefuseWith(kUnitRefused, errorCode);
    if (relation == Relation::Equal)
        return EqualityZeroRule(OfReal(x), OfInteger(other.ToInteger()), errorCode);
    if (OfReal(x).zero)
        return ZeroAtMostInteger(other.ToInteger());
    if (OfReal(other.ToReal()).zero)
        return RealBelowZero(x, true);
    return RefuseWith(kUnitRefused, errorCode);
}

VnLogical CompareRealWithReal(const RValue& self, const RValue& other, Relation relation, int32_t& errorCode)
{
    const VnReal x = self.ToReal();
    const VnUnitOf u(self);
    const VnUnitOf v(other);
    VnReal y = other.ToReal();
    if (VnUnit::HasSameBase(*u, *v)) {
        // The stored numbers compare as they are.
    } else if (u.IsSecondsPoint() && v.IsMonthsPoint()) {
        y = VnCalendarMath::TimeFromMonths(y);
    } else if (u.IsMonthsPoint() && v.IsSecondsPoint()) {
        y = VnCalendarMath::MonthsFromTime(y);
    } else if (!other.ConvertToUnit(*u, y)) {
        if (relation != Relation::Less && (!u.IsOrdinary() || !v.IsOrdinary()))
            return RefuseWith(kUnitRefused, errorCode);
        return RealRealZeroRule(x, y, relation, errorCode);
    }
    return Real(x, y, relation);
}

VnLogical CompareIntegerScalar(const RValue& self, const RValue& other, int otherKind, Relation relation,
                               int32_t& errorCode)
{
    switch (otherKind) {
    case VnType::ErrorKind: return Counting(self.ToInteger(), ErrorStandIn(other), relation);
    case VnType::IntegerKind: return Counting(self.ToInteger(), other.ToInteger(), relation);
    case VnType::RealKind: return CompareIntegerWithReal(self, other, relation, errorCode);
    default: return RefuseWith(kValueRefused, errorCode);
    }
}

VnLogical CompareRealScalar(const RValue& self, const RValue& other, int otherKind, Relation relation,
                            int32_t& errorCode)
{
    switch (otherKind) {
    case VnType::ErrorKind: {
        const VnReal x = other.ToError().IsEmpty() ? VnReal::Empty() : VnReal::Error();
        if (relation != Relation::Equal && !VnUnitOf(self).IsOrdinary())
            return RefuseWith(kValueRefused, errorCode);
        return Real(self.ToReal(), x, relation);
    }
    case VnType::IntegerKind: return CompareRealWithInteger(self, other, relation, errorCode);
    case VnType::RealKind: return CompareRealWithReal(self, other, relation, errorCode);
    default: return RefuseWith(kValueRefused, errorCode);
    }
}

// A mixed scalar without content compared with other: the empty value against other.
VnLogical EmptyAgainst(const RValue& other, Relation relation)
{
    switch (relation) {
    case Relation::Less: return Not(other.LessOrEqualZero());
    case Relation::LessOrEqual: return Not(other.LessZero());
    case Relation::Equal: return other.EqualZero();
    }
    return VnLogical::Error;
}

VnLogical CompareValues(const RValue& self, const RValue& other, Relation relation, int32_t& errorCode)
{
    switch (relation) {
    case Relation::Less: return self.Less(other, errorCode);
    case Relation::LessOrEqual: return self.LessOrEqual(other, errorCode);
    case Relation::Equal: return self.Equal(other, errorCode);
    }
    return VnLogical::Error;
}

}  // namespace

namespace Vn::Kernel {

VnLogical CompareScalar(const RValue& self, const RValue& other, Relation relation, int32_t& errorCode)
{
    if (self.IsMixed()) {
        const VnValue content = self.Unwrapped();
        return content ? CompareValues(*content, other, relation, errorCode) : EmptyAgainst(other, relation);
    }
    const int otherKind = other.ElementKind();
    if (otherKind == VnType::MixedKind && other.DimensionCount() == 0) {
        // The content one level down, a missing one read as the shared empty error value.
        const VnValue content = other.Inner();
        return CompareValues(self, VnValue::Representation(content), relation, errorCode);
    }
    // Arrays compare element by element elsewhere; a scalar refuses one.
    if (other.DimensionCount() > 0)
        return RefuseWith(kValueRefused, errorCode);
    switch (self.ElementKind()) {
    case VnType::ErrorKind: return CompareErrorScalar(self, other, otherKind, relation, errorCode);
    case VnType::IntegerKind: return CompareIntegerScalar(self, other, otherKind, relation, errorCode);
    case VnType::RealKind: return CompareRealScalar(self, other, otherKind, relation, errorCode);
    case VnType::TextKind: return CompareTextScalar(self, other, otherKind, relation, errorCode);
    case VnType::LogicalKind: return CompareListOrLogical(self, self.ToLogical().code, other, otherKind, relation, errorCode);
    case VnType::ListKind:
        return CompareListOrLogical(self, self.ToEnumeration().code, other, otherKind, relation, errorCode);
    default: return RefuseWith(kValueRefused, errorCode);
    }
}

VnLogical CompareScalarWithEmpty(const RValue& self, Relation relation)
{
    switch (self.ElementKind()) {
    case VnType::MixedKind: {
        const VnValue content = self.Inner();
        if (!content)
            return VnLogical::FromBool(relation != Relation::Less);
        switch (relation) {
        case Relation::Less: return content->LessZero();
        case Relation::LessOrEqual: return content->LessOrEqualZero();
        case Relation::Equal: return content->EqualZero();
        }
        return VnLogical::Error;
    }
    case VnType::IntegerKind:
        if (relation == Relation::Equal)
            return self.Not();
        return Counting(self.ToInteger(), VnCode32::Empty, relation);
    case VnType::RealKind:
        if (relation == Relation::Equal)
            return self.Not();
        return Real(self.ToReal(), VnReal::Empty(), relation);
    case VnType::TextKind:
        return VnLogical::FromBool(relation != Relation::Less && self.Text().isEmpty());
    case VnType::LogicalKind:
    case VnType::ListKind:
    case VnType::ErrorKind: {
        if (relation == Relation::Equal)
            return self.Not();
        const int32_t code = self.ElementKind() == VnType::LogicalKind ? self.ToLogical().code
                             : self.ElementKind() == VnType::ListKind  ? self.ToEnumeration().code
                                                                       : self.ToError().code;
        return Exact(code, VnCode32::Empty, relation);
    }
    default: return VnLogical::Error;
    }
}

}  // namespace Vn::Kernel

// ---- Comparisons of handles

namespace {

using Vn::Kernel::Relation;

enum class Question { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

VnValue LogicalResult(VnLogical logical)
{
    return VnLogicalType::CreateValue(VnLogicalType::Instance(), logical);
}

// A null operand is the empty value: the other operand is asked about the empty value. The
// answers with a null left operand mirror those with a null right one, so that
// LessThan(null, b) is GreaterThan(b, null).
VnLogical AgainstEmpty(const RValue& value, Question question, bool valueIsLeft)
{
    if (!valueIsLeft) {
        switch (question) {
        case Question::Less: question = Question::Greater; break;
        case Question::LessOrEqual: question = Question::GreaterOrEqual; break;
        case Question::Greater: question = Question::Less; break;
        case Question::GreaterOrEqual: question = Question::LessOrEqual; break;
        default: break;
        }
    }
    switch (question) {
    case Question::Equal: return value.EqualZero();
    case Question::NotEqual: return VnLogical::Not(value.EqualZero());
    case Question::Less: return value.LessZero();
    case Question::LessOrEqual: return value.LessOrEqualZero();
    case Question::Greater: return VnLogical::Not(value.LessOrEqualZero());
    case Question::GreaterOrEqual: return VnLogical::Not(value.LessZero());
    }
    return VnLogical::Error;
}

VnValue Ask(const VnValue& a, const VnValue& b, Question question)
{
    if (!a && !b)
        return LogicalResult(VnLogical());
    if (!b)
        return LogicalResult(AgainstEmpty(*a, question, true));
    if (!a)
        return LogicalResult(AgainstEmpty(*b, question, false));
    int32_t errorCode = VnCode32::Empty;
    VnLogical logical;
    switch (question) {
    case Question::Equal: logical = a->Equal(*b, errorCode); break;
    case Question::NotEqual: logical = a->NotEqual(*b, errorCode); break;
    case Question::Less: logical = a->Less(*b, errorCode); break;
    case Question::LessOrEqual: logical = a->LessOrEqual(*b, errorCode); break;
    case Question::Greater: logical = a->Greater(*b, errorCode); break;
    case Question::GreaterOrEqual: logical = a->GreaterOrEqual(*b, errorCode); break;
    }
    if (errorCode != VnCode32::Empty)
        return VnValue(new VnScalarValue<VnError>(VnErrorType::Instance(), VnError(errorCode)));
    return LogicalResult(logical);
}

}  // namespace

VnValue VnValue::EqualTo(const VnValue& a, const VnValue& b)
{
    return Ask(a, b, Question::Equal);
}

VnValue VnValue::NotEqualTo(const VnValue& a, const VnValue& b)
{
    return Ask(a, b, Question::NotEqual);
}

VnValue VnValue::LessThan(const VnValue& a, const VnValue& b)
{
    return Ask(a, b, Question::Less);
}

VnValue VnValue::LessOrEqualTo(const VnValue& a, const VnValue& b)
{
    return Ask(a, b, Question::LessOrEqual);
}

VnValue VnValue::GreaterThan(const VnValue& a, const VnValue& b)
{
    return Ask(a, b, Question::Greater);
}

VnValue VnValue::GreaterOrEqualTo(const VnValue& a, const VnValue& b)
{
    return Ask(a, b, Question::GreaterOrEqual);
}
