#include "VnElementTestSupport.h"
#include "VnScalarTestValues.h"
#include "VnTestSupport.h"

#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnArrayValue.h"
#include "values/VnScalarValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace ElementTest;

namespace {

const VnPtr<VnType>& Metres()
{
    static const VnConstPtr<VnBaseUnit> metre(new VnBaseUnit(1));
    static const VnPtr<VnType> type = RealType(UnitOf(metre.get()));
    return type;
}

const VnPtr<VnType>& Seconds()
{
    static const VnPtr<VnType> type = RealType(UnitOf(VnBaseUnit::Second()));
    return type;
}

VnValue IntArray(const std::vector<int32_t>& codes)
{
    static const VnPtr<VnType> two(new TestListType(2));
    static const VnPtr<VnType> three(new TestListType(3));
    auto* array = new VnArrayValue<VnInteger>(VnIntegerType::Instance(), OneDimension(codes.size() == 2 ? two : three));
    for (size_t i = 0; i < codes.size(); ++i)
        array->Data()[i] = VnInteger(codes[i]);
    return array;
}

constexpr int32_t IntPlusInf = 0x7FFFFFFE;
constexpr int32_t IntEmpty = static_cast<int32_t>(0x80000001);

// ---- Equality and ordering

struct RelationCase
{
    const char* name;
    std::function<VnValue()> a;
    std::function<VnValue()> b;
    bool equal;
    bool less;
    bool lessOrEqual;
    int compare;
};

TEST(ValueEquality, RelationsAcrossKindsUnitsNullsAndArrays)
{
    const VnValue none;
    const RelationCase cases[] = {
        {"two nulls", [] { return VnValue(); }, [] { return VnValue(); }, true, false, true, 0},
        {"integer 2, real 2.0", [] { return I(2); }, [] { return R(2.0); }, true, false, true, 0},
        {"real 2.0, integer 2", [] { return R(2.0); }, [] { return I(2); }, true, false, true, 0},
        {"integer 2, real 2.5", [] { return I(2); }, [] { return R(2.5); }, false, true, true, -1},
        {"real 3, integer 2", [] { return R(3); }, [] { return I(2); }, false, false, false, 1},
        {"integer +inf, real +inf", [] { return I(IntPlusInf); }, [] { return R(PlusInfReal()); }, true, false, true, 0},
        {"integer 5, real +inf", [] { return I(5); }, [] { return R(PlusInfReal()); }, false, true, true, -1},
        {"metre, second", [] { return R(1, Metres()); }, [] { return R(1, Seconds()); }, false, false, false, 0},
        {"second, metre", [] { return R(1, Seconds()); }, [] { return R(1, Metres()); }, false, false, false, 0},
        {"1 m, 2 m", [] { return R(1, Metres()); }, [] { return R(2, Metres()); }, false, true, true, -1},
        {"2 m, 2 m", [] { return R(2, Metres()); }, [] { return R(2, Metres()); }, true, false, true, 0},
        {"metre, integer 1", [] { return R(1, Metres()); }, [] { return I(1); }, false, false, false, 0},
        {"text b, real 1", [] { return Txt("b"); }, [] { return R(1); }, false, false, false, 0},
        {"real 1, text b", [] { return R(1); }, [] { return Txt("b"); }, false, true, true, 0},
        {"text a, text b", [] { return Txt("a"); }, [] { return Txt("b"); }, false, true, true, -1},
        {"text b, text b", [] { return Txt("b"); }, [] { return Txt("b"); }, true, false, true, 0},
        {"logical 0, logical 1", [] { return B(0); }, [] { return B(1); }, false, true, true, -1},
        {"error, mixed", [] { return E(2); }, [] { return M(I(1)); }, false, true, true, 0},
        {"error, integer", [] { return E(2); }, [] { return I(-5); }, false, true, true, 0},
        {"error, real", [] { return E(2); }, [] { return R(-1e300); }, false, true, true, 0},
        {"error, text", [] { return E(2); }, [] { return Txt(""); }, false, true, true, 0},
        {"error, logical", [] { return E(2); }, [] { return B(0); }, false, true, true, 0},
        {"error, list", [] { return E(2); }, [] { return L(1); }, false, true, true, 0},
        {"list, error", [] { return L(1); }, [] { return E(2); }, false, false, false, 0},
        {"logical, list", [] { return B(1); }, [] { return L(1); }, false, true, true, 0},
        {"error 2, error 2", [] { return E(2); }, [] { return E(2); }, true, false, true, 0},
        {"list 1, list 3", [] { return L(1); }, [] { return L(3); }, false, true, true, -1},
        {"mixed 1, mixed 1", [] { return M(I(1)); }, [] { return M(I(1)); }, true, false, true, 0},
        {"mixed 1, mixed 2", [] { return M(I(1)); }, [] { return M(I(2)); }, false, true, true, -1},
        {"mixed 1, integer 1", [] { return M(I(1)); }, [] { return I(1); }, false, true, true, 0},
        {"null, empty mixed", [] { return VnValue(); }, [] { return M(VnValue()); }, true, false, true, 0},
        {"null, mixed 1", [] { return VnValue(); }, [] { return M(I(1)); }, false, true, true, -1},
        {"mixed 1, null", [] { return M(I(1)); }, [] { return VnValue(); }, false, false, false, 1},
        {"null, real 1", [] { return VnValue(); }, [] { return R(1); }, false, true, true, -1},
        {"real 1, null", [] { return R(1); }, [] { return VnValue(); }, false, false, false, 1},
        {"null, error", [] { return VnValue(); }, [] { return E(2); }, false, true, true, -1},
        {"arrays {1,2}, {1,2}", [] { return IntArray({1, 2}); }, [] { return IntArray({1, 2}); }, true, false, true, 0},
        {"arrays {1,2}, {1,3}", [] { return IntArray({1, 2}); }, [] { return IntArray({1, 3}); }, false, true, true, -1},
        {"arrays {1,2}, {1,2,0}", [] { return IntArray({1, 2}); }, [] { return IntArray({1, 2, 0}); }, false, true,
         true, -1},
        // A scalar and an array of one type have no per-class comparison: unrelated.
        {"scalar 1, array {1,2}", [] { return I(1); }, [] { return IntArray({1, 2}); }, false, false, false, 0},
        {"array {1,2}, scalar 1", [] { return IntArray({1, 2}); }, [] { return I(1); }, false, false, false, 0},
        // An integer array is no single integer: it does not meet a real as one.
        {"array {0,0}, real 0", [] { return IntArray({0, 0}); }, [] { return R(0); }, false, true, true, 0},
        {"real 0, array {0,0}", [] { return R(0); }, [] { return IntArray({0, 0}); }, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue a = c.a();
        const VnValue b = c.b();
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a <= b, c.lessOrEqual);
        EXPECT_EQ(VnValue::Compare(a, b), c.compare);
        // < is irreflexive on every operand, nulls included.
        EXPECT_FALSE(a < a);
        EXPECT_FALSE(b < b);
    }
}

TEST(ValueEquality, ComparisonsLeaveOperandsUnshared)
{
    const VnValue integer = I(2);
    const VnValue real = R(2.0);
    ASSERT_TRUE(integer == real);
    EXPECT_EQ(integer->ReferenceCount(), 1u);
    EXPECT_EQ(real->ReferenceCount(), 1u);
    EXPECT_EQ(integer->ElementKind(), VnType::IntegerKind);
}

// ---- Accumulation

enum class Op { Add, Subtract, Multiply };

struct AccumulationCase
{
    const char* name;
    std::function<VnValue()> x;
    std::function<VnValue()> y;
    Op op;
    // Null: the handle ends null.
    bool null;
    Element expected;
};

TEST(ValueEquality, CompoundAssignments)
{
    const AccumulationCase cases[] = {
        {"null += integer 5", [] { return VnValue(); }, [] { return I(5); }, Op::Add, false, Int(5)},
        {"null += error", [] { return VnValue(); }, [] { return E(7); }, Op::Add, false, Error(7)},
        {"null += logical", [] { return VnValue(); }, [] { return B(1); }, Op::Add, false, Error(2)},
        {"null += list", [] { return VnValue(); }, [] { return L(1); }, Op::Add, false, Error(2)},
        {"null += mixed", [] { return VnValue(); }, [] { return M(R(1)); }, Op::Add, false, Error(2)},
        {"null += null", [] { return VnValue(); }, [] { return VnValue(); }, Op::Add, true, {}},
        {"1 += 2", [] { return R(1); }, [] { return R(2); }, Op::Add, false, Real(3)},
        {"1 += empty", [] { return R(1); }, [] { return R(EmptyReal()); }, Op::Add, false, Real(1)},
        {"empty += 4", [] { return R(EmptyReal()); }, [] { return R(4); }, Op::Add, false, Real(4)},
        {"1 += error real", [] { return R(1); }, [] { return R(ErrorReal()); }, Op::Add, false, Real(ErrorReal())},
        {"+inf += -inf", [] { return R(PlusInfReal()); }, [] { return R(MinusInfReal()); }, Op::Add, false,
         Real(ErrorReal())},
        {"integer saturates", [] { return I(2147483640); }, [] { return I(10); }, Op::Add, false, Int(IntPlusInf)},
        {"integer += real", [] { return I(1); }, [] { return R(0.5); }, Op::Add, false, Real(1.5)},
        {"1 m += 2 m", [] { return R(1, Metres()); }, [] { return R(2, Metres()); }, Op::Add, false, Real(3)},
        {"1 m += 1 s", [] { return R(1, Metres()); }, [] { return R(1, Seconds()); }, Op::Add, false, Error(7)},
        {"text += real", [] { return Txt("a"); }, [] { return R(1); }, Op::Add, false, Error(2)},
        {"{1,2} += {3,4}", [] { return IntArray({1, 2}); }, [] { return IntArray({3, 4}); }, Op::Add, false, Int(4)},
        {"{1,2} += {1,2,3}", [] { return IntArray({1, 2}); }, [] { return IntArray({1, 2, 3}); }, Op::Add, false,
         Error(VnError::Dimension)},
        {"null -= integer 5", [] { return VnValue(); }, [] { return I(5); }, Op::Subtract, false, Int(-5)},
        {"null -= null", [] { return VnValue(); }, [] { return VnValue(); }, Op::Subtract, true, {}},
        {"5 -= 7", [] { return R(5); }, [] { return R(7); }, Op::Subtract, false, Real(-2)},
        {"empty -= 3", [] { return R(EmptyReal()); }, [] { return R(3); }, Op::Subtract, false, Real(-3)},
        {"+inf -= +inf", [] { return R(PlusInfReal()); }, [] { return R(PlusInfReal()); }, Op::Subtract, false,
         Real(ErrorReal())},
        {"null *= 3", [] { return VnValue(); }, [] { return I(3); }, Op::Multiply, true, {}},
        {"3 *= 4", [] { return I(3); }, [] { return I(4); }, Op::Multiply, false, Int(12)},
        {"2 *= empty", [] { return R(2); }, [] { return R(EmptyReal()); }, Op::Multiply, false, Real(EmptyReal())},
        {"2 m *= 3", [] { return R(2, Metres()); }, [] { return R(3); }, Op::Multiply, false, Real(6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VnValue x = c.x();
        const VnValue y = c.y();
        VnValue& result = c.op == Op::Add ? (x += y) : c.op == Op::Subtract ? (x -= y) : (x *= y);
        EXPECT_EQ(&result, &x);
        if (c.null) {
            EXPECT_FALSE(x);
            continue;
        }
        ASSERT_TRUE(x);
        ASSERT_EQ(x->ElementKind(), c.expected.kind);
        const void* at = x->ElementPointerAt(0);
        if (c.expected.kind == VnType::RealKind) {
            const double actual = *static_cast<const double*>(at);
            if (VnReal::IsSpecial(c.expected.real))
                EXPECT_EQ(VnReal::Bits(actual), VnReal::Bits(c.expected.real));
            else
                EXPECT_DOUBLE_EQ(actual, c.expected.real);
        } else {
            EXPECT_EQ(*static_cast<const int32_t*>(at), c.expected.code);
        }
    }
}

TEST(ValueEquality, AccumulationSharesAndKeepsUnits)
{
    // A null running value takes the operand itself, and the shared #VALUE! for other kinds.
    const VnValue text = Txt("x");
    VnValue sum;
    sum += text;
    EXPECT_EQ(sum.get(), text.get());
    VnValue logical;
    logical += B(1);
    EXPECT_EQ(logical.get(), VnErrorType::ValueErrorValue().get());

    // A null operand leaves the running value as it is.
    const VnValue metres = R(2, Metres());
    VnValue running = metres;
    running += VnValue();
    running -= VnValue();
    running *= VnValue();
    EXPECT_EQ(running.get(), metres.get());

    // Sums keep the unit; the shared operand is not changed.
    running += R(3, Metres());
    ASSERT_EQ(running->ElementKind(), VnType::RealKind);
    EXPECT_DOUBLE_EQ(VnValue::ToReal(running), 5.0);
    EXPECT_TRUE(running->Type()->CompatibleWith(*Metres()));
    EXPECT_DOUBLE_EQ(VnValue::ToReal(metres), 2.0);
}

TEST(ValueEquality, SelfAccumulation)
{
    VnValue x = R(2);
    x += x;
    EXPECT_DOUBLE_EQ(VnValue::ToReal(x), 4.0);
    x *= x;
    EXPECT_DOUBLE_EQ(VnValue::ToReal(x), 16.0);
    x -= x;
    EXPECT_DOUBLE_EQ(VnValue::ToReal(x), 0.0);
    EXPECT_EQ(x->ReferenceCount(), 1u);
}

}  // namespace
