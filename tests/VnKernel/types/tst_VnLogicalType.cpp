#include "types/VnLogicalType.h"

#include "base/VnException.h"
#include "types/VnIntegerType.h"
#include "types/VnMixedType.h"
#include "types/VnStringType.h"
#include "types/VnSubsetType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>

#include <cstddef>
#include <iterator>

namespace {

const VnLogicalType& Logical()
{
    return *VnLogicalType::Instance();
}

int32_t LogicalCodeOf(const VnValue& value)
{
    return value->ToLogical().code;
}

}  // namespace

TEST(VnLogicalType, ElementsAreSharedValuesByOrdinal)
{
    const VnLogicalType& t = Logical();
    const struct
    {
        int ordinal;
        int32_t code;
    } cases[] = {{0, 0}, {1, 1}, {2, kError}, {7, kError}, {-3, kError}, {kEmpty, kEmpty}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VnValue element = t[cases[i].ordinal];
        EXPECT_EQ(LogicalCodeOf(element), cases[i].code) << "case " << i;
        EXPECT_EQ(element->Type(), &t) << "case " << i;
        EXPECT_TRUE(element->IsPermanent()) << "case " << i;
        // The same shared object every time.
        EXPECT_EQ(t[cases[i].ordinal].get(), element.get()) << "case " << i;
    }
    EXPECT_EQ(t.LogicalAt(0).code, 0);
    EXPECT_EQ(t.LogicalAt(2).code, kError);
    EXPECT_EQ(t.LogicalAt(9).code, kError);
    EXPECT_EQ(t.FirstValue().get(), t[0].get());
    EXPECT_EQ(t.LastValue().get(), t[2].get());
    EXPECT_EQ(t.EndValue().get(), t[2].get());
    EXPECT_EQ(t.CreateEmptyValue().get(), t[kEmpty].get());
    EXPECT_EQ(t.CreateErrorValue().get(), t[2].get());
    EXPECT_EQ(t.CreatePlusInfinityValue().get(), t[2].get());
    EXPECT_EQ(t.CreateMinusInfinityValue().get(), t[2].get());
    EXPECT_EQ(LogicalCodeOf(t.CreateValueFromReal(0.0)), 0);
    EXPECT_EQ(LogicalCodeOf(t.CreateValueFromReal(VnReal::Empty())), kEmpty);
}

TEST(VnLogicalType, ConstantAnswers)
{
    const VnLogicalType& t = Logical();
    EXPECT_EQ(t.Kind(), VnType::LogicalKind);
    EXPECT_EQ(t.Cardinality(), 3);
    EXPECT_TRUE(t.Countable());
    EXPECT_TRUE(t.IsPrimitive());
    EXPECT_FALSE(t.IsNumeric());
    EXPECT_FALSE(t.Constrained());
    EXPECT_TRUE(t.Contains(VnLogical(kError)));
    EXPECT_TRUE(t.Contains(VnValue()));
    EXPECT_EQ(t.BaseType().get(), &t);
    EXPECT_EQ(t.UnboundedType().get(), &t);
    EXPECT_EQ(t.DifferenceType().get(), &t);
    EXPECT_EQ(t.CreateLevelType(0).get(), &t);
    EXPECT_TRUE(t.CreateLevelType(1).isNull());
    EXPECT_EQ((t | t).get(), &t);
    EXPECT_EQ(t.CastToLogical(), &t);
    EXPECT_THROW(t.IntegerAt(0), VnSystemException);
    EXPECT_TRUE(t.CompatibleWith(t));
    EXPECT_FALSE(t.CompatibleWith(*VnStringType::Instance()));
    const int32_t values[] = {0, kEmpty, kError, 1};
    EXPECT_TRUE(t.Contains(values, 4));
    EXPECT_TRUE(t.NotContained(values, 4).isEmpty());
}

TEST(VnLogicalType, ReadsAndWritesDomElements)
{
    const VnLogicalType& t = Logical();
    QDomDocument document;
    const struct
    {
        const char* text;
        bool withText;
        int32_t code;
    } reads[] = {
        {"  True ", true, 1}, {"false", true, 0}, {"FALSE", true, 0}, {"yes", true, kError},
        {"1", true, kError},  {"", true, kEmpty}, {"", false, kEmpty},
    };
    for (size_t i = 0; i < std::size(reads); ++i) {
        QDomElement element = document.createElement(QStringLiteral("element"));
        if (reads[i].withText)
            element.appendChild(document.createTextNode(QString::fromLatin1(reads[i].text)));
        EXPECT_EQ(t.CreateElement(element)->ToLogical().code, reads[i].code) << "case " << i;
    }
    const struct
    {
        int32_t code;
        const char* text;
    } writes[] = {{0, "false"}, {1, "true"}, {kError, "?"}, {kEmpty, ""}, {5, ""}};
    for (size_t i = 0; i < std::size(writes); ++i) {
        const QDomElement written = t.AsDomElement(document, VnElement<VnLogical>(writes[i].code));
        EXPECT_EQ(written.tagName(), QStringLiteral("element"));
        EXPECT_EQ(written.text(), QString::fromLatin1(writes[i].text)) << "case " << i;
    }
    EXPECT_EQ(t.CreateElement(1)->ToLogical().code, 1);
    EXPECT_EQ(t.CreateElement(2)->ToLogical().code, kError);
    EXPECT_EQ(t.CreateEmptyElement()->ToLogical().code, kEmpty);
}

TEST(VnLogicalType, ConvertsOnlyLogicalContent)
{
    const VnLogicalType& t = Logical();
    const VnValue own = VnLogicalType::CreateValue(&t, 1);
    const VnValue shared = t[1];
    const struct
    {
        VnValue source;
        bool converts;
        int32_t code;
    } cases[] = {
        {VnValue(), true, kEmpty},
        {VnIntegerType::CreateValue(VnIntegerType::Instance(), kEmpty), true, kEmpty},
        {VnValue::AsMixed(own), true, 1},
        {VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("true")), false, 0},
        {VnIntegerType::CreateValue(VnIntegerType::Instance(), 1), false, 0},
        {VnMixedType::EmptyValue(), true, kEmpty},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VnValue converted = t.CreateValue(cases[i].source);
        ASSERT_EQ(!converted.isNull(), cases[i].converts) << "case " << i;
        if (converted) {
            EXPECT_EQ(LogicalCodeOf(converted), cases[i].code) << "case " << i;
            EXPECT_EQ(converted->Type(), &t) << "case " << i;
        }
    }
    // A value of the target type itself comes back as it is.
    EXPECT_EQ(t.CreateValue(shared).get(), shared.get());

    // Over dimensions an array of empty logicals, without them the empty scalar.
    EXPECT_EQ(LogicalCodeOf(t.CreateValue(VnDimensions())), kEmpty);
    EXPECT_EQ(t.CreateValue(VnDimensions())->DimensionCount(), 0);
    EXPECT_EQ(LogicalCodeOf(t.CreateValue(VnElement<VnLogical>(0))), 0);
    const VnValueElementVector elements = t.CreateValueElements(4);
    EXPECT_EQ(elements.Count(), 4u);
    EXPECT_EQ(elements.Kind(), VnType::LogicalKind);
    EXPECT_EQ(t.CreateValueElement(shared)->ToLogical().code, 1);
}

TEST(VnLogicalType, SearchesLogicalCodes)
{
    const VnLogicalType& t = Logical();
    const int32_t codes[] = {0, 0, 1, kError};
    EXPECT_EQ(t.MatchExact(t[1], codes, 4), 2);
    EXPECT_EQ(t.MatchExact(VnValue(), codes, 4), -1);
    EXPECT_EQ(t.MatchLower(t[0], codes, 4), 1);
    const int32_t descending[] = {kError, 1, 0, 0};
    EXPECT_EQ(t.MatchUpper(t[0], descending, 4), 3);
    // A value is its own lower bound.
    EXPECT_EQ(t.LowerBound(t[1]).get(), t[1].get());
}

namespace {

QVector<int32_t> LogicalMembersOf(const VnPtr<VnType>& type)
{
    QVector<int32_t> codes;
    for (const VnLogical member : type->CastToLogicalSubset()->Members())
        codes.append(member.code);
    return codes;
}

}  // namespace

TEST(VnLogicalType, SubrangesAndSubsets)
{
    const VnLogicalType& t = Logical();
    const struct
    {
        VnPtr<VnType> subset;
        QVector<int32_t> members;
    } cases[] = {
        {t.CreateSubrange(t[1], t[0]), {}},
        {t.CreateSubrange(t[0], t[1]), {0, 1}},
        {t.CreateSubrange(t[1], t[1], true), {1}},
        {t.CreateSubrange(VnValue(), t[1]), {}},
        {t.CreateSubrange(-1, 3), {0, 1}},
        {t.CreateSubrange(1, 5), {1, kError}},
        {t.CreateSubrange(3, 1), {}},
        {t.CreateSubrange(0x7FFFFFF0, 0x7FFFFFF0), {}},
        {t.CreateSubset({2, 0}), {0, kError}},
        {t.AsSubset(), {0, 1, kError}},
        {t.CreateSubset(), {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VnPtr<VnType>& subset = cases[i].subset;
        ASSERT_TRUE(subset) << "case " << i;
        EXPECT_EQ(LogicalMembersOf(subset), cases[i].members) << "case " << i;
        EXPECT_TRUE(subset->IsSubset()) << "case " << i;
        EXPECT_EQ(subset->Kind(), VnType::LogicalKind) << "case " << i;
        EXPECT_EQ(subset->Superset().get(), &t) << "case " << i;
        EXPECT_EQ(subset->TypeMode(), VnType::Fixpoints) << "case " << i;
    }
    // The intersection with the type itself is the type; with a subset, that subset's members.
    EXPECT_EQ((t & t).get(), &t);
    const VnPtr<VnType> trueOnly = t.CreateSubset({1});
    const VnPtr<VnType> both = t & *trueOnly;
    EXPECT_EQ(LogicalMembersOf(both), QVector<int32_t>({1}));
    EXPECT_TRUE((t & *VnStringType::Instance()).isNull());
    // Subsets are never the same type as the type itself.
    EXPECT_FALSE(t.IsSameType(*t.AsSubset()));
    EXPECT_TRUE(t < *t.AsSubset());
}
