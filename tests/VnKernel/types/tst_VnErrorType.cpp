#include "types/VnErrorType.h"

#include "tokens/VnToken.h"
#include "tokens/VnTokenlist.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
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
#include <QVector>

#include <cstddef>
#include <iterator>
#include <limits>

namespace {

constexpr int32_t kUndefined = VnCode32::Error;
constexpr int32_t kInvalid = VnCode32::Invalid;

const VnErrorType& Errors()
{
    return *VnErrorType::Instance();
}

int32_t ErrorCodeOf(const VnValue& value)
{
    return value->ToError().code;
}

VnValue NewError(const VnType* type, int32_t code)
{
    return VnValue(new VnScalarValue<VnError>(type, VnError(code)));
}

}  // namespace

TEST(VnErrorType, SharedValuesByCodeAndByPosition)
{
    const VnErrorType& t = Errors();
    EXPECT_EQ(t.ElementCount(), 9);
    EXPECT_EQ(t.Kind(), VnType::ErrorKind);
    const struct
    {
        int32_t code;
        int32_t element;    // code of ElementValue
        int32_t codeValue;  // code of CodeValue
    } cases[] = {
        {0, 0, 0},           {5, 5, 5},           {8, 8, 8},
        {9, 8, 6},           {-1, 8, 6},          {1000, 8, 6},
        {kEmpty, kEmpty, 6}, {kUndefined, kUndefined, 6},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VnValue element = t.ElementValue(cases[i].code);
        EXPECT_EQ(ErrorCodeOf(element), cases[i].element) << "case " << i;
        EXPECT_EQ(element.get(), VnErrorType::ValueOfCode(cases[i].element).get()) << "case " << i;
        const VnValue code = VnErrorType::CodeValue(cases[i].code);
        EXPECT_EQ(ErrorCodeOf(code), cases[i].codeValue) << "case " << i;
        EXPECT_EQ(code.get(), VnErrorType::ValueOfCode(cases[i].codeValue).get()) << "case " << i;
        EXPECT_EQ(code->Type(), &t);
    }
    // Bounds and special values are the shared ones.
    EXPECT_EQ(t.FirstValue().get(), VnErrorType::ValueOfCode(0).get());
    for (const VnValue& last : {t.LastValue(), t.EndValue(), t.StopValue(), t.EndBound(), t.StepAt(3)})
        EXPECT_EQ(last.get(), VnErrorType::DimensionErrorValue().get());
    EXPECT_EQ(t.CreatePlusInfinityValue().get(), VnErrorType::ValueOfCode(VnError::Number).get());
    EXPECT_EQ(t.CreateMinusInfinityValue().get(), VnErrorType::ValueOfCode(VnError::Number).get());
    EXPECT_EQ(t.CreateErrorValue().get(), VnErrorType::UndefinedValue().get());
    EXPECT_EQ(t.CreateEmptyValue().get(), VnErrorType::EmptyValue().get());
}

TEST(VnErrorType, MembershipAndOrdinals)
{
    const VnErrorType& t = Errors();
    const struct
    {
        int32_t code;
        int ordinal;
    } cases[] = {
        {0, 0}, {6, 6}, {8, 8}, {9, -1}, {-1, -1}, {kEmpty, -1}, {kUndefined, -1}, {kInvalid, -1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int32_t code = cases[i].code;
        const int ordinal = cases[i].ordinal;
        const VnElement<VnError> element{VnError(code)};
        const VnValue value = NewError(&t, code);
        EXPECT_EQ(t.Contains(VnError(code)), ordinal >= 0) << "case " << i;
        EXPECT_EQ(t.Contains(element), ordinal >= 0) << "case " << i;
        EXPECT_TRUE(t.Contains(value)) << "case " << i;
        EXPECT_EQ(t.Ordinal(VnError(code)), ordinal) << "case " << i;
        EXPECT_EQ(t.Ordinal(element), ordinal) << "case " << i;
        EXPECT_EQ(t.Ordinal(value), ordinal) << "case " << i;
        EXPECT_EQ(t.OrdinalLowerBound(VnError(code)), ordinal) << "case " << i;
        EXPECT_EQ(t.OrdinalLowerBound(element), ordinal) << "case " << i;
        EXPECT_EQ(t.OrdinalLowerBound(value), ordinal) << "case " << i;
        EXPECT_EQ(t.RealOrdinalEx(VnError(code)).value, double(ordinal)) << "case " << i;
        EXPECT_EQ(t.RealOrdinalEx(element).value, double(ordinal)) << "case " << i;
        EXPECT_EQ(t.RealOrdinalEx(value).value, double(ordinal)) << "case " << i;
    }
    // No value at all, any other kind and any run of codes belong to the type.
    EXPECT_EQ(t.Ordinal(VnValue()), -1);
    EXPECT_TRUE(t.Contains(VnValue()));
    EXPECT_TRUE(t.Contains(VnIntegerType::CreateValue(VnIntegerType::Instance(), 3)));
    const VnError run[] = {VnError(1), VnError(kUndefined), VnError(42)};
    EXPECT_TRUE(t.Contains(run, 3));
    EXPECT_TRUE(t.NotContained(run, 3).isEmpty());
    // The position is the code.
    VnError code;
    t.ValueAt(4, code);
    EXPECT_EQ(code.code, 4);
    EXPECT_EQ(t.ErrorAt(7).code, 7);
    VnValue held;
    t.ValueAt(3, held);
    ASSERT_TRUE(held);
    EXPECT_EQ(ErrorCodeOf(held), 3);
    EXPECT_EQ(held->Type(), &t);
    // A handle that shares a value gets its own copy.
    const VnValue shared = held;
    t.ValueAt(5, held);
    EXPECT_EQ(ErrorCodeOf(held), 5);
    EXPECT_EQ(ErrorCodeOf(shared), 3);
    const VnValue lower = VnErrorType::DivisionErrorValue();
    EXPECT_EQ(t.LowerBound(lower).get(), lower.get());
}

// Searches plain arrays of codes; a null value reads as the empty code.
TEST(VnErrorType, FindsErrorsInPlainCodeArrays)
{
    const VnErrorType& t = Errors();
    EXPECT_FALSE(t.IsNumeric());
    const int32_t ascending[] = {kInvalid, VnCode32::Empty, kUndefined};
    const int32_t descending[] = {kUndefined, VnCode32::Empty, kInvalid};
    const struct
    {
        bool null;
        int32_t code;
        int exact;  // in ascending
        int lower;  // in ascending
        int upper;  // in descending
    } cases[] = {
        {false, kUndefined, 2, 2, 0},
        {false, kInvalid, 0, 0, 2},
        {false, VnCode32::Empty, 1, 1, 1},
        {true, 0, 1, 1, 1},
        {false, 5, -1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.null ? -1 : c.code);
        const VnValue value = c.null ? VnValue() : NewError(&t, c.code);
        EXPECT_EQ(t.MatchExact(value, ascending, 3), c.exact);
        EXPECT_EQ(t.MatchLower(value, ascending, 3), c.lower);
        EXPECT_EQ(t.MatchUpper(value, descending, 3), c.upper);
    }
    EXPECT_EQ(t.MatchExact(NewError(&t, kUndefined), ascending, 0), -1);
}

TEST(VnErrorType, ReadsAndWritesDomElements)
{
    const VnErrorType& t = Errors();
    QDomDocument document;
    const struct
    {
        const char* text;
        bool withText;
        int32_t code;
    } reads[] = {
        {"0", true, 0},          {" 3 ", true, 3},       {"8", true, 8},         {"9", true, kUndefined},
        {"-1", true, kUndefined}, {"x", true, kUndefined}, {"?", true, kUndefined}, {" ", true, kEmpty},
        {"", false, kEmpty},     {"0x3", true, kUndefined},
    };
    for (size_t i = 0; i < std::size(reads); ++i) {
        QDomElement element = document.createElement(QStringLiteral("element"));
        if (reads[i].withText)
            element.appendChild(document.createTextNode(QString::fromLatin1(reads[i].text)));
        const VnValueElement read = t.CreateElement(element);
        EXPECT_EQ(read->Kind(), VnType::ErrorKind) << "case " << i;
        EXPECT_EQ(read->ToError().code, reads[i].code) << "case " << i;
    }
    const struct
    {
        int32_t code;
        const char* text;
    } writes[] = {{0, "0"}, {6, "6"}, {8, "8"}, {kEmpty, ""}, {kUndefined, "?"}, {kInvalid, "?"}};
    for (size_t i = 0; i < std::size(writes); ++i) {
        const QDomElement written = t.AsDomElement(document, VnElement<VnError>(writes[i].code));
        EXPECT_EQ(written.tagName(), QStringLiteral("element")) << "case " << i;
        EXPECT_EQ(written.text(), QString::fromLatin1(writes[i].text)) << "case " << i;
        // What is written reads back as the same code.
        EXPECT_EQ(t.CreateElement(written)->ToError().code, writes[i].code == kInvalid ? kUndefined : writes[i].code)
            << "case " << i;
    }
    EXPECT_EQ(t.CreateElement(4)->ToError().code, 4);
}

TEST(VnErrorType, NewValuesAndValuesFromReals)
{
    const VnErrorType& t = Errors();
    const VnValue empty = t.CreateValue();
    EXPECT_EQ(ErrorCodeOf(empty), kEmpty);
    EXPECT_NE(empty.get(), VnErrorType::EmptyValue().get());
    EXPECT_EQ(ErrorCodeOf(t.CreateValue(VnDimensions::Empty())), kEmpty);
    EXPECT_EQ(t.CreateValue(VnElement<VnError>(VnError(2))).get(), VnErrorType::ValueErrorValue().get());
    EXPECT_EQ(t.CreateValue(VnElement<VnError>(VnError(12))).get(), VnErrorType::DimensionErrorValue().get());

    VnDimensions dimensions;
    const VnPtr<VnType> positions(VnIntegerType::Create(1, 1, 2));
    dimensions.Append(VnDimension(positions.get(), nullptr, false));
    const VnValue array = t.CreateValue(dimensions);
    ASSERT_EQ(array->DimensionCount(), 1);
    ASSERT_EQ(array->ElementCount(), 2u);
    EXPECT_EQ(array->Type(), &t);
    EXPECT_TRUE(array->IsEmptyElement(0));
    EXPECT_TRUE(array->IsEmptyElement(1));

    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double x;
        int32_t code;
    } reals[] = {
        {8.9, 8}, {9.0, kUndefined}, {-0.5, 0}, {-1.0, kUndefined}, {7.0, 7}, {inf, kUndefined},
        {-inf, kUndefined}, {VnReal::Empty(), kEmpty}, {VnReal::Error(), kUndefined},
    };
    for (size_t i = 0; i < std::size(reals); ++i) {
        const VnValue value = t.CreateValueFromReal(reals[i].x);
        EXPECT_EQ(ErrorCodeOf(value), reals[i].code) << "case " << i;
        EXPECT_EQ(value->Type(), &t) << "case " << i;
    }
}

TEST(VnErrorType, ConvertsErrorsEmptiesAndMixedContents)
{
    const VnErrorType& t = Errors();
    const VnPtr<VnType> subset = t.CreateSubset({1, 2});
    ASSERT_TRUE(subset);
    const VnValue division = VnErrorType::DivisionErrorValue();
    const VnValue mixedError = VnMixedType::Instance()->CreateValue(*VnMixedType::Instance(), NewError(&t, 4));
    const struct
    {
        const char* name;
        const VnType* target;
        VnValue source;
        bool converts;
        int32_t code;
    } cases[] = {
        {"null", &t, VnValue(), true, kEmpty},
        {"empty error", &t, VnErrorType::EmptyValue(), true, kEmpty},
        {"empty integer", &t, VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger::Empty), true, kEmpty},
        {"error into a subset", subset.get(), division, true, 1},
        {"code 5 into a subset that lacks it", subset.get(), NewError(&t, 5), true, 5},
        {"mixed error", &t, mixedError, true, 4},
        {"empty mixed", &t, VnMixedType::EmptyValue(), true, kEmpty},
        {"integer", &t, VnIntegerType::CreateValue(VnIntegerType::Instance(), 3), false, 0},
        {"real", &t, VnRealType::CreateValue(VnRealType::Instance(), 1.0), false, 0},
        {"mixed integer", &t, VnMixedType::Instance()->CreateValue(*VnMixedType::Instance(), VnIntegerType::CreateValue(VnIntegerType::Instance(), 3)), false, 0},
    };
    for (const auto& c : cases) {
        const VnValue converted = t.CreateValue(*c.target, c.source);
        if (!c.converts) {
            EXPECT_TRUE(converted.isNull()) << c.name;
            continue;
        }
        ASSERT_TRUE(converted) << c.name;
        EXPECT_EQ(converted->Type(), c.target) << c.name;
        EXPECT_EQ(ErrorCodeOf(converted), c.code) << c.name;
    }
    // A value of the target type itself comes back as it is.
    EXPECT_EQ(t.CreateValue(t, division).get(), division.get());
    EXPECT_EQ(t.CreateValue(division).get(), division.get());
    // A mixed array has no error reading.
    VnDimensions dimensions;
    const VnPtr<VnType> positions(VnIntegerType::Create(1, 1, 2));
    dimensions.Append(VnDimension(positions.get(), nullptr, false));
    const VnValue mixedArray(new VnArrayValue<VnValue>(VnMixedType::Instance(), dimensions));
    static_cast<VnValue*>(mixedArray->ElementData())[0] = division;
    EXPECT_TRUE(t.CreateValue(t, mixedArray).isNull());
}

TEST(VnErrorType, SubsetsAndSetOperations)
{
    const VnErrorType& t = Errors();
    const VnPtr<VnType> chosen = t.CreateSubset({7, 2});
    const auto* errors = dynamic_cast<const VnSubsetType<VnError>*>(chosen.get());
    ASSERT_TRUE(errors);
    EXPECT_EQ(errors->Superset().get(), &t);
    EXPECT_EQ(errors->TypeMode(), VnType::Fixpoints);
    ASSERT_EQ(errors->Members().size(), 2);
    // Exactly the given codes in the given order.
    EXPECT_EQ(errors->Members()[0].code, 7);
    EXPECT_EQ(errors->Members()[1].code, 2);

    const VnPtr<VnType> empty = t.CreateSubset();
    const auto* none = dynamic_cast<const VnSubsetType<VnError>*>(empty.get());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Members().isEmpty());
    const VnPtr<VnType> all = t.AsSubset();
    const auto* nine = dynamic_cast<const VnSubsetType<VnError>*>(all.get());
    ASSERT_TRUE(nine);
    ASSERT_EQ(nine->Members().size(), 9);
    for (int32_t code = 0; code < 9; ++code)
        EXPECT_EQ(nine->Members()[code].code, code);

    // Intersections keep an error subset and fall back to the error type otherwise; unions are
    // the error type.
    EXPECT_EQ((t & *chosen).get(), chosen.get());
    EXPECT_EQ((t & *VnIntegerType::Instance()).get(), &t);
    EXPECT_EQ((t & t).get(), &t);
    EXPECT_EQ(t.IntersectionWith(*chosen).get(), chosen.get());
    EXPECT_EQ((t | *chosen).get(), &t);
    EXPECT_EQ((t | *VnStringType::Instance()).get(), &t);
    EXPECT_EQ(t.UnionWith(*chosen).get(), &t);

    EXPECT_EQ(t.WithKindOf(*chosen).get(), &t);
    EXPECT_EQ(t.WithKindOf(t).get(), &t);
    EXPECT_FALSE(t.WithKindOf(*VnLogicalType::Instance()));
    EXPECT_FALSE(t.CreateSubrange(0, 3));
    EXPECT_FALSE(t.CreateSubrange(VnErrorType::ValueOfCode(0), VnErrorType::ValueOfCode(2)));
    EXPECT_EQ(t.CreateLevelType(0).get(), &t);
    EXPECT_FALSE(t.CreateLevelType(1));
    EXPECT_TRUE(t.IsSameType(t));
}

TEST(VnErrorType, ElementVectorsHoldEmptyCodes)
{
    const VnValueElementVector vector = Errors().CreateValueElements(3);
    const auto* elements = dynamic_cast<const VnValueElementVector::Elements<VnError>*>(vector.get());
    ASSERT_TRUE(elements);
    ASSERT_EQ(elements->Count(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(elements->At(i).code, kEmpty);
}

TEST(VnErrorType, WritesCodesAsTokens)
{
    const VnErrorType& t = Errors();
    // Without words: the literal as one text token; code 6 and codes beyond 8 as "#N/A".
    const struct
    {
        int32_t code;
        const char* literal;
    } literals[] = {{0, "#NULL!"}, {1, "#DIV/0!"}, {5, "#NUM!"}, {6, "#N/A"}, {8, "#DIM!"}, {9, "#N/A"}, {-4, "#N/A"}};
    for (size_t i = 0; i < std::size(literals); ++i) {
        VnTokenlist tokens(nullptr);
        t.ToTokens(tokens, VnError(literals[i].code));
        ASSERT_EQ(tokens.Count(), 1) << "case " << i;
        EXPECT_EQ(tokens.Items()[0].Kind(), int(VnToken::RToken::TextKind)) << "case " << i;
        EXPECT_EQ(tokens.Items()[0].Token().Text(), QString::fromLatin1(literals[i].literal)) << "case " << i;
    }
    {
        VnTokenlist empty(nullptr);
        t.ToTokens(empty, VnError(kEmpty));
        t.ToTokens(empty, VnValue(), 0);
        EXPECT_EQ(empty.Count(), 0);
        VnTokenlist undefined(nullptr);
        t.ToTokens(undefined, VnError(kUndefined));
        t.ToTokens(undefined, VnError(kInvalid));
        VnTokenlist expected(nullptr);
        expected.AppendKeywordQuestionMark(VnTokenRef::Null);
        expected.AppendKeywordQuestionMark(VnTokenRef::Null);
        EXPECT_TRUE(undefined == expected);
    }

    // With words: the error names, and the special words with their type tag.
    VnTokenlist words(nullptr, nullptr, true);
    for (const int32_t code : {2, 6, 12, kEmpty, kUndefined})
        t.ToTokens(words, VnError(code));
    VnTokenlist expected(nullptr, nullptr, true);
    expected.AppendErrorConstant(VnTokenRef::Null, 2);
    expected.AppendErrorConstant(VnTokenRef::Null, 6);
    expected.AppendErrorConstant(VnTokenRef::Null, 6);
    for (const bool empty : {true, false}) {
        if (empty)
            expected.AppendEmptyName(VnTokenRef::Null);
        else
            expected.AppendIndefiniteName(VnTokenRef::Null);
        expected.AppendBuiltIn(VnTokenlist::OpenParenToken, VnTokenRef::Null);
        expected.AppendErrorType(VnTokenRef::Null);
        expected.AppendBuiltIn(VnTokenlist::CloseParenToken, VnTokenRef::Null);
    }
    EXPECT_TRUE(words == expected);

    VnTokenlist untagged(nullptr, nullptr, true);
    untagged.SetOmitType(true);
    t.ToTokens(untagged, VnErrorType::EmptyValue(), 0);
    t.ToTokens(untagged, VnErrorType::UnitErrorValue(), 0);
    VnTokenlist bare(nullptr, nullptr, true);
    bare.AppendEmptyName(VnTokenRef::Null);
    bare.AppendErrorConstant(VnTokenRef::Null, 7);
    EXPECT_TRUE(untagged == bare);

    VnTokenlist type(nullptr);
    t.GetTypeTokens(type);
    t.ReferenceTokens(type);
    VnTokenlist names(nullptr);
    names.AppendErrorType(VnTokenRef::Null);
    names.AppendErrorType(VnTokenRef::Null);
    EXPECT_TRUE(type == names);
}

TEST(VnErrorType, RefersToTheNineErrorNames)
{
    QVector<VnNamedObject*> visited;
    Errors().VisitNamedObjects([&](VnNamedObject* object) { visited.append(object); });
    ASSERT_EQ(visited.size(), 9);
    for (int code = 0; code < 9; ++code)
        EXPECT_EQ(visited[code], VnTokenlist::BuiltInObject(VnTokenlist::BuiltIn(VnTokenlist::NullError + code)));
}
