#pragma once

#include "types/VnType.h"
#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"
#include "values/VnTextKind.h"
#include "values/VnValue.h"

#include <QDataStream>
#include <QString>

#include <cstdint>

// What each element kind means by empty, error, zero and its readings in the other kinds; the
// scalars, arrays, elements and element vectors of a kind share these rules.
template <class T>
struct VnElementTraits;

namespace Vn::Kernel {

// The reading of a special or foreign element in another kind: its empty value when the source
// is empty, else its error value.
template <class K>
inline K SpecialReading(bool empty) noexcept
{
    return empty ? K(VnCode32::Empty) : K(VnCode32::Error);
}

template <>
inline VnReal SpecialReading<VnReal>(bool empty) noexcept
{
    return empty ? VnReal::Empty() : VnReal::Error();
}

}  // namespace Vn::Kernel

// The rules the four 32-bit kinds share.
template <class T>
struct VnCode32Traits
{
    static constexpr uint32_t Width = 4;
    static T Empty() noexcept { return T(VnCode32::Empty); }
    static T Error() noexcept { return T(VnCode32::Error); }
    static bool IsEmpty(T x) noexcept { return x.code == VnCode32::Empty; }
    static bool IsError(T x) noexcept { return VnCode32::IsError(x.code); }
    static bool IsProper(T x) noexcept { return !IsEmpty(x) && !IsError(x); }
    static bool IsUndefined(T x) noexcept { return IsEmpty(x) || IsError(x); }
    static bool IsFinite(T x) noexcept { return !VnCode32::IsSpecial(x.code); }
    static bool IsNormal(T x) noexcept { return !IsEmpty(x) && !IsError(x); }
    static bool IsNumber(T) noexcept { return false; }
    static bool IsZero(T) noexcept { return false; }
    static bool IsZeroOrEmpty(T x) noexcept { return IsEmpty(x); }
    static bool HasValue(T) noexcept { return true; }
    static int Sign(T) noexcept { return 0; }
    static VnLogical Not(T x) noexcept
    {
        return IsEmpty(x) ? VnLogical(VnLogical::True) : IsError(x) ? VnLogical(VnLogical::Error) : VnLogical(VnLogical::False);
    }
    template <class K>
    static K Foreign(T x) noexcept { return Vn::Kernel::SpecialReading<K>(IsEmpty(x)); }
    static VnReal ToReal(T x) noexcept { return Foreign<VnReal>(x); }
    static VnInteger ToInteger(T x) noexcept { return Foreign<VnInteger>(x); }
    static VnLogical ToLogical(T x) noexcept { return Foreign<VnLogical>(x); }
    static VnEnumeration ToEnumeration(T x) noexcept { return Foreign<VnEnumeration>(x); }
    static VnError ToError(T x) noexcept { return Foreign<VnError>(x); }
    static VnReal AsReal(T x) noexcept { return ToReal(x); }
    static QString Text(T x) { return VnTextKind::TypelessText(x.code); }
    static bool IsEqual(T a, T b) noexcept { return a.code == b.code; }
    // Code order: empty first, then -infinity, the numbers, +infinity and error last.
    static bool IsLess(T a, T b) noexcept { return a.code < b.code; }
    static void Write(QDataStream& stream, T x) { stream << static_cast<qint32>(x.code); }
    static void Read(QDataStream& stream, T& x)
    {
        qint32 code = VnCode32::Empty;
        stream >> code;
        x.code = code;
    }
};

template <>
struct VnElementTraits<VnInteger> : VnCode32Traits<VnInteger>
{
    static constexpr int Kind = VnType::IntegerKind;
    static bool IsNumber(VnInteger x) noexcept { return IsFinite(x); }
    static bool IsZero(VnInteger x) noexcept { return x.code == 0; }
    static bool IsZeroOrEmpty(VnInteger x) noexcept { return x.code == 0 || IsEmpty(x); }
    static int Sign(VnInteger x) noexcept
    {
        if (IsUndefined(x))
            return 0;
        return x.code > 0 ? 1 : x.code < 0 ? -1 : 0;
    }
    static VnLogical Not(VnInteger x) noexcept
    {
        return IsZeroOrEmpty(x) ? VnLogical(VnLogical::True) : IsError(x) ? VnLogical(VnLogical::Error) : VnLogical(VnLogical::False);
    }
    static VnReal ToReal(VnInteger x) noexcept { return VnInteger::ToReal(x); }
    static VnInteger ToInteger(VnInteger x) noexcept { return x; }
    static VnReal AsReal(VnInteger x) noexcept { return VnInteger::ToReal(x); }
    // The magnitude when it is at most +infinity; empty and the error codes stay.
    static VnInteger Abs(VnInteger x) noexcept
    {
        const int64_t magnitude = x.code < 0 ? -int64_t(x.code) : int64_t(x.code);
        return magnitude <= VnCode32::PlusInfinity ? VnInteger(int32_t(magnitude)) : x;
    }
};

template <>
struct VnElementTraits<VnLogical> : VnCode32Traits<VnLogical>
{
    static constexpr int Kind = VnType::LogicalKind;
    static bool IsFinite(VnLogical x) noexcept { return VnLogical::IsPlain(x.code); }
    static bool IsNormal(VnLogical x) noexcept { return VnLogical::IsPlain(x.code); }
    static VnLogical Not(VnLogical x) noexcept
    {
        if (x.code == VnLogical::False || IsEmpty(x))
            return VnLogical::True;
        return IsError(x) ? VnLogical(VnLogical::Error) : VnLogical(VnLogical::False);
    }
    static VnLogical ToLogical(VnLogical x) noexcept { return x; }
    static VnReal AsReal(VnLogical x) noexcept { return VnLogical::ToReal(x); }
};

template <>
struct VnElementTraits<VnEnumeration> : VnCode32Traits<VnEnumeration>
{
    static constexpr int Kind = VnType::ListKind;
    // Above ordinal 0, the special codes compared as codes of their own.
    static int Sign(VnEnumeration x) noexcept { return VnInteger::GreaterExact(x.code, 0).code == VnLogical::True ? 1 : 0; }
    static VnEnumeration ToEnumeration(VnEnumeration x) noexcept { return x; }
    static VnReal AsReal(VnEnumeration x) noexcept { return VnReal::FromInteger(x); }
};

template <>
struct VnElementTraits<VnError> : VnCode32Traits<VnError>
{
    static constexpr int Kind = VnType::ErrorKind;
    static bool IsProper(VnError) noexcept { return false; }
    static bool IsNormal(VnError) noexcept { return false; }
    static VnError ToError(VnError x) noexcept { return x; }
};

template <>
struct VnElementTraits<VnReal>
{
    static constexpr int Kind = VnType::RealKind;
    static constexpr uint32_t Width = 8;
    static VnReal Empty() noexcept { return VnReal::Empty(); }
    static VnReal Error() noexcept { return VnReal::Error(); }
    static bool IsEmpty(VnReal x) noexcept { return VnReal::IsEmpty(x.value); }
    static bool IsError(VnReal x) noexcept { return VnReal::IsError(x.value); }
    static bool IsProper(VnReal x) noexcept { return !VnReal::IsNaN(x.value); }
    static bool IsUndefined(VnReal x) noexcept { return VnReal::IsNaN(x.value); }
    static bool IsFinite(VnReal x) noexcept { return VnReal::IsFinite(x.value); }
    static bool IsNormal(VnReal x) noexcept { return !VnReal::IsNaN(x.value); }
    static bool IsNumber(VnReal x) noexcept { return VnReal::IsFinite(x.value); }
    // Exponent field and top mantissa bit all zero.
    static bool IsZero(VnReal x) noexcept { return (VnReal::HighWord(x.value) & 0x7FF80000u) == 0; }
    static bool IsZeroOrEmpty(VnReal x) noexcept { return IsZero(x) || IsEmpty(x); }
    static bool HasValue(VnReal) noexcept { return true; }
    static int Sign(VnReal x) noexcept { return x.value > 0 ? 1 : x.value < 0 ? -1 : 0; }
    static VnLogical Not(VnReal x) noexcept
    {
        if (IsZeroOrEmpty(x))
            return VnLogical::True;
        return IsError(x) ? VnLogical(VnLogical::Error) : VnLogical(VnLogical::False);
    }
    static VnReal ToReal(VnReal x) noexcept { return x; }
    static VnInteger ToInteger(VnReal x) noexcept { return VnInteger::FromReal(x); }
    static VnLogical ToLogical(VnReal x) noexcept { return Vn::Kernel::SpecialReading<VnLogical>(IsEmpty(x)); }
    static VnEnumeration ToEnumeration(VnReal x) noexcept { return Vn::Kernel::SpecialReading<VnEnumeration>(IsEmpty(x)); }
    static VnError ToError(VnReal x) noexcept { return Vn::Kernel::SpecialReading<VnError>(IsEmpty(x)); }
    static VnReal AsReal(VnReal x) noexcept { return x; }
    static QString Text(VnReal x) { return IsEmpty(x) ? QString() : QStringLiteral("?"); }
    // The sign flips only for numbers below zero: a NaN keeps its sign bit.
    static VnReal Abs(VnReal x) noexcept { return x.value < 0 ? VnReal(-x.value) : x; }
    // Equal numbers, or NaNs of one class (empty or error).
    static bool IsEqual(VnReal a, VnReal b) noexcept
    {
        if (VnReal::IsNaN(a.value) || VnReal::IsNaN(b.value))
            return VnReal::IsNaN(a.value) && VnReal::IsNaN(b.value) && IsEmpty(a) == IsEmpty(b);
        return a.value == b.value;
    }
    static bool IsLess(VnReal a, VnReal b) noexcept { return VnReal::TotalLess(a, b); }
    static void Write(QDataStream& stream, VnReal x) { stream << static_cast<quint64>(VnReal::Bits(x.value)); }
    static void Read(QDataStream& stream, VnReal& x)
    {
        quint64 bits = VnReal::EmptyBits;
        stream >> bits;
        x.value = VnReal::FromBits(bits);
    }
};

template <>
struct VnElementTraits<QString>
{
    static constexpr int Kind = VnType::TextKind;
    static constexpr uint32_t Width = 8;
    static QString Empty() { return QString(); }
    // Texts have no error value: an error empties them.
    static QString Error() { return QString(); }
    static bool IsEmpty(const QString& x) noexcept { return x.isEmpty(); }
    static bool IsError(const QString&) noexcept { return false; }
    static bool IsProper(const QString&) noexcept { return true; }
    static bool IsUndefined(const QString&) noexcept { return false; }
    static bool IsFinite(const QString&) noexcept { return true; }
    static bool IsNormal(const QString&) noexcept { return true; }
    static bool IsNumber(const QString&) noexcept { return false; }
    static bool IsZero(const QString&) noexcept { return false; }
    static bool IsZeroOrEmpty(const QString& x) noexcept { return x.isEmpty(); }
    static bool HasValue(const QString&) noexcept { return true; }
    static int Sign(const QString&) noexcept { return 0; }
    static VnLogical Not(const QString& x) noexcept { return x.isEmpty() ? VnLogical::True : VnLogical::False; }
    static VnReal ToReal(const QString& x) { return VnTextKind::ToReal(x); }
    static VnInteger ToInteger(const QString& x) { return VnTextKind::ToInteger(x); }
    static VnLogical ToLogical(const QString& x) { return VnTextKind::ToLogical(x); }
    static VnEnumeration ToEnumeration(const QString& x) { return VnTextKind::ToEnumeration(x); }
    static VnError ToError(const QString& x) { return VnTextKind::ToError(x); }
    static VnReal AsReal(const QString& x) { return VnTextKind::ToReal(x); }
    static QString Text(const QString& x) { return x; }
    static bool IsEqual(const QString& a, const QString& b) noexcept { return a == b; }
    static bool IsLess(const QString& a, const QString& b) noexcept { return a < b; }
    static void Write(QDataStream& stream, const QString& x) { stream << x; }
    static void Read(QDataStream& stream, QString& x) { stream >> x; }
};

// Mixed elements are value handles: a null handle is the empty element; the other rules ask
// the value held.
template <>
struct VnElementTraits<VnValue>
{
    static constexpr int Kind = VnType::MixedKind;
    static constexpr uint32_t Width = 8;
    static VnValue Empty() noexcept { return VnValue(); }
    // The shared undefined-error value.
    static VnValue Error();
    static bool IsEmpty(const VnValue& x) { return !x || x->IsEmpty(); }
    static bool IsError(const VnValue& x) { return x && x->IsError(); }
    static bool IsProper(const VnValue& x) { return x && x->IsProper(); }
    static bool IsUndefined(const VnValue& x) { return !x || x->IsUndefined(); }
    static bool IsFinite(const VnValue& x) { return x && x->IsFinite(); }
    static bool IsNormal(const VnValue& x) { return x && x->IsNormal(); }
    static bool IsNumber(const VnValue& x) { return x && x->IsNumber(); }
    static bool IsZero(const VnValue& x) { return x && x->IsZero(); }
    static bool IsZeroOrEmpty(const VnValue& x) { return !x || x->IsZeroOrEmpty(); }
    static bool HasValue(const VnValue& x) { return x && x->HasValue(); }
    static int Sign(const VnValue& x) { return x ? x->Sign() : 0; }
    static VnLogical Not(const VnValue& x) { return x ? x->Not() : VnLogical(VnLogical::True); }
    static VnReal ToReal(const VnValue& x) { return x ? x->ToReal() : VnReal::Empty(); }
    static VnInteger ToInteger(const VnValue& x) { return x ? x->ToInteger() : VnInteger(); }
    static VnLogical ToLogical(const VnValue& x) { return x ? x->ToLogical() : VnLogical(); }
    static VnEnumeration ToEnumeration(const VnValue& x) { return x ? x->ToEnumeration() : VnEnumeration(); }
    static VnError ToError(const VnValue& x) { return x ? x->ToError() : VnError(); }
    static VnReal AsReal(const VnValue& x) { return x ? x->AsReal() : VnReal::Empty(); }
    static QString Text(const VnValue& x) { return x ? x->Text() : QString(); }
    // The same value object, both empty, or values of one class that compare equal.
    static bool IsEqual(const VnValue& a, const VnValue& b);
    // Empty first; values of different classes by element kind.
    static bool IsLess(const VnValue& a, const VnValue& b);
    [[noreturn]] static void Write(QDataStream& stream, const VnValue& x);
    [[noreturn]] static void Read(QDataStream& stream, VnValue& x);
};
