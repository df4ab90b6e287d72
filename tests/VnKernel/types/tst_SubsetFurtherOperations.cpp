#include "types/VnSubsetType.h"

#include "formats/VnLocaleInfo.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnNamedElement.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnArrayValue.h"
#include "values/VnCalendarMath.h"
#include "values/VnDimension.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"

#include "VnSubsetTestSupport.h"
#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

namespace {

using TypePtr = VnPtr<VnType>;

VnPtr<VnSubsetType<VnReal>> RealMemberSubset(QVector<VnReal> members, int partition = F)
{
    return Subset(VnRealType::Instance(), std::move(members), partition);
}

template <class T>
QVector<int> NonMembers(const VnType& type, const std::vector<T>& run)
{
    return type.NotContained(run.data(), static_cast<int>(run.size()));
}

class PlaceLeaf : public VnNamedElement
{
public:
    explicit PlaceLeaf(const QString& name) { SetName(QStringLiteral("en"), name); }
};

class PlaceNamed : public VnNamedObject
{
public:
    explicit PlaceNamed(const QString& name) { SetName(QStringLiteral("en"), name); }
    int Kind() const override { return TypeKind; }
};

// An integer range that a named object bears.
class NamedIntegers : public VnIntegerType
{
public:
    explicit NamedIntegers(VnNamedObject* owner) : VnIntegerType(1, 1, 10), mOwner(owner) {}
    VnNamedObject* TypeOwner() override { return mOwner; }
    const VnNamedObject* TypeOwner() const override { return mOwner; }

private:
    VnNamedObject* mOwner;
};

// PlaceTree: [Paris, Europe = [Rome, Oslo], Asia = [Tokyo]]; Paris stands at the top level, the
// others one level down.
struct PlaceTree
{
    PlaceTree() : owner(QStringLiteral("Places")), europe(QStringLiteral("Europe")), asia(QStringLiteral("Asia"))
    {
        europe.SetParent(&owner);
        asia.SetParent(&owner);
        AddLeaf(QStringLiteral("Paris"), &owner, 0);
        AddLeaf(QStringLiteral("Rome"), &europe, 1);
        AddLeaf(QStringLiteral("Oslo"), &europe, 1);
        AddLeaf(QStringLiteral("Tokyo"), &asia, 1);
        list = new VnElementListType(int(leaves.size()), &owner);
        for (size_t i = 0; i < leaves.size(); ++i)
            list->SetElementAt(int(i), leaves[i].get());
        list->Build();
    }

    void AddLeaf(const QString& name, VnNamedObject* parent, int level)
    {
        leaves.push_back(std::make_unique<PlaceLeaf>(name));
        leaves.back()->SetParent(parent);
        leaves.back()->SetLevel(level);
    }

    PlaceNamed owner;
    PlaceNamed europe;
    PlaceNamed asia;
    std::vector<std::unique_ptr<PlaceLeaf>> leaves;
    VnPtr<VnElementListType> list;
};

// The reference to a type as text; words: the list is made for equation text.
QString Reference(const VnType& type, bool words, bool preferNames)
{
    VnTokenlist tokens(nullptr, &English(), words);
    tokens.SetOption(VnTokenlist::PreferNames, preferNames);
    type.ReferenceTokens(tokens);
    return tokens.Text();
}

QString TypeDefinitionText(const VnType& type, bool words)
{
    VnTokenlist tokens(nullptr, &English(), words);
    type.GetTypeTokens(tokens);
    return tokens.Text();
}

VnValue IntegerValue(VnInteger integer)
{
    return VnIntegerType::CreateValue(VnIntegerType::Instance(), integer);
}

VnValue RealValue(VnReal real)
{
    return VnRealType::CreateValue(VnRealType::Instance(), real);
}

}  // namespace

TEST(SubsetFurtherOperations, NonMemberPositionsOfCodeSubsets)
{
    struct Case
    {
        const char* name;
        TypePtr subset;
        std::vector<int32_t> run;
        QVector<int> expected;
    };
    const VnPtr<VnElementListType> list(new VnElementListType(5, nullptr));
    const Case cases[] = {
        // The empty value is skipped, the error code reported.
        {"integers", Integers({4, 9}), {4, kEmpty, 7, kError}, {2, 3}},
        {"integers, invalid code", Integers({4, 9}), {9, int32_t(0x80000000)}, {1}},
        // A closing boundary is no element.
        {"integer intervals", Integers({4, 9}, I), {4, 9, kEmpty}, {1}},
        {"integer infinity", Integers({1, kPlusInfinity}), {kPlusInfinity, 2}, {1}},
        {"list elements", Subset<VnEnumeration>(list.get(), {1, 3}), {3, kEmpty, 2, kError, 1}, {2, 3}},
        {"logicals", Subset<VnLogical>(VnLogicalType::Instance(), {VnLogical::True}),
         {VnLogical::False, kEmpty, VnLogical::True, kError}, {0, 3}},
        {"errors", Subset<VnError>(VnErrorType::Instance(), {2, 4}), {2, kEmpty, 3, 4}, {2}},
        {"no members", Integers({}), {1, kEmpty}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NonMembers(*c.subset, c.run), c.expected);
    }
}

TEST(SubsetFurtherOperations, NonMemberPositionsOfRealsTextsAndMixedValues)
{
    const auto reals = RealMemberSubset({1.5, 2.5});
    const std::vector<VnReal> run = {
        1.5,
        VnReal::Empty(),
        VnReal::FromBits(0x7FF8000000000001ull),  // a quiet NaN with the sign clear: empty
        VnReal::FromBits(0x7FF0000000000001ull),  // a signalling NaN below the empty real
        VnReal::Error(),
        3.0,
        VnReal::PlusInfinity(),
        2.5,
    };
    EXPECT_EQ(NonMembers(*reals, run), (QVector<int>{3, 4, 5, 6}));
    // In a boundary partition the last member closes the last element.
    EXPECT_EQ(NonMembers(*RealMemberSubset({1.5, 2.5}, VnType::Stages), std::vector<VnReal>{2.5, 1.5}), QVector<int>{0});

    const auto texts = Subset<QString>(VnStringType::Instance(), {QStringLiteral("a"), QStringLiteral("b")});
    // Texts are all looked up, the empty text too.
    EXPECT_EQ(NonMembers(*texts, std::vector<QString>{QStringLiteral("b"), QString(), QStringLiteral("A")}),
              (QVector<int>{1, 2}));

    const VnValue one = IntegerValue(1);
    const auto mixed = Subset<VnValue>(VnMixedType::Instance(), {one});
    const std::vector<VnValue> values = {IntegerValue(2), VnValue(), one};
    EXPECT_TRUE(NonMembers(*mixed, values).isEmpty());
}

TEST(SubsetFurtherOperations, LevelsOfListSubsets)
{
    PlaceTree places;
    struct Case
    {
        QVector<VnEnumeration> members;
        int levels;
        int minLevels;
    };
    const Case cases[] = {
        {{0, 1}, 2, 1},     // Paris at the top, Rome one down
        {{1, 3}, 2, 2},     // both one down
        {{0}, 1, 1},
        {{}, 0, 0},
        {{0, 1, 7}, 2, 1},  // a member without element object counts as top level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members.size());
        const auto subset = Subset<VnEnumeration>(places.list.get(), c.members);
        EXPECT_EQ(subset->LevelCount(), c.levels);
        EXPECT_EQ(subset->MinLevelCount(), c.minLevels);
    }
    // A closing boundary is no element: Paris alone remains.
    const auto intervals = Subset<VnEnumeration>(places.list.get(), {0, 1}, I);
    EXPECT_EQ(intervals->LevelCount(), 1);
    EXPECT_EQ(intervals->MinLevelCount(), 1);

    for (const TypePtr& other : {TypePtr(Integers({1, 2})), TypePtr(RealMemberSubset({1.0})),
                                 TypePtr(Subset<QString>(VnStringType::Instance(), {QStringLiteral("a")}))}) {
        EXPECT_EQ(other->LevelCount(), 0);
        EXPECT_EQ(other->MinLevelCount(), 0);
    }
}

TEST(SubsetFurtherOperations, UniformStep)
{
    const VnPtr<VnElementListType> list(new VnElementListType(9, nullptr));
    struct Case
    {
        const char* name;
        TypePtr subset;
        VnValue step;
        bool uniform;
    };
    const Case cases[] = {
        {"integers by 3", Integers({1, 4, 7}), IntegerValue(3), true},
        {"integers, last off", Integers({1, 4, 8}), IntegerValue(3), false},
        {"integers, other step", Integers({1, 4, 7}), IntegerValue(2), false},
        {"one member", Integers({5}), IntegerValue(3), false},
        {"no members", Integers({}), IntegerValue(3), false},
        // Every member takes part, the closing boundary too.
        {"intervals by 3", Integers({1, 4, 7}, I), IntegerValue(3), true},
        {"intervals, boundary off", Integers({1, 4, 8}, I), IntegerValue(3), false},
        {"integers, real step", Integers({2, 4, 6}), RealValue(2.0), true},
        {"integers, null step", Integers({2, 4}), VnValue(), false},
        {"list by 2", Subset<VnEnumeration>(list.get(), {0, 2, 4, 6}), IntegerValue(2), true},
        {"list, gap", Subset<VnEnumeration>(list.get(), {0, 2, 5}), IntegerValue(2), false},
        {"reals by 0.5", RealMemberSubset({0.5, 1.0, 1.5}), RealValue(0.5), true},
        {"reals, other step", RealMemberSubset({0.5, 1.0, 1.5}), RealValue(0.25), false},
        {"reals, integer step", RealMemberSubset({1.0, 2.0, 3.0}), IntegerValue(1), true},
        {"reals, null step", RealMemberSubset({1.0, 2.0}), VnValue(), false},
        {"real intervals, boundary off", RealMemberSubset({1.0, 2.0, 4.0}, I), RealValue(1.0), false},
        {"texts", Subset<QString>(VnStringType::Instance(), {QStringLiteral("a"), QStringLiteral("b")}),
         IntegerValue(1), false},
        {"logicals", Subset<VnLogical>(VnLogicalType::Instance(), {VnLogical::False, VnLogical::True}),
         IntegerValue(1), false},
        {"errors", Subset<VnError>(VnErrorType::Instance(), {1, 2}), IntegerValue(1), false},
        {"mixed", Subset<VnValue>(VnMixedType::Instance(), {IntegerValue(1), IntegerValue(2)}), IntegerValue(1),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.subset->HasUniformStep(c.step), c.uniform);
    }

    // The step is the number alone, whatever the unit of the superset.
    const TypePtr metres = RealsIn(new VnBaseUnit(3), VnUnit::Ordinary);
    EXPECT_TRUE(Subset<VnReal>(metres.get(), {1.0, 3.0, 5.0})->HasUniformStep(RealValue(2.0)));
}

TEST(SubsetFurtherOperations, ConvertedToIntegerAndTextTypes)
{
    const TypePtr metres = RealsIn(new VnBaseUnit(3), VnUnit::Ordinary);
    const VnPtr<VnElementListType> list(new VnElementListType(4, nullptr));

    // Integers onto a unitless real type: the same numbers in Fixpoints over that type.
    const auto integers = Integers({1, 3, kPlusInfinity}, I);
    const TypePtr reals = integers->WithKindOf(*VnRealType::Instance());
    ASSERT_TRUE(reals);
    const auto* realSubset = reals->CastToRealSubset();
    EXPECT_EQ(realSubset->Members(), (QVector<VnReal>{1.0, 3.0, VnReal::PlusInfinity()}));
    EXPECT_EQ(reals->TypeMode(), F);
    EXPECT_EQ(reals->Superset().get(), VnRealType::Instance());
    EXPECT_EQ(reals->TypeOwner(), nullptr);

    struct Case
    {
        const char* name;
        TypePtr subset;
        const VnType* target;
        const VnType* expected;  // the subset itself, or null
    };
    const TypePtr texts = Subset<QString>(VnStringType::Instance(), {QStringLiteral("a")});
    const TypePtr elements = Subset<VnEnumeration>(list.get(), {1, 2});
    const Case cases[] = {
        {"integers onto integers", integers, new VnIntegerType(1, 1, 5), integers.get()},
        {"integers onto metres", integers, metres.get(), nullptr},
        {"integers onto texts", integers, VnStringType::Instance(), nullptr},
        {"texts onto texts", texts, VnStringType::Instance(), texts.get()},
        {"texts onto integers", texts, VnIntegerType::Instance(), nullptr},
        {"list onto its list", elements, list.get(), nullptr},
        {"list onto integers", elements, VnIntegerType::Instance(), nullptr},
        {"logicals onto logicals", Subset<VnLogical>(VnLogicalType::Instance(), {VnLogical::True}),
         VnLogicalType::Instance(), nullptr},
        {"errors onto errors", Subset<VnError>(VnErrorType::Instance(), {1}), VnErrorType::Instance(), nullptr},
        {"mixed onto mixed", Subset<VnValue>(VnMixedType::Instance(), {IntegerValue(1)}), VnMixedType::Instance(),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypePtr target(const_cast<VnType*>(c.target));
        EXPECT_EQ(c.subset->WithKindOf(*target).get(), c.expected);
    }
}

TEST(SubsetFurtherOperations, ConvertedToRealTypes)
{
    const TypePtr metres = RealsIn(new VnBaseUnit(3), VnUnit::Ordinary);
    const TypePtr dates = RealsIn(VnBaseUnit::Second(), VnUnit::Point);
    const TypePtr otherDates = RealsIn(VnBaseUnit::Second(), VnUnit::Point);
    const TypePtr months = RealsIn(VnBaseUnit::Month(), VnUnit::Point);
    const TypePtr durations = RealsIn(VnBaseUnit::Second(), VnUnit::Ordinary);

    // The same base keeps the subset; reals never become integers.
    const auto inMetres = Subset<VnReal>(metres.get(), {1.0, 2.0});
    const TypePtr kilometres(new VnRealType(
        VnConstPtr<VnUnit>(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(new VnBaseUnit(3))}}, 1000.0)).get(),
        VnReal::MinusInfinity(), VnUnit::Zero(), VnInteger(kPlusInfinity), F));
    EXPECT_EQ(inMetres->WithKindOf(*kilometres).get(), inMetres.get());
    EXPECT_TRUE(inMetres->WithKindOf(*VnRealType::Instance()).isNull());
    EXPECT_TRUE(inMetres->WithKindOf(*VnIntegerType::Instance()).isNull());

    const double january = Date(2024, 1, 1);
    const double april = Date(2024, 4, 15);
    const auto points = Subset<VnReal>(dates.get(), {january, april}, I);
    EXPECT_EQ(points->WithKindOf(*otherDates).get(), points.get());
    // Points in time between seconds and months: each member by the calendar.
    const TypePtr monthly = points->WithKindOf(*months);
    ASSERT_TRUE(monthly);
    EXPECT_EQ(monthly->Superset().get(), months.get());
    EXPECT_EQ(monthly->TypeMode(), F);
    EXPECT_EQ(monthly->CastToRealSubset()->Members(),
              (QVector<VnReal>{VnCalendarMath::MonthsFromTime(january), VnCalendarMath::MonthsFromTime(april)}));

    const auto inMonths = Subset<VnReal>(months.get(), {24290.0, 24293.5});
    const TypePtr timed = inMonths->WithKindOf(*dates);
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->CastToRealSubset()->Members(),
              (QVector<VnReal>{VnCalendarMath::TimeFromMonths(24290.0), VnCalendarMath::TimeFromMonths(24293.5)}));
    // Durations are no points in time.
    EXPECT_TRUE(points->WithKindOf(*durations).isNull());
    EXPECT_TRUE(Subset<VnReal>(durations.get(), {60.0})->WithKindOf(*months).isNull());
}

TEST(SubsetFurtherOperations, Simplified)
{
    const VnPtr<VnElementListType> list(new VnElementListType(5, nullptr));

    const TypePtr range = Integers({3, 4, 5})->Simplified();
    const auto* integers = dynamic_cast<const VnIntegerType*>(range.get());
    ASSERT_NE(integers, nullptr);
    EXPECT_EQ(integers->Lower().code, 3);
    EXPECT_EQ(integers->Upper().code, 5);
    EXPECT_EQ(integers->Step().code, 1);

    const TypePtr whole = Subset<VnEnumeration>(list.get(), {0, 1, 2, 3, 4})->Simplified();
    EXPECT_EQ(whole.get(), list.get());
    const TypePtr run = Subset<VnEnumeration>(list.get(), {1, 2})->Simplified();
    const auto* subrange = dynamic_cast<const VnListSubrangeType*>(run.get());
    ASSERT_NE(subrange, nullptr);
    EXPECT_EQ(subrange->Start(), 1);
    EXPECT_EQ(subrange->Count(), 2);

    // Evenly spaced reals become a stepped real type in the superset's unit.
    const TypePtr metres = RealsIn(new VnBaseUnit(3), VnUnit::Ordinary);
    const TypePtr stepped = Subset<VnReal>(metres.get(), {1.0, 1.5, 2.0})->Simplified();
    const auto* steppedReals = dynamic_cast<const VnRealType*>(stepped.get());
    ASSERT_NE(steppedReals, nullptr);
    EXPECT_EQ(steppedReals->Cardinality(), 3);
    EXPECT_TRUE(VnUnit::HasSameBase(*steppedReals->Unit(), *metres->Unit()));

    // Subsets without a simpler form stay themselves.
    const auto kept = [](const auto& subset) { EXPECT_EQ(subset->Simplified().get(), subset.get()) << subset->Kind(); };
    kept(Integers({3, 5}));
    kept(Subset<VnEnumeration>(list.get(), {1, 3}));
    kept(Subset<VnEnumeration>(list.get(), {2}));
    kept(RealMemberSubset({1.0, 1.5, 3.0}));
    kept(Subset<QString>(VnStringType::Instance(), {QStringLiteral("a"), QStringLiteral("b")}));
    kept(Subset<VnLogical>(VnLogicalType::Instance(), {VnLogical::False, VnLogical::True}));
    kept(Subset<VnError>(VnErrorType::Instance(), {0, 1, 2}));
    kept(Subset<VnValue>(VnMixedType::Instance(), {IntegerValue(1)}));
}

TEST(SubsetFurtherOperations, QuestionsAnsweredByTheSuperset)
{
    const VnPtr<VnElementListType> list(new VnElementListType(4, nullptr));
    const auto integers = Integers({1, 5});
    const auto reals = RealMemberSubset({0.5});
    const auto elements = Subset<VnEnumeration>(list.get(), {1});
    EXPECT_TRUE(integers->IsNumeric());
    EXPECT_TRUE(reals->IsNumeric());
    EXPECT_FALSE(elements->IsNumeric());
    EXPECT_FALSE(Subset<QString>(VnStringType::Instance(), {QStringLiteral("a")})->IsNumeric());

    const TypePtr metres = RealsIn(new VnBaseUnit(3), VnUnit::Ordinary);
    const auto inMetres = Subset<VnReal>(metres.get(), {1.0, 2.0});
    for (const TypePtr& subset : {TypePtr(integers), TypePtr(elements), TypePtr(inMetres)}) {
        const TypePtr step = subset->StepType();
        ASSERT_TRUE(step);
        EXPECT_TRUE(step->IsSameType(*subset->Superset()->StepType()));
    }

    // Searches in a caller's run of values are the superset's, not restricted to the members.
    const std::vector<VnInteger> ascending = {2, 4, 6, 8};
    const std::vector<VnInteger> descending = {8, 6, 4, 2};
    const VnValue six = IntegerValue(6);
    const VnValue seven = IntegerValue(7);
    EXPECT_EQ(integers->MatchExact(six, ascending.data(), 4), 2);
    EXPECT_EQ(integers->MatchExact(seven, ascending.data(), 4), -1);
    EXPECT_EQ(integers->MatchLower(seven, ascending.data(), 4),
              VnIntegerType::Instance()->MatchLower(seven, ascending.data(), 4));
    EXPECT_EQ(integers->MatchUpper(seven, descending.data(), 4),
              VnIntegerType::Instance()->MatchUpper(seven, descending.data(), 4));
    EXPECT_EQ(integers->MatchExact(six, ascending.data(), 0), -1);
}

TEST(SubsetFurtherOperations, ValuesAreWrittenByTheSuperset)
{
    const TypePtr realType(VnRealType::Instance());
    const auto reals = Subset<VnReal>(realType.get(), {1.0, 2.0});
    PlaceTree places;
    const auto elements = Subset<VnEnumeration>(places.list.get(), {1, 2});
    const auto texts = Subset<QString>(VnStringType::Instance(), {QStringLiteral("a")});

    for (const bool words : {false, true}) {
        SCOPED_TRACE(words);
        const auto written = [words](const VnType& type, const auto& value) {
            VnTokenlist tokens(nullptr, &English(), words);
            type.ToTokens(tokens, value);
            return tokens.Text();
        };
        EXPECT_EQ(written(*reals, VnReal(2.5)), written(*realType, VnReal(2.5)));
        EXPECT_EQ(written(*reals, VnReal::Empty()), written(*realType, VnReal::Empty()));
        EXPECT_EQ(written(*elements, VnEnumeration(3)), QStringLiteral("Tokyo"));
        EXPECT_EQ(written(*texts, QStringLiteral("b")), written(*VnStringType::Instance(), QStringLiteral("b")));
        EXPECT_EQ(written(*Integers({1}), VnInteger(kPlusInfinity)),
                  written(*VnIntegerType::Instance(), VnInteger(kPlusInfinity)));

        // The value form: scalars by the superset, arrays by the array writer.
        const auto value = [words](const VnType& type, const VnValue& v) {
            VnTokenlist tokens(nullptr, &English(), words);
            type.ToTokens(tokens, v, 0);
            return tokens.Text();
        };
        const VnValue scalar(new VnScalarValue<VnReal>(reals.get(), 2.5));
        EXPECT_EQ(value(*reals, scalar), value(*realType, scalar));
        EXPECT_EQ(value(*reals, VnValue()), value(*realType, VnValue()));
        VnDimensions dimensions;
        dimensions.Append(VnDimension(new VnIntegerType(1, 1, 2), nullptr, false));
        auto* array = new VnArrayValue<VnReal>(reals.get(), dimensions);
        array->Data()[0] = 1.0;
        array->Data()[1] = 2.0;
        const VnValue vector(array);
        VnTokenlist direct(nullptr, &English(), words);
        VnType::AppendArrayTokens(direct, VnTokenRef::Null, vector);
        EXPECT_EQ(value(*reals, vector), direct.Text());
    }
}

TEST(SubsetFurtherOperations, ReferenceTokens)
{
    PlaceTree places;
    PlaceNamed chosen(QStringLiteral("Chosen"));
    struct Case
    {
        const char* name;
        TypePtr subset;
        bool words;
        bool preferNames;
        QString expected;  // empty: the definition
    };
    const Case cases[] = {
        {"named, names preferred", Subset<VnEnumeration>(places.list.get(), {0, 3}, F, &chosen), false, true,
         QStringLiteral("Chosen")},
        {"named, names not preferred", Subset<VnEnumeration>(places.list.get(), {0, 3}, F, &chosen), false, false,
         QString()},
        // Exactly the children of a group: the group.
        {"group", Subset<VnEnumeration>(places.list.get(), {1, 2}), true, false, QStringLiteral("Europe")},
        {"group, names preferred without bearer", Subset<VnEnumeration>(places.list.get(), {1, 2}), false, true,
         QStringLiteral("Europe")},
        // Outside equation text one member stands for itself; in it the group of just that member.
        {"single member", Subset<VnEnumeration>(places.list.get(), {3}), false, false, QStringLiteral("Tokyo")},
        {"single member in words", Subset<VnEnumeration>(places.list.get(), {3}), true, false,
         QStringLiteral("Asia")},
        {"part of a group", Subset<VnEnumeration>(places.list.get(), {1}), true, false, QString()},
        // The members between the first and the last must all be there.
        {"gap inside a group span", Subset<VnEnumeration>(places.list.get(), {1, 3}), true, false, QString()},
        {"more than a group", Subset<VnEnumeration>(places.list.get(), {0, 1, 2}), true, false, QString()},
        {"no members", Subset<VnEnumeration>(places.list.get(), {}), true, false, QString()},
        // Other kinds write their definition, bearer or not.
        {"named integers", Subset<VnInteger>(VnIntegerType::Instance(), {1, 5}, F, &chosen), false, true,
         QString()},
        {"named texts", Subset<QString>(VnStringType::Instance(), {QStringLiteral("a")}, F, &chosen), true, true,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString expected = c.expected.isEmpty() ? TypeDefinitionText(*c.subset, c.words) : c.expected;
        EXPECT_EQ(Reference(*c.subset, c.words, c.preferNames), expected);
    }
}

TEST(SubsetFurtherOperations, ReferencedObjects)
{
    PlaceTree places;
    PlaceNamed chosen(QStringLiteral("Chosen"));
    PlaceNamed inner(QStringLiteral("Inner"));
    using Objects = std::vector<VnNamedObject*>;

    // List elements: the superset's objects, then the bearer.
    EXPECT_EQ(Reported(*Subset<VnEnumeration>(places.list.get(), {1}, F, &chosen)), (Objects{&places.owner, &chosen}));
    EXPECT_EQ(Reported(*Subset<VnEnumeration>(places.list.get(), {1})), Objects{&places.owner});

    // The other kinds report their bearer, else the first bearer up the parent types, but
    // not the superset's objects.
    EXPECT_EQ(Reported(*Subset<VnInteger>(VnIntegerType::Instance(), {1}, F, &chosen)), Objects{&chosen});
    EXPECT_TRUE(Reported(*Integers({1})).empty());
    EXPECT_EQ(Reported(*Subset<QString>(VnStringType::Instance(), {QStringLiteral("a")}, F, &chosen)),
              Objects{&chosen});
    EXPECT_EQ(Reported(*Subset<VnError>(VnErrorType::Instance(), {1}, F, &chosen)), Objects{&chosen});
    EXPECT_EQ(Reported(*Subset<VnLogical>(VnLogicalType::Instance(), {VnLogical::True}, F, &chosen)),
              Objects{&chosen});
    // Up the parent types: a named range below the subset is found.
    const VnPtr<NamedIntegers> range(new NamedIntegers(&inner));
    EXPECT_EQ(Reported(*Subset<VnInteger>(range.get(), {2})), Objects{&inner});
    EXPECT_EQ(Reported(*Subset<VnInteger>(range.get(), {2}, F, &chosen)), Objects{&chosen});
    // A subset's parent type is what its superset answers: the bearer of a subset below is
    // not in this subset's text.
    const auto overIntegers = Subset<VnInteger>(Subset<VnInteger>(VnIntegerType::Instance(), {1, 2}, F, &inner).get(),
                                                {1});
    EXPECT_TRUE(Reported(*overIntegers).empty());
    // RealMemberSubset first pass on what their superset reports.
    const auto innerReals = Subset<VnReal>(VnRealType::Instance(), {1.0, 2.0}, F, &inner);
    EXPECT_EQ(Reported(*Subset<VnReal>(innerReals.get(), {1.0})), Objects{&inner});
    EXPECT_EQ(Reported(*Subset<VnReal>(innerReals.get(), {1.0}, F, &chosen)), (Objects{&inner, &chosen}));

    // Mixed: what each member's own type reports, in member order; no bearer.
    const VnValue element(new VnScalarValue<VnEnumeration>(places.list.get(), VnEnumeration(2)));
    const VnValue wrapped = VnMixedType::Instance()->CreateValue(element);
    const auto mixed = Subset<VnValue>(VnMixedType::Instance(), {IntegerValue(1), wrapped}, F, &chosen);
    EXPECT_EQ(Reported(*mixed), Objects{&places.owner});
}
