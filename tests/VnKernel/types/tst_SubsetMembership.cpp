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

#include <functional>
#include <limits>

namespace {

const VnType* EightElements()
{
    static const VnPtr<VnElementListType> list(new VnElementListType(8, nullptr));
    return list.get();
}

// One row per code kind: members, a probe of each answer, through the typed, element and
// value forms.
struct CodeCase
{
    const char* name;
    VnPtr<VnType> subset;
    std::function<bool(const VnType&, int32_t)> typed;
    std::function<VnValueElement(int32_t)> element;
    std::function<VnValue(int32_t)> value;
    int32_t member;
    int32_t nonMember;
};

TEST(SubsetMembership, CodeKindsFindTheirMembers)
{
    const CodeCase cases[] = {
        {"list", Subset<VnEnumeration>(EightElements(), {1, 3, 6}),
         [](const VnType& t, int32_t c) { return t.Contains(VnEnumeration(c)); },
         [](int32_t c) { return VnValueElement(new VnElement<VnEnumeration>(c)); },
         [](int32_t c) { return VnValue(new VnScalarValue<VnEnumeration>(EightElements(), c)); }, 3, 4},
        {"error", Subset<VnError>(VnErrorType::Instance(), {1, 5, kError}),
         [](const VnType& t, int32_t c) { return t.Contains(VnError(c)); },
         [](int32_t c) { return VnValueElement(new VnElement<VnError>(c)); },
         [](int32_t c) { return VnValue(new VnScalarValue<VnError>(VnErrorType::Instance(), c)); }, 5, 2},
        {"integer", Subset<VnInteger>(VnIntegerType::Instance(), {-4, 3, 8}),
         [](const VnType& t, int32_t c) { return t.Contains(VnInteger(c)); },
         [](int32_t c) { return VnValueElement(new VnElement<VnInteger>(c)); },
         [](int32_t c) { return VnIntegerType::CreateValue(VnIntegerType::Instance(), c); }, -4, 4},
        {"logical", Subset<VnLogical>(VnLogicalType::Instance(), {1}),
         [](const VnType& t, int32_t c) { return t.Contains(VnLogical(c)); },
         [](int32_t c) { return VnValueElement(new VnElement<VnLogical>(c)); },
         [](int32_t c) { return VnLogicalType::CreateValue(VnLogicalType::Instance(), c); }, 1, 0},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VnType& subset = *c.subset;
        EXPECT_TRUE(c.typed(subset, c.member));
        EXPECT_FALSE(c.typed(subset, c.nonMember));
        EXPECT_FALSE(c.typed(subset, kEmpty));
        EXPECT_TRUE(subset.Contains(*c.element(c.member)));
        EXPECT_FALSE(subset.Contains(*c.element(c.nonMember)));
        EXPECT_TRUE(subset.Contains(c.value(c.member)));
        EXPECT_FALSE(subset.Contains(c.value(c.nonMember)));
        EXPECT_FALSE(subset.Contains(VnValue()));
    }
    // The error subset finds the undefined error among its members.
    EXPECT_TRUE(cases[1].typed(*cases[1].subset, kError));
}

TEST(SubsetMembership, ClosingBoundaryIsNoMember)
{
    const VnPtr<VnType> intervals = Subset<VnInteger>(VnIntegerType::Instance(), {0, 10, 20}, VnType::Intervals);
    EXPECT_TRUE(intervals->Contains(VnInteger(0)));
    EXPECT_TRUE(intervals->Contains(VnInteger(10)));
    EXPECT_FALSE(intervals->Contains(VnInteger(20)));
    const VnPtr<VnType> stages = Subset<QString>(VnStringType::Instance(), {"a", "b"}, VnType::Stages);
    EXPECT_TRUE(stages->Contains(QString("a")));
    EXPECT_FALSE(stages->Contains(QString("b")));
}

TEST(SubsetMembership, RealsTextsAndIntegralReals)
{
    const VnPtr<VnType> integers = Subset<VnInteger>(VnIntegerType::Instance(), {3});
    EXPECT_TRUE(integers->Contains(VnReal(3.0)));
    EXPECT_FALSE(integers->Contains(VnReal(3.5)));
    EXPECT_FALSE(integers->Contains(VnReal::Empty()));
    EXPECT_FALSE(integers->Contains(VnReal::Error()));
    EXPECT_TRUE(integers->Contains(VnRealType::CreateValue(VnRealType::Instance(), 3.0)));
    EXPECT_FALSE(integers->Contains(VnRealType::CreateValue(VnRealType::Instance(), 3.25)));

    const VnPtr<VnType> reals = Subset<VnReal>(VnRealType::Instance(), {-0.5, 2.0});
    EXPECT_TRUE(reals->Contains(VnReal(2.0)));
    EXPECT_FALSE(reals->Contains(VnReal(1.0)));
    EXPECT_FALSE(reals->Contains(VnReal::Empty()));
    EXPECT_TRUE(reals->Contains(VnElement<VnInteger>(2)));
    EXPECT_TRUE(reals->Contains(VnIntegerType::CreateValue(VnIntegerType::Instance(), 2)));

    const VnPtr<VnType> texts = Subset<QString>(VnStringType::Instance(), {"alpha", "beta"});
    EXPECT_TRUE(texts->Contains(QString("beta")));
    EXPECT_FALSE(texts->Contains(QString("Beta")));
    EXPECT_TRUE(texts->Contains(VnElement<QString>(QStringLiteral("alpha"))));
    EXPECT_TRUE(texts->Contains(VnStringType::CreateValue(VnStringType::Instance(), "alpha")));
}

TEST(SubsetMembership, ForeignTypedFormsRaise)
{
    const VnPtr<VnType> integers = Subset<VnInteger>(VnIntegerType::Instance(), {3});
    EXPECT_TRUE(RaisedText([&] { integers->Contains(QString("3")); })
                    .contains("Function subset VnIntegerType::Contains(QString) should never be called"));
    EXPECT_TRUE(RaisedText([&] { integers->Contains(VnError(3)); }).contains("Contains(VnError)"));
    const VnPtr<VnType> reals = Subset<VnReal>(VnRealType::Instance(), {3.0});
    EXPECT_TRUE(RaisedText([&] { reals->Contains(VnInteger(3)); }).contains("subset VnRealType::Contains(VnInteger)"));
}

TEST(SubsetMembership, RunsSkipTheirEmptyValues)
{
    const VnPtr<VnType> integers = Subset<VnInteger>(VnIntegerType::Instance(), {3, 7});
    const struct
    {
        std::vector<VnInteger> run;
        bool expected;
    } cases[] = {
        {{kEmpty, 3, kEmpty}, true},
        {{3, kError}, false},
        {{7, 3}, true},
        {{3, 4, 7}, false},
        {{kEmpty, kEmpty}, true},
        {{}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run.size());
        EXPECT_EQ(integers->Contains(c.run.data(), static_cast<int>(c.run.size())), c.expected);
    }

    const VnPtr<VnType> reals = Subset<VnReal>(VnRealType::Instance(), {1.5});
    const VnReal realRun[] = {VnReal::Empty(), 1.5};
    EXPECT_TRUE(reals->Contains(realRun, 2));
    const VnReal errorRun[] = {VnReal::Error(), 1.5};
    EXPECT_FALSE(reals->Contains(errorRun, 2));
    // Texts skip nothing: the empty text must be a member.
    const VnPtr<VnType> texts = Subset<QString>(VnStringType::Instance(), {"a"});
    const QString textRun[] = {"a", ""};
    EXPECT_FALSE(texts->Contains(textRun, 2));
    EXPECT_TRUE(texts->Contains(textRun, 1));
    const VnPtr<VnType> errors = Subset<VnError>(VnErrorType::Instance(), {2});
    const VnError errorCodes[] = {kEmpty, 2};
    EXPECT_TRUE(errors->Contains(errorCodes, 2));
}

TEST(SubsetMembership, MixedSubsetsContainNothing)
{
    const VnValue member = VnIntegerType::CreateValue(VnIntegerType::Instance(), 1);
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {member});
    EXPECT_FALSE(mixed->Contains(member));
    EXPECT_FALSE(mixed->Contains(VnElement<VnValue>(member)));
    const VnValue run[] = {member};
    EXPECT_FALSE(mixed->Contains(run, 1));
    EXPECT_TRUE(RaisedText([&] { mixed->Contains(VnInteger(1)); }).contains("Contains(VnInteger)"));
}

TEST(SubsetMembership, ElementValues)
{
    const VnPtr<VnType> intervals = Subset<VnInteger>(VnIntegerType::Instance(), {1, 5, 9}, VnType::Intervals);
    const struct
    {
        int position;
        int32_t expected;
    } cases[] = {{0, 1}, {2, 9}, {3, kEmpty}, {-1, kEmpty}, {std::numeric_limits<int>::min(), kEmpty}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const VnValue value = intervals->ElementValue(c.position);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Type(), intervals.get());
        EXPECT_EQ(Code(value), c.expected);
    }

    const VnPtr<VnType> texts = Subset<QString>(VnStringType::Instance(), {"a"});
    EXPECT_EQ(VnValue::Text(texts->ElementValue(0)), "a");
    EXPECT_EQ(texts->ElementValue(0)->Type(), texts.get());
    const VnPtr<VnType> reals = Subset<VnReal>(VnRealType::Instance(), {2.5});
    EXPECT_EQ(VnValue::ToReal(reals->ElementValue(0)).value, 2.5);
    // The mixed subset wraps the member in a scalar of its own.
    const VnValue member = VnIntegerType::CreateValue(VnIntegerType::Instance(), 4);
    const VnPtr<VnType> mixed = Subset<VnValue>(VnMixedType::Instance(), {member});
    const VnValue wrapped = mixed->ElementValue(0);
    EXPECT_EQ(wrapped->Type(), mixed.get());
    EXPECT_EQ(static_cast<const VnScalarValue<VnValue>&>(*wrapped).Element().get(), member.get());
    EXPECT_EQ(mixed->ElementValue(1)->Type(), mixed.get());
}

}  // namespace
