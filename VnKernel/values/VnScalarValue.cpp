#include "values/VnScalarValue.h"

#include "types/VnType.h"

namespace {

using RValue = VnValue::RValue;

enum class Relation { Less, LessOrEqual, Equal };

// The value a comparison sees: a mixed scalar's content (null for none), else the value.
const RValue* Compared(const RValue& value, VnValue& keep)
{
    if (!value.IsMixed())
        return &value;
    keep = value.Unwrapped();
    return keep.get();
}

bool IsNumeric(int kind)
{
    return kind == VnType::IntegerKind || kind == VnType::RealKind;
}

int32_t CodeOf(const RValue* value, int kind)
{
    if (!value)
        return VnCode32::Empty;
    switch (kind) {
    case VnType::LogicalKind: return value->ToLogical().code;
    case VnType::ListKind: return value->ToEnumeration().code;
    default: return value->ToError().code;
    }
}

// Three-valued comparison of two scalars by their kinds: numbers as integers when both are
// integers, else as reals; logicals, list elements and error codes of one kind by their exact
// codes; texts by string order. A missing value (an empty mixed scalar) is the other side's
// empty value; other pairs give the error logical and errorCode 2 (#VALUE!).
VnLogical CompareScalars(const RValue& left, const RValue& right, Relation relation, int32_t& errorCode)
{
    VnValue keepA;
    VnValue keepB;
    const RValue* a = Compared(left, keepA);
    const RValue* b = Compared(right, keepB);
    if ((a && a->DimensionCount() > 0) || (b && b->DimensionCount() > 0)) {
        errorCode = VnError::Value;
        return VnLogical::Error;
    }
    const int ka = a ? a->ElementKind() : (b ? b->ElementKind() : VnType::ErrorKind);
    const int kb = b ? b->ElementKind() : ka;
    if (IsNumeric(ka) && IsNumeric(kb)) {
        if (ka == VnType::IntegerKind && kb == VnType::IntegerKind) {
            const VnInteger x = a ? a->ToInteger() : VnInteger();
            const VnInteger y = b ? b->ToInteger() : VnInteger();
            switch (relation) {
            case Relation::Less: return VnInteger::Less(x, y);
            case Relation::LessOrEqual: return VnInteger::LessOrEqual(x, y);
            case Relation::Equal: return VnInteger::Equal(x, y);
            }
        }
        const VnReal x = a ? a->ToReal() : VnReal::Empty();
        const VnReal y = b ? b->ToReal() : VnReal::Empty();
        switch (relation) {
        case Relation::Less: return VnReal::Less(x, y);
        case Relation::LessOrEqual: return VnReal::LessOrEqual(x, y);
        case Relation::Equal: return VnReal::Equal(x, y);
        }
    }
    if (ka == kb && (ka == VnType::LogicalKind || ka == VnType::ListKind || ka == VnType::ErrorKind)) {
        const VnInteger x = CodeOf(a, ka);
        const VnInteger y = CodeOf(b, kb);
        switch (relation) {
        case Relation::Less: return VnInteger::LessExact(x, y);
        case Relation::LessOrEqual: return VnInteger::LessOrEqualExact(x, y);
        case Relation::Equal: return VnInteger::EqualExact(x, y);
        }
    }
    if (ka == VnType::TextKind && kb == VnType::TextKind) {
        const QString x = a ? a->Text() : QString();
        const QString y = b ? b->Text() : QString();
        switch (relation) {
        case Relation::Less: return VnLogical::FromBool(x < y);
        case Relation::LessOrEqual: return VnLogical::FromBool(x <= y);
        case Relation::Equal: return VnLogical::FromBool(x == y);
        }
    }
    errorCode = VnError::Value;
    return VnLogical::Error;
}

// The logical reading of the other operand of And, Or and Xor.
VnLogical LogicalOperand(const RValue& other)
{
    VnValue keep;
    const RValue* value = Compared(other, keep);
    return value ? value->ToLogical() : VnLogical();
}

enum class Connective { And, Or, Xor };

VnLogical Connect(VnLogical a, VnLogical b, Connective connective)
{
    switch (connective) {
    case Connective::And: return VnLogical::And(a, b);
    case Connective::Or: return VnLogical::Or(a, b);
    case Connective::Xor: return VnLogical::Xor(a, b);
    }
    return VnLogical::Error;
}

template <class T>
VnLogical Connect(const VnScalarValue<T>& self, const RValue& other, Connective connective, int32_t& errorCode)
{
    if constexpr (std::is_same_v<T, VnLogical>) {
        return Connect(self.Element(), LogicalOperand(other), connective);
    } else if constexpr (std::is_same_v<T, VnError>) {
        return Connect(VnLogical::FromError(self.Element()), LogicalOperand(other), connective);
    } else if constexpr (std::is_same_v<T, VnValue>) {
        const VnValue& inner = self.Element();
        if (inner) {
            switch (connective) {
            case Connective::And: return inner->And(other, errorCode);
            case Connective::Or: return inner->Or(other, errorCode);
            case Connective::Xor: return inner->Xor(other, errorCode);
            }
        }
        return Connect(VnLogical(), LogicalOperand(other), connective);
    } else {
        (void)self;
        (void)other;
        (void)connective;
        errorCode = VnError::Value;
        return VnLogical::Error;
    }
}

// value < 0 or value <= 0, empty counting as 0. Kinds without numbers: empty counts as 0,
// anything else gives the error logical.
template <class T>
VnLogical CompareZero(const VnScalarValue<T>& self, bool orEqual)
{
    const T& x = self.Element();
    if constexpr (std::is_same_v<T, VnReal>) {
        return orEqual ? VnReal::LessOrEqual(x, 0.0) : VnReal::Less(x, 0.0);
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        return orEqual ? VnInteger::LessOrEqual(x, 0) : VnInteger::Less(x, 0);
    } else if constexpr (std::is_same_v<T, VnValue>) {
        if (x)
            return orEqual ? x->LessOrEqualZero() : x->LessZero();
        return VnLogical::FromBool(orEqual);
    } else {
        if (VnElementTraits<T>::IsEmpty(x))
            return VnLogical::FromBool(orEqual);
        return VnLogical::Error;
    }
}

}  // namespace

template <class T>
uint32_t VnScalarValue<T>::ByteSize() const
{
    uint32_t size = (this->Type() ? this->Type()->ByteSize() : 0) + sizeof(*this);
    if constexpr (std::is_same_v<T, QString>)
        size += static_cast<uint32_t>(mElement.capacity()) * 2;
    else if constexpr (std::is_same_v<T, VnValue>)
        size += mElement ? mElement->ByteSize() : 0;
    return size;
}

template <class T>
VnValue VnScalarValue<T>::ElementAt(uint32_t) const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return mElement;
    else
        return VnValue(const_cast<VnScalarValue*>(this));
}

template <class T>
VnValue VnScalarValue<T>::Clone() const
{
    return VnValue(new VnScalarValue(*this));
}

template <class T>
VnValue VnScalarValue<T>::Abs() const
{
    if constexpr (std::is_same_v<T, VnReal> || std::is_same_v<T, VnInteger>)
        return VnValue(new VnScalarValue(this->Type(), Traits::Abs(mElement)));
    else if constexpr (std::is_same_v<T, VnValue>)
        return mElement ? mElement->Abs() : VnValue();
    else
        return Base::Abs();
}

template <class T>
VnValue VnScalarValue<T>::Inner() const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return mElement;
    else
        return VnValue(const_cast<VnScalarValue*>(this));
}

template <class T>
VnValue VnScalarValue<T>::Unwrapped() const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return mElement ? mElement->Unwrapped() : VnValue();
    else
        return VnValue(const_cast<VnScalarValue*>(this));
}

template <class T>
VnLogical VnScalarValue<T>::LessZero() const
{
    return CompareZero(*this, false);
}

template <class T>
VnLogical VnScalarValue<T>::LessOrEqualZero() const
{
    return CompareZero(*this, true);
}

template <class T>
VnLogical VnScalarValue<T>::EqualZero() const
{
    return Not();
}

template <class T>
VnLogical VnScalarValue<T>::And(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Connect(*this, other, Connective::And, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::Or(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Connect(*this, other, Connective::Or, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::Xor(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Connect(*this, other, Connective::Xor, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::Less(const VnValue::RValue& other, int32_t& errorCode) const
{
    return CompareScalars(*this, other, Relation::Less, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::LessOrEqual(const VnValue::RValue& other, int32_t& errorCode) const
{
    return CompareScalars(*this, other, Relation::LessOrEqual, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::Equal(const VnValue::RValue& other, int32_t& errorCode) const
{
    return CompareScalars(*this, other, Relation::Equal, errorCode);
}

template class VnScalarValue<VnReal>;
template class VnScalarValue<VnInteger>;
template class VnScalarValue<VnLogical>;
template class VnScalarValue<VnEnumeration>;
template class VnScalarValue<VnError>;
template class VnScalarValue<QString>;
template class VnScalarValue<VnValue>;
