#include "types/VnIntegerType.h"

#include "types/VnRealType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomText>

#include <cmath>
#include <cstdint>

namespace {

// lower + step × ordinal. Ordinary operands are computed exactly and saturate once, so that a
// product beyond the 32-bit codes does not saturate before the lower bound is added.
VnInteger PointAt(VnInteger lower, VnInteger step, VnInteger ordinal)
{
    if (VnCode32::IsNormal(lower.code) && VnCode32::IsNormal(step.code) && VnCode32::IsNormal(ordinal.code))
        return VnInteger::Saturated(int64_t{lower.code} + int64_t{step.code} * ordinal.code);
    return VnInteger::Add(lower, VnInteger::Multiply(step, ordinal));
}

// (upper − lower + step) / step, truncating. Ordinary operands are computed exactly, so that a
// span beyond the 32-bit codes does not saturate on the way.
VnInteger CountOfPoints(VnInteger lower, VnInteger upper, VnInteger step)
{
    if (VnCode32::IsNormal(lower.code) && VnCode32::IsNormal(upper.code) && VnCode32::IsNormal(step.code)
        && step.code != 0)
        return VnInteger::Saturated((int64_t{upper.code} - lower.code + step.code) / step.code);
    return VnInteger::Divide(VnInteger::Add(VnInteger::Subtract(upper, lower), step), step);
}

}  // namespace

VnIntegerType::VnIntegerType(VnInteger lower, VnInteger step, VnInteger count)
    : mLower(lower),
      mUpper(PointAt(lower, step, VnInteger::Subtract(count, 1))),
      mStep(step),
      mCount(count),
      mMode(Fixpoints)
{
    if ((count.code < 0 && count.code >= VnInteger::MinusInfinity) || count.code == VnInteger::Empty || count.code == 0) {
        mCount = 0;
        mUpper = VnInteger::Empty;
    } else if (mUpper.IsSpecial()) {
        mUpper = VnInteger::PlusInfinity;
    }
}

VnIntegerType::VnIntegerType(VnInteger lower, VnInteger upper, VnInteger step, int mode)
    : mLower(lower),
      mUpper(upper),
      mStep(step),
      mCount(CountOfPoints(lower, upper, step)),
      mMode(mode == 0 ? Fixpoints : mode)
{
    const bool negative = mCount.code < 0 && mCount.code >= VnInteger::MinusInfinity;
    if ((VnCode32::IsNormal(lower.code) && upper.code == VnInteger::Empty) || negative)
        mCount = 0;
    if (mCount.IsSpecial())
        mCount = VnInteger::PlusInfinity;
}

VnIntegerType::~VnIntegerType() = default;

VnPtr<VnType> VnIntegerType::Create(VnInteger lower, VnInteger step, VnInteger count)
{
    if (lower.IsSpecial() && step.code == 1 && count.IsSpecial())
        return Instance();
    return new VnIntegerType(lower, step, count);
}

VnIntegerType* VnIntegerType::Instance()
{
    static VnIntegerType* const instance = [] {
        auto* type = new VnIntegerType(VnInteger(VnInteger::MinusInfinity), 1, VnInteger(VnInteger::PlusInfinity));
        // Permanent before it is registered, so a refused registration cannot release it.
        type->MakePermanent();
        BuiltIns().Register(type);
        return type;
    }();
    return instance;
}

namespace {

VnValue SharedIntegerValue(int32_t code)
{
    VnValue value = VnIntegerType::CreateValue(VnIntegerType::Instance(), code);
    value->MakePermanent();
    return value;
}

}  // namespace

VnValue VnIntegerType::MinusInfinityValue()
{
    static const VnValue value = SharedIntegerValue(VnInteger::MinusInfinity);
    return value;
}

VnValue VnIntegerType::PlusInfinityValue()
{
    static const VnValue value = SharedIntegerValue(VnInteger::PlusInfinity);
    return value;
}

VnValue VnIntegerType::ZeroValue()
{
    static const VnValue value = SharedIntegerValue(0);
    return value;
}

VnValue VnIntegerType::CreateValue(const VnType* type, VnInteger datum)
{
    return VnValue(new VnScalarValue<VnInteger>(type, datum));
}

VnInteger VnIntegerType::ValueOf(int32_t ordinal) const
{
    return PointAt(mLower, mStep, ordinal);
}

VnPtr<VnType> VnIntegerType::UnboundedType() const
{
    return Instance();
}

VnPtr<VnType> VnIntegerType::BaseType() const
{
    return Instance();
}

VnPtr<VnType> VnIntegerType::CreateLevelType(int level) const
{
    return level == 0 ? Self() : nullptr;
}

int VnIntegerType::Cardinality() const
{
    if (mMode == Fixpoints || mCount.code == VnInteger::PlusInfinity)
        return mCount;
    return mCount.code > 0 ? mCount.code - 1 : mCount.code;
}

bool VnIntegerType::Countable() const
{
    return VnCode32::IsNormal(mCount.code);
}

bool VnIntegerType::Constrained() const
{
    return VnCode32::IsNormal(mCount.code) || VnCode32::IsNormal(mLower.code);
}

VnValue VnIntegerType::operator[](int ordinal) const
{
    return CreateValue(this, ValueOf(ordinal));
}

VnValueElement VnIntegerType::CreateElement(int ordinal) const
{
    return VnValueElement(new VnElement<VnInteger>(ValueOf(ordinal)));
}

VnValue VnIntegerType::FirstValue() const
{
    return CreateValue(this, mLower);
}

VnValue VnIntegerType::LastValue() const
{
    return CreateValue(this, mMode == Fixpoints ? mUpper : VnInteger::Subtract(mUpper, mStep));
}

VnValue VnIntegerType::EndBound() const
{
    const VnInteger last = mMode == Fixpoints ? mUpper : VnInteger::Subtract(mUpper, mStep);
    return CreateValue(this, VnInteger::Add(last, 1));
}

VnValue VnIntegerType::EndValue() const
{
    return CreateValue(this, VnInteger::Add(mUpper, 1));
}

VnValue VnIntegerType::MinValue() const
{
    return mLower.IsSpecial() ? CreateValue(this, VnCode32::MinNormal) : FirstValue();
}

VnValue VnIntegerType::MaxValue() const
{
    return mUpper.IsSpecial() ? CreateValue(this, VnCode32::MaxNormal) : LastValue();
}

void VnIntegerType::ValueAt(int ordinal, VnInteger& value) const
{
    value = ValueOf(ordinal);
}

void VnIntegerType::EndValueAt(int ordinal, VnValue& value) const
{
    VnInteger end;
    EndValueAt(ordinal, end);
    value = CreateValue(this, end);
}

void VnIntegerType::EndValueAt(int ordinal, VnInteger& value) const
{
    value = VnInteger::Subtract(ValueOf(NextOrdinal(ordinal)), 1);
}

void VnIntegerType::MidValueAt(int ordinal, VnValue& value) const
{
    VnInteger middle;
    MidValueAt(ordinal, middle);
    value = CreateValue(this, middle);
}

void VnIntegerType::MidValueAt(int ordinal, VnInteger& value) const
{
    value = VnInteger::Add(ValueOf(ordinal), VnInteger::Divide(mStep, 2));
}

void VnIntegerType::MidValueAt(int ordinal, VnReal& value) const
{
    const double lower = VnReal::FromInteger(mLower);
    const double step = VnReal::FromInteger(mStep);
    value = lower + step * (static_cast<double>(ordinal) + 0.5);
}

VnInteger VnIntegerType::LowerBound(VnInteger value) const
{
    // The offset from the first point, in 64 bits so that no ordinary pair saturates.
    int64_t offset;
    if (VnCode32::IsNormal(value.code) && VnCode32::IsNormal(mLower.code)) {
        offset = int64_t{value.code} - mLower.code;
    } else {
        const VnInteger d = VnInteger::Subtract(value, mLower);
        if (d.IsSpecial())
            return VnInteger::Empty;
        offset = d.code;
    }
    // Floor division. A step of 0 or below (possible only in stored data) has no grid: the
    // first point is then the only one.
    int64_t q;
    if (VnCode32::IsNormal(mStep.code) && mStep.code > 0) {
        q = offset / mStep.code;
        if (offset % mStep.code < 0)
            --q;
    } else {
        q = offset >= 0 ? 0 : -1;
    }
    const int64_t cardinality = Cardinality();
    if (q >= cardinality)
        q = cardinality - 1;
    if (q < 0)
        return VnInteger::Empty;
    if (VnCode32::IsNormal(mLower.code) && VnCode32::IsNormal(mStep.code))
        return VnInteger::Saturated(int64_t{mLower.code} + int64_t{mStep.code} * q);
    return ValueOf(static_cast<int32_t>(q));
}

VnValue VnIntegerType::LowerBound(const VnValue& value) const
{
    return CreateValue(this, LowerBound(VnValue::ToInteger(value)));
}

int VnIntegerType::MatchExactCode(int32_t value, const int32_t* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (values[i] == value)
            return i;
    }
    return -1;
}

int VnIntegerType::MatchLowerCode(int32_t value, const int32_t* values, int count)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (value < values[mid])
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return hi >= 0 && hi < count ? hi : -1;
}

int VnIntegerType::MatchUpperCode(int32_t value, const int32_t* values, int count)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (values[mid] < value)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return hi >= 0 && hi < count ? hi : -1;
}

int VnIntegerType::MatchExact(const VnValue& value, const void* values, int count) const
{
    return MatchExactCode(VnValue::ToInteger(value).code, static_cast<const int32_t*>(values), count);
}

int VnIntegerType::MatchLower(const VnValue& value, const void* values, int count) const
{
    return MatchLowerCode(VnValue::ToInteger(value).code, static_cast<const int32_t*>(values), count);
}

int VnIntegerType::MatchUpper(const VnValue& value, const void* values, int count) const
{
    return MatchUpperCode(VnValue::ToInteger(value).code, static_cast<const int32_t*>(values), count);
}

VnPtr<VnType> VnIntegerType::DifferenceType() const
{
    return Instance();
}

bool VnIntegerType::CompatibleWith(const VnType& other) const
{
    return other.Kind() == IntegerKind;
}

bool VnIntegerType::ConformsTo(const VnType& other) const
{
    return other.Kind() == IntegerKind || other.Kind() == ListKind;
}

bool VnIntegerType::IsEqual(const VnType& other, bool, bool) const
{
    const auto* o = dynamic_cast<const VnIntegerType*>(&other);
    return o && mLower.code == o->mLower.code && mStep.code == o->mStep.code && mUpper.code == o->mUpper.code
           && mCount.code == o->mCount.code && mMode == o->mMode;
}

bool VnIntegerType::IsLess(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnIntegerType*>(&other);
    if (!o)
        return false;
    const int32_t mine[] = {mLower.code, mStep.code, mCount.code, mUpper.code, mMode};
    const int32_t theirs[] = {o->mLower.code, o->mStep.code, o->mCount.code, o->mUpper.code, o->mMode};
    for (int i = 0; i < 5; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i];
    }
    return false;
}

bool VnIntegerType::SameStepAs(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnIntegerType*>(&other);
    return o && mStep.code == o->mStep.code;
}

VnValue VnIntegerType::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<VnInteger>(this, dimensions));
    return CreateValue(this, VnInteger::Empty);
}

VnValue VnIntegerType::CreateValue(const VnValue::RElement& element) const
{
    return CreateValue(this, element.ToInteger());
}

VnValue VnIntegerType::CreateValue(const VnType& target, const VnValue& source) const
{
    if (!source || source->IsEmpty())
        return CreateValue(&target, VnInteger::Empty);
    if (source->Type() == &target)
        return source;
    switch (source->ElementKind()) {
    case MixedKind: {
        // A mixed array is its own inner value: it has no integer reading.
        const VnValue inner = VnValue::Inner(source);
        return inner.get() == source.get() ? VnValue() : CreateValue(target, inner);
    }
    case IntegerKind: return CreateValue(&target, source->ToInteger());
    case RealKind:
        if (source->Type() && source->Type()->Unit()->HasBaseUnits())
            return VnValue();
        return CreateValue(&target, VnInteger::FromReal(source->ToReal()));
    default: return VnValue();
    }
}

VnValue VnIntegerType::CreateValue() const { return CreateValue(this, VnInteger::Empty); }
VnValue VnIntegerType::CreatePlusInfinityValue() const { return CreateValue(this, VnInteger::PlusInfinity); }
VnValue VnIntegerType::CreateMinusInfinityValue() const { return CreateValue(this, VnInteger::MinusInfinity); }
VnValue VnIntegerType::CreateErrorValue() const { return CreateValue(this, VnInteger::Error); }
VnValue VnIntegerType::CreateEmptyValue() const { return CreateValue(this, VnInteger::Empty); }
VnValue VnIntegerType::CreateValueFromReal(VnReal value) const { return CreateValue(this, VnInteger::FromReal(value)); }

VnValueElementVector VnIntegerType::CreateValueElements(int count) const
{
    return VnValueElementVector(new VnValueElementVector::Elements<VnInteger>(count > 0 ? count : 0, this));
}

VnValueElement VnIntegerType::CreateValueElement(const VnValue& array, int index) const
{
    const VnValue element = index >= 0 ? VnValue::ElementAt(array, static_cast<uint32_t>(index)) : VnValue();
    return VnValueElement(new VnElement<VnInteger>(VnValue::ToInteger(element).code));
}

VnValueElement VnIntegerType::CreateValueElement(const VnValue& value) const
{
    return VnValueElement(new VnElement<VnInteger>(VnValue::ToInteger(value).code));
}

VnValueElement VnIntegerType::CreateEmptyElement() const
{
    return VnValueElement(new VnElement<VnInteger>(VnInteger::Empty));
}

VnInteger VnIntegerType::LastElementValue() const
{
    return mMode == Fixpoints ? mUpper : ValueOf(Cardinality() - 1);
}

namespace {

// a ≤ b as membership reads it: directly between ordinary codes, else by the three-valued
// comparison (empty counts as 0) where only true holds.
bool IntegerAtMost(VnInteger a, VnInteger b)
{
    if (VnCode32::IsNormal(a.code) && VnCode32::IsNormal(b.code))
        return a.code <= b.code;
    return VnInteger::LessOrEqual(a, b).code == VnLogical::True;
}

// Steps read from stored data may be 0 or negative; such a type has no grid past its first
// point.
bool HasGrid(VnInteger step)
{
    return VnCode32::IsNormal(step.code) && step.code > 0;
}

}  // namespace

bool VnIntegerType::Contains(VnInteger value) const
{
    if (!VnCode32::IsNormal(mLower.code)) {
        if (VnCode32::IsNormal(mUpper.code))
            return IntegerAtMost(value, mMode == Fixpoints ? mUpper : VnInteger::Subtract(mUpper, mStep));
        return true;
    }
    if (!IntegerAtMost(mLower, value))
        return false;
    if (mCount.IsSpecial())
        return true;  // unbounded above: no step test
    if (value.code == VnInteger::PlusInfinity)
        return false;  // a counted range is bounded above
    // Only ordinary values and empty (read as 0) are left; offsets are exact in 64 bits.
    const int64_t offset = int64_t{value.IsEmpty() ? 0 : value.code} - mLower.code;
    if (!HasGrid(mStep))
        return offset == 0 && mCount.code > 0;
    return offset <= int64_t{mStep.code} * (int64_t{mCount.code} - 1) && offset % mStep.code == 0;
}

bool VnIntegerType::Contains(VnReal value) const
{
    if (VnReal::IsNaN(value) || std::floor(value.value) != value.value)
        return false;
    return Contains(VnInteger::FromReal(value));
}

bool VnIntegerType::Contains(const VnValue& value) const
{
    if (!value)
        return false;
    switch (value->Type() ? value->Type()->Kind() : value->ElementKind()) {
    case IntegerKind: return Contains(value->ToInteger());
    case RealKind: return Contains(value->ToReal());
    default: return false;
    }
}

bool VnIntegerType::Contains(const VnValue::RElement& element) const
{
    return Contains(element.ToInteger());
}

bool VnIntegerType::Contains(const void* values, int count) const
{
    const auto* codes = static_cast<const int32_t*>(values);
    for (int i = 0; i < count; ++i) {
        if (codes[i] != VnInteger::Empty && !Contains(VnInteger(codes[i])))
            return false;
    }
    return true;
}

QVector<int> VnIntegerType::NotContained(const void* values, int count) const
{
    const auto* codes = static_cast<const int32_t*>(values);
    QVector<int> outside;
    for (int i = 0; i < count; ++i) {
        if (codes[i] != VnInteger::Empty && !Contains(VnInteger(codes[i])))
            outside.append(i);
    }
    return outside;
}

bool VnIntegerType::SamePointsAs(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnIntegerType*>(&other);
    if (!o || mLower.code != o->mLower.code || mStep.code != o->mStep.code)
        return false;
    const bool fixpoints = mMode == Fixpoints;
    if (fixpoints == (o->mMode == Fixpoints))
        return mCount.code == o->mCount.code;
    // Outside fixpoint mode n points bound n - 1 elements.
    return fixpoints ? VnInteger::Subtract(o->mCount, 1).code == mCount.code
                     : VnInteger::Subtract(mCount, 1).code == o->mCount.code;
}

bool VnIntegerType::FitsIn(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnIntegerType*>(&other);
    if (!o || mLower.code < o->mLower.code || o->LastElementValue().code < LastElementValue().code)
        return false;
    if (mStep.code != o->mStep.code)
        return false;
    return !o->RealOrdinalEx(mLower).IsEmpty();
}

bool VnIntegerType::FitsCoarserIn(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnIntegerType*>(&other);
    if (!o || mLower.code < o->mLower.code || o->LastElementValue().code < LastElementValue().code)
        return false;
    if (o->mLower.code == VnInteger::MinusInfinity)
        return true;
    // A whole multiple of the other step (a zero step there gives no multiple).
    if (VnInteger::Multiply(VnInteger::Divide(mStep, o->mStep), o->mStep).code != mStep.code)
        return false;
    const VnReal ordinal = o->RealOrdinalEx(mLower);
    return !(VnReal::IsNaN(ordinal) && !std::signbit(ordinal.value));
}

VnValueElement VnIntegerType::CreateElement(const QDomElement& element) const
{
    const QString text = element.firstChild().nodeValue().trimmed();
    VnInteger value;
    if (text.isEmpty()) {
        value = VnInteger::Empty;
    } else if (text == QLatin1String("+?")) {
        value = VnInteger::PlusInfinity;
    } else if (text == QLatin1String("-?")) {
        value = VnInteger::MinusInfinity;
    } else if (text == QLatin1String("?")) {
        value = VnInteger::Error;
    } else {
        bool ok = false;
        const int code = text.toInt(&ok);
        value = ok ? VnInteger(code) : VnInteger(VnInteger::Error);
    }
    return VnValueElement(new VnElement<VnInteger>(value));
}

QDomElement VnIntegerType::AsDomElement(QDomDocument& document, const VnValue::RElement& element) const
{
    const int32_t code = element.ToInteger().code;
    QString text;
    switch (code) {
    case VnInteger::Empty: break;
    case VnInteger::PlusInfinity: text = QStringLiteral("+?"); break;
    case VnInteger::MinusInfinity: text = QStringLiteral("-?"); break;
    case VnInteger::Error: text = QStringLiteral("?"); break;
    // The other error code 0x80000000 is written as its number and reads back as that code.
    default: text = QString::number(code); break;
    }
    QDomElement result = document.createElement(QStringLiteral("element"));
    result.appendChild(document.createTextNode(text));
    return result;
}

// ---- Operations this type does not support

VnPtr<VnType> VnIntegerType::CreateSubrange(const VnValue&, const VnValue&, bool) const
{
    RaiseNeverCalled(__LINE__, "CreateSubrange", "VnValue, VnValue, bool");
}

VnPtr<VnType> VnIntegerType::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}

bool VnIntegerType::Equidistant() const
{
    RaiseNeverCalled(__LINE__, "Equidistant");
}

bool VnIntegerType::HasMinValue() const
{
    RaiseNeverCalled(__LINE__, "HasMinValue");
}

bool VnIntegerType::HasMaxValue() const
{
    RaiseNeverCalled(__LINE__, "HasMaxValue");
}

bool VnIntegerType::HasRegularSteps() const
{
    RaiseNeverCalled(__LINE__, "HasRegularSteps");
}
