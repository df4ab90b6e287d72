#include "arithmetic/VnElementwiseLogic.h"

#include "arithmetic/VnOperands.h"
#include "types/VnErrorType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnType.h"
#include "units/VnBaseUnit.h"
#include "units/VnCurrency.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"

#include <algorithm>
#include <vector>

namespace Vn::Kernel {

namespace {

using RValue = VnValue::RValue;
using Operands::IsMonthsPoint;
using Operands::IsSecondsPoint;
using Operands::UnitOfValue;

// The dimensions of the result: none for two scalars, the array's for a scalar and an array;
// false for two arrays of different dimensions.
bool ResultShape(const RValue& a, const RValue& b, VnDimensions& dimensions)
{
    const bool aArray = a.DimensionCount() > 0;
    const bool bArray = b.DimensionCount() > 0;
    if (aArray && bArray && !a.Dimensions().HasSameDimensions(b.Dimensions()))
        return false;
    dimensions = aArray ? a.Dimensions() : bArray ? b.Dimensions() : VnDimensions::Empty();
    return true;
}

// A new value of the result type over the dimensions; a new scalar of its own (never a
// shared one) when there are none, since the callbacks write into it.
VnValue NewResult(bool mixed, const VnDimensions& dimensions)
{
    if (dimensions.Count() > 0)
        return mixed ? VnMixedType::Instance()->CreateValue(dimensions) : VnLogicalType::Instance()->CreateValue(dimensions);
    if (mixed)
        return new VnScalarValue<VnValue>(VnMixedType::Instance());
    return new VnScalarValue<VnLogical>(VnLogicalType::Instance());
}

// Calls the entry for each element pair in storage order; a scalar operand advances by zero.
template <class Entry>
VnValue Walk(const RValue& left, const void* leftData, const RValue& right, const void* rightData,
             const VnDimensions& dimensions, bool mixed, Entry entry)
{
    VnValue result = NewResult(mixed, dimensions);
    const uint32_t leftStep = left.DimensionCount() > 0 ? left.ElementWidth() : 0;
    const uint32_t rightStep = right.DimensionCount() > 0 ? right.ElementWidth() : 0;
    const uint32_t resultStep = result->ElementWidth();
    uint32_t count = result->ElementCount();
    if (leftStep)
        count = std::min(count, left.ElementCount());
    if (rightStep)
        count = std::min(count, right.ElementCount());
    const char* l = static_cast<const char*>(leftData);
    const char* r = static_cast<const char*>(rightData);
    char* out = static_cast<char*>(result->ElementData());
    for (uint32_t i = 0; i < count; ++i, l += leftStep, r += rightStep, out += resultStep)
        entry(l, r, out);
    return result;
}

int KindPairOf(int left, int right)
{
    static constexpr int None = -1;
    // Rows: left kind, columns: right kind, both by VnType kind code
    // (error, mixed, integer, real, text, logical, list).
    static constexpr int Columns[VnType::KindCount][VnType::KindCount] = {
        {ErrorErrorPair, None, ErrorIntegerPair, ErrorRealPair, ErrorTextPair, ErrorLogicalPair, ErrorListPair},
        {None, None, None, None, None, None, None},
        {IntegerErrorPair, None, IntegerIntegerPair, IntegerRealPair, None, None, None},
        {RealErrorPair, None, RealIntegerPair, RealRealPair, None, None, None},
        {TextErrorPair, None, None, None, TextTextPair, None, None},
        {LogicalErrorPair, None, None, None, None, LogicalLogicalPair, None},
        {ListErrorPair, None, None, None, None, None, ListListPair},
    };
    if (left < 0 || left >= VnType::KindCount || right < 0 || right >= VnType::KindCount)
        return None;
    return Columns[left][right];
}

// The elements of other as they are compared with self's, converted where the units ask for
// it. Returns false with the refusal in result when the units do not compare.
enum class Conversion { None, MonthsFromTime, TimeFromMonths, Currency };

bool UnitRule(int pair, const RValue& self, const RValue& other, Conversion& conversion, VnValue& refusal,
              const char*& fromCode, const char*& toCode, int32_t& power, VnModel*& model)
{
    conversion = Conversion::None;
    const VnConstPtr<VnUnit> u = UnitOfValue(self);
    const VnConstPtr<VnUnit> v = UnitOfValue(other);
    const auto refuse = [&] {
        refusal = VnErrorType::UnitErrorValue();
        return false;
    };
    switch (pair) {
    case IntegerRealPair:
        if (v->HasBaseUnits() && !self.IsZeroOrEmpty())
            return refuse();
        return true;
    case RealIntegerPair:
        if (u->HasBaseUnits() && (u->IsPointUnit() || !other.IsZeroOrEmpty()))
            return refuse();
        return true;
    case RealRealPair:
        break;
    default:
        return true;
    }
    if (!u->HasBaseUnits()) {
        if (!v->HasBaseUnits())
            return true;
        if (v->IsPointUnit() || !self.IsZeroOrEmpty())
            return refuse();
        return true;
    }
    if (u->IsPointUnit()) {
        if (!v->IsPointUnit())
            return refuse();
        if (VnUnit::HasSameBase(*u, *v))
            return true;
        if (IsMonthsPoint(*u) && IsSecondsPoint(*v)) {
            conversion = Conversion::MonthsFromTime;
            return true;
        }
        if (IsSecondsPoint(*u) && IsMonthsPoint(*v)) {
            conversion = Conversion::TimeFromMonths;
            return true;
        }
        return refuse();
    }
    if (!v->HasBaseUnits())
        return other.IsZeroOrEmpty() ? true : refuse();
    if (VnUnit::HasSameBase(*u, *v))
        return true;
    if (VnUnit::CurrencyDifference(*v, *u, &fromCode, &toCode, &power)) {
        conversion = Conversion::Currency;
        model = VnUnit::OwningModel(*v);
        return true;
    }
    return refuse();
}

}  // namespace

VnValue CompareElements(const VnValue& a, const VnValue& b, ComparisonOperator op)
{
    if (!a && !b)
        return VnValue();
    const VnValue left = a ? a : VnErrorType::EmptyValue();
    const VnValue right = b ? b : VnErrorType::EmptyValue();
    return CompareElements(*left, *right, op);
}

VnValue CompareElements(const RValue& self, const RValue& other, ComparisonOperator op)
{
    VnDimensions dimensions;
    if (!ResultShape(self, other, dimensions))
        return VnErrorType::DimensionErrorValue();
    const int leftKind = self.Type()->Kind();
    const int rightKind = other.Type()->Kind();
    if (leftKind == VnType::MixedKind || rightKind == VnType::MixedKind) {
        const VnValue left = self.ToMixed();
        const VnValue right = other.ToMixed();
        return Walk(*left, left->ElementData(), *right, right->ElementData(), dimensions, true,
                    ElementComparisonTable[ElementComparisonIndex(op, MixedPair)]);
    }
    const int pair = KindPairOf(leftKind, rightKind);
    if (pair < 0)
        return VnErrorType::ValueErrorValue();

    Conversion conversion;
    VnValue refusal;
    const char* fromCode = nullptr;
    const char* toCode = nullptr;
    int32_t power = 0;
    VnModel* model = nullptr;
    if (!UnitRule(pair, self, other, conversion, refusal, fromCode, toCode, power, model))
        return refusal;

    const void* rightData = other.ElementData();
    std::vector<double> converted;
    if (conversion != Conversion::None) {
        const double* reals = static_cast<const double*>(rightData);
        converted.assign(reals, reals + (other.DimensionCount() > 0 ? other.ElementCount() : 1));
        for (double& x : converted) {
            switch (conversion) {
            case Conversion::MonthsFromTime: x = VnCalendarMath::MonthsFromTime(x); break;
            case Conversion::TimeFromMonths: x = VnCalendarMath::TimeFromMonths(x); break;
            default: x = VnCurrency::Convert(x, model, fromCode, toCode, power); break;
            }
        }
        rightData = converted.data();
    }
    return Walk(self, self.ElementData(), other, rightData, dimensions, false,
                ElementComparisonTable[ElementComparisonIndex(op, KindPair(pair))]);
}

VnValue LogicalOperation(const VnValue& a, const VnValue& b, LogicalOperator op)
{
    if (!a && !b)
        return VnValue();
    const VnValue left = a ? a : VnErrorType::EmptyValue();
    const VnValue right = b ? b : VnErrorType::EmptyValue();
    VnDimensions dimensions;
    if (!ResultShape(*left, *right, dimensions))
        return VnErrorType::DimensionErrorValue();
    const int leftKind = left->Type()->Kind();
    const int rightKind = right->Type()->Kind();
    if (leftKind == VnType::MixedKind || rightKind == VnType::MixedKind) {
        const VnValue l = left->ToMixed();
        const VnValue r = right->ToMixed();
        return Walk(*l, l->ElementData(), *r, r->ElementData(), dimensions, true,
                    ElementLogicalTable[ElementLogicalIndex(op, MixedLogicalPair)]);
    }
    const auto logicalOrError = [](int kind) { return kind == VnType::LogicalKind || kind == VnType::ErrorKind; };
    if (!logicalOrError(leftKind) || !logicalOrError(rightKind))
        return VnErrorType::ValueErrorValue();
    const bool leftLogical = leftKind == VnType::LogicalKind;
    const bool rightLogical = rightKind == VnType::LogicalKind;
    const LogicalKindPair pair = leftLogical ? (rightLogical ? LogicalLogicalOperands : LogicalErrorOperands)
                                             : (rightLogical ? ErrorLogicalOperands : ErrorErrorOperands);
    return Walk(*left, left->ElementData(), *right, right->ElementData(), dimensions, false,
                ElementLogicalTable[ElementLogicalIndex(op, pair)]);
}

VnValue LogicalReduction(const VnValue& a, LogicalOperator op)
{
    if (!a)
        return VnValue();
    ReductionVariant variant;
    VnValue result;
    switch (a->Type()->Kind()) {
    case VnType::MixedKind:
        variant = ValueRun;
        result = new VnScalarValue<VnValue>(VnMixedType::Instance());
        break;
    case VnType::LogicalKind:
        variant = LogicalRun;
        result = new VnScalarValue<VnLogical>(VnLogicalType::Instance());
        break;
    case VnType::ErrorKind:
        variant = ErrorRun;
        result = new VnScalarValue<VnLogical>(VnLogicalType::Instance());
        break;
    default: return VnErrorType::ValueErrorValue();
    }
    const uint32_t count = a->ElementCount();
    ElementReductionTable[ElementReductionIndex(op, variant)](count ? a->ElementData() : nullptr, result->ElementData(),
                                                              int32_t(count));
    return result;
}

VnValue LogicalNegation(const RValue& value)
{
    ElementNegation loop;
    bool mixed = false;
    switch (value.Type()->Kind()) {
    case VnType::MixedKind:
        loop = NegateValueElements;
        mixed = true;
        break;
    case VnType::ErrorKind: loop = NegateErrorElements; break;
    case VnType::LogicalKind: loop = NegateLogicalElements; break;
    default: return VnErrorType::ValueErrorValue();
    }
    VnValue result = NewResult(mixed, value.DimensionCount() > 0 ? value.Dimensions() : VnDimensions::Empty());
    const uint32_t count = std::min(result->ElementCount(), value.ElementCount());
    loop(value.ElementData(), result->ElementData(), count, value.ElementWidth(), result->ElementWidth());
    return result;
}

VnValue AndOfValues(const VnValue& a, const VnValue& b)
{
    const VnValue left = a ? a : (*VnLogicalType::Instance())[VnCode32::Empty];
    const VnValue right = b ? b : (*VnLogicalType::Instance())[VnCode32::Empty];
    int32_t errorCode = VnCode32::Empty;
    const VnLogical logical = left->And(*right, errorCode);
    if (errorCode != VnCode32::Empty)
        return new VnScalarValue<VnError>(VnErrorType::Instance(), VnError(errorCode));
    return VnLogicalType::CreateValue(VnLogicalType::Instance(), logical);
}

}  // namespace Vn::Kernel

VnValue VnValue::And(const VnValue& a, const VnValue& b)
{
    return Vn::Kernel::AndOfValues(a, b);
}

VnValue VnValue::CompareElements(const VnValue& a, const VnValue& b, Vn::Kernel::ComparisonOperator op)
{
    return Vn::Kernel::CompareElements(a, b, op);
}

VnValue VnValue::LogicalOperation(const VnValue& a, const VnValue& b, Vn::Kernel::LogicalOperator op)
{
    return Vn::Kernel::LogicalOperation(a, b, op);
}

VnValue VnValue::LogicalReduction(const VnValue& a, Vn::Kernel::LogicalOperator op)
{
    return Vn::Kernel::LogicalReduction(a, op);
}

VnValue VnValue::RValue::CompareElements(const RValue& other, Vn::Kernel::ComparisonOperator op) const
{
    return Vn::Kernel::CompareElements(*this, other, op);
}

VnValue VnValue::RValue::operator!() const
{
    return Vn::Kernel::LogicalNegation(*this);
}
