#include "types/VnSubsetType.h"

#include "base/VnException.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimension.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnSubsetTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>

#include <cmath>
#include <limits>

namespace {

uint64_t RealBits(const VnValue& value)
{
    return VnReal::Bits(*static_cast<const double*>(VnValue::ElementStorage(value)));
}

const QString& TextOf(const VnValue& value)
{
    return *static_cast<const QString*>(VnValue::ElementStorage(value));
}

const VnValue& Inner(const VnValue& value)
{
    return static_cast<const VnScalarValue<VnValue>&>(*value).Element();
}

// The four subsets of 32-bit codes, with their special values.
struct CodeKind
{
    const char* name;
    VnPtr<VnType> subset;
    int32_t empty;
    int32_t error;
    int32_t minus;
    int32_t plus;
};

std::vector<CodeKind> CodeKinds()
{
    return {
        {"list", Subset<VnEnumeration>(FiveElements(), {1, 3}), kEmpty, kError, kError, kError},
        {"error", Subset<VnError>(VnErrorType::Instance(), {1, 5}), kEmpty, kError, VnError::Number, VnError::Number},
        {"integer", Subset<VnInteger>(VnIntegerType::Instance(), {2, 4}), kEmpty, kError, kMinus, kPlus},
        {"logical", Subset<VnLogical>(VnLogicalType::Instance(), {0, 1}), kEmpty, kError, kError, kError},
    };
}

TEST(SubsetValues, SpecialValuesOfCodeKindsAreTypedByTheSubset)
{
    for (const CodeKind& kind : CodeKinds()) {
        SCOPED_TRACE(kind.name);
        const VnType& subset = *kind.subset;
        const struct
        {
            VnValue value;
            int32_t expected;
        } cases[] = {
            {subset.CreateValue(), kind.empty},
            {subset.CreateEmptyValue(), kind.empty},
            {subset.CreateErrorValue(), kind.error},
            {subset.CreateMinusInfinityValue(), kind.minus},
            {subset.CreatePlusInfinityValue(), kind.plus},
        };
        for (const auto& c : cases) {
            ASSERT_TRUE(c.value);
            EXPECT_EQ(c.value->Type(), &subset);
            EXPECT_TRUE(VnValue::IsScalar(c.value));
            EXPECT_EQ(Code(c.value), c.expected);
        }
    }
}

TEST(SubsetValues, SpecialValuesOfRealTextAndMixedSubsets)
{
    const VnPtr<VnType> reals = Subset<VnReal>(VnRealType::Instance(), {0.5, 2.0});
    EXPECT_EQ(RealBits(reals->CreateValue()), VnReal::EmptyBits);
    EXPECT_EQ(RealBits(reals->CreateEmptyValue()), VnReal::EmptyBits);
    EXPECT_EQ(RealBits(reals->CreateErrorValue()), VnReal::ErrorBits);
    EXPECT_EQ(RealBits(reals->CreateMinusInfinityValue()), VnReal::MinusInfinityBits);
    EXPECT_EQ(RealBits(reals->CreatePlusInfinityValue()), VnReal::PlusInfinityBits);
    EXPECT_EQ(reals->CreateValue()->Type(), reals.get());

    const VnPtr<VnType> texts = Subset<QString>(VnStringType::Instance(), {"a", "b"});
    EXPECT_TRUE(TextOf(texts->CreateValue()).isNull());
    EXPECT_TRUE(TextOf(texts->CreateEmptyValue()).isNull());
    EXPECT_TRUE(TextOf(texts->CreateErrorValue()).isNull());
    EXPECT_EQ(TextOf(texts->CreateMinusInfinityValue()), "-?");
    EXPECT_EQ(TextOf(texts->CreatePlusInfinityValue()), "+?");

    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {});
    const VnValue empty = mixed->CreateEmptyValue();
    EXPECT_EQ(empty->Type(), mixed.get());
    EXPECT_EQ(Inner(empty).get(), VnMixedType::EmptyValue().get());
    EXPECT_EQ(Inner(mixed->CreateValue()).get(), VnMixedType::EmptyValue().get());
    EXPECT_EQ(Inner(mixed->CreateErrorValue()).get(), VnMixedType::ErrorValue().get());
    // The integer infinities are shared by every mixed subset.
    const VnPtr<VnType> other = Subset<VnValue>(VnMixedType::Instance(), {});
    const VnValue plus = mixed->CreatePlusInfinityValue();
    EXPECT_EQ(Inner(plus).get(), Inner(other->CreatePlusInfinityValue()).get());
    EXPECT_EQ(Inner(plus)->Type()->Kind(), VnType::IntegerKind);
    EXPECT_EQ(Code(Inner(plus)), kPlus);
    EXPECT_EQ(Code(Inner(mixed->CreateMinusInfinityValue())), kMinus);
}

TEST(SubsetValues, CreateValueOverDimensions)
{
    const VnPtr<VnType> integers = Subset<VnInteger>(VnIntegerType::Instance(), {2, 4});
    const VnValue scalar = integers->CreateValue(VnDimensions());
    EXPECT_TRUE(VnValue::IsScalar(scalar));
    EXPECT_EQ(Code(scalar), kEmpty);
    EXPECT_TRUE(VnValue::IsScalar(integers->CreateValue(VnDimensions::Empty())));

    VnDimensions three;
    three.Append(VnDimension(new VnIntegerType(1, 1, 3), nullptr, false));
    const VnValue array = integers->CreateValue(three);
    ASSERT_TRUE(VnValue::IsArray(array));
    EXPECT_EQ(array->Type(), integers.get());
    EXPECT_EQ(array->ElementCount(), 3u);
    EXPECT_NE(dynamic_cast<const VnArrayValue<VnInteger>*>(array.get()), nullptr);

    const VnPtr<VnType> texts = Subset<QString>(VnStringType::Instance(), {"a"});
    EXPECT_NE(dynamic_cast<const VnArrayValue<QString>*>(texts->CreateValue(three).get()), nullptr);
}

TEST(SubsetValues, ValueFromRealPerKind)
{
    const double nan = VnReal::Empty().value;
    const double inf = std::numeric_limits<double>::infinity();
    const VnPtr<VnType> integers = Subset<VnInteger>(VnIntegerType::Instance(), {2, 4});
    const VnPtr<VnType> lists = Subset<VnEnumeration>(FiveElements(), {1, 3});
    const VnPtr<VnType> errors = Subset<VnError>(VnErrorType::Instance(), {1});
    const VnPtr<VnType> logicals = Subset<VnLogical>(VnLogicalType::Instance(), {1});
    const struct
    {
        const VnType* subset;
        double x;
        int32_t expected;
    } cases[] = {
        // Not a member: no membership test is made.
        {integers.get(), 3.0, 3},
        {integers.get(), 3.7, 3},
        {integers.get(), -3.7, -3},
        {integers.get(), 3e12, kPlus},
        {integers.get(), -3e12, kMinus},
        {integers.get(), nan, kEmpty},
        {integers.get(), VnReal::Error().value, kError},
        {lists.get(), 2.9, 2},
        {errors.get(), 7.9, 7},
        {errors.get(), 9.0, kError},
        {errors.get(), -0.5, 0},
        {errors.get(), nan, kEmpty},
        {errors.get(), inf, kError},
        {logicals.get(), 1.0, 1},
        {logicals.get(), 0.2, 0},
        {logicals.get(), 2.0, kError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const VnValue value = c.subset->CreateValueFromReal(c.x);
        EXPECT_EQ(value->Type(), c.subset);
        EXPECT_EQ(Code(value), c.expected);
    }

    const VnPtr<VnType> reals = Subset<VnReal>(VnRealType::Instance(), {1.0});
    EXPECT_EQ(*static_cast<const double*>(VnValue::ElementStorage(reals->CreateValueFromReal(2.25))), 2.25);
    const VnPtr<VnType> texts = Subset<QString>(VnStringType::Instance(), {"a"});
    EXPECT_TRUE(TextOf(texts->CreateValueFromReal(42.0)).isNull());
    // The mixed subset leaves the value to its superset.
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {});
    const VnValue fromReal = mixed->CreateValueFromReal(1.5);
    EXPECT_EQ(fromReal->Type(), VnMixedType::Instance());
    EXPECT_EQ(VnValue::ToReal(fromReal).value, 1.5);
}

TEST(SubsetValues, ValueFromElementReadsTheKind)
{
    const VnPtr<VnType> integers = Subset<VnInteger>(VnIntegerType::Instance(), {2, 4});
    const VnValue fromReal = integers->CreateValue(VnElement<VnReal>(7.9));
    EXPECT_EQ(fromReal->Type(), integers.get());
    EXPECT_EQ(Code(fromReal), 7);
    const VnPtr<VnType> texts = Subset<QString>(VnStringType::Instance(), {"a"});
    EXPECT_EQ(TextOf(texts->CreateValue(VnElement<QString>(QStringLiteral("zz")))), "zz");
    const VnPtr<VnType> reals = Subset<VnReal>(VnRealType::Instance(), {1.0});
    EXPECT_EQ(VnValue::ToReal(reals->CreateValue(VnElement<VnInteger>(3))).value, 3.0);

    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {});
    try {
        mixed->CreateValue(VnElement<VnInteger>(3));
        FAIL() << "no exception";
    } catch (const VnSystemException& e) {
        EXPECT_TRUE(e.Message().contains("VnSubsetType<class VnValue>::CreateValue")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("should never be called"));
    }
}

TEST(SubsetElements, ElementsAtMemberPositions)
{
    const VnPtr<VnType> intervals = Subset<VnInteger>(VnIntegerType::Instance(), {0, 10, 20}, VnType::Intervals);
    ASSERT_EQ(intervals->Cardinality(), 2);
    const struct
    {
        int position;
        int32_t expected;
    } cases[] = {{0, 0}, {1, 10}, {2, 20}, {3, kEmpty}, {-1, kEmpty}, {std::numeric_limits<int>::min(), kEmpty}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const VnValueElement element = intervals->CreateElement(c.position);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->Kind(), VnType::IntegerKind);
        EXPECT_EQ(element->ToInteger().code, c.expected);
    }
    EXPECT_TRUE(intervals->CreateEmptyElement()->IsEmpty());

    const VnPtr<VnType> reals = Subset<VnReal>(VnRealType::Instance(), {1.5});
    EXPECT_EQ(reals->CreateElement(0)->ToReal().value, 1.5);
    EXPECT_EQ(VnReal::Bits(reals->CreateElement(1)->ToReal().value), VnReal::EmptyBits);
    const VnPtr<VnType> texts = Subset<QString>(VnStringType::Instance(), {"a", "b"});
    EXPECT_EQ(texts->CreateElement(1)->Text(), "b");
    EXPECT_TRUE(texts->CreateElement(2)->Text().isNull());
    const VnPtr<VnType> errors = Subset<VnError>(VnErrorType::Instance(), {1, 5});
    EXPECT_EQ(errors->CreateElement(1)->ToError().code, 5);
    EXPECT_EQ(errors->CreateEmptyElement()->ToError().code, kEmpty);
    EXPECT_EQ(Subset<VnLogical>(VnLogicalType::Instance(), {1})->CreateEmptyElement()->ToLogical().code, kEmpty);
    EXPECT_EQ(Subset<VnEnumeration>(FiveElements(), {4})->CreateElement(0)->ToEnumeration().code, 4);
}

TEST(SubsetElements, MixedElementsShareTheMemberValue)
{
    const VnValue member = VnIntegerType::CreateValue(VnIntegerType::Instance(), 7);
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {member});
    const uint32_t before = member->ReferenceCount();
    const VnValueElement element = mixed->CreateElement(0);
    EXPECT_EQ(member->ReferenceCount(), before + 1u);
    EXPECT_EQ(element->Value().get(), member.get());
    EXPECT_EQ(mixed->CreateElement(1)->Value().get(), VnMixedType::EmptyValue().get());
    EXPECT_EQ(mixed->CreateEmptyElement()->Value().get(), VnMixedType::EmptyValue().get());
}

TEST(SubsetElements, XmlElementsAreReadAsTheSupersetReadsThem)
{
    const VnPtr<VnType> integers = Subset<VnInteger>(VnIntegerType::Instance(), {2, 4});
    QDomDocument document;
    const QDomElement written = integers->AsDomElement(document, VnElement<VnInteger>(4));
    const VnValueElement read = integers->CreateElement(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToInteger().code, 4);
    EXPECT_EQ(*read, *VnIntegerType::Instance()->CreateElement(written));
}

}  // namespace
