#include "arithmetic/VnElementTables.h"

#include "arithmetic/VnElementwiseLogic.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "values/VnValue.h"

#include <QString>

#include <utility>

namespace Vn::Kernel {

namespace {

// Element conversions applied to one operand before the comparison.
struct Unchanged32
{
    static int32_t Apply(int32_t code) noexcept { return code; }
};
struct IntegerFromError
{
    static int32_t Apply(int32_t code) noexcept { return VnInteger::FromError(code).code; }
};
struct LogicalFromError
{
    static int32_t Apply(int32_t code) noexcept { return VnLogical::FromError(code).code; }
};
struct RealUnchanged
{
    using Element = double;
    static double Apply(double value) noexcept { return value; }
};
struct RealFromInteger
{
    using Element = int32_t;
    static double Apply(int32_t code) noexcept { return VnReal::FromInteger(code).value; }
};
struct RealFromError
{
    using Element = int32_t;
    static double Apply(int32_t code) noexcept { return VnReal::FromError(code).value; }
};

// The plain answer of an operator for two ordered operands.
template <int Op, class T>
constexpr bool Plain(const T& x, const T& y)
{
    switch (Op) {
    case LessOperator: return x < y;
    case GreaterOrEqualOperator: return !(x < y);
    case EqualOperator: return x == y;
    case NotEqualOperator: return !(x == y);
    case GreaterOperator: return y < x;
    default: return !(y < x);
    }
}

template <int Op, bool Exact>
VnLogical SpecialCompare32(VnInteger x, VnInteger y) noexcept
{
    switch (Op) {
    case LessOperator: return Exact ? VnInteger::LessExact(x, y) : VnInteger::Less(x, y);
    case GreaterOrEqualOperator: return Exact ? VnInteger::GreaterOrEqualExact(x, y) : VnInteger::GreaterOrEqual(x, y);
    case EqualOperator: return Exact ? VnInteger::EqualExact(x, y) : VnInteger::Equal(x, y);
    case NotEqualOperator: return Exact ? VnInteger::NotEqualExact(x, y) : VnInteger::NotEqual(x, y);
    case GreaterOperator: return Exact ? VnInteger::GreaterExact(x, y) : VnInteger::Greater(x, y);
    default: return Exact ? VnInteger::LessOrEqualExact(x, y) : VnInteger::LessOrEqual(x, y);
    }
}

// Two 32-bit codes; Exact keeps empty as a code of its own, otherwise it counts as 0. Normal
// codes are compared inline; only special codes take the rule of the value kind.
template <int Op, bool Exact, class LeftConversion, class RightConversion>
void Compare32(const void* left, const void* right, void* result)
{
    const int32_t x = LeftConversion::Apply(*static_cast<const int32_t*>(left));
    const int32_t y = RightConversion::Apply(*static_cast<const int32_t*>(right));
    int32_t& out = *static_cast<int32_t*>(result);
    if (VnCode32::IsNormal(x) && VnCode32::IsNormal(y))
        out = Plain<Op>(x, y) ? VnLogical::True : VnLogical::False;
    else
        out = SpecialCompare32<Op, Exact>(x, y).code;
}

template <int Op>
VnLogical RealCompare(VnReal x, VnReal y) noexcept
{
    switch (Op) {
    case LessOperator: return VnReal::Less(x, y);
    case GreaterOrEqualOperator: return VnReal::GreaterOrEqual(x, y);
    case EqualOperator: return VnReal::Equal(x, y);
    case NotEqualOperator: return VnReal::NotEqual(x, y);
    case GreaterOperator: return VnReal::Greater(x, y);
    default: return VnReal::LessOrEqual(x, y);
    }
}

template <int Op, class LeftConversion, class RightConversion>
void CompareReal(const void* left, const void* right, void* result)
{
    const double x = LeftConversion::Apply(*static_cast<const typename LeftConversion::Element*>(left));
    const double y = RightConversion::Apply(*static_cast<const typename RightConversion::Element*>(right));
    *static_cast<int32_t*>(result) = RealCompare<Op>(x, y).code;
}

// Texts by UTF-16 code units, case-sensitive, without locale: always true or false.
template <int Op>
int32_t TextAnswer(const QString& x, const QString& y)
{
    const int order = QString::compare(x, y, Qt::CaseSensitive);
    return Plain<Op>(order, 0) ? VnLogical::True : VnLogical::False;
}

template <int Op>
void CompareText(const void* left, const void* right, void* result)
{
    *static_cast<int32_t*>(result) = TextAnswer<Op>(*static_cast<const QString*>(left), *static_cast<const QString*>(right));
}

// Only the empty error code compares with a text: as the empty text. Any other code is error.
template <int Op>
void CompareTextError(const void* left, const void* right, void* result)
{
    const int32_t code = *static_cast<const int32_t*>(right);
    *static_cast<int32_t*>(result) = code == VnCode32::Empty ? TextAnswer<Op>(*static_cast<const QString*>(left), QString())
                                                             : VnLogical::Error;
}

template <int Op>
void CompareErrorText(const void* left, const void* right, void* result)
{
    const int32_t code = *static_cast<const int32_t*>(left);
    *static_cast<int32_t*>(result) = code == VnCode32::Empty ? TextAnswer<Op>(QString(), *static_cast<const QString*>(right))
                                                             : VnLogical::Error;
}

template <int Op>
void CompareMixed(const void* left, const void* right, void* result)
{
    const VnValue& a = *static_cast<const VnValue*>(left);
    const VnValue& b = *static_cast<const VnValue*>(right);
    VnValue& out = *static_cast<VnValue*>(result);
    switch (Op) {
    case LessOperator: out = VnValue::LessThan(a, b); break;
    case GreaterOrEqualOperator: out = VnValue::GreaterOrEqualTo(a, b); break;
    case EqualOperator: out = VnValue::EqualTo(a, b); break;
    case NotEqualOperator: out = VnValue::NotEqualTo(a, b); break;
    case GreaterOperator: out = VnValue::GreaterThan(a, b); break;
    default: out = VnValue::LessOrEqualTo(a, b); break;
    }
}

// One row of the comparison table, in column order.
#define VN_COMPARISON_ROW(Op)                                               \
    CompareMixed<Op>,                                                       \
    Compare32<Op, false, Unchanged32, Unchanged32>,                         \
    CompareReal<Op, RealFromInteger, RealUnchanged>,                        \
    Compare32<Op, false, Unchanged32, IntegerFromError>,                    \
    CompareReal<Op, RealUnchanged, RealFromInteger>,                        \
    CompareReal<Op, RealUnchanged, RealUnchanged>,                          \
    CompareReal<Op, RealUnchanged, RealFromError>,                          \
    CompareText<Op>,                                                        \
    CompareTextError<Op>,                                                   \
    Compare32<Op, true, Unchanged32, Unchanged32>,                          \
    Compare32<Op, true, Unchanged32, LogicalFromError>,                     \
    Compare32<Op, true, Unchanged32, Unchanged32>,                          \
    Compare32<Op, true, Unchanged32, LogicalFromError>,                     \
    Compare32<Op, false, IntegerFromError, Unchanged32>,                    \
    CompareReal<Op, RealFromError, RealUnchanged>,                          \
    CompareErrorText<Op>,                                                   \
    Compare32<Op, true, LogicalFromError, Unchanged32>,                     \
    Compare32<Op, true, LogicalFromError, Unchanged32>,                     \
    Compare32<Op, true, Unchanged32, Unchanged32>

template <int Op>
VnLogical Connect(VnLogical a, VnLogical b) noexcept
{
    switch (Op) {
    case AndOperator: return VnLogical::And(a, b);
    case OrOperator: return VnLogical::Or(a, b);
    default: return VnLogical::Xor(a, b);
    }
}

template <int Op, class LeftConversion, class RightConversion>
void CombineCodes(const void* left, const void* right, void* result)
{
    const int32_t x = LeftConversion::Apply(*static_cast<const int32_t*>(left));
    const int32_t y = RightConversion::Apply(*static_cast<const int32_t*>(right));
    *static_cast<int32_t*>(result) = Connect<Op>(x, y).code;
}

template <int Op>
void CombineHandles(const void* left, const void* right, void* result)
{
    const VnValue& a = *static_cast<const VnValue*>(left);
    const VnValue& b = *static_cast<const VnValue*>(right);
    VnValue& out = *static_cast<VnValue*>(result);
    switch (Op) {
    case AndOperator: out = VnValue::And(a, b); break;
    case OrOperator: out = VnValue::Or(a, b); break;
    default: out = VnValue::Xor(a, b); break;
    }
}

#define VN_LOGICAL_ROW(Op)                                                  \
    CombineHandles<Op>,                                                     \
    CombineCodes<Op, Unchanged32, Unchanged32>,                             \
    CombineCodes<Op, Unchanged32, LogicalFromError>,                        \
    CombineCodes<Op, LogicalFromError, Unchanged32>,                        \
    CombineCodes<Op, LogicalFromError, LogicalFromError>

// Counts the codes of a run for "exactly one true": false codes are skipped, and any code
// other than false, true or empty ends the count with the error logical.
class XorCount
{
public:
    // False once the run is settled as an error.
    bool Add(int32_t code) noexcept
    {
        if (code == VnLogical::True)
            ++mTrue;
        else if (code == VnCode32::Empty)
            ++mEmpty;
        else if (code != VnLogical::False)
            return false;
        ++mCount;
        return true;
    }
    int32_t Result() const noexcept
    {
        if (mCount == 0)
            return VnLogical::Error;
        if (mEmpty == mCount)
            return VnCode32::Empty;
        return mTrue == 1 ? VnLogical::True : VnLogical::False;
    }

private:
    int32_t mCount = 0;
    int32_t mTrue = 0;
    int32_t mEmpty = 0;
};

template <int Op, class Conversion>
void Reduce32(const void* first, void* result, int32_t count)
{
    const int32_t* codes = static_cast<const int32_t*>(first);
    int32_t& out = *static_cast<int32_t*>(result);
    if (!codes || count <= 0) {
        out = Op == XorOperator ? VnLogical::Error : VnCode32::Empty;
        return;
    }
    if (Op == XorOperator) {
        XorCount counted;
        for (int32_t i = 0; i < count; ++i) {
            if (!counted.Add(Conversion::Apply(codes[i]))) {
                out = VnLogical::Error;
                return;
            }
        }
        out = counted.Result();
        return;
    }
    VnLogical folded = Conversion::Apply(codes[0]);
    for (int32_t i = 1; i < count; ++i)
        folded = Connect<Op>(folded, Conversion::Apply(codes[i]));
    out = folded.code;
}

VnValue NewLogical(int32_t code)
{
    return VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical(code));
}

template <int Op>
void ReduceValues(const void* first, void* result, int32_t count)
{
    const VnValue* values = static_cast<const VnValue*>(first);
    VnValue& out = *static_cast<VnValue*>(result);
    if (Op == XorOperator) {
        XorCount counted;
        for (int32_t i = 0; values && i < count; ++i) {
            VnLogical logical;
            VnValue errorValue;
            VnValue::ToLogical(values[i], logical, errorValue);
            if (errorValue) {
                out = std::move(errorValue);
                return;
            }
            if (!counted.Add(logical.code)) {
                out = NewLogical(VnLogical::Error);
                return;
            }
        }
        out = NewLogical(counted.Result());
        return;
    }
    if (!values || count <= 0) {
        out = VnMixedType::Instance()->CreateValue();
        return;
    }
    VnValue folded = values[0];
    for (int32_t i = 1; i < count; ++i)
        folded = Op == AndOperator ? VnValue::LogicalAnd(folded, values[i]) : VnValue::LogicalOr(folded, values[i]);
    out = std::move(folded);
}

template <class T>
const T& SourceAt(const void* source, uint32_t i, uint32_t stride)
{
    return *reinterpret_cast<const T*>(static_cast<const char*>(source) + size_t{i} * stride);
}

template <class T>
T& DestinationAt(void* destination, uint32_t i, uint32_t stride)
{
    return *reinterpret_cast<T*>(static_cast<char*>(destination) + size_t{i} * stride);
}

}  // namespace

const ElementComparison ElementComparisonTable[ComparisonOperatorCount * KindPairCount] = {
    VN_COMPARISON_ROW(LessOperator),
    VN_COMPARISON_ROW(GreaterOrEqualOperator),
    VN_COMPARISON_ROW(EqualOperator),
    VN_COMPARISON_ROW(NotEqualOperator),
    VN_COMPARISON_ROW(GreaterOperator),
    VN_COMPARISON_ROW(LessOrEqualOperator),
};

const ElementLogicalOperation ElementLogicalTable[LogicalOperatorCount * LogicalKindPairCount] = {
    VN_LOGICAL_ROW(AndOperator),
    VN_LOGICAL_ROW(OrOperator),
    VN_LOGICAL_ROW(XorOperator),
};

const ElementReduction ElementReductionTable[LogicalOperatorCount * ReductionVariantCount] = {
    ReduceValues<AndOperator>, Reduce32<AndOperator, Unchanged32>, Reduce32<AndOperator, LogicalFromError>,
    ReduceValues<OrOperator>,  Reduce32<OrOperator, Unchanged32>,  Reduce32<OrOperator, LogicalFromError>,
    ReduceValues<XorOperator>, Reduce32<XorOperator, Unchanged32>, Reduce32<XorOperator, LogicalFromError>,
};

#undef VN_COMPARISON_ROW
#undef VN_LOGICAL_ROW

void NegateErrorElements(const void* source, void* destination, uint32_t count, uint32_t sourceStride,
                         uint32_t destinationStride)
{
    for (uint32_t i = 0; i < count; ++i) {
        const VnLogical logical = VnLogical::FromError(SourceAt<int32_t>(source, i, sourceStride));
        DestinationAt<int32_t>(destination, i, destinationStride) = VnLogical::Not(logical).code;
    }
}

void NegateLogicalElements(const void* source, void* destination, uint32_t count, uint32_t sourceStride,
                           uint32_t destinationStride)
{
    for (uint32_t i = 0; i < count; ++i)
        DestinationAt<int32_t>(destination, i, destinationStride) = VnLogical::Not(SourceAt<int32_t>(source, i, sourceStride)).code;
}

void NegateValueElements(const void* source, void* destination, uint32_t count, uint32_t sourceStride,
                         uint32_t destinationStride)
{
    for (uint32_t i = 0; i < count; ++i)
        DestinationAt<VnValue>(destination, i, destinationStride) = VnValue::LogicalNot(SourceAt<VnValue>(source, i, sourceStride));
}

}  // namespace Vn::Kernel
