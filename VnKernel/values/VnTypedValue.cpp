#include "values/VnTypedValue.h"

#include "base/VnException.h"
#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"
#include "types/VnTableLookup.h"
#include "types/VnType.h"
#include "values/VnArrayValue.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueReading.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

template <class T, class D>
using Typed = VnTypedValue<T, D>;

using Vn::Kernel::Reading;

// Element index of an operand in kind K; a one-element operand answers every index.
template <class K>
K OperandAt(const VnValue::RValue& operand, uint32_t index)
{
    const uint32_t i = operand.ElementCount() == 1 ? 0 : index;
    if (operand.ElementKind() == VnElementTraits<K>::Kind)
        return static_cast<const K*>(operand.ElementData())[i];
    return Reading<K>(operand.ElementAt(i));
}

// A product in which an empty factor gives the empty real.
inline VnReal Product(VnReal a, double factor)
{
    if (VnReal::IsEmpty(a.value) || VnReal::IsEmpty(factor))
        return VnReal::Empty();
    return a.value * factor;
}

[[noreturn]] void RaiseForeignClass(const char* function)
{
    throw VnSystemException(__LINE__, "VnKernel/VnValue",
                            Vn::Kernel::InvalidCaseText().arg(QString::fromLatin1(function)));
}

}  // namespace

template <class T, class D>
int32_t VnTypedValue<T, D>::MemberCount() const
{
    return Type() ? Type()->ElementCount() : 0;
}

template <class T, class D>
void VnTypedValue<T, D>::Fill(const T& x)
{
    std::fill_n(Self().Data(), Self().Count(), x);
}

template <class T, class D>
template <class F>
void VnTypedValue<T, D>::ForEach(const RValue& operand, F f)
{
    if (!OperandFits(operand))
        RaiseForeignClass("VnValue::RValue flow operand");
    T* data = Self().Data();
    const uint32_t count = Self().Count();
    for (uint32_t i = 0; i < count; ++i)
        f(data[i], i);
}

template <class T, class D>
VnValueElement VnTypedValue<T, D>::ValueElement() const
{
    return ValueElement(0);
}

template <class T, class D>
VnValueElement VnTypedValue<T, D>::ValueElement(uint32_t index) const
{
    // An array without storage at the index answers the kind's empty element.
    if (Slot(index) >= Self().Count())
        return VnValueElement(new VnElement<T>());
    return VnValueElement(new VnElement<T>(Self().Data()[Slot(index)]));
}

template <class T, class D>
VnValue VnTypedValue<T, D>::NewScalar(const void* element) const
{
    const T& x = *static_cast<const T*>(element);
    if constexpr (IsMixedKind) {
        if (x && x->IsMixed())
            return x;
    }
    return VnValue(new VnScalarValue<T>(Type(), x));
}

template <class T, class D>
void VnTypedValue<T, D>::CopyElement(void* destination, uint32_t index, const void* source) const
{
    static_cast<T*>(destination)[index] = *static_cast<const T*>(source);
}

template <class T, class D>
void VnTypedValue<T, D>::CopyElementIf(void* destination, uint32_t index, const void* source, bool copy) const
{
    if (!copy)
        return;
    T& target = static_cast<T*>(destination)[index];
    target = *static_cast<const T*>(source);
    if constexpr (IsMixedKind)
        VnValue::Detach(target);
}

template <class T, class D>
void VnTypedValue<T, D>::CopyElements(void* destination, const void* source, int count) const
{
    if (count <= 0)
        return;
    const T* from = static_cast<const T*>(source);
    std::copy(from, from + count, static_cast<T*>(destination));
}

template <class T, class D>
void VnTypedValue<T, D>::SetEmptyRaw(void* values, uint32_t index) const
{
    static_cast<T*>(values)[index] = Traits::Empty();
}

template <class T, class D>
void VnTypedValue<T, D>::SetErrorRaw(void* values, uint32_t index) const
{
    // A mixed element is released and left empty; SetErrorAt stores the undefined error.
    static_cast<T*>(values)[index] = IsMixedKind ? Traits::Empty() : Traits::Error();
}

template <class T, class D>
void VnTypedValue<T, D>::SetElement(uint32_t index, const void* element)
{
    Self().Data()[Slot(index)] = *static_cast<const T*>(element);
}

template <class T, class D>
void VnTypedValue<T, D>::Set(const VnValue::RElement& element)
{
    if (element.Kind() == Traits::Kind)
        Fill(*static_cast<const T*>(element.Payload()));
}

template <class T, class D>
void VnTypedValue<T, D>::Set(int number)
{
    if constexpr (std::is_same_v<T, VnReal>)
        Fill(VnReal(static_cast<double>(number)));
    else if constexpr (std::is_same_v<T, VnEnumeration>)
        Fill(static_cast<uint32_t>(number) < static_cast<uint32_t>(std::max(MemberCount(), 0)) ? VnEnumeration(number)
                                                                                               : VnEnumeration(VnCode32::Error));
    else if constexpr (std::is_same_v<T, VnInteger> || std::is_same_v<T, VnLogical> || std::is_same_v<T, VnError>)
        Fill(T(number));
}

template <class T, class D>
void VnTypedValue<T, D>::Set(VnEnumeration code)
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        Fill(!code.IsSpecial() && code.code >= MemberCount() ? VnEnumeration(VnCode32::Error) : code);
}

template <class T, class D>
void VnTypedValue<T, D>::Set(const QString& text)
{
    if constexpr (std::is_same_v<T, QString>)
        Fill(text);
}

template <class T, class D>
void VnTypedValue<T, D>::Set(VnLogical logical)
{
    if constexpr (std::is_same_v<T, VnLogical>)
        Fill(logical);
}

template <class T, class D>
void VnTypedValue<T, D>::Set(VnReal real)
{
    if constexpr (std::is_same_v<T, VnReal>)
        Fill(real);
}

template <class T, class D>
void VnTypedValue<T, D>::Set(VnInteger integer)
{
    if constexpr (std::is_same_v<T, VnInteger>)
        Fill(integer);
    else if constexpr (std::is_same_v<T, VnReal>)
        Fill(VnReal::FromInteger(integer));
}

template <class T, class D>
void VnTypedValue<T, D>::Set(VnError code)
{
    if constexpr (std::is_same_v<T, VnError>)
        Fill(code);
}

template <class T, class D>
void VnTypedValue<T, D>::SetEmpty()
{
    if constexpr (IsMixedKind && D::IsScalarValue) {
        // The content may be shared: empty a private copy.
        T& inner = Self().Data()[0];
        if (inner) {
            VnValue::Detach(inner);
            inner->SetEmpty();
        }
    } else {
        Fill(Traits::Empty());
    }
}

template <class T, class D>
void VnTypedValue<T, D>::SetEmptyKeepingKinds()
{
    if constexpr (IsMixedKind && !D::IsScalarValue) {
        for (uint32_t i = 0, n = Self().Count(); i < n; ++i)
            ClearElement(i);
    } else {
        SetEmpty();
    }
}

template <class T, class D>
void VnTypedValue<T, D>::SetError()
{
    if constexpr (IsMixedKind && D::IsScalarValue) {
        // A mixed scalar without content stays empty.
        T& inner = Self().Data()[0];
        if (!inner)
            return;
        VnValue::Detach(inner);
        inner->SetError();
    } else {
        Fill(Traits::Error());
    }
}

template <class T, class D>
void VnTypedValue<T, D>::SetZero()
{
    if constexpr (std::is_same_v<T, VnReal>) {
        Fill(VnReal(0.0));
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        Fill(VnInteger(0));
    } else if constexpr (IsMixedKind) {
        T* data = Self().Data();
        for (uint32_t i = 0, n = Self().Count(); i < n; ++i) {
            if (data[i]) {
                VnValue::Detach(data[i]);
                data[i]->SetZero();
            }
        }
    }
}

template <class T, class D>
bool VnTypedValue<T, D>::IsEqual(const RValue& other) const
{
    if (typeid(other) != typeid(*this))
        RaiseForeignClass("VnValue::RValue::IsEqual");
    const auto& that = static_cast<const D&>(other);
    if (that.Count() != Self().Count())
        return false;
    const T* a = Self().Data();
    const T* b = that.Data();
    for (uint32_t i = 0, n = Self().Count(); i < n; ++i) {
        if (!Traits::IsEqual(a[i], b[i]))
            return false;
    }
    return true;
}

template <class T, class D>
bool VnTypedValue<T, D>::IsLess(const RValue& other) const
{
    if (typeid(other) != typeid(*this))
        RaiseForeignClass("VnValue::RValue::IsLess");
    const auto& that = static_cast<const D&>(other);
    const T* a = Self().Data();
    const T* b = that.Data();
    return std::lexicographical_compare(a, a + Self().Count(), b, b + that.Count(),
                                        [](const T& x, const T& y) { return Traits::IsLess(x, y); });
}

template <class T, class D>
bool VnTypedValue<T, D>::IsLessOrEqual(const RValue& other) const
{
    return !other.IsLess(*this);
}

template <class T, class D>
void VnTypedValue<T, D>::AssignAt(uint32_t index, const VnValue& value)
{
    if constexpr (IsMixedKind && D::IsScalarValue)
        return;
    Self().Data()[Slot(index)] = Reading<T>(value);
}

template <class T, class D>
void VnTypedValue<T, D>::SetAt(uint32_t index, VnEnumeration code)
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        Self().Data()[Slot(index)] = code;
}

template <class T, class D>
void VnTypedValue<T, D>::SetAt(uint32_t index, const QString& text)
{
    if constexpr (std::is_same_v<T, QString>)
        Self().Data()[Slot(index)] = text;
}

template <class T, class D>
void VnTypedValue<T, D>::SetAt(uint32_t index, VnLogical logical)
{
    if constexpr (std::is_same_v<T, VnLogical>)
        Self().Data()[Slot(index)] = logical;
}

template <class T, class D>
void VnTypedValue<T, D>::SetAt(uint32_t index, VnReal real)
{
    if constexpr (std::is_same_v<T, VnReal>)
        Self().Data()[Slot(index)] = real;
}

template <class T, class D>
void VnTypedValue<T, D>::SetAt(uint32_t index, VnInteger integer)
{
    if constexpr (std::is_same_v<T, VnInteger>)
        Self().Data()[Slot(index)] = integer;
}

template <class T, class D>
void VnTypedValue<T, D>::SetAt(uint32_t index, VnError code)
{
    if constexpr (std::is_same_v<T, VnError>)
        Self().Data()[Slot(index)] = code;
}

template <class T, class D>
void VnTypedValue<T, D>::SetAt(uint32_t index, const VnValue::RElement& element)
{
    if constexpr (IsMixedKind) {
        Self().Data()[Slot(index)] = element.Kind() == Traits::Kind ? element.Value() : VnValue();
    } else {
        if (element.Kind() == Traits::Kind)
            Self().Data()[Slot(index)] = *static_cast<const T*>(element.Payload());
    }
}

template <class T, class D>
void VnTypedValue<T, D>::ClearAt(uint32_t index)
{
    if constexpr (IsMixedKind && D::IsScalarValue) {
        T& inner = Self().Data()[0];
        if (inner) {
            VnValue::Detach(inner);
            inner->SetEmptyKeepingKinds();
        }
    } else {
        SetEmptyAt(index);
    }
}

template <class T, class D>
void VnTypedValue<T, D>::ClearElement(uint32_t index)
{
    if constexpr (IsMixedKind) {
        T& element = Self().Data()[Slot(index)];
        if (element) {
            VnValue::Detach(element);
            element->SetEmpty();
        }
    } else {
        SetEmptyAt(index);
    }
}

template <class T, class D>
void VnTypedValue<T, D>::AddAt(uint32_t index, const VnValue& value)
{
    if constexpr (IsMixedKind && D::IsScalarValue)
        return;
    else if constexpr (IsMixedKind)
        Self().Data()[index] = value;
    else
        AddAt(index, Reading<T>(value));
}

template <class T, class D>
void VnTypedValue<T, D>::AddAt(uint32_t index, VnEnumeration code)
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        Self().Data()[Slot(index)] = code;
}

template <class T, class D>
void VnTypedValue<T, D>::AddAt(uint32_t index, const QString& text)
{
    if constexpr (std::is_same_v<T, QString>)
        Self().Data()[Slot(index)] = text;
}

template <class T, class D>
void VnTypedValue<T, D>::AddAt(uint32_t index, VnLogical logical)
{
    if constexpr (std::is_same_v<T, VnLogical>) {
        T& x = Self().Data()[Slot(index)];
        x = VnLogical::Or(x, logical);
    }
}

template <class T, class D>
void VnTypedValue<T, D>::AddAt(uint32_t index, VnReal real)
{
    if constexpr (std::is_same_v<T, VnReal>) {
        T& x = Self().Data()[Slot(index)];
        x = VnReal::Add(x, real);
    }
}

template <class T, class D>
void VnTypedValue<T, D>::AddAt(uint32_t index, VnInteger integer)
{
    if constexpr (std::is_same_v<T, VnInteger>) {
        T& x = Self().Data()[Slot(index)];
        x = VnInteger::Add(x, integer);
    }
}

template <class T, class D>
void VnTypedValue<T, D>::AddAt(uint32_t index, VnError code)
{
    if constexpr (std::is_same_v<T, VnError>)
        Self().Data()[Slot(index)] = code;
}

template <class T, class D>
void VnTypedValue<T, D>::AddReal(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnReal>)
        ForEach(operand, [&](T& x, uint32_t i) { x = VnReal::Add(x, OperandAt<VnReal>(operand, i)); });
}

template <class T, class D>
void VnTypedValue<T, D>::AddRealScaled(const RValue& operand, double factor)
{
    if constexpr (std::is_same_v<T, VnReal>)
        ForEach(operand, [&](T& x, uint32_t i) { x = VnReal::Add(x, Product(OperandAt<VnReal>(operand, i), factor)); });
}

template <class T, class D>
void VnTypedValue<T, D>::SubtractReal(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnReal>)
        ForEach(operand, [&](T& x, uint32_t i) { x = VnReal::Subtract(x, OperandAt<VnReal>(operand, i)); });
}

template <class T, class D>
void VnTypedValue<T, D>::SubtractRealScaled(const RValue& operand, double factor)
{
    if constexpr (std::is_same_v<T, VnReal>)
        ForEach(operand, [&](T& x, uint32_t i) { x = VnReal::Subtract(x, Product(OperandAt<VnReal>(operand, i), factor)); });
}

template <class T, class D>
void VnTypedValue<T, D>::AddInteger(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnInteger> || std::is_same_v<T, VnEnumeration>)
        ForEach(operand, [&](T& x, uint32_t i) { x = VnInteger::Add(x.code, OperandAt<T>(operand, i).code).code; });
}

template <class T, class D>
void VnTypedValue<T, D>::SubtractInteger(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnInteger> || std::is_same_v<T, VnEnumeration>)
        ForEach(operand, [&](T& x, uint32_t i) { x = VnInteger::Subtract(x.code, OperandAt<T>(operand, i).code).code; });
}

template <class T, class D>
void VnTypedValue<T, D>::OrLogical(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnLogical>)
        ForEach(operand, [&](T& x, uint32_t i) { x = VnLogical::Or(x, OperandAt<VnLogical>(operand, i)); });
}

template <class T, class D>
void VnTypedValue<T, D>::ReplaceText(const RValue& operand)
{
    if constexpr (std::is_same_v<T, QString>) {
        ForEach(operand, [&](T& x, uint32_t i) {
            QString text = OperandAt<QString>(operand, i);
            if (!text.isEmpty())
                x = text;
        });
    }
}

template <class T, class D>
void VnTypedValue<T, D>::ReplaceError(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnError>) {
        ForEach(operand, [&](T& x, uint32_t i) {
            const VnError code = OperandAt<VnError>(operand, i);
            if (!D::IsScalarValue || !code.IsEmpty())
                x = code;
        });
    }
}

template <class T, class D>
void VnTypedValue<T, D>::AndNotLogical(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnLogical>)
        ForEach(operand, [&](T& x, uint32_t i) { x = VnLogical::And(x, VnLogical::Not(OperandAt<VnLogical>(operand, i))); });
}

template <class T, class D>
void VnTypedValue<T, D>::ClearText(const RValue& operand)
{
    if constexpr (std::is_same_v<T, QString>) {
        ForEach(operand, [&](T& x, uint32_t i) {
            if (!OperandAt<QString>(operand, i).isEmpty())
                x.clear();
        });
    }
}

template <class T, class D>
void VnTypedValue<T, D>::ClearError(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnError>) {
        ForEach(operand, [&](T& x, uint32_t i) {
            if (!OperandAt<VnError>(operand, i).IsEmpty())
                x = Traits::Empty();
        });
    }
}

template <class T, class D>
void VnTypedValue<T, D>::AssignReal(const RValue& operand)
{
    if constexpr (std::is_same_v<T, VnReal>)
        ForEach(operand, [&](T& x, uint32_t i) { x = OperandAt<VnReal>(operand, i); });
}

template <class T, class D>
void VnTypedValue<T, D>::SetScaledDifference(const RValue& a, const RValue& b, double factor)
{
    if constexpr (std::is_same_v<T, VnReal>) {
        if (!OperandFits(a))
            RaiseForeignClass("VnValue::RValue::SetScaledDifference");
        ForEach(b, [&](T& x, uint32_t i) {
            x = Product(VnReal::Subtract(OperandAt<VnReal>(a, i), OperandAt<VnReal>(b, i)), factor);
        });
    }
}

template <class T, class D>
void VnTypedValue<T, D>::SetDifference(const RValue& a, const RValue& b)
{
    if constexpr (std::is_same_v<T, VnReal>) {
        if (!OperandFits(a))
            RaiseForeignClass("VnValue::RValue::SetDifference");
        ForEach(b, [&](T& x, uint32_t i) { x = VnReal::Subtract(OperandAt<VnReal>(a, i), OperandAt<VnReal>(b, i)); });
    }
}

template <class T, class D>
void VnTypedValue<T, D>::AddDifference(const RValue& a, const RValue& b)
{
    if constexpr (std::is_same_v<T, VnReal>) {
        if (!OperandFits(a))
            RaiseForeignClass("VnValue::RValue::AddDifference");
        ForEach(b, [&](T& x, uint32_t i) {
            x = VnReal::Add(x, VnReal::Subtract(OperandAt<VnReal>(a, i), OperandAt<VnReal>(b, i)));
        });
    }
}

template <class T, class D>
void VnTypedValue<T, D>::AddScaledDifference(const RValue& a, const RValue& b, double factor)
{
    if constexpr (std::is_same_v<T, VnReal>) {
        if (!OperandFits(a))
            RaiseForeignClass("VnValue::RValue::AddScaledDifference");
        ForEach(b, [&](T& x, uint32_t i) {
            x = VnReal::Add(x, Product(VnReal::Subtract(OperandAt<VnReal>(a, i), OperandAt<VnReal>(b, i)), factor));
        });
    }
}

template <class T, class D>
void VnTypedValue<T, D>::Assign(const RValue& other)
{
    if (typeid(other) != typeid(*this) || other.ElementCount() != Self().Count())
        RaiseForeignClass("VnValue::RValue::Assign");
    const T* from = static_cast<const D&>(other).Data();
    std::copy(from, from + Self().Count(), Self().Data());
}

template <class T, class D>
QByteArray VnTypedValue<T, D>::ToBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::LittleEndian);
    const T* data = Self().Data();
    for (uint32_t i = 0, n = Self().Count(); i < n; ++i)
        Traits::Write(stream, data[i]);
    return bytes;
}

template <class T, class D>
void VnTypedValue<T, D>::FromBytes(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::LittleEndian);
    T* data = Self().Data();
    const uint32_t count = Self().Count();
    std::vector<T> read(count, Traits::Empty());
    for (uint32_t i = 0; i < count; ++i)
        Traits::Read(stream, read[i]);
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        RaiseForeignClass("VnValue::RValue::FromBytes");
    std::move(read.begin(), read.end(), data);
}

// ---- Elements as tokens

template <class T, class D>
void VnTypedValue<T, D>::WriteElementRange(VnTokenlist& tokens, const void* context, uint32_t first, uint32_t last) const
{
    if (!D::IsScalarValue)
        last = std::min(last, Self().Count());
    for (uint32_t i = first; i < last; ++i) {
        if (i > first)
            tokens.AppendListSeparator(VnTokenRef::Null);
        WriteElementAt(tokens, i == first ? context : &VnTokenRef::One, i);
    }
}

template <class T, class D>
void VnTypedValue<T, D>::WriteElementAt(VnTokenlist& tokens, const void* context, uint32_t index) const
{
    const uint32_t layout = context ? static_cast<const VnTokenRef*>(context)->Layout() : 0;
    const T& element = Self().Data()[Slot(index)];
    const int first = tokens.Count();
    if constexpr (IsMixedKind) {
        if (element) {
            element->WriteTokens(tokens, static_cast<int>(layout));
            return;
        }
        Vn::Kernel::AppendSpecialValue(tokens, *Type(), Vn::Kernel::SpecialValue::Empty);
    } else {
        mType->ToTokens(tokens, element);
    }
    // The type's scalar writers start without layout.
    if (tokens.Count() > first)
        tokens.SetLayoutAt(first, layout);
}

template <class T, class D>
void VnTypedValue<T, D>::WritePacked(VnTokenlist& tokens, const void* context, const VnUnit* unit) const
{
    const VnTokenRef& ref = context ? *static_cast<const VnTokenRef*>(context) : VnTokenRef::Null;
    const int count = static_cast<int>(Self().Count());
    if constexpr (IsMixedKind || std::is_same_v<T, QString>) {
        (void)ref;
        (void)count;
        (void)unit;
        RaiseNeverCalled("WritePacked");
    } else if constexpr (std::is_same_v<T, VnReal>) {
        tokens.AppendPackedValues(ref, Self().Data(), count, unit);
    } else {
        (void)unit;
        tokens.AppendPackedValues(ref, Self().Data(), count);
    }
}

template <class T, class D>
VnValue VnTypedValue<T, D>::ValueAtPosition(double position, uint32_t start, uint32_t stride, int mode) const
{
    // At most count / stride elements, and none at or past count.
    const uint32_t count = Self().Count();
    const uint32_t first = Slot(start);
    uint32_t total = 0;
    if (stride > 0 && first < count)
        total = std::min(count / stride, (count - first - 1) / stride + 1) * stride;
    T element = Vn::Kernel::AxisValueAt(Self().Data(), first, stride, total, VnReal(position), mode);
    // A mixed element that is itself a mixed scalar (the empty mixed value) gives its content.
    if constexpr (IsMixedKind) {
        if (element && element->IsMixed() && element->DimensionCount() == 0)
            element = element->Inner();
    }
    VnValue result = Type() ? Type()->CreateValue() : VnValue();
    if (!result || result->ElementKind() != Traits::Kind)
        RaiseForeignClass("VnValue::RValue::ValueAtPosition");
    result->SetElement(0, &element);
    return result;
}

#define VN_TYPED_VALUE_INSTANCES(T)                   \
    template class VnTypedValue<T, VnScalarValue<T>>; \
    template class VnTypedValue<T, VnArrayValue<T>>;

VN_TYPED_VALUE_INSTANCES(VnReal)
VN_TYPED_VALUE_INSTANCES(VnInteger)
VN_TYPED_VALUE_INSTANCES(VnLogical)
VN_TYPED_VALUE_INSTANCES(VnEnumeration)
VN_TYPED_VALUE_INSTANCES(VnError)
VN_TYPED_VALUE_INSTANCES(QString)
VN_TYPED_VALUE_INSTANCES(VnValue)
