#include "arithmetic/VnOperands.h"
#include "types/VnErrorType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnType.h"
#include "values/VnScalarValue.h"

#include <typeinfo>
#include <utility>

using Vn::Kernel::Operands::KindOf;

namespace {

using RValue = VnValue::RValue;

enum class Order { Equal, Less, LessOrEqual };

bool OrderHolds(const RValue& x, const RValue& y, Order order)
{
    switch (order) {
    case Order::Equal: return x.IsEqual(y);
    case Order::Less: return x.IsLess(y);
    case Order::LessOrEqual: return x.IsLessOrEqual(y);
    }
    return false;
}

// The per-class comparisons accept only an operand of their own class: a scalar and an array
// of compatible types never reach them.
bool SameClass(const RValue& x, const RValue& y)
{
    return typeid(x) == typeid(y);
}

bool ComparableTypes(const RValue& x, const RValue& y)
{
    // Types of different kinds are never compatible, and a type is compatible with itself;
    // both tests spare types that do not answer CompatibleWith (error and list types).
    if (KindOf(x) != KindOf(y) || !x.Type() || !y.Type() || !SameClass(x, y))
        return false;
    return x.Type() == y.Type() || x.Type()->CompatibleWith(*y.Type());
}

// Only a scalar integer converts: an integer array reads as no single integer.
bool IsScalarObject(const RValue& value)
{
    return value.DimensionCount() == 0;
}

// An integer value as a scalar of the built-in real type (the special codes as special reals).
VnValue IntegerAsReal(const VnValue& value)
{
    return VnValue(new VnScalarValue<VnReal>(VnRealType::Instance(), VnInteger::ToReal(VnValue::ToInteger(value))));
}

// The empty mixed value stands in for the null side; a value of another class has no per-class
// comparison with it, so the null side is then unequal and ordered before it.
bool RelateWithNull(const VnValue& value, bool nullOnLeft, Order order)
{
    const RValue& empty = *VnMixedType::EmptyValue();
    if (SameClass(empty, *value))
        return nullOnLeft ? OrderHolds(empty, *value, order) : OrderHolds(*value, empty, order);
    return order != Order::Equal && nullOnLeft;
}

bool Relate(const VnValue& a, const VnValue& b, Order order)
{
    if (!a && !b)
        return order != Order::Less;
    if (!a)
        return RelateWithNull(b, true, order);
    if (!b)
        return RelateWithNull(a, false, order);
    if (ComparableTypes(*a, *b))
        return OrderHolds(*a, *b, order);
    const int left = KindOf(*a);
    const int right = KindOf(*b);
    if (left == VnType::RealKind && right == VnType::IntegerKind && IsScalarObject(*b))
        return Relate(a, IntegerAsReal(b), order);
    if (left == VnType::IntegerKind && right == VnType::RealKind && IsScalarObject(*a))
        return Relate(IntegerAsReal(a), b, order);
    return order != Order::Equal && left < right;
}

int ThreeWay(const RValue& x, const RValue& y)
{
    if (x.IsLess(y))
        return -1;
    return x.IsLessOrEqual(y) ? 0 : 1;
}

}  // namespace

bool operator==(const VnValue& a, const VnValue& b)
{
    return Relate(a, b, Order::Equal);
}

bool operator<(const VnValue& a, const VnValue& b)
{
    return Relate(a, b, Order::Less);
}

bool operator<=(const VnValue& a, const VnValue& b)
{
    return Relate(a, b, Order::LessOrEqual);
}

int VnValue::Compare(const VnValue& a, const VnValue& b)
{
    if (!a && !b)
        return 0;
    if (!a || !b) {
        const RValue& empty = *VnMixedType::EmptyValue();
        const RValue& value = a ? *a : *b;
        if (SameClass(empty, value))
            return a ? ThreeWay(value, empty) : ThreeWay(empty, value);
        return a ? 1 : -1;
    }
    if (ComparableTypes(*a, *b))
        return ThreeWay(*a, *b);
    const int left = KindOf(*a);
    const int right = KindOf(*b);
    if (left == VnType::RealKind && right == VnType::IntegerKind && IsScalarObject(*b))
        return Compare(a, IntegerAsReal(b));
    if (left == VnType::IntegerKind && right == VnType::RealKind && IsScalarObject(*a))
        return Compare(IntegerAsReal(a), b);
    return 0;
}

// Each compound assignment computes its result before the handle lets go of its value, so an
// operand that is this handle itself stays alive.

VnValue& VnValue::operator+=(const VnValue& b)
{
    if (!b)
        return *this;
    if (mValue) {
        *this = *mValue + *b;
        return *this;
    }
    switch (KindOf(*b)) {
    case VnType::ErrorKind:
    case VnType::IntegerKind:
    case VnType::RealKind:
    case VnType::TextKind: *this = b; break;
    default: *this = VnErrorType::ValueErrorValue(); break;
    }
    return *this;
}

VnValue& VnValue::operator-=(const VnValue& b)
{
    if (!b)
        return *this;
    *this = mValue ? *mValue - *b : -*b;
    return *this;
}

VnValue& VnValue::operator*=(const VnValue& b)
{
    if (mValue && b)
        *this = RValue::Multiply(*mValue, *b);
    return *this;
}
