#include "values/VnValue.h"

#include "base/VnException.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

class VnValueTest : public ::testing::Test
{
public:
    void SetUp() override { RegisterTestBuiltIns(); }

    VnValue Real(double x) { return VnValue(new VnScalarValue<VnReal>(mReal.get(), VnReal(x))); }
    VnValue Integer(int32_t x) { return VnValue(new VnScalarValue<VnInteger>(mInteger.get(), VnInteger(x))); }
    VnValue Logical(int32_t x) { return VnValue(new VnScalarValue<VnLogical>(mLogical.get(), VnLogical(x))); }
    VnValue List(int32_t x) { return VnValue(new VnScalarValue<VnEnumeration>(mList.get(), VnEnumeration(x))); }
    VnValue Error(int32_t x) { return VnValue(new VnScalarValue<VnError>(mError.get(), VnError(x))); }
    VnValue Text(const QString& x) { return VnValue(new VnScalarValue<QString>(mText.get(), x)); }
    VnValue Mixed(const VnValue& inner) { return VnValue(new VnScalarValue<VnValue>(mMixed.get(), inner)); }

    VnPtr<VnType> mReal{new ValueTestType(VnType::RealKind)};
    VnPtr<VnType> mInteger{new ValueTestType(VnType::IntegerKind)};
    VnPtr<VnType> mLogical{new ValueTestType(VnType::LogicalKind)};
    VnPtr<VnType> mList{new ValueTestType(VnType::ListKind, 3)};
    VnPtr<VnType> mError{new ValueTestType(VnType::ErrorKind)};
    VnPtr<VnType> mText{new ValueTestType(VnType::TextKind)};
    VnPtr<VnType> mMixed{new ValueTestType(VnType::MixedKind)};
};

// The element of a 32-bit scalar, or the bits of a real scalar.
int64_t ElementOf(const VnValue& value)
{
    if (value->ElementKind() == VnType::RealKind)
        return static_cast<int64_t>(BitsOf(*static_cast<const VnReal*>(value->ElementData())));
    return *static_cast<const int32_t*>(value->ElementData());
}

}  // namespace

TEST_F(VnValueTest, HandlesCountReferencesAndReleaseTheValueAndItsType)
{
    const uint32_t typeCount = mReal->ReferenceCount();
    auto* object = new VnScalarValue<VnReal>(mReal.get(), VnReal(2.0));
    EXPECT_EQ(object->ReferenceCount(), 0u);
    EXPECT_EQ(mReal->ReferenceCount(), typeCount + 1);
    {
        VnValue a(object);
        VnValue b = a;
        EXPECT_EQ(object->ReferenceCount(), 2u);
        b = b;  // self-assignment keeps the value alive
        a = VnValue();
        EXPECT_EQ(object->ReferenceCount(), 1u);
        EXPECT_EQ(b->ToReal().value, 2.0);
    }
    EXPECT_EQ(mReal->ReferenceCount(), typeCount);
}

// The value's type loses the value's reference exactly when the value is deleted.
TEST_F(VnValueTest, AssignmentTakesTheNewReferenceBeforeReleasingTheOld)
{
    const uint32_t typeCount = mInteger->ReferenceCount();
    auto* first = new VnScalarValue<VnInteger>(mInteger.get(), VnInteger(1));
    auto* second = new VnScalarValue<VnInteger>(mInteger.get(), VnInteger(2));
    {
        VnValue a(first);
        VnValue b(a);
        VnValue c(second);
        EXPECT_EQ(first->ReferenceCount(), 2u);

        b = a;  // handles of one value
        EXPECT_EQ(first->ReferenceCount(), 2u);
        a = a;  // itself
        EXPECT_EQ(first->ReferenceCount(), 2u);
        a = std::move(a);
        EXPECT_EQ(first->ReferenceCount(), 2u);
        EXPECT_EQ(a->ToInteger().code, 1);

        // The last handle of second is assigned a handle of first: second goes.
        c = b;
        EXPECT_EQ(first->ReferenceCount(), 3u);
        EXPECT_EQ(mInteger->ReferenceCount(), typeCount + 1);

        // Assigning a value its own raw pointer keeps it.
        b = b.get();
        EXPECT_EQ(first->ReferenceCount(), 3u);

        VnValue moved(std::move(c));
        EXPECT_TRUE(c.isNull());
        EXPECT_EQ(first->ReferenceCount(), 3u);
        c = VnValue();  // releasing a null handle does nothing
        a = VnValue();
        b = nullptr;
        EXPECT_EQ(first->ReferenceCount(), 1u);
        EXPECT_EQ(mInteger->ReferenceCount(), typeCount + 1);
    }
    EXPECT_EQ(mInteger->ReferenceCount(), typeCount);
}

TEST_F(VnValueTest, NullHandleRules)
{
    const VnValue none;
    EXPECT_TRUE(VnValue::IsScalar(none));
    EXPECT_FALSE(VnValue::IsArray(none));
    EXPECT_FALSE(VnValue::IsTrue(none));
    EXPECT_FALSE(VnValue::HasValue(none));
    EXPECT_EQ(VnValue::ElementCount(none), 1u);
    EXPECT_EQ(VnValue::Text(none), QString());
    EXPECT_EQ(BitsOf(VnValue::ToReal(none)), VnReal::EmptyBits);
    EXPECT_EQ(BitsOf(VnValue::RealOf(none)), VnReal::EmptyBits);
    EXPECT_EQ(VnValue::ToReal(none, 0.0).value, 0.0);
    EXPECT_EQ(VnValue::ToInteger(none).code, E);
    EXPECT_TRUE(VnValue::Inner(none).isNull());
    EXPECT_TRUE(VnValue::Unwrapped(none).isNull());
    EXPECT_TRUE(VnValue::ElementAt(none, 0).isNull());
    EXPECT_EQ(VnValue::ElementStorage(none), nullptr);
    EXPECT_EQ(VnValue::Dimensions(none).Count(), 0);
    VnLogical logical = VnLogical::True;
    VnValue::ToLogicalElement(none, logical);
    EXPECT_EQ(logical.code, E);

    // The shared empty representation: one error-kind object holding empty.
    VnValue::RValue& empty = VnValue::Representation(none);
    EXPECT_EQ(&empty, &VnValue::Representation(VnValue()));
    EXPECT_EQ(empty.ElementKind(), VnType::ErrorKind);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.DimensionCount(), 0);
}

TEST_F(VnValueTest, QueriesOfHeldValues)
{
    EXPECT_TRUE(VnValue::IsTrue(Logical(1)));
    EXPECT_TRUE(VnValue::IsTrue(Mixed(Logical(1))));
    for (int32_t code : {0, E, X, 2})
        EXPECT_FALSE(VnValue::IsTrue(Logical(code))) << code;
    EXPECT_FALSE(VnValue::IsTrue(Integer(1)));
    EXPECT_EQ(VnValue::Text(Text("abc")), "abc");
    EXPECT_EQ(VnValue::ToReal(Integer(PI)).value, std::numeric_limits<double>::infinity());
    EXPECT_EQ(VnValue::ToInteger(Real(-3.9)).code, -3);
    EXPECT_EQ(VnValue::ToReal(Real(1.5)).value, 1.5);
    VnLogical logical;
    VnValue::ToLogicalElement(Mixed(Logical(0)), logical);
    EXPECT_EQ(logical.code, 0);
    VnValue::ToLogicalElement(Logical(X), logical);
    EXPECT_EQ(logical.code, X);
    const VnValue value = Real(4.0);
    EXPECT_EQ(VnValue::ElementStorage(value), value->ElementData());
    EXPECT_EQ(VnValue::ElementAt(value, 0).get(), value.get());
    EXPECT_TRUE(VnValue::ElementAt(value, 1).isNull());
    const QVector<VnValue> values{Real(1), value};
    EXPECT_EQ(VnValue::CopyFromVector(values, 1).get(), value.get());
}

TEST_F(VnValueTest, DetachClonesOnlySharedValuesAndLeavesOtherHandles)
{
    VnValue a = Real(1.0);
    const VnValue::RValue* original = a.get();
    VnValue::Detach(a);
    EXPECT_EQ(a.get(), original);  // sole owner: no copy

    const VnValue b = a;
    VnValue::Detach(a);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->Type(), b->Type());
    a->Set(VnReal(5.0));
    EXPECT_EQ(b->ToReal().value, 1.0);
    EXPECT_EQ(a->ToReal().value, 5.0);
    EXPECT_EQ(b->ReferenceCount(), 1u);
}

TEST_F(VnValueTest, CopyOnWriteSettersReplaceTheHandlesValueOnly)
{
    struct Case
    {
        const char* name;
        std::function<VnValue(VnValueTest&)> make;
        std::function<void(VnValue&)> set;
        int64_t expected;
    };
    const std::vector<Case> cases = {
        {"SetInteger", [](VnValueTest& t) { return t.Integer(1); }, [](VnValue& v) { VnValue::SetInteger(v, 9); }, 9},
        {"SetInteger on real", [](VnValueTest& t) { return t.Real(1); },
         [](VnValue& v) { VnValue::SetInteger(v, VnInteger(MI)); }, int64_t(VnReal::MinusInfinityBits)},
        {"SetReal", [](VnValueTest& t) { return t.Real(1); }, [](VnValue& v) { VnValue::SetReal(v, 2.5); },
         int64_t(BitsOf(2.5))},
        {"SetError", [](VnValueTest& t) { return t.Error(E); }, [](VnValue& v) { VnValue::SetError(v, VnError(4)); }, 4},
        {"CloneAndAdjust", [](VnValueTest& t) { return t.List(0); },
         [](VnValue& v) { VnValue::CloneAndAdjust(v, VnEnumeration(2)); }, 2},
        {"CloneAndAdjust beyond the list", [](VnValueTest& t) { return t.List(0); },
         [](VnValue& v) { VnValue::CloneAndAdjust(v, VnEnumeration(3)); }, X},
        {"DetachAndSet", [](VnValueTest& t) { return t.Logical(0); },
         [](VnValue& v) { VnValue::RValue::DetachAndSet(v, VnLogical(1)); }, 1},
    };
    for (const Case& c : cases) {
        VnValue value = c.make(*this);
        const VnValue other = value;
        const int64_t before = ElementOf(other);
        c.set(value);
        EXPECT_NE(value.get(), other.get()) << c.name;
        EXPECT_EQ(ElementOf(value), c.expected) << c.name;
        EXPECT_EQ(ElementOf(other), before) << c.name;
        EXPECT_EQ(value->Type(), other->Type()) << c.name;
    }

    VnValue text = Text("old");
    const VnValue keep = text;
    VnValue::SetText(text, "new");
    EXPECT_EQ(VnValue::Text(text), "new");
    EXPECT_EQ(VnValue::Text(keep), "old");

    VnValue none;
    VnValue::SetReal(none, 7.0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Type(), VnType::BuiltIn(VnType::RealKind));
    EXPECT_EQ(none->ToReal().value, 7.0);

    VnValue missing;
    EXPECT_THROW(VnValue::SetInteger(missing, 1), VnSystemException);
}

TEST_F(VnValueTest, SettersActOnTheirOwnKind)
{
    struct Case
    {
        const char* name;
        std::function<VnValue(VnValueTest&)> make;
        std::function<void(VnValue::RValue&)> set;
        int64_t expected;
    };
    const auto real = [](VnValueTest& t) { return t.Real(1.0); };
    const auto integer = [](VnValueTest& t) { return t.Integer(1); };
    const auto logical = [](VnValueTest& t) { return t.Logical(0); };
    const auto list = [](VnValueTest& t) { return t.List(1); };
    const auto error = [](VnValueTest& t) { return t.Error(1); };
    const std::vector<Case> cases = {
        {"real from double", real, [](VnValue::RValue& v) { v.Set(2.5); }, int64_t(BitsOf(2.5))},
        {"real from int keeps no special code", real, [](VnValue::RValue& v) { v.Set(int(PI)); },
         int64_t(BitsOf(2147483646.0))},
        {"real from integer +I", real, [](VnValue::RValue& v) { v.Set(VnInteger(PI)); }, int64_t(VnReal::PlusInfinityBits)},
        {"real from integer E", real, [](VnValue::RValue& v) { v.Set(VnInteger(E)); }, int64_t(VnReal::EmptyBits)},
        {"real from integer X", real, [](VnValue::RValue& v) { v.Set(VnInteger(X)); }, int64_t(VnReal::ErrorBits)},
        {"real ignores logical", real, [](VnValue::RValue& v) { v.Set(VnLogical(1)); }, int64_t(BitsOf(1.0))},
        {"real ignores text", real, [](VnValue::RValue& v) { v.Set(QStringLiteral("2")); }, int64_t(BitsOf(1.0))},
        {"integer from integer", integer, [](VnValue::RValue& v) { v.Set(VnInteger(-4)); }, -4},
        {"integer from int", integer, [](VnValue::RValue& v) { v.Set(7); }, 7},
        {"integer ignores double", integer, [](VnValue::RValue& v) { v.Set(2.5); }, 1},
        {"integer ignores error", integer, [](VnValue::RValue& v) { v.Set(VnError(3)); }, 1},
        {"logical from logical", logical, [](VnValue::RValue& v) { v.Set(VnLogical(X)); }, X},
        {"logical from int", logical, [](VnValue::RValue& v) { v.Set(1); }, 1},
        {"logical ignores integer", logical, [](VnValue::RValue& v) { v.Set(VnInteger(1)); }, 0},
        {"list below the count", list, [](VnValue::RValue& v) { v.Set(VnEnumeration(2)); }, 2},
        {"list at the count", list, [](VnValue::RValue& v) { v.Set(VnEnumeration(3)); }, X},
        {"list keeps +I", list, [](VnValue::RValue& v) { v.Set(VnEnumeration(PI)); }, PI},
        {"list keeps empty", list, [](VnValue::RValue& v) { v.Set(VnEnumeration(E)); }, E},
        {"list from int below the count", list, [](VnValue::RValue& v) { v.Set(0); }, 0},
        {"list from int at the count", list, [](VnValue::RValue& v) { v.Set(3); }, X},
        {"list from negative int", list, [](VnValue::RValue& v) { v.Set(-1); }, X},
        {"list ignores integer", list, [](VnValue::RValue& v) { v.Set(VnInteger(2)); }, 1},
        {"error from error", error, [](VnValue::RValue& v) { v.Set(VnError(8)); }, 8},
        {"error from int", error, [](VnValue::RValue& v) { v.Set(5); }, 5},
        {"error ignores enumeration", error, [](VnValue::RValue& v) { v.Set(VnEnumeration(2)); }, 1},
        {"real SetEmpty", real, [](VnValue::RValue& v) { v.SetEmpty(); }, int64_t(VnReal::EmptyBits)},
        {"real SetError", real, [](VnValue::RValue& v) { v.SetError(); }, int64_t(VnReal::ErrorBits)},
        {"real SetZero", real, [](VnValue::RValue& v) { v.SetZero(); }, 0},
        {"integer SetEmpty", integer, [](VnValue::RValue& v) { v.SetAllEmpty(); }, E},
        {"integer SetError", integer, [](VnValue::RValue& v) { v.SetError(); }, X},
        {"integer SetZero", integer, [](VnValue::RValue& v) { v.SetZero(); }, 0},
        {"logical SetZero does nothing", [](VnValueTest& t) { return t.Logical(1); },
         [](VnValue::RValue& v) { v.SetZero(); }, 1},
        {"list SetError", list, [](VnValue::RValue& v) { v.SetError(); }, X},
        {"SetAt on a scalar ignores the index", integer, [](VnValue::RValue& v) { v.SetAt(5, VnInteger(3)); }, 3},
        {"SetAt of another kind", integer, [](VnValue::RValue& v) { v.SetAt(0, VnReal(3.0)); }, 1},
        {"SetEmptyAt", list, [](VnValue::RValue& v) { v.SetEmptyAt(0); }, E},
        {"SetErrorAt", real, [](VnValue::RValue& v) { v.SetErrorAt(0); }, int64_t(VnReal::ErrorBits)},
        {"real AddAt real", real, [](VnValue::RValue& v) { v.AddAt(0, VnReal(0.5)); }, int64_t(BitsOf(1.5))},
        {"real AddAt empty", real, [](VnValue::RValue& v) { v.AddAt(0, VnReal::Empty()); }, int64_t(BitsOf(1.0))},
        {"empty real AddAt real", [](VnValueTest& t) { return t.Real(VnReal::Empty()); },
         [](VnValue::RValue& v) { v.AddAt(0, VnReal(2.0)); }, int64_t(BitsOf(2.0))},
        {"real AddAt error", real, [](VnValue::RValue& v) { v.AddAt(0, VnReal::Error()); }, int64_t(VnReal::ErrorBits)},
        {"integer AddAt saturates", [](VnValueTest& t) { return t.Integer(VnCode32::MaxNormal); },
         [](VnValue::RValue& v) { v.AddAt(0, VnInteger(1)); }, PI},
        {"empty integer AddAt", [](VnValueTest& t) { return t.Integer(E); },
         [](VnValue::RValue& v) { v.AddAt(0, VnInteger(4)); }, 4},
        {"integer AddAt a real value", integer, [&](VnValue::RValue& v) { v.AddAt(0, Real(2.9)); }, 3},
        {"logical AddAt ors", logical, [](VnValue::RValue& v) { v.AddAt(0, VnLogical(1)); }, 1},
        {"logical AddAt error", logical, [](VnValue::RValue& v) { v.AddAt(0, VnLogical(X)); }, X},
        {"list AddAt stores", list, [](VnValue::RValue& v) { v.AddAt(0, VnEnumeration(0)); }, 0},
        {"error AddAt stores", error, [](VnValue::RValue& v) { v.AddAt(0, VnError(E)); }, E},
        {"integer AssignAt converts", integer, [&](VnValue::RValue& v) { v.AssignAt(0, Real(-2.7)); }, -2},
        {"integer AssignAt null", integer, [](VnValue::RValue& v) { v.AssignAt(0, VnValue()); }, E},
        {"logical AssignAt text", logical, [&](VnValue::RValue& v) { v.AssignAt(0, Text(" ")); }, E},
    };
    for (const Case& c : cases) {
        VnValue value = c.make(*this);
        c.set(*value);
        EXPECT_EQ(ElementOf(value), c.expected) << c.name;
    }

    VnValue text = Text("a");
    text->Set(VnInteger(3));
    EXPECT_EQ(text->Text(), "a");
    text->AddAt(0, QStringLiteral("b"));
    EXPECT_EQ(text->Text(), "b");
    text->SetError();
    EXPECT_EQ(text->Text(), QString());
    EXPECT_TRUE(text->IsEmpty());
}

TEST_F(VnValueTest, PredicatesOverTheSpecialValuesOfEachKind)
{
    struct Case
    {
        const char* name;
        VnValue value;
        bool empty, error, proper, undefined, finite, normal, zero, zeroOrEmpty;
        int32_t notCode;
        int sign;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"real empty", Real(VnReal::Empty()), 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
        {"real error", Real(VnReal::Error()), 0, 1, 0, 1, 0, 0, 0, 0, X, 0},
        {"real +inf", Real(inf), 0, 0, 1, 0, 0, 1, 0, 0, 0, 1},
        {"real -inf", Real(-inf), 0, 0, 1, 0, 0, 1, 0, 0, 0, -1},
        {"real 0", Real(0.0), 0, 0, 1, 0, 1, 1, 1, 1, 1, 0},
        {"real -2.5", Real(-2.5), 0, 0, 1, 0, 1, 1, 0, 0, 0, -1},
        {"integer empty", Integer(E), 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
        {"integer error", Integer(X), 0, 1, 0, 1, 0, 0, 0, 0, X, 0},
        {"integer 0x80000000", Integer(VnCode32::Invalid), 0, 1, 0, 1, 0, 0, 0, 0, X, 0},
        {"integer +I", Integer(PI), 0, 0, 1, 0, 0, 1, 0, 0, 0, 1},
        {"integer -I", Integer(MI), 0, 0, 1, 0, 0, 1, 0, 0, 0, -1},
        {"integer 0", Integer(0), 0, 0, 1, 0, 1, 1, 1, 1, 1, 0},
        {"integer 7", Integer(7), 0, 0, 1, 0, 1, 1, 0, 0, 0, 1},
        {"logical empty", Logical(E), 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
        {"logical error", Logical(X), 0, 1, 0, 1, 0, 0, 0, 0, X, 0},
        {"logical false", Logical(0), 0, 0, 1, 0, 1, 1, 0, 0, 1, 0},
        {"logical true", Logical(1), 0, 0, 1, 0, 1, 1, 0, 0, 0, 0},
        {"list empty", List(E), 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
        {"list error", List(X), 0, 1, 0, 1, 0, 0, 0, 0, X, 0},
        {"list +I", List(PI), 0, 0, 1, 0, 0, 1, 0, 0, 0, 1},
        {"list 0", List(0), 0, 0, 1, 0, 1, 1, 0, 0, 0, 0},
        {"list 2", List(2), 0, 0, 1, 0, 1, 1, 0, 0, 0, 1},
        {"error empty", Error(E), 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
        {"error undefined", Error(X), 0, 1, 0, 1, 0, 0, 0, 0, X, 0},
        {"error #VALUE!", Error(2), 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {"text empty", Text(""), 1, 0, 1, 0, 1, 1, 0, 1, 1, 0},
        {"text", Text("a"), 0, 0, 1, 0, 1, 1, 0, 0, 0, 0},
        {"mixed null", Mixed(VnValue()), 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
        {"mixed real 0", Mixed(Real(0.0)), 0, 0, 1, 0, 1, 1, 1, 1, 1, 0},
        {"mixed integer error", Mixed(Integer(X)), 0, 1, 0, 1, 0, 0, 0, 0, X, 0},
        {"mixed mixed -1", Mixed(Mixed(Integer(-1))), 0, 0, 1, 0, 1, 1, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const VnValue::RValue& v = *c.value;
        EXPECT_EQ(v.IsEmpty(), c.empty) << c.name;
        EXPECT_EQ(v.IsError(), c.error) << c.name;
        EXPECT_EQ(v.IsIndefinite(), c.error) << c.name;
        EXPECT_EQ(v.IsProper(), c.proper) << c.name;
        EXPECT_EQ(v.IsUndefined(), c.undefined) << c.name;
        EXPECT_EQ(v.IsEmptyOrError(), c.undefined) << c.name;
        EXPECT_EQ(v.IsFinite(), c.finite) << c.name;
        EXPECT_EQ(v.IsNormal(), c.normal) << c.name;
        EXPECT_EQ(v.IsZero(), c.zero) << c.name;
        EXPECT_EQ(v.IsZeroOrEmpty(), c.zeroOrEmpty) << c.name;
        EXPECT_EQ(v.Not().code, c.notCode) << c.name;
        EXPECT_EQ(v.EqualZero().code, c.notCode) << c.name;
        EXPECT_EQ(v.Sign(), c.sign) << c.name;
        EXPECT_EQ(v.IsEmptyElement(0), c.empty) << c.name;
    }
}

TEST_F(VnValueTest, ReadingsInOtherKinds)
{
    struct Case
    {
        const char* name;
        VnValue value;
        uint64_t real;
        int32_t integer, logical, list, error;
        uint64_t asReal;
        const char* text;
    };
    const uint64_t ER = VnReal::EmptyBits;
    const uint64_t XR = VnReal::ErrorBits;
    const std::vector<Case> cases = {
        {"real 2.9", Real(2.9), BitsOf(2.9), 2, X, X, X, BitsOf(2.9), "?"},
        {"real empty", Real(VnReal::Empty()), ER, E, E, E, E, ER, ""},
        {"integer -I", Integer(MI), VnReal::MinusInfinityBits, MI, X, X, X, VnReal::MinusInfinityBits, "?"},
        {"integer empty", Integer(E), ER, E, E, E, E, ER, ""},
        {"logical true", Logical(1), XR, X, 1, X, X, BitsOf(1.0), "?"},
        {"logical error", Logical(X), XR, X, X, X, X, BitsOf(2.0), "?"},
        {"list 2", List(2), XR, X, X, 2, X, BitsOf(2.0), "?"},
        {"list empty", List(E), ER, E, E, E, E, ER, ""},
        {"error 5", Error(5), XR, X, X, X, 5, XR, "?"},
        {"text blank", Text("  "), ER, E, E, E, E, ER, "  "},
        {"text", Text("x"), XR, X, X, X, X, XR, "x"},
        {"mixed null", Mixed(VnValue()), ER, E, E, E, E, ER, ""},
        {"mixed integer 4", Mixed(Integer(4)), BitsOf(4.0), 4, X, X, X, BitsOf(4.0), "?"},
    };
    for (const Case& c : cases) {
        const VnValue::RValue& v = *c.value;
        EXPECT_EQ(BitsOf(v.ToReal()), c.real) << c.name;
        EXPECT_EQ(BitsOf(v.NumericValue()), c.real) << c.name;
        EXPECT_EQ(v.ToInteger().code, c.integer) << c.name;
        EXPECT_EQ(v.ToLogical().code, c.logical) << c.name;
        EXPECT_EQ(v.ToEnumeration().code, c.list) << c.name;
        EXPECT_EQ(v.ToError().code, c.error) << c.name;
        EXPECT_EQ(BitsOf(v.AsReal()), c.asReal) << c.name;
        EXPECT_EQ(v.Text(), QString::fromLatin1(c.text)) << c.name;
    }
}

TEST_F(VnValueTest, MixedScalarsForwardToTheirContentWithoutChangingSharedContent)
{
    const VnValue inner = Integer(5);
    VnValue mixed = Mixed(inner);
    EXPECT_TRUE(mixed->IsMixed());
    EXPECT_FALSE(inner->IsMixed());
    EXPECT_TRUE(mixed->HasValue());
    EXPECT_FALSE(Mixed(VnValue())->HasValue());
    EXPECT_FALSE(VnValue::HasValue(Mixed(VnValue())));
    EXPECT_EQ(VnValue::Inner(mixed).get(), inner.get());
    EXPECT_EQ(VnValue::Inner(inner).get(), inner.get());
    EXPECT_EQ(VnValue::Unwrapped(Mixed(Mixed(inner))).get(), inner.get());
    EXPECT_TRUE(VnValue::Unwrapped(Mixed(VnValue())).isNull());
    EXPECT_EQ(mixed->ElementAt(0).get(), inner.get());

    // Emptying, clearing or zeroing a mixed scalar changes a private copy of its content.
    mixed->SetEmpty();
    EXPECT_EQ(inner->ToInteger().code, 5);
    EXPECT_TRUE(mixed->IsEmpty());
    EXPECT_NE(VnValue::Inner(mixed).get(), inner.get());
    EXPECT_EQ(VnValue::Inner(mixed)->ElementKind(), VnType::IntegerKind);

    VnValue zeroed = Mixed(inner);
    zeroed->SetZero();
    EXPECT_TRUE(zeroed->IsZero());
    EXPECT_EQ(inner->ToInteger().code, 5);

    // Without content a mixed scalar stays empty; with content it errs a private copy.
    VnValue erred = Mixed(VnValue());
    erred->SetError();
    EXPECT_TRUE(VnValue::Inner(erred).isNull());
    erred = Mixed(inner);
    erred->SetError();
    EXPECT_TRUE(erred->IsError());
    EXPECT_EQ(inner->ToInteger().code, 5);

    // A mixed value sharing another value's content; other handles keep theirs.
    VnValue holder = Mixed(Integer(1));
    const VnValue before = holder;
    const VnValue shared = Real(2.0);
    VnValue::SetShared(holder, shared);
    EXPECT_EQ(VnValue::Inner(holder).get(), shared.get());
    EXPECT_EQ(VnValue::Inner(before)->ToInteger().code, 1);

    // AsMixed wraps other values once; a mixed value returns itself.
    const VnValue wrapped = VnValue::AsMixed(inner);
    EXPECT_TRUE(wrapped->IsMixed());
    EXPECT_EQ(VnValue::Inner(wrapped).get(), inner.get());
    EXPECT_EQ(VnValue::AsMixed(wrapped).get(), wrapped.get());
    const VnValue asScalar = inner->ToMixed();
    EXPECT_TRUE(asScalar->IsMixed());
    EXPECT_EQ(VnValue::Inner(asScalar).get(), inner.get());

    // NewScalar of a mixed value given a mixed handle returns that handle.
    EXPECT_EQ(mixed->NewScalar(&wrapped).get(), wrapped.get());
    const VnValue made = mixed->NewScalar(&inner);
    EXPECT_TRUE(made->IsMixed());
    EXPECT_EQ(VnValue::Inner(made).get(), inner.get());
}

TEST_F(VnValueTest, ComparisonsFollowTheKindsRules)
{
    enum Op { Less, LessOrEqual, Equal, Greater, GreaterOrEqual, NotEqual };
    struct Case
    {
        const char* name;
        VnValue a, b;
        Op op;
        int32_t expected;
        int32_t errorCode;
    };
    const std::vector<Case> cases = {
        {"reals", Real(1.0), Real(2.0), Less, 1, -1},
        {"real against integer", Real(2.5), Integer(2), Greater, 1, -1},
        {"empty real counts as zero", Real(VnReal::Empty()), Real(0.0), Equal, 1, -1},
        {"equal infinities", Real(HUGE_VAL), Real(HUGE_VAL), Equal, X, -1},
        {"integers", Integer(3), Integer(3), LessOrEqual, 1, -1},
        {"integer error", Integer(X), Integer(3), Less, X, -1},
        {"integer empty as zero", Integer(E), Integer(0), GreaterOrEqual, 1, -1},
        {"logicals exact", Logical(E), Logical(0), Less, X, -1},
        {"logicals", Logical(0), Logical(1), NotEqual, 1, -1},
        {"lists", List(1), List(2), Less, 1, -1},
        {"texts", Text("a"), Text("b"), Less, 1, -1},
        {"texts equal", Text("a"), Text("a"), Equal, 1, -1},
        {"real against text", Real(1.0), Text("a"), Less, X, VnError::Value},
        {"logical against integer", Logical(1), Integer(1), Equal, X, VnError::Value},
        {"mixed forwards", Mixed(Integer(2)), Real(2.0), Equal, 1, -1},
        {"empty mixed takes the other kind", Mixed(VnValue()), Integer(1), Less, 1, -1},
        {"empty mixed against list", Mixed(VnValue()), List(E), Equal, 1, -1},
    };
    for (const Case& c : cases) {
        int32_t errorCode = -1;
        const VnValue::RValue& a = *c.a;
        VnLogical result;
        switch (c.op) {
        case Less: result = a.Less(*c.b, errorCode); break;
        case LessOrEqual: result = a.LessOrEqual(*c.b, errorCode); break;
        case Equal: result = a.Equal(*c.b, errorCode); break;
        case Greater: result = a.Greater(*c.b, errorCode); break;
        case GreaterOrEqual: result = a.GreaterOrEqual(*c.b, errorCode); break;
        case NotEqual: result = a.NotEqual(*c.b, errorCode); break;
        }
        EXPECT_EQ(result.code, c.expected) << c.name;
        EXPECT_EQ(errorCode, c.errorCode) << c.name;
    }

    EXPECT_EQ(Real(-1.0)->LessZero().code, 1);
    EXPECT_EQ(Real(VnReal::Empty())->LessOrEqualZero().code, 1);
    EXPECT_EQ(Integer(0)->LessZero().code, 0);
    EXPECT_EQ(Integer(X)->LessZero().code, X);
    EXPECT_EQ(Mixed(VnValue())->LessOrEqualZero().code, 1);
}

TEST_F(VnValueTest, LogicalConnectivesOfLogicalErrorAndMixedScalars)
{
    struct Case
    {
        const char* name;
        VnValue a, b;
        int32_t andCode, orCode, xorCode, errorCode;
    };
    const std::vector<Case> cases = {
        {"true, false", Logical(1), Logical(0), 0, 1, 1, -1},
        {"empty is neutral", Logical(E), Logical(1), 1, 1, 1, -1},
        {"error and false", Logical(X), Logical(0), 0, X, X, -1},
        {"error kind empty", Error(E), Logical(1), 1, 1, 1, -1},
        {"error kind code", Error(3), Logical(1), X, 1, X, -1},
        {"mixed forwards", Mixed(Logical(1)), Logical(1), 1, 1, 0, -1},
        {"empty mixed", Mixed(VnValue()), Logical(0), 0, 0, 0, -1},
        {"real has none", Real(1.0), Logical(1), X, X, X, VnError::Value},
    };
    for (const Case& c : cases) {
        int32_t errorCode = -1;
        EXPECT_EQ(c.a->And(*c.b, errorCode).code, c.andCode) << c.name;
        EXPECT_EQ(c.a->Or(*c.b, errorCode).code, c.orCode) << c.name;
        EXPECT_EQ(c.a->Xor(*c.b, errorCode).code, c.xorCode) << c.name;
        EXPECT_EQ(errorCode, c.errorCode) << c.name;
    }
}

TEST_F(VnValueTest, AbsGivesANewValue)
{
    const VnValue negative = Real(-2.0);
    const VnValue positive = negative->Abs();
    EXPECT_NE(positive.get(), negative.get());
    EXPECT_EQ(positive->ToReal().value, 2.0);
    EXPECT_EQ(negative->ToReal().value, -2.0);
    EXPECT_EQ(positive->Type(), negative->Type());
    EXPECT_EQ(BitsOf(Real(VnReal::Error())->Abs()->ToReal()), VnReal::ErrorBits);
    EXPECT_EQ(BitsOf(Real(-HUGE_VAL)->Abs()->ToReal()), VnReal::PlusInfinityBits);
    EXPECT_EQ(Integer(-5)->Abs()->ToInteger().code, 5);
    EXPECT_EQ(Integer(MI)->Abs()->ToInteger().code, PI);
    EXPECT_EQ(Integer(E)->Abs()->ToInteger().code, E);
    EXPECT_EQ(Integer(X)->Abs()->ToInteger().code, X);
    EXPECT_EQ(Mixed(Integer(-1))->Abs()->ToInteger().code, 1);
    EXPECT_TRUE(Mixed(VnValue())->Abs().isNull());
    const VnValue blank = Text("")->Abs();
    EXPECT_EQ(blank->ElementKind(), VnType::ErrorKind);
    EXPECT_EQ(blank->ToError().code, E);
    EXPECT_EQ(Logical(1)->Abs()->ToError().code, X);
}

TEST_F(VnValueTest, ElementsOfScalars)
{
    const VnValue value = Integer(6);
    const VnValueElement element = value->ValueElement();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Kind(), VnType::IntegerKind);
    EXPECT_EQ(element->ToInteger().code, 6);
    EXPECT_EQ(BitsOf(element->ToReal()), BitsOf(6.0));
    EXPECT_FALSE(element->IsEmpty());
    EXPECT_EQ(*static_cast<const int32_t*>(value->ElementPointerAt(9)), 6);
    EXPECT_EQ(value->ElementPointer(1), nullptr);
    EXPECT_EQ(value->ElementPointer(0), value->ElementData());
    EXPECT_EQ(static_cast<char*>(value->ElementsEnd()) - static_cast<char*>(value->ElementData()), 4);

    VnValue target = Integer(0);
    target->SetAt(0, *element);
    EXPECT_EQ(target->ToInteger().code, 6);
    target->Set(*VnValueElement(new VnElement<VnReal>(VnReal(1.0))));  // another kind: ignored
    EXPECT_EQ(target->ToInteger().code, 6);

    QVector<VnValueElement> keys(2);
    const QVector<VnValueElement> shared = keys;
    Vn::Kernel::SetElementFromValue(keys, 1, Text("k"));
    EXPECT_EQ(keys[1]->Text(), "k");
    EXPECT_TRUE(shared[1].isNull());
    Vn::Kernel::SetElementFromValue(keys, 1, VnValue());
    EXPECT_TRUE(keys[1].isNull());

    const VnValue mixedInner = Real(3.0);
    const VnValue fromElement(VnValueElement(new VnElement<VnValue>(mixedInner)));
    EXPECT_EQ(fromElement.get(), mixedInner.get());

    const VnValue logical = Vn::Kernel::MakeLogicalValue(mLogical.get(), VnLogical(1));
    EXPECT_EQ(logical->Type(), mLogical.get());
    EXPECT_TRUE(VnValue::IsTrue(logical));
}

TEST_F(VnValueTest, SortingComparisonsAndByteForm)
{
    EXPECT_TRUE(Real(VnReal::Empty())->IsEqual(*Real(VnReal::FromBits(0x7FF8000000000001ull))));
    EXPECT_FALSE(Real(VnReal::Empty())->IsEqual(*Real(VnReal::Error())));
    EXPECT_TRUE(Real(VnReal::Empty())->IsLess(*Real(-HUGE_VAL)));
    EXPECT_TRUE(Real(HUGE_VAL)->IsLess(*Real(VnReal::Error())));
    EXPECT_TRUE(Integer(2)->IsLessOrEqual(*Integer(2)));
    EXPECT_TRUE(Text("a")->IsLess(*Text("b")));
    EXPECT_THROW(Integer(1)->IsEqual(*Real(1.0)), VnSystemException);

    const VnValue real = Real(1.0);
    EXPECT_EQ(real->ToBytes(), QByteArray::fromHex("000000000000f03f"));
    EXPECT_EQ(List(E)->ToBytes(), QByteArray::fromHex("01000080"));
    VnValue copy = Real(0.0);
    copy->FromBytes(QByteArray::fromHex("000000000000f87f"));
    EXPECT_EQ(BitsOf(copy->ToReal()), VnReal::EmptyBits);
    EXPECT_THROW(copy->FromBytes(QByteArray::fromHex("00")), VnSystemException);
    EXPECT_THROW(Mixed(real)->ToBytes(), VnSystemException);
}

TEST_F(VnValueTest, HandlesAreSharedAcrossThreadsWithoutLocks)
{
    const VnValue shared = Real(3.0);
    const uint32_t typeCount = mReal->ReferenceCount();
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                VnValue copy = shared;
                VnValue::Detach(copy);  // shared: each thread gets its own clone
                copy->Set(VnReal(i));
                if (shared->ToReal().value != 3.0 || VnValue::Representation(VnValue()).ElementKind() != VnType::ErrorKind)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(shared->ReferenceCount(), 1u);
    EXPECT_EQ(mReal->ReferenceCount(), typeCount);
}
