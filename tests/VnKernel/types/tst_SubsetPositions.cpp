#include "types/VnSubsetType.h"

#include "base/VnException.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnSubsetTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

const VnType* NineElements()
{
    static const VnPtr<VnElementListType> list(new VnElementListType(9, nullptr));
    return list.get();
}

VnPtr<VnType> RealSubsetOf(QVector<VnReal> members, int partition = VnType::Fixpoints)
{
    return Subset<VnReal>(VnRealType::Instance(), std::move(members), partition);
}

VnPtr<VnType> TextMembers(QVector<QString> members)
{
    return Subset<QString>(VnStringType::Instance(), std::move(members));
}

double StoredReal(const VnValue& value)
{
    return *static_cast<const double*>(VnValue::ElementStorage(value));
}

bool HoldsEmptyReal(VnReal x)
{
    return VnReal::Bits(x.value) == VnReal::EmptyBits;
}

// ---- Values at member positions

TEST(SubsetPositions, OwnTypedValueAtGivesTheMemberOrTheEmptyValue)
{
    const VnPtr<VnType> intervals = Integers({0, 10, 20}, VnType::Intervals);
    const VnPtr<VnType> lists = Subset<VnEnumeration>(NineElements(), {3, 4, 8});
    const VnPtr<VnType> errors = Subset<VnError>(VnErrorType::Instance(), {1, 5});
    const VnPtr<VnType> logicals = Subset<VnLogical>(VnLogicalType::Instance(), {0, 1});
    const struct
    {
        const char* name;
        std::function<int32_t(int)> at;
        QVector<int32_t> expected;  // positions -1, 0, 1, 2, 3
    } cases[] = {
        // The closing boundary of an interval subset is reachable by position.
        {"integer intervals", [&](int p) { VnInteger v = 99; intervals->ValueAt(p, v); return v.code; },
         {kEmpty, 0, 10, 20, kEmpty}},
        {"list", [&](int p) { VnEnumeration v = 0; lists->ValueAt(p, v); return v.code; }, {kEmpty, 3, 4, 8, kEmpty}},
        {"error", [&](int p) { VnError v = 0; errors->ValueAt(p, v); return v.code; }, {kEmpty, 1, 5, kEmpty, kEmpty}},
        {"logical", [&](int p) { VnLogical v = 0; logicals->ValueAt(p, v); return v.code; },
         {kEmpty, 0, 1, kEmpty, kEmpty}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int p = -1; p <= 3; ++p)
            EXPECT_EQ(c.at(p), c.expected[p + 1]) << "position " << p;
    }

    VnReal real = 1.0;
    RealSubsetOf({0.5, 1.5})->ValueAt(1, real);
    EXPECT_EQ(real.value, 1.5);
    RealSubsetOf({0.5, 1.5})->ValueAt(2, real);
    EXPECT_TRUE(HoldsEmptyReal(real));
    QString text = "x";
    TextMembers({"a", "b"})->ValueAt(0, text);
    EXPECT_EQ(text, "a");
    TextMembers({"a", "b"})->ValueAt(-1, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(SubsetPositions, ForeignTypedFormsRaise)
{
    const VnPtr<VnType> integers = Integers({2, 5});
    VnReal real;
    EXPECT_TRUE(RaisedText([&] { integers->ValueAt(0, real); })
                    .contains("Function subset VnIntegerType::ValueAt(VnReal) should never be called"));
    QString text;
    EXPECT_TRUE(RaisedText([&] { integers->ValueAt(0, text); }).contains("ValueAt(QString)"));
    VnInteger integer;
    EXPECT_TRUE(RaisedText([&] { TextMembers({"a"})->ValueAt(0, integer); }).contains("subset VnTextType::ValueAt(VnInteger)"));
    // The mixed subset has no typed form of its own.
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {VnMixedType::ErrorValue()});
    EXPECT_FALSE(RaisedText([&] { mixed->ValueAt(0, integer); }).isEmpty());
    // A midpoint form that falls back to ValueAt raises the same way.
    EXPECT_TRUE(RaisedText([&] { TextMembers({"a"})->MidValueAt(0, real); }).contains("ValueAt(VnReal)"));
}

TEST(SubsetPositions, ValueAndRepresentationForms)
{
    const VnPtr<VnType> integers = Integers({2, 5, 9});
    // A shared value is copied first and keeps its own type.
    const VnValue original = VnIntegerType::CreateValue(VnIntegerType::Instance(), 1);
    VnValue value = original;
    integers->ValueAt(2, value);
    EXPECT_NE(value.get(), original.get());
    EXPECT_EQ(Code(value), 9);
    EXPECT_EQ(value->Type(), VnIntegerType::Instance());
    EXPECT_EQ(Code(original), 1);
    // A handle without a value receives a scalar of the subset.
    VnValue none;
    integers->ValueAt(1, none);
    ASSERT_TRUE(none);
    EXPECT_EQ(Code(none), 5);
    EXPECT_EQ(none->Type(), integers.get());
    // The representation is set in place.
    VnScalarValue<VnInteger> representation(VnIntegerType::Instance());
    integers->ValueAt(0, representation);
    EXPECT_EQ(representation.Element().code, 2);

    // Positions outside the members are refused; the output stays as it was.
    for (int p : {-1, 3}) {
        SCOPED_TRACE(p);
        VnValue kept = original;
        EXPECT_TRUE(RaisedText([&] { integers->ValueAt(p, kept); }).contains("outside the members"));
        EXPECT_EQ(kept.get(), original.get());
        EXPECT_FALSE(RaisedText([&] { integers->ValueAt(p, representation); }).isEmpty());
        EXPECT_EQ(representation.Element().code, 2);
    }

    // The mixed subset shares the member itself and leaves a representation alone.
    const VnValue member = VnIntegerType::CreateValue(VnIntegerType::Instance(), 4);
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {member});
    VnValue shared;
    mixed->ValueAt(0, shared);
    EXPECT_EQ(shared.get(), member.get());
    VnScalarValue<VnInteger> untouched(VnIntegerType::Instance(), 3);
    mixed->ValueAt(0, untouched);
    EXPECT_EQ(untouched.Element().code, 3);

    VnValue text = VnStringType::CreateValue(VnStringType::Instance(), "x");
    TextMembers({"a", "b"})->ValueAt(1, text);
    EXPECT_EQ(VnValue::Text(text), "b");
}

// ---- Steps and midpoints

TEST(SubsetPositions, StepsPerKind)
{
    const VnPtr<VnType> integers = Integers({2, 5, 9});
    const int32_t integerSteps[] = {3, 4, kEmpty, kEmpty};
    for (int p = 0; p < 4; ++p) {
        VnInteger step = 0;
        integers->StepAt(p, step);
        EXPECT_EQ(step.code, integerSteps[p]) << p;
    }
    // The representation form gives 1 at the last member and the empty integer beyond it.
    const int32_t representationSteps[] = {3, 4, 1, kEmpty};
    for (int p = 0; p < 4; ++p) {
        VnScalarValue<VnInteger> step(VnIntegerType::Instance(), 0);
        integers->StepAt(p, step);
        EXPECT_EQ(step.Element().code, representationSteps[p]) << p;
    }
    VnValue stepValue = VnIntegerType::CreateValue(VnIntegerType::Instance(), 0);
    integers->StepAt(1, stepValue);
    EXPECT_EQ(Code(stepValue), 4);
    VnInteger negative = 0;
    EXPECT_FALSE(RaisedText([&] { integers->StepAt(-1, negative); }).isEmpty());
    EXPECT_EQ(negative.code, 0);

    // A list subset steps by one element everywhere; its other typed forms do nothing.
    const VnPtr<VnType> lists = Subset<VnEnumeration>(NineElements(), {3, 4, 8});
    for (int p = 0; p < 3; ++p) {
        VnInteger step = 0;
        lists->StepAt(p, step);
        EXPECT_EQ(step.code, 1);
    }
    VnEnumeration enumerationStep = 7;
    lists->StepAt(0, enumerationStep);
    EXPECT_EQ(enumerationStep.code, 7);
    VnValue listStep = VnIntegerType::CreateValue(VnIntegerType::Instance(), 0);
    lists->StepAt(2, listStep);
    EXPECT_EQ(Code(listStep), 1);

    const VnPtr<VnType> reals = RealSubsetOf({0.5, 2.0});
    VnReal realStep = 0.0;
    reals->StepAt(0, realStep);
    EXPECT_EQ(realStep.value, 1.5);
    reals->StepAt(1, realStep);
    EXPECT_TRUE(HoldsEmptyReal(realStep));
    VnInteger ignored = 6;
    reals->StepAt(0, ignored);
    EXPECT_EQ(ignored.code, 6);

    VnValue logicalStep = VnLogicalType::CreateValue(VnLogicalType::Instance(), 1);
    Subset<VnLogical>(VnLogicalType::Instance(), {0, 1})->StepAt(0, logicalStep);
    EXPECT_EQ(Code(logicalStep), kEmpty);
    VnValue textStep = VnStringType::CreateValue(VnStringType::Instance(), "x");
    TextMembers({"a", "b"})->StepAt(0, textStep);
    EXPECT_TRUE(VnValue::Text(textStep).isEmpty());
    // Error subsets have no steps.
    VnValue errorStep = VnIntegerType::CreateValue(VnIntegerType::Instance(), 3);
    Subset<VnError>(VnErrorType::Instance(), {1, 5})->StepAt(0, errorStep);
    EXPECT_EQ(Code(errorStep), 3);
    // The mixed subset empties the caller's value, and leaves a null handle alone.
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {});
    VnValue mixedStep = VnIntegerType::CreateValue(VnIntegerType::Instance(), 3);
    mixed->StepAt(0, mixedStep);
    EXPECT_EQ(Code(mixedStep), kEmpty);
    VnValue nothing;
    mixed->StepAt(0, nothing);
    EXPECT_FALSE(nothing);
}

TEST(SubsetPositions, Midpoints)
{
    VnInteger integer = 0;
    Integers({-3, 0})->MidValueAt(0, integer);
    EXPECT_EQ(integer.code, -1);
    // Saturating sum first: the midpoint of the extremes is the halved infinity.
    Integers({2, 2147483645})->MidValueAt(0, integer);
    EXPECT_EQ(integer.code, kPlus);
    Integers({-3, 0})->MidValueAt(1, integer);
    EXPECT_EQ(integer.code, 0);
    Integers({-3, 0}, VnType::Intervals)->MidValueAt(1, integer);
    EXPECT_EQ(integer.code, kEmpty);
    Integers({-3, 0})->MidValueAt(-1, integer);
    EXPECT_EQ(integer.code, kEmpty);

    VnEnumeration element = 0;
    Subset<VnEnumeration>(NineElements(), {3, 8})->MidValueAt(0, element);
    EXPECT_EQ(element.code, 5);

    VnReal real = 0.0;
    Integers({1, 2})->MidValueAt(0, real);
    EXPECT_EQ(real.value, 1.5);
    Integers({1, 2})->MidValueAt(1, real);
    EXPECT_EQ(real.value, 2.0);
    Integers({1, 2}, VnType::Intervals)->MidValueAt(1, real);
    EXPECT_TRUE(HoldsEmptyReal(real));
    RealSubsetOf({1.0, 4.0})->MidValueAt(0, real);
    EXPECT_EQ(real.value, 2.5);

    const VnPtr<VnType> reals = RealSubsetOf({1.0, 4.0});
    const VnValue middle = reals->MidValueAt(0);
    EXPECT_EQ(middle->Type(), reals.get());
    EXPECT_EQ(StoredReal(middle), 2.5);
    EXPECT_TRUE(HoldsEmptyReal(StoredReal(reals->MidValueAt(5))));
    // The value form gives the member, not a midpoint.
    VnValue value = VnRealType::CreateValue(VnRealType::Instance(), 0.0);
    reals->MidValueAt(0, value);
    EXPECT_EQ(StoredReal(value), 1.0);
    EXPECT_EQ(VnValue::Text(TextMembers({"a", "b"})->MidValueAt(1)), "b");
    EXPECT_EQ(Subset<VnValue>(VnMixedType::Instance(), {})->MidValueAt(0).get(), VnMixedType::EmptyValue().get());
}

TEST(SubsetPositions, LastAndStopValues)
{
    const struct
    {
        const char* name;
        VnPtr<VnType> subset;
        int32_t last;
        int32_t stop;
    } cases[] = {
        {"intervals", Integers({0, 10, 20}, VnType::Intervals), 10, 20},
        {"fixpoints", Integers({0, 10, 20}), 20, 20},
        {"one boundary", Integers({0}, VnType::Intervals), kEmpty, 0},
        {"empty", Integers({}), kEmpty, kEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue last = c.subset->LastValue();
        EXPECT_EQ(last->Type(), c.subset.get());
        EXPECT_EQ(Code(last), c.last);
        EXPECT_EQ(Code(c.subset->StopValue()), c.stop);
    }
    EXPECT_EQ(VnValue::Text(TextMembers({"a", "b"})->StopValue()), "b");
}

TEST(SubsetPositions, TypedReaders)
{
    const VnPtr<VnType> integers = Integers({-1, kPlus});
    EXPECT_EQ(integers->IntegerAt(0).code, -1);
    EXPECT_EQ(integers->RealAt(1).value, std::numeric_limits<double>::infinity());
    EXPECT_EQ(integers->RealAt(0).value, -1.0);
    EXPECT_TRUE(integers->StringAt(0).isEmpty());
    EXPECT_EQ(integers->ErrorAt(0).code, kError);
    EXPECT_EQ(integers->LogicalAt(0).code, kError);
    EXPECT_EQ(TextMembers({"a"})->IntegerAt(0).code, kError);
    EXPECT_EQ(TextMembers({"a"})->StringAt(0), "a");
    EXPECT_EQ(VnReal::Bits(TextMembers({"a"})->RealAt(0).value), VnReal::ErrorBits);
    EXPECT_EQ(RealSubsetOf({2.7})->IntegerAt(0).code, 2);
    EXPECT_EQ(Subset<VnError>(VnErrorType::Instance(), {1, 5})->ErrorAt(1).code, 5);
    EXPECT_EQ(Subset<VnLogical>(VnLogicalType::Instance(), {0, 1})->LogicalAt(1).code, 1);
    // Readers of the subset's own kind refuse positions outside the members.
    EXPECT_FALSE(RaisedText([&] { integers->IntegerAt(2); }).isEmpty());
    EXPECT_FALSE(RaisedText([&] { integers->RealAt(-1); }).isEmpty());
    EXPECT_FALSE(RaisedText([&] { TextMembers({})->StringAt(0); }).isEmpty());
}

// ---- Values at real positions

TEST(SubsetPositions, RealPositionsOfIntegerMembers)
{
    const VnPtr<VnType> integers = Integers({0, 10, 30});
    const struct
    {
        double position;
        int mode;
        int32_t expected;
    } cases[] = {
        {1.5, Mode(1), 20},
        {0.25, Mode(1), 2},
        {2.0, Mode(0), 30},
        {1.0, Mode(7), 10},
        {2.5, Mode(1, 0, 2), 30},
        {2.5, Mode(1, 0, 1), 40},
        {2.5, Mode(1, 0, 0), kEmpty},
        {2.5, Mode(2), 30},
        {0.5, Mode(2), 0},
        {0.5, Mode(3), 10},
        {2.5, Mode(3, 0, 2), 30},
        {0.5, Mode(0), kEmpty},
        {0.5, Mode(4), kEmpty},
        {-1.0, Mode(1, 1), -10},
        {-1.5, Mode(1, 1), -10},
        {-0.5, Mode(1, 1), -5},
        {-2.0, Mode(1, 2), 0},
        {-2.0, Mode(1, 3), kEmpty},
        {-2.0, Mode(1, 0), kEmpty},
        {7.0, Mode(1, 0, 2), 30},
        {std::nan(""), Mode(1, 2, 2), 30},
        {std::nan(""), Mode(1, 2, 3), kEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " mode " << c.mode);
        const VnValue value = integers->ValueAt(c.position, c.mode);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Type(), integers.get());
        EXPECT_EQ(Code(value), c.expected);
    }
}

TEST(SubsetPositions, RealPositionsWithFewElements)
{
    // Without elements nothing is read: every mode gives the empty value.
    const VnPtr<VnType> none = Integers({});
    const VnPtr<VnType> oneBoundary = Integers({5}, VnType::Intervals);
    for (const VnType* subset : {none.get(), oneBoundary.get()}) {
        for (int mode : {Mode(1, 1, 1), Mode(1, 2, 2), Mode(2, 2, 2)}) {
            for (double position : {-1.0, 0.0, 0.5, 3.0}) {
                SCOPED_TRACE(testing::Message() << position << " mode " << mode);
                EXPECT_EQ(Code(subset->ValueAt(position, mode)), kEmpty);
            }
        }
    }
    EXPECT_EQ(Subset<VnValue>(VnMixedType::Instance(), {})->ValueAt(0.0, Mode(1, 2, 2)).get(), nullptr);
    // One element: extrapolation falls back to clamping.
    const VnPtr<VnType> one = Integers({7});
    EXPECT_EQ(Code(one->ValueAt(-3.0, Mode(1, 1, 1))), 7);
    EXPECT_EQ(Code(one->ValueAt(4.0, Mode(1, 1, 1))), 7);
    EXPECT_EQ(Code(one->ValueAt(0.5, Mode(1, 0, 1))), 7);
    EXPECT_EQ(Code(one->ValueAt(0.5, Mode(1, 0, 0))), kEmpty);
    // Positions count elements: an interval subset {0, 1, 2, 3} has three.
    const VnPtr<VnType> intervals = RealSubsetOf({0.0, 1.0, 2.0, 3.0}, VnType::Intervals);
    EXPECT_EQ(StoredReal(intervals->ValueAt(2.5, Mode(3, 0, 2))), 2.0);
    EXPECT_EQ(StoredReal(intervals->ValueAt(2.5, Mode(2))), 2.0);
    EXPECT_EQ(StoredReal(intervals->ValueAt(1.25, Mode(1))), 1.25);
}

TEST(SubsetPositions, RealPositionsOfOtherKinds)
{
    const VnPtr<VnType> texts = TextMembers({"a", "b", "c"});
    const struct
    {
        double position;
        int mode;
        const char* expected;
    } textCases[] = {
        {0.5, Mode(1), "b"}, {0.49, Mode(1), "a"}, {0.5, Mode(0), ""},      {7.0, Mode(1, 0, 1), "c"},
        {7.0, Mode(1, 0, 2), "c"}, {-4.0, Mode(1, 1), "a"}, {2.5, Mode(1), ""},
    };
    for (const auto& c : textCases) {
        SCOPED_TRACE(testing::Message() << c.position << " mode " << c.mode);
        const VnValue value = texts->ValueAt(c.position, c.mode);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Type(), texts.get());
        EXPECT_EQ(VnValue::Text(value), c.expected);
    }

    const VnValue first = VnIntegerType::CreateValue(VnIntegerType::Instance(), 1);
    const VnValue second = VnStringType::CreateValue(VnStringType::Instance(), "two");
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {first, second});
    EXPECT_EQ(mixed->ValueAt(0.5, Mode(0)).get(), nullptr);
    EXPECT_EQ(mixed->ValueAt(0.5, Mode(1)).get(), second.get());
    EXPECT_EQ(mixed->ValueAt(-2.0, Mode(1, 1)).get(), first.get());

    // Logicals interpolate as 0 and 1 and convert back.
    const VnPtr<VnType> logicals = Subset<VnLogical>(VnLogicalType::Instance(), {0, 1});
    EXPECT_EQ(Code(logicals->ValueAt(0.5, Mode(1))), 0);
    EXPECT_EQ(Code(logicals->ValueAt(1.0, Mode(1))), 1);
    EXPECT_EQ(Code(logicals->ValueAt(2.0, Mode(1, 0, 1))), kError);
    // Error codes read as the error real: an interpolation gives the error code.
    const VnPtr<VnType> errors = Subset<VnError>(VnErrorType::Instance(), {1, 5});
    EXPECT_EQ(Code(errors->ValueAt(0.5, Mode(1))), kError);
    EXPECT_EQ(Code(errors->ValueAt(0.5, Mode(3))), 5);
    const VnPtr<VnType> reals = RealSubsetOf({1.0, 2.0});
    EXPECT_EQ(StoredReal(reals->ValueAt(-1.0, Mode(1, 1))), 0.0);
    EXPECT_EQ(StoredReal(reals->ValueAt(2.5, Mode(1, 0, 1))), 3.5);
}

// ---- Ordinals and bounds

TEST(SubsetOrdinals, SearchesOfIntegerMembers)
{
    const VnPtr<VnType> fixpoints = Integers({2, 5, 9});
    const VnPtr<VnType> intervals = Integers({2, 5, 9}, VnType::Intervals);
    const struct
    {
        int32_t probe;
        int ordinal;
        int lowerBound;
        int intervalOrdinal;
        int intervalLowerBound;
    } cases[] = {
        {1, -1, -1, -1, -1}, {2, 0, 0, 0, 0},  {5, 1, 1, 1, 1},    {6, -1, 1, -1, 1},
        {9, 2, 2, -1, 1},    {100, -1, 2, -1, 1}, {kEmpty, -1, -1, -1, -1}, {kError, -1, 2, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        EXPECT_EQ(fixpoints->Ordinal(VnInteger(c.probe)), c.ordinal);
        EXPECT_EQ(fixpoints->OrdinalLowerBound(VnInteger(c.probe)), c.lowerBound);
        EXPECT_EQ(intervals->Ordinal(VnInteger(c.probe)), c.intervalOrdinal);
        EXPECT_EQ(intervals->OrdinalLowerBound(VnInteger(c.probe)), c.intervalLowerBound);
        // The element and value forms read the probe first.
        EXPECT_EQ(fixpoints->Ordinal(VnElement<VnInteger>(c.probe)), c.ordinal);
        EXPECT_EQ(fixpoints->OrdinalLowerBound(VnElement<VnInteger>(c.probe)), c.lowerBound);
        EXPECT_EQ(fixpoints->OrdinalLowerBound(VnIntegerType::CreateValue(VnIntegerType::Instance(), c.probe)),
                  c.lowerBound);
    }
    EXPECT_EQ(fixpoints->LowerBound(VnInteger(6)).code, 5);
    EXPECT_EQ(fixpoints->LowerBound(VnInteger(1)).code, kEmpty);
    EXPECT_EQ(intervals->LowerBound(VnInteger(100)).code, 5);
    EXPECT_EQ(Integers({})->OrdinalLowerBound(VnInteger(3)), -1);
    EXPECT_EQ(Integers({4}, VnType::Intervals)->Ordinal(VnInteger(4)), -1);
}

TEST(SubsetOrdinals, ValueFormOfTheIntegerSubset)
{
    const VnPtr<VnType> integers = Integers({2, 5, 9});
    EXPECT_EQ(integers->Ordinal(VnIntegerType::CreateValue(VnIntegerType::Instance(), 9)), 2);
    EXPECT_EQ(integers->Ordinal(VnRealType::CreateValue(VnRealType::Instance(), 5.0)), 1);
    EXPECT_EQ(integers->Ordinal(VnRealType::CreateValue(VnRealType::Instance(), 5.5)), -1);
    EXPECT_EQ(integers->Ordinal(VnRealType::CreateValue(VnRealType::Instance(), VnReal::Empty())), -1);
    EXPECT_EQ(integers->Ordinal(VnStringType::CreateValue(VnStringType::Instance(), "5")), -1);
    // A value of a subset type is of the subset's kind.
    EXPECT_EQ(integers->Ordinal(integers->ElementValue(1)), 1);
    EXPECT_EQ(integers->Ordinal(VnValue()), -1);
    // Other subsets read a null handle as the empty value.
    EXPECT_EQ(RealSubsetOf({1.0})->Ordinal(VnValue()), -1);
    EXPECT_EQ(TextMembers({"a"})->OrdinalLowerBound(VnValue()), -1);
}

TEST(SubsetOrdinals, OtherKinds)
{
    const VnPtr<VnType> reals = RealSubsetOf({-1.5, 2.0, 5.0});
    EXPECT_EQ(reals->Ordinal(VnInteger(5)), 2);
    EXPECT_EQ(reals->Ordinal(VnInteger(3)), -1);
    EXPECT_EQ(reals->Ordinal(VnReal(2.0)), 1);
    EXPECT_EQ(reals->OrdinalLowerBound(VnReal(4.0)), 1);
    // The empty real lies below every number; the error real below none.
    EXPECT_EQ(reals->OrdinalLowerBound(VnReal::Empty()), -1);
    EXPECT_EQ(reals->OrdinalLowerBound(VnReal::Error()), 2);
    EXPECT_EQ(reals->LowerBound(VnReal(0.0)).value, -1.5);
    EXPECT_TRUE(HoldsEmptyReal(reals->LowerBound(VnReal(-9.0))));

    const VnPtr<VnType> texts = TextMembers({"b", "d"});
    EXPECT_EQ(texts->Ordinal(QString("d")), 1);
    EXPECT_EQ(texts->Ordinal(QString("c")), -1);
    EXPECT_EQ(texts->OrdinalLowerBound(QString("c")), 0);
    EXPECT_EQ(texts->LowerBound(QString("c")), "b");
    EXPECT_TRUE(texts->LowerBound(QString("a")).isEmpty());
    EXPECT_EQ(texts->Ordinal(VnStringType::CreateValue(VnStringType::Instance(), "b")), 0);

    const VnPtr<VnType> lists = Subset<VnEnumeration>(NineElements(), {1, 4});
    EXPECT_EQ(lists->Ordinal(VnEnumeration(4)), 1);
    EXPECT_EQ(lists->LowerBound(VnEnumeration(3)).code, 1);
    const VnPtr<VnType> logicals = Subset<VnLogical>(VnLogicalType::Instance(), {1});
    EXPECT_EQ(logicals->Ordinal(VnLogical(1)), 0);
    EXPECT_EQ(logicals->Ordinal(VnLogical(0)), -1);

    // Error subsets search their members like the other code kinds.
    const VnPtr<VnType> errors = Subset<VnError>(VnErrorType::Instance(), {1, 5, kError});
    EXPECT_EQ(errors->Ordinal(VnError(5)), 1);
    EXPECT_EQ(errors->Ordinal(VnError(kError)), 2);
    EXPECT_EQ(errors->Ordinal(VnError(2)), -1);
    EXPECT_EQ(errors->Ordinal(VnElement<VnError>(1)), 0);
    EXPECT_EQ(errors->OrdinalLowerBound(VnError(3)), 0);

    // The value form of LowerBound returns the very value.
    const VnValue probe = VnIntegerType::CreateValue(VnIntegerType::Instance(), 3);
    EXPECT_EQ(Integers({2})->LowerBound(probe).get(), probe.get());
    EXPECT_TRUE(RaisedText([&] { Integers({2})->Ordinal(VnReal(2.0)); }).contains("subset VnIntegerType::Ordinal(VnReal)"));
    EXPECT_FALSE(RaisedText([&] { texts->LowerBound(VnInteger(2)); }).isEmpty());
}

TEST(SubsetOrdinals, MixedSubsetsAreNotSearched)
{
    const VnValue member = VnIntegerType::CreateValue(VnIntegerType::Instance(), 1);
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {member});
    EXPECT_EQ(mixed->Ordinal(member), -1);
    EXPECT_EQ(mixed->Ordinal(VnElement<VnValue>(member)), -1);
    EXPECT_EQ(mixed->OrdinalLowerBound(member), -1);
    EXPECT_EQ(mixed->OrdinalLowerBound(VnElement<VnValue>(member)), -1);
    EXPECT_EQ(VnReal::Bits(mixed->RealOrdinalEx(member, Mode(1), 1).value), VnReal::ErrorBits);
    EXPECT_EQ(VnReal::Bits(mixed->RealOrdinalEx(VnElement<VnValue>(member), Mode(1), 1).value), VnReal::ErrorBits);
    EXPECT_EQ(mixed->LowerBound(member).get(), member.get());
    EXPECT_TRUE(RaisedText([&] { mixed->Ordinal(VnInteger(1)); }).contains("Ordinal(VnInteger)"));
    EXPECT_TRUE(RaisedText([&] { mixed->LowerBound(VnInteger(1)); }).contains("LowerBound(VnInteger)"));
}

TEST(SubsetOrdinals, RealOrdinalsOfIntegerMembers)
{
    const VnPtr<VnType> integers = Integers({2, 5, 9});
    const struct
    {
        int32_t probe;
        int mode;
        double expected;  // NaN: the empty real
    } cases[] = {
        {7, Mode(1), 1.5},
        {7, Mode(2), 1.0},
        {7, Mode(3), 2.0},
        {7, Mode(0), NAN},
        {5, Mode(0), 1.0},
        {5, Mode(3), 1.0},
        {11, Mode(1, 0, 1), 2.5},
        {11, Mode(2, 0, 0), 2.0},
        {11, Mode(1, 0, 0), NAN},
        {11, Mode(1, 0, 2), 2.0},
        {11, Mode(1, 0, 3), NAN},
        {9, Mode(1, 0, 3), 2.0},
        {0, Mode(1, 1), -2.0 / 3.0},
        {0, Mode(3, 0), 0.0},
        {0, Mode(1, 0), NAN},
        {0, Mode(1, 2), 0.0},
        {0, Mode(1, 3), NAN},
        // The empty code reads as the lowest number.
        {kEmpty, Mode(1, 2), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe << " mode " << c.mode);
        const VnReal r = integers->RealOrdinalEx(VnInteger(c.probe), c.mode, 3);
        if (std::isnan(c.expected))
            EXPECT_TRUE(HoldsEmptyReal(r)) << r.value;
        else
            EXPECT_DOUBLE_EQ(r.value, c.expected);
    }
    // The caller's count limits the members considered, and never reaches past them.
    EXPECT_EQ(integers->RealOrdinalEx(VnInteger(7), Mode(1, 0, 1), 2).value, 1.0 + 2.0 / 3.0);
    EXPECT_EQ(integers->RealOrdinalEx(VnInteger(7), Mode(1, 0, 1), 1).value, 0.0);
    EXPECT_EQ(integers->RealOrdinalEx(VnInteger(12), Mode(1, 0, 1), 50).value, 2.75);
    EXPECT_TRUE(HoldsEmptyReal(integers->RealOrdinalEx(VnInteger(7), Mode(1, 2, 2), 0)));
    // The real form compares the members as reals; the element and value forms read the probe.
    EXPECT_EQ(integers->RealOrdinalEx(VnReal(3.5), Mode(1), 3).value, 0.5);
    EXPECT_EQ(integers->RealOrdinalEx(VnElement<VnInteger>(7), Mode(1), 3).value, 1.5);
    EXPECT_EQ(integers->RealOrdinalEx(VnIntegerType::CreateValue(VnIntegerType::Instance(), 7), Mode(1), 3).value, 1.5);
    EXPECT_TRUE(HoldsEmptyReal(integers->RealOrdinalEx(VnValue(), Mode(1), 3)));
    // An infinite member makes the fraction vanish.
    EXPECT_EQ(Integers({1, kPlus})->RealOrdinalEx(VnInteger(5), Mode(1), 2).value, 0.0);
}

TEST(SubsetOrdinals, RealOrdinalsOfOtherKinds)
{
    const VnPtr<VnType> reals = RealSubsetOf({0.0, 1.0, 4.0});
    EXPECT_EQ(reals->RealOrdinalEx(VnReal(2.5), Mode(1), 3).value, 1.5);
    EXPECT_EQ(reals->RealOrdinalEx(VnReal(-1.0), Mode(1, 1), 3).value, -1.0);
    EXPECT_EQ(reals->RealOrdinalEx(VnReal(7.0), Mode(1, 0, 1), 3).value, 3.0);
    EXPECT_FALSE(RaisedText([&] { reals->RealOrdinalEx(VnInteger(1), Mode(1), 3); }).isEmpty());

    const VnPtr<VnType> texts = TextMembers({"b", "d", "f"});
    const struct
    {
        const char* probe;
        int mode;
        double expected;  // NaN: the empty real
    } cases[] = {
        {"c", Mode(1), 0.0},       {"c", Mode(2), 0.0},       {"c", Mode(3), 1.0}, {"c", Mode(0), NAN},
        {"d", Mode(0), 1.0},       {"a", Mode(1, 1), 0.0},    {"a", Mode(1, 2), 0.0}, {"a", Mode(1, 3), NAN},
        {"a", Mode(3, 0), 0.0},    {"a", Mode(1, 0), NAN},    {"g", Mode(1, 0, 1), 2.0}, {"g", Mode(1, 0, 2), 2.0},
        {"g", Mode(2, 0, 0), NAN}, {"g", Mode(1, 0, 3), NAN}, {"f", Mode(0), 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe << " mode " << c.mode);
        const VnReal r = texts->RealOrdinalEx(QString(c.probe), c.mode, 3);
        if (std::isnan(c.expected))
            EXPECT_TRUE(HoldsEmptyReal(r)) << r.value;
        else
            EXPECT_EQ(r.value, c.expected);
    }

    // Logical and error codes interpolate as numbers.
    const VnPtr<VnType> errors = Subset<VnError>(VnErrorType::Instance(), {1, 5});
    EXPECT_EQ(errors->RealOrdinalEx(VnError(2), Mode(1), 2).value, 0.25);
    const VnPtr<VnType> lists = Subset<VnEnumeration>(NineElements(), {2, 6});
    EXPECT_EQ(lists->RealOrdinalEx(VnEnumeration(3), Mode(1), 2).value, 0.25);
}

}  // namespace
