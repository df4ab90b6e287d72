#include "tokens/VnToken.h"
#include "tokens/VnTokenlist.h"
#include "tokens/VnTruncateException.h"
#include "tokens/VnClippingTokenlist.h"
#include "tokens/VnTruncatingTokenlist.h"
#include "formats/VnNumberFormat.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnNamedElement.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimension.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Option = VnTokenlist::Option;

// An integer index that counts as one-based: arrays over it take the short layouts.
class OneBasedIndex : public VnIntegerType
{
public:
    explicit OneBasedIndex(int count) : VnIntegerType(1, 1, count) {}
    bool IsOneBased() const override { return true; }
};

class TokenOwner : public VnNamedObject
{
public:
    explicit TokenOwner(const QString& name) { SetName(QStringLiteral("en_GB"), name); }
    int Kind() const override { return TypeKind; }
};

class Element : public VnNamedElement
{
public:
    explicit Element(const QString& name) { SetName(QStringLiteral("en_GB"), name); }
};

// A list "Colours" of the elements red, green, blue.
struct Colours
{
    Colours() : owner(QStringLiteral("Colours"))
    {
        list = new VnElementListType(3, &owner);
        for (const char* name : {"red", "green", "blue"}) {
            elements.push_back(std::make_unique<Element>(QString::fromLatin1(name)));
            list->SetElementAt(static_cast<int>(elements.size()) - 1, elements.back().get());
        }
    }

    TokenOwner owner;
    std::vector<std::unique_ptr<Element>> elements;
    VnPtr<VnElementListType> list;
};

// The display list that stops once its budget of tokens is spent, without separating spaces.
class TruncatingList : public VnTruncatingTokenlist
{
public:
    explicit TruncatingList(int budget)
        : VnTruncatingTokenlist(nullptr, nullptr, 0, VnNumberFormat::DefaultNumberFormat(), budget)
    {
    }
};

VnDimensions Dimensions(std::initializer_list<VnType*> types)
{
    VnDimensions dimensions;
    for (VnType* type : types)
        dimensions.Append(VnDimension(type, nullptr, false));
    return dimensions;
}

VnDimensions OverIntegers(int count, bool keyed = false)
{
    VnDimensions dimensions;
    dimensions.Append(VnDimension(new VnIntegerType(1, 1, count), nullptr, keyed));
    return dimensions;
}

template <class T>
VnValue Array(const VnType* type, const VnDimensions& dimensions, const std::vector<T>& elements)
{
    auto* array = new VnArrayValue<T>(type, dimensions);
    for (size_t i = 0; i < elements.size(); ++i)
        array->Data()[i] = elements[i];
    return VnValue(array);
}

std::vector<VnInteger> IntegerElements(int count)
{
    std::vector<VnInteger> values;
    for (int i = 1; i <= count; ++i)
        values.emplace_back(i);
    return values;
}

QString Written(VnTokenlist& list, const VnValue& value, uint32_t options = 0)
{
    for (uint32_t bit = 1; bit <= VnTokenlist::PreferNames; bit <<= 1)
        list.SetOption(Option(bit), (options & bit) != 0);
    value->WriteTokens(list, 0);
    return list.Text();
}

QString Written(const VnValue& value, uint32_t options = 0, bool equationForm = false)
{
    VnTokenlist list(nullptr, nullptr, equationForm);
    return Written(list, value, options);
}

VnValue ListValue(const VnType* list, int32_t ordinal)
{
    return VnValue(new VnScalarValue<VnEnumeration>(list, VnEnumeration(ordinal)));
}

// A unit of plain numbers with an offset: not normalised away, written after real arrays.
const VnUnit* OffsetUnit()
{
    static const VnConstPtr<VnUnit> unit(new VnUnit(VnUnit::BaseTerms{}, 1.0, 10.0, VnUnit::Point));
    return unit.get();
}

}  // namespace

TEST(ArrayTokens, PackedArraysAreDenseArraysOfPackableKinds)
{
    const VnDimensions three = OverIntegers(3);
    EXPECT_TRUE(VnValue::IsPackedArray(VnValue(new VnArrayValue<VnReal>(VnRealType::Instance(), three))));
    EXPECT_TRUE(VnValue::IsPackedArray(VnValue(new VnArrayValue<VnInteger>(VnIntegerType::Instance(), three))));
    EXPECT_TRUE(VnValue::IsPackedArray(VnValue(new VnArrayValue<VnLogical>(VnLogicalType::Instance(), three))));
    // Texts have no packed form; scalars and null values are no arrays.
    EXPECT_FALSE(VnValue::IsPackedArray(VnValue(new VnArrayValue<QString>(VnStringType::Instance(), three))));
    EXPECT_FALSE(VnValue::IsPackedArray(VnRealType::OneValue()));
    EXPECT_FALSE(VnValue::IsPackedArray(VnValue()));

    // An array stored by keys is sparse.
    VnDimensions keyed = OverIntegers(3, true);
    keyed.Detach().InsertKey(VnDimensions::Key{VnIntegerType::CreateValue(keyed.At(0).Type(), 2)});
    ASSERT_TRUE(keyed.Representation().HasKeyIndex());
    const VnValue sparse(new VnArrayValue<VnReal>(VnRealType::Instance(), keyed));
    EXPECT_FALSE(VnValue::IsPackedArray(sparse));
    EXPECT_FALSE(sparse->IsPackedArray());
}

TEST(ArrayTokens, ScalarsOfEachBuiltInType)
{
    const Colours colours;
    const VnPtr<VnElementListType> anonymous(new VnElementListType(3, nullptr));
    const VnPtr<VnType> thousands(new VnRealType(new VnUnit(VnUnit::BaseTerms{}, 1000.0), VnReal::MinusInfinity(),
                                                 VnReal::PlusInfinity(), VnUnit::Zero(), VnInteger(0), 0));
    const VnValue empty;
    struct Case
    {
        const char* what;
        VnValue value;
        const char* display;
        const char* equation;
    };
    const Case cases[] = {
        {"integer", VnIntegerType::CreateValue(VnIntegerType::Instance(), 42), "42", "42"},
        {"negative integer", VnIntegerType::CreateValue(VnIntegerType::Instance(), -7), "-7", "-7"},
        {"empty integer", VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger(VnCode32::Empty)), "",
         "empty(integer)"},
        {"integer error", VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger(VnCode32::Error)), "?",
         "indefinite(integer)"},
        {"integer infinity", VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger(VnCode32::PlusInfinity)),
         "+?", "infinity(integer)"},
        {"integer minus infinity",
         VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger(VnCode32::MinusInfinity)), "-?",
         "-infinity(integer)"},
        {"real", VnRealType::CreateValue(VnRealType::Instance(), 2.5), "2.5", "2.5"},
        {"empty real", VnRealType::CreateValue(VnRealType::Instance(), VnReal::Empty()), "", "empty(real)"},
        {"real error", VnRealType::CreateValue(VnRealType::Instance(), VnReal::Error()), "?", "indefinite(real)"},
        {"real minus infinity", VnRealType::CreateValue(VnRealType::Instance(), -kInfinity), "-?",
         "-infinity(real)"},
        // Stored in base units, written in the type's unit followed by the unit.
        {"real in a unit", VnRealType::CreateValue(thousands.get(), 2500.0), "2.5 1000", "2.5 1000"},
        {"true", VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical::True), "true", "true"},
        {"false", VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical::False), "false", "false"},
        {"empty logical", VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical(VnCode32::Empty)), "",
         "empty(logical)"},
        {"text", VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("say \"hi\"")),
         "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"list element", ListValue(colours.list.get(), 1), "green", "green"},
        {"empty list element", ListValue(colours.list.get(), VnCode32::Empty), "", "empty(Colours)"},
        // Without words specials of integers and reals are numbers that the number format writes.
        // An index without element object is the empty value; a list without owner has no tag.
        {"list element without object", ListValue(anonymous.get(), 2), "", "empty"},
        {"empty element of a list without owner", ListValue(anonymous.get(), VnCode32::Empty), "", "empty"},
        {"mixed", VnValue::AsMixed(VnIntegerType::CreateValue(VnIntegerType::Instance(), 7)), "7", "7"},
        {"empty mixed", VnValue(new VnScalarValue<VnValue>(VnMixedType::Instance(), empty)), "", "empty(mixed)"},
        {"error", VnValue(new VnScalarValue<VnError>(VnErrorType::Instance(), VnError(VnError::NotAvailable))),
         "\"#N/A\"", "#N/A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.value);
        EXPECT_EQ(Written(c.value), QString::fromUtf8(c.display));
        EXPECT_EQ(Written(c.value, 0, true), QString::fromUtf8(c.equation));
    }

    // Lists that omit types or type their elements write special values bare.
    VnTokenlist omitting(nullptr, nullptr, true);
    omitting.SetOmitType(true);
    EXPECT_EQ(Written(omitting, VnRealType::CreateValue(VnRealType::Instance(), VnReal::Empty())), "empty");
    EXPECT_EQ(Written(VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger(VnCode32::Empty)),
                      VnTokenlist::TypedElements, true),
              "empty");
    // Typed elements leave the unit to the array.
    EXPECT_EQ(Written(VnRealType::CreateValue(thousands.get(), 2500.0), VnTokenlist::TypedElements), "2.5");
}

TEST(ArrayTokens, DenseLayouts)
{
    const Colours colours;
    const VnPtr<VnType> index2(new OneBasedIndex(2));
    const VnPtr<VnType> index3(new OneBasedIndex(3));
    const VnPtr<VnType> two(new VnIntegerType(1, 1, 2));
    const VnPtr<VnType> three(new VnIntegerType(1, 1, 3));
    const VnType* integers = VnIntegerType::Instance();
    struct Case
    {
        const char* what;
        VnValue value;
        uint32_t options;
        const char* text;
    };
    const Case cases[] = {
        {"one-based vector", Array(integers, Dimensions({index3.get()}), IntegerElements(3)), 0, "{1, 2, 3}"},
        {"one-based matrix", Array(integers, Dimensions({index2.get(), index3.get()}), IntegerElements(6)), 0,
         "{1, 2, 3 || 4, 5, 6}"},
        {"shortcuts suppressed", Array(integers, Dimensions({index3.get()}), IntegerElements(3)),
         VnTokenlist::DimensionsSuppressed, "{1 to 3 | 1, 2, 3}"},
        {"vector over an index that is not one-based", Array(integers, Dimensions({three.get()}), IntegerElements(3)), 0,
         "{1 to 3 | 1, 2, 3}"},
        {"vector over a list", Array(integers, Dimensions({colours.list.get()}), IntegerElements(3)), 0,
         "{Colours | 1, 2, 3}"},
        {"matrix", Array(integers, Dimensions({two.get(), three.get()}), IntegerElements(6)), 0,
         "{1 to 2, 1 to 3 | 1, 2, 3, 4, 5, 6}"},
        {"three dimensions", Array(integers, Dimensions({two.get(), two.get(), three.get()}), IntegerElements(12)), 0,
         "{1 to 2, 1 to 2, 1 to 3 | 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}"},
        {"reals with an empty element",
         Array<VnReal>(VnRealType::Instance(), Dimensions({three.get()}), {1.5, VnReal::Empty(), -2.0}), 0,
         "{1 to 3 | 1.5,, -2}"},
        {"logicals", Array<VnLogical>(VnLogicalType::Instance(), Dimensions({index2.get()}), {VnLogical::True, VnLogical::False}),
         0, "{true, false}"},
        {"list elements", Array<VnEnumeration>(colours.list.get(), Dimensions({index3.get()}), {2, 0, VnCode32::Empty}),
         0, "{blue, red,}"},
        {"texts", Array<QString>(VnStringType::Instance(), Dimensions({index2.get()}), {QStringLiteral("a"), QString()}), 0,
         "{\"a\", \"\"}"},
        {"no elements", Array<VnInteger>(integers, Dimensions({new VnIntegerType(1, 1, 0)}), {}), 0, "{}"},
        {"bare elements", Array(integers, Dimensions({two.get(), three.get()}), IntegerElements(6)), VnTokenlist::BareElements,
         "1, 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written(c.value, c.options), QString::fromUtf8(c.text));
    }
}

TEST(ArrayTokens, TypedElementsLeaveOutTypeArguments)
{
    const VnPtr<VnType> index2(new OneBasedIndex(2));
    const VnPtr<VnType> two(new VnIntegerType(1, 1, 2));
    const std::vector<VnInteger> elements{VnInteger(VnCode32::Empty), VnInteger(4)};
    // Dense arrays type their elements, mixed arrays do not.
    EXPECT_EQ(Written(Array(VnIntegerType::Instance(), Dimensions({two.get()}), elements), 0, true),
              "{1 to 2 | empty, 4}");
    const VnValue none;
    EXPECT_EQ(Written(Array<VnValue>(VnMixedType::Instance(), Dimensions({two.get()}),
                                     {none, VnValue::AsMixed(VnLogicalType::CreateValue(VnLogicalType::Instance(), 1))}),
                      0, true),
              "{1 to 2 | empty(mixed), true}");
    // The option is restored after the array.
    VnTokenlist list(nullptr, nullptr, true);
    Written(list, Array(VnIntegerType::Instance(), Dimensions({index2.get()}), elements));
    EXPECT_FALSE(list.HasOption(VnTokenlist::TypedElements));
}

TEST(ArrayTokens, PackedArraysAreOneToken)
{
    const Colours colours;
    const VnPtr<VnType> three(new VnIntegerType(1, 1, 3));
    const VnPtr<VnType> index3(new OneBasedIndex(3));
    struct Case
    {
        const char* what;
        VnValue value;
        uint32_t options;
        const char* text;
    };
    const uint32_t packed = VnTokenlist::PackedArrays;
    const Case cases[] = {
        // Packed arrays keep their dimension header even over one-based indexes.
        {"integers", Array(VnIntegerType::Instance(), Dimensions({index3.get()}), IntegerElements(3)), packed,
         "{1 to 3 | 1, 2, 3}"},
        {"reals", Array<VnReal>(VnRealType::Instance(), Dimensions({three.get()}), {0.5, VnReal::Empty(), 2.0}), packed,
         "{1 to 3 | 0.5, , 2}"},
        {"logicals", Array<VnLogical>(VnLogicalType::Instance(), Dimensions({three.get()}), {1, 0, VnCode32::Error}),
         packed, "{1 to 3 | true, false, ?}"},
        {"errors", Array<VnError>(VnErrorType::Instance(), Dimensions({three.get()}), {1, 7, VnCode32::Empty}), packed,
         "{1 to 3 | #DIV/0!, #UNIT!, }"},
        {"list elements", Array<VnEnumeration>(colours.list.get(), Dimensions({three.get()}), {2, 0, 1}), packed,
         "{1 to 3 | 2, 0, 1}"},
        {"with the assignment prefix", Array(VnIntegerType::Instance(), Dimensions({three.get()}), IntegerElements(3)),
         packed | VnTokenlist::AssignmentPrefix, "data {1 to 3 | 1, 2, 3}"},
        {"bare", Array(VnIntegerType::Instance(), Dimensions({three.get()}), IntegerElements(3)),
         packed | VnTokenlist::BareElements, " 1, 2, 3"},
        // Texts have no packed form.
        {"texts", Array<QString>(VnStringType::Instance(), Dimensions({three.get()}), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}), packed,
         "{1 to 3 | \"x\", \"y\", \"z\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VnTokenlist list(nullptr);
        EXPECT_EQ(Written(list, c.value, c.options), QString::fromUtf8(c.text));
        int valueArrays = 0;
        for (const VnTokenRef& item : list.Items())
            valueArrays += item.Kind() == VnToken::RToken::ValueArrayKind;
        EXPECT_EQ(valueArrays, c.value->ElementKind() == VnType::TextKind ? 0 : 1);
    }
}

TEST(ArrayTokens, SparseArraysWriteOneKeyGroupPerStoredElement)
{
    const Colours colours;
    // One key dimension over 1 to 5 holding the keys 4 and 2.
    VnDimensions keyed = OverIntegers(5, true);
    for (int key : {4, 2})
        keyed.Detach().InsertKey(VnDimensions::Key{VnIntegerType::CreateValue(keyed.At(0).Type(), key)});
    EXPECT_EQ(Written(Array<VnReal>(VnRealType::Instance(), keyed, {0.5, 7.0})), "{1 to 5 | 2 => 0.5 | 4 => 7}");

    // A dense list dimension before the key dimension: every stored cell names both keys.
    VnDimensions two;
    two.Append(VnDimension(colours.list.get(), nullptr, false));
    two.Append(VnDimension(new VnIntegerType(1, 1, 9), nullptr, true));
    two.Detach().InsertKey(VnDimensions::Key{VnIntegerType::CreateValue(two.At(1).Type(), 9)});
    EXPECT_EQ(Written(Array<VnLogical>(VnLogicalType::Instance(), two, {1, 0, VnCode32::Empty})),
              "{Colours, 1 to 9 | red, 9 => true | green, 9 => false | blue, 9 =>}");

    // Without stored keys there are no elements.
    EXPECT_EQ(Written(Array<VnReal>(VnRealType::Instance(), OverIntegers(3, true), {})), "{}");
}

TEST(ArrayTokens, RealArraysAreWrittenInTheirUnit)
{
    const VnPtr<VnType> two(new VnIntegerType(1, 1, 2));
    // A scale without written terms normalises to plain numbers: the values in base units, no
    // unit after them.
    const VnPtr<VnType> thousands(new VnRealType(new VnUnit(VnUnit::BaseTerms{}, 1000.0), VnReal::MinusInfinity(),
                                                 VnReal::PlusInfinity(), VnUnit::Zero(), VnInteger(0), 0));
    const std::vector<VnReal> stored{2000.0, 3500.0};
    EXPECT_EQ(Written(Array(thousands.get(), Dimensions({two.get()}), stored)), "{1 to 2 | 2000, 3500}");
    EXPECT_EQ(Written(Array(thousands.get(), Dimensions({two.get()}), stored), VnTokenlist::PackedArrays),
              "{1 to 2 | 2000, 3500}");

    // A unit that stays is written after the close token, the numbers in it.
    const VnPtr<VnType> offset(new VnRealType(OffsetUnit(), VnReal::MinusInfinity(), VnReal::PlusInfinity(),
                                              VnUnit::Zero(), VnInteger(0), 0));
    const std::vector<VnReal> points{12.0, 13.5};
    EXPECT_EQ(Written(Array(offset.get(), Dimensions({two.get()}), points)), "{1 to 2 | 2, 3.5} 10@");
    EXPECT_EQ(Written(Array(offset.get(), Dimensions({two.get()}), points), VnTokenlist::PackedArrays),
              "{1 to 2 | 2, 3.5} 10@");
}

TEST(ArrayTokens, TypeAnnotation)
{
    const VnPtr<VnType> two(new VnIntegerType(1, 1, 2));
    const VnValue errors = Array<VnError>(VnErrorType::Instance(), Dimensions({two.get()}), {1, 6});
    // A plain type whose first element is finite goes without saying.
    EXPECT_EQ(Written(errors, VnTokenlist::TypeAnnotation, true), "{1 to 2 | #DIV/0!, #N/A}");
    // Packed or assigned arrays, and arrays that start with a special value, name their type.
    EXPECT_EQ(Written(errors, VnTokenlist::TypeAnnotation | VnTokenlist::PackedArrays, true),
              "{1 to 2 | #DIV/0!, #N/A} as error");
    EXPECT_EQ(Written(Array<VnError>(VnErrorType::Instance(), Dimensions({two.get()}), {VnCode32::Empty, 6}),
                      VnTokenlist::TypeAnnotation, true),
              "{1 to 2 | empty(error), #N/A} as error");
    // Arrays without elements are written in full.
    EXPECT_EQ(Written(Array<VnError>(VnErrorType::Instance(), Dimensions({new VnIntegerType(1, 1, 0)}), {}),
                      VnTokenlist::TypeAnnotation, true),
              "{1 to 0 |} as error");
}

TEST(ArrayTokens, TypeAnnotationNamesTheElementTypeByItsReference)
{
    const Colours colours;
    const VnPtr<VnType> two(new VnIntegerType(1, 1, 2));
    const VnPtr<VnType> upToFive(new VnIntegerType(1, 1, 5));
    const VnValue none;
    const uint32_t annotated = VnTokenlist::TypeAnnotation;
    const uint32_t assigned = annotated | VnTokenlist::AssignmentPrefix;
    struct Case
    {
        const char* what;
        VnValue value;
        uint32_t options;
        const char* text;
    };
    const Case cases[] = {
        {"integers starting finite", Array(VnIntegerType::Instance(), Dimensions({two.get()}), IntegerElements(2)), annotated,
         "{1 to 2 | 1, 2}"},
        {"integers starting empty",
         Array<VnInteger>(VnIntegerType::Instance(), Dimensions({two.get()}), {VnCode32::Empty, 4}), annotated,
         "{1 to 2 | empty, 4} as integer"},
        {"bounded integers", Array(upToFive.get(), Dimensions({two.get()}), IntegerElements(2)), assigned,
         "{1 to 2 | 1, 2} as integer"},
        {"bounded integers kept", Array(upToFive.get(), Dimensions({two.get()}), IntegerElements(2)),
         assigned | VnTokenlist::ConstrainedTypesKept, "{1 to 2 | 1, 2} as 1 to 5"},
        {"reals starting with an infinity",
         Array<VnReal>(VnRealType::Instance(), Dimensions({two.get()}), {-kInfinity, 1.0}), annotated,
         "{1 to 2 | -infinity, 1} as real"},
        {"logicals", Array<VnLogical>(VnLogicalType::Instance(), Dimensions({two.get()}), {VnCode32::Empty, 1}),
         annotated, "{1 to 2 | empty, true} as logical"},
        {"texts", Array<QString>(VnStringType::Instance(), Dimensions({two.get()}), {QStringLiteral("a"), QString()}),
         assigned, "{1 to 2 | \"a\", \"\"} as text"},
        {"mixed", Array<VnValue>(VnMixedType::Instance(), Dimensions({two.get()}),
                                 {VnIntegerType::CreateValue(VnIntegerType::Instance(), 1), none}),
         annotated, "{1 to 2 | 1, empty(mixed)} as mixed"},
        {"list elements", Array<VnEnumeration>(colours.list.get(), Dimensions({two.get()}), {2, 0}), assigned,
         "{1 to 2 | blue, red} as Colours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written(c.value, c.options, true), QString::fromUtf8(c.text));
    }
}

TEST(ArrayTokens, OutputCutOffEndsWithEllipsisAndCloseToken)
{
    const VnPtr<VnType> five(new VnIntegerType(1, 1, 5));
    const VnValue integers = Array(VnIntegerType::Instance(), Dimensions({five.get()}), IntegerElements(5));
    {
        // "{" "1" "to" "5" "|" "1" "," fit; "2" is refused.
        TruncatingList list(8);
        EXPECT_EQ(Written(list, integers), QStringLiteral("{1 to 5 | 1, \u2026}"));
        EXPECT_EQ(list.Depth(), 0);
    }
    {
        // Bare elements have no bracket to close.
        TruncatingList list(3);
        EXPECT_EQ(Written(list, integers, VnTokenlist::BareElements), QStringLiteral("1, \u2026"));
    }
    {
        // The unit after a real array is written after the cut.
        const VnPtr<VnType> offset(new VnRealType(OffsetUnit(), VnReal::MinusInfinity(), VnReal::PlusInfinity(),
                                                  VnUnit::Zero(), VnInteger(0), 0));
        TruncatingList list(8);
        EXPECT_EQ(Written(list, Array<VnReal>(offset.get(), Dimensions({five.get()}), {11.0, 12.0, 13.0})),
                  QStringLiteral("{1 to 5 | 1, \u2026} 10@"));
        // A clipped line leaves room for that unit within the width.
        VnClippingTokenlist clipped(nullptr, nullptr, 0, VnNumberFormat::DefaultNumberFormat(), 10, 1);
        Array<VnReal>(offset.get(), Dimensions({five.get()}), {11.0, 12.0, 13.0})->WriteTokens(clipped, 0);
        EXPECT_EQ(clipped.WriteText(), QStringLiteral("{1 to\u2026 10@"));
    }
}
