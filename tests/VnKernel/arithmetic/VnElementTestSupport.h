#pragma once

#include "types/VnType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"
#include "values/VnValue.h"

#include "VnTestType.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ElementTest {

// Shorthands for the special codes and reals.
constexpr int32_t PlusInf = VnCode32::PlusInfinity;
constexpr int32_t MinusInf = VnCode32::MinusInfinity;
constexpr int32_t Empty = VnCode32::Empty;
constexpr int32_t Err = VnCode32::Error;
constexpr int32_t F = VnLogical::False;
constexpr int32_t T = VnLogical::True;

inline double EmptyReal() { return VnReal::Empty(); }
inline double ErrorReal() { return VnReal::Error(); }
inline double PlusInfReal() { return VnReal::PlusInfinity(); }
inline double MinusInfReal() { return VnReal::MinusInfinity(); }

// One element of any kind but the mixed one, as a table cell: the element kind (a VnType kind
// code) and the datum.
struct Element
{
    int kind = VnType::IntegerKind;
    int32_t code = 0;
    double real = 0;
    QString text;

    const void* Address() const
    {
        if (kind == VnType::RealKind)
            return &real;
        if (kind == VnType::TextKind)
            return &text;
        return &code;
    }
};

inline Element Int(int32_t code) { return {VnType::IntegerKind, code, 0, {}}; }
inline Element Real(double real) { return {VnType::RealKind, 0, real, {}}; }
inline Element Error(int32_t code) { return {VnType::ErrorKind, code, 0, {}}; }
inline Element Logical(int32_t code) { return {VnType::LogicalKind, code, 0, {}}; }
inline Element List(int32_t code) { return {VnType::ListKind, code, 0, {}}; }
inline Element Text(const QString& text) { return {VnType::TextKind, 0, 0, text}; }

// Element text for failure messages.
inline QString DescribeText(const Element& e)
{
    switch (e.kind) {
    case VnType::RealKind: return QStringLiteral("real %1 (0x%2)").arg(e.real).arg(VnReal::Bits(e.real), 16, 16, QLatin1Char('0'));
    case VnType::TextKind: return QStringLiteral("text \"%1\"").arg(e.text);
    case VnType::ErrorKind: return QStringLiteral("error 0x%1").arg(uint32_t(e.code), 8, 16, QLatin1Char('0'));
    case VnType::LogicalKind: return QStringLiteral("logical 0x%1").arg(uint32_t(e.code), 8, 16, QLatin1Char('0'));
    case VnType::ListKind: return QStringLiteral("list 0x%1").arg(uint32_t(e.code), 8, 16, QLatin1Char('0'));
    default: return QStringLiteral("integer 0x%1").arg(uint32_t(e.code), 8, 16, QLatin1Char('0'));
    }
}

inline std::string Describe(const Element& e)
{
    return DescribeText(e).toStdString();
}

// A list of count members, the type of test dimensions and of list values. Only the same
// object counts as the same type.
class TestListType : public VnTestType
{
public:
    explicit TestListType(int32_t count) : mCount(count) {}

    int Kind() const override { return ListKind; }
    int Cardinality() const override { return mCount; }
    int32_t ElementCount() const override { return mCount; }
    bool IsEqual(const VnType& other, bool, bool) const override { return &other == this; }
    bool Equals(const VnType& other) const override { return &other == this; }
    bool IsCompatible(const VnType& other) const override { return &other == this; }
    bool Accepts(const VnType& other) const override { return &other == this; }
    VnPtr<VnType> UnboundedType() const override { return VnPtr<VnType>(const_cast<TestListType*>(this)); }
    VnPtr<VnType> BaseType() const override { return VnPtr<VnType>(const_cast<TestListType*>(this)); }
    VnPtr<VnType> CreateLevelType(int) const override { return VnPtr<VnType>(const_cast<TestListType*>(this)); }
    VnValue CreateValue(const VnDimensions& dimensions) const override
    {
        if (dimensions.Count() == 0)
            return new VnScalarValue<VnEnumeration>(this);
        return new VnArrayValue<VnEnumeration>(this, dimensions);
    }
    using VnType::CreateValue;

private:
    int32_t mCount;
};

// An unbounded type of one element kind whose values hold elements of T. It takes values of
// its own and of integer types unchanged (SourceCompatible); only the same object counts as
// the same type.
template <class T>
class TestKindType : public VnTestType
{
public:
    explicit TestKindType(int kind) : mKind(kind) {}

    int Kind() const override { return mKind; }
    bool IsEqual(const VnType& other, bool, bool) const override { return &other == this; }
    bool SourceCompatible(const VnType& other) const override { return &other == this || other.Kind() == IntegerKind; }
    VnPtr<VnType> UnboundedType() const override { return VnPtr<VnType>(const_cast<TestKindType*>(this)); }
    VnPtr<VnType> BaseType() const override { return VnPtr<VnType>(const_cast<TestKindType*>(this)); }
    VnPtr<VnType> CreateLevelType(int) const override { return VnPtr<VnType>(const_cast<TestKindType*>(this)); }
    VnValue CreateValue(const VnDimensions& dimensions) const override
    {
        if (dimensions.Count() == 0)
            return new VnScalarValue<T>(this);
        return new VnArrayValue<T>(this, dimensions);
    }
    using VnType::CreateValue;

private:
    int mKind;
};

// Dimensions over one list of count members.
// An array of the type with the dimensions holding the elements in storage order.
template <class T>
VnValue ArrayOf(const VnType* type, const VnDimensions& dimensions, const std::vector<T>& elements)
{
    auto* array = new VnArrayValue<T>(type, dimensions);
    std::copy(elements.begin(), elements.end(), array->Data());
    return array;
}

inline VnDimensions OneDimension(const VnPtr<VnType>& list)
{
    VnDimensions dimensions;
    dimensions.Append(VnDimension(list.get(), nullptr, false));
    return dimensions;
}

}  // namespace ElementTest
