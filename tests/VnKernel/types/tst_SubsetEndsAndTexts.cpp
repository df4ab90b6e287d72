#include "types/VnSubsetType.h"

#include "base/VnException.h"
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
#include "values/VnScalarValue.h"

#include "VnSubsetTestSupport.h"
#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace {

using TypePtr = VnPtr<VnType>;

class BilingualLeaf : public VnNamedElement
{
public:
    BilingualLeaf(const QString& english, const QString& german)
    {
        SetName(QStringLiteral("en"), english);
        SetName(QStringLiteral("de"), german);
    }
};

class BilingualNamed : public VnNamedObject
{
public:
    BilingualNamed(const QString& english, const QString& german, int kind = TypeKind) : mKind(kind)
    {
        SetName(QStringLiteral("en"), english);
        SetName(QStringLiteral("de"), german);
    }
    int Kind() const override { return mKind; }

private:
    int mKind;
};

// A list of elements that finds its elements by their English names, as a list does that reads
// names through its model.
class NamedList : public VnElementListType
{
public:
    using VnElementListType::VnElementListType;
    int FindElement(const QString& name) const override
    {
        for (int i = 0; i < Cardinality(); ++i) {
            if (ElementObjectAt(i) && ElementObjectAt(i)->Name(QStringLiteral("en")) == name)
                return i;
        }
        return kError;
    }
};

// BilingualPlaces: [Paris, Europe = [Rome, Oslo], Asia = [Tokyo]], named in English and German; Paris
// stands at the top level, the others one level down.
struct BilingualPlaces
{
    BilingualPlaces()
        : owner(QStringLiteral("Places"), QStringLiteral("Orte")),
          europe(QStringLiteral("Europe"), QStringLiteral("Europa")),
          asia(QStringLiteral("Asia"), QStringLiteral("Asien"))
    {
        europe.SetParent(&owner);
        asia.SetParent(&owner);
        AddLeaf(QStringLiteral("Paris"), QStringLiteral("Paris"), &owner, 0);
        AddLeaf(QStringLiteral("Rome"), QStringLiteral("Rom"), &europe, 1);
        AddLeaf(QStringLiteral("Oslo"), QStringLiteral("Oslo"), &europe, 1);
        AddLeaf(QStringLiteral("Tokyo"), QStringLiteral("Tokio"), &asia, 1);
        list = new NamedList(int(leaves.size()), &owner);
        for (size_t i = 0; i < leaves.size(); ++i)
            list->SetElementAt(int(i), leaves[i].get());
        list->Build();
    }

    void AddLeaf(const QString& english, const QString& german, VnNamedObject* parent, int level)
    {
        leaves.push_back(std::make_unique<BilingualLeaf>(english, german));
        leaves.back()->SetParent(parent);
        leaves.back()->SetLevel(level);
    }

    BilingualNamed owner;
    BilingualNamed europe;
    BilingualNamed asia;
    std::vector<std::unique_ptr<BilingualLeaf>> leaves;
    VnPtr<NamedList> list;
};

VnType::DisplayContext LocaleContext(const VnLocaleInfo& locale)
{
    VnType::DisplayContext context;
    context.locale = &locale;
    return context;
}

template <class T>
T ScalarOf(const VnValue& value)
{
    const auto* scalar = dynamic_cast<const VnScalarValue<T>*>(value.get());
    EXPECT_NE(scalar, nullptr);
    return scalar ? scalar->Element() : T();
}

// The definition as text, written for an owner with special values as words or not.
QString SubsetDefinitionText(const VnType& type, VnNamedObject* owner, bool words)
{
    VnTokenlist tokens(owner, &English(), words);
    type.GetTypeTokens(tokens);
    return tokens.Text();
}

}  // namespace

TEST(SubsetEnds, EndValuesOfCodeSubsets)
{
    const VnPtr<VnElementListType> list(new VnElementListType(20, nullptr));
    struct Case
    {
        const char* name;
        QVector<int32_t> members;
        int partition;
        int position;
        int32_t end;
    };
    const Case cases[] = {
        {"one before the next member", {2, 5, 9}, F, 0, 4},
        {"the middle", {2, 5, 9}, F, 1, 8},
        {"the last fixpoint ends at itself", {2, 5, 9}, F, 2, 9},
        {"past the members", {2, 5, 9}, F, 3, kEmpty},
        {"a negative position", {2, 5, 9}, F, -1, kEmpty},
        {"the closing boundary has no end", {2, 5, 9}, I, 2, kEmpty},
        {"a boundary element", {2, 5, 9}, I, 1, 8},
        {"adjacent members", {3, 4}, F, 0, 3},
        {"no members", {}, F, 0, kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<VnInteger> integers;
        QVector<VnEnumeration> codes;
        for (const int32_t m : c.members) {
            integers.append(VnInteger(m));
            codes.append(VnEnumeration(m));
        }
        const auto numbers = Integers(integers, c.partition);
        const auto elements = Subset(list.get(), codes, c.partition);
        VnInteger integer(0);
        numbers->EndValueAt(c.position, integer);
        EXPECT_EQ(integer.code, c.end);
        VnEnumeration code(0);
        elements->EndValueAt(c.position, code);
        EXPECT_EQ(code.code, c.end);
        // The value form holds the same end in a scalar of the subset.
        const VnValue value = numbers->EndValueAt(c.position);
        EXPECT_EQ(value->Type(), numbers.get());
        EXPECT_EQ(ScalarOf<VnInteger>(value).code, c.end);
        EXPECT_EQ(ScalarOf<VnEnumeration>(elements->EndValueAt(c.position)).code, c.end);
    }

    // The next member less one saturates at the infinities.
    VnInteger end(0);
    Integers({5, VnInteger::PlusInfinity})->EndValueAt(0, end);
    EXPECT_EQ(end.code, VnInteger::PlusInfinity);
}

TEST(SubsetEnds, EndValuesOfRealsAndOtherKinds)
{
    const auto reals = Subset<VnReal>(VnRealType::Instance(), {0.5, 1.5});
    VnReal end = 0.0;
    reals->EndValueAt(0, end);
    EXPECT_EQ(end.value, 1.5);
    reals->EndValueAt(1, end);
    EXPECT_EQ(end.value, 1.5);
    reals->EndValueAt(2, end);
    EXPECT_TRUE(end.IsEmpty());
    Subset<VnReal>(VnRealType::Instance(), {0.5, 1.5}, I)->EndValueAt(1, end);
    EXPECT_TRUE(end.IsEmpty());
    EXPECT_EQ(ScalarOf<VnReal>(reals->EndValueAt(0)).value, 1.5);

    // Kinds without steps end each element at its member; past the end the empty value.
    const auto texts = Subset<QString>(VnStringType::Instance(), {QStringLiteral("a"), QStringLiteral("b")}, I);
    EXPECT_EQ(ScalarOf<QString>(texts->EndValueAt(0)), QStringLiteral("a"));
    EXPECT_TRUE(ScalarOf<QString>(texts->EndValueAt(2)).isNull());
    const auto logicals = Subset<VnLogical>(VnLogicalType::Instance(), {0, 1});
    EXPECT_EQ(ScalarOf<VnLogical>(logicals->EndValueAt(1)).code, 1);
    const auto errors = Subset<VnError>(VnErrorType::Instance(), {1, 4});
    const VnValue error = errors->EndValueAt(1);
    EXPECT_EQ(error->Type(), errors.get());
    EXPECT_EQ(ScalarOf<VnError>(error).code, 4);
    EXPECT_EQ(ScalarOf<VnError>(errors->EndValueAt(7)).code, kEmpty);

    // The mixed subset's end is a value of the mixed type holding the member.
    const VnValue three = VnIntegerType::CreateValue(VnIntegerType::Instance(), 3);
    const auto mixed = Subset<VnValue>(VnMixedType::Instance(), {three});
    const VnValue mixedEnd = mixed->EndValueAt(0);
    EXPECT_EQ(mixedEnd->Type(), VnMixedType::Instance());
    EXPECT_EQ(mixedEnd->ToInteger().code, 3);
    EXPECT_EQ(mixed->EndValueAt(1).get(), VnMixedType::EmptyValue().get());

    // A form of another kind is refused as ValueAt refuses it.
    VnReal foreign = 0.0;
    EXPECT_THROW(Integers({1, 2})->EndValueAt(0, foreign), VnSystemException);
}

TEST(SubsetEnds, FirstEndAndAfterStopValues)
{
    struct Case
    {
        const char* name;
        QVector<VnInteger> members;
        int partition;
        int32_t first;
        int32_t end;
        int32_t afterStop;
    };
    const Case cases[] = {
        {"fixpoints", {0, 10, 20}, F, 0, 20, 20},
        {"intervals", {0, 10, 20}, I, 0, 10, 20},
        {"one boundary", {7}, I, 7, kEmpty, 7},
        {"no members", {}, F, kEmpty, kEmpty, kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto subset = Integers(c.members, c.partition);
        const VnValue first = subset->FirstValue();
        EXPECT_EQ(first->Type(), subset.get());
        EXPECT_EQ(ScalarOf<VnInteger>(first).code, c.first);
        EXPECT_EQ(ScalarOf<VnInteger>(subset->EndValue()).code, c.end);
        EXPECT_EQ(ScalarOf<VnInteger>(subset->EndBound()).code, c.afterStop);
        EXPECT_EQ(subset->HasLowerBound(), !c.members.isEmpty());
    }
    EXPECT_TRUE(ScalarOf<VnReal>(Subset<VnReal>(VnRealType::Instance(), {})->FirstValue()).IsEmpty());
    EXPECT_EQ(ScalarOf<QString>(Subset<QString>(VnStringType::Instance(), {QStringLiteral("k")})->FirstValue()),
              QStringLiteral("k"));
}

TEST(SubsetEnds, ElementObjectsAndSubLevels)
{
    BilingualPlaces places;
    const auto picked = Subset<VnEnumeration>(places.list.get(), {1, 3});
    EXPECT_EQ(picked->ElementPtrAt(0), places.leaves[1].get());
    EXPECT_EQ(picked->ElementPtrAt(1), places.leaves[3].get());
    EXPECT_EQ(picked->ElementPtrAt(2), nullptr);
    EXPECT_EQ(picked->ElementPtrAt(-1), nullptr);
    // Unsharing the members for the caller finds the same objects.
    const VnPtr<VnSubsetType<VnEnumeration>> sole = Subset<VnEnumeration>(places.list.get(), {1, 3});
    EXPECT_EQ(sole->ElementPtrAt(1), places.leaves[3].get());

    // Members are indices of the root list, also over a run of it.
    const TypePtr run = places.list->CreateSubrange(2, 2);
    const auto inRun = Subset<VnEnumeration>(run.get(), {3});
    EXPECT_EQ(static_cast<const VnType&>(*inRun).ElementPtrAt(0), places.leaves[3].get());

    EXPECT_EQ(Integers({1, 2})->ElementPtrAt(0), nullptr);

    EXPECT_TRUE(places.list->HasSubLevels());
    EXPECT_TRUE(picked->HasSubLevels());
    EXPECT_FALSE(Subset<VnEnumeration>(places.list.get(), {0})->HasSubLevels());
    EXPECT_FALSE(Subset<VnEnumeration>(places.list.get(), {})->HasSubLevels());
    // A flat list has no levels to look into.
    const VnPtr<VnElementListType> flat(new VnElementListType(3, nullptr));
    EXPECT_FALSE(Subset<VnEnumeration>(flat.get(), {0, 1})->HasSubLevels());
}

TEST(SubsetEnds, EnumerationReads)
{
    BilingualPlaces places;
    const auto picked = Subset<VnEnumeration>(places.list.get(), {0, 2, 3});
    EXPECT_EQ(picked->EnumerationAt(1).code, 2);
    EXPECT_EQ(picked->EnumerationAt(5).code, kEmpty);
    EXPECT_EQ(Integers({1, 2})->EnumerationAt(0).code, kError);
    EXPECT_EQ(Subset<VnReal>(VnRealType::Instance(), {1.0})->EnumerationAt(0).code, kError);
    const auto errors = Subset<VnError>(VnErrorType::Instance(), {kEmpty, 3});
    EXPECT_EQ(errors->EnumerationAt(0).code, kEmpty);
    EXPECT_EQ(errors->EnumerationAt(1).code, kError);

    // Names the superset reads: kept when a member, refused otherwise.
    EXPECT_EQ(picked->FindElement(QStringLiteral("Oslo")), 2);
    EXPECT_EQ(places.list->FindElement(QStringLiteral("Rome")), 1);
    EXPECT_EQ(picked->FindElement(QStringLiteral("Rome")), kError);
    EXPECT_EQ(picked->FindElement(QStringLiteral("Nowhere")), kError);
    EXPECT_EQ(Integers({1})->FindElement(QStringLiteral("1")), kError);
}

TEST(SubsetEnds, QueriesAnsweredByTheSuperset)
{
    const auto integers = Integers({1, 2});
    EXPECT_EQ(integers->DifferenceType().get(), VnIntegerType::Instance()->DifferenceType().get());
    const VnConstPtr<VnUnit> kilo(new VnUnit(VnUnit::BaseTerms{}, 1000.0));
    const TypePtr thousands(new VnRealType(kilo.get(), VnReal::MinusInfinity(), VnReal::PlusInfinity(),
                                           VnUnit::Zero(), VnInteger(0), 0));
    const auto reals = Subset<VnReal>(thousands.get(), {1.0});
    EXPECT_EQ(reals->HasPlainUnit(), thousands->HasPlainUnit());
    EXPECT_TRUE(Subset<VnReal>(VnRealType::Instance(), {1.0})->HasPlainUnit());
}

TEST(SubsetSetsWithRanges, UnionWithBoundedTypes)
{
    const TypePtr oneToTen = VnIntegerType::Create(1, 1, 10);
    // The subset lies in the range: the range itself.
    const auto inside = Integers({2, 5});
    EXPECT_EQ((*inside | *oneToTen).get(), oneToTen.get());
    // The range lies in the subset: the subset itself.
    const auto wide = Integers({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20});
    EXPECT_EQ((*wide | *oneToTen).get(), wide.get());
    // Neither: the members merged with the range's points.
    const TypePtr merged = *Integers({5, 20}) | *oneToTen;
    const auto* subset = dynamic_cast<const VnSubsetType<VnInteger>*>(merged.get());
    ASSERT_NE(subset, nullptr);
    QVector<VnInteger> expected;
    for (int i = 1; i <= 10; ++i)
        expected.append(i);
    expected.append(20);
    EXPECT_EQ(subset->Members().size(), expected.size());
    for (int i = 0; i < expected.size() && i < subset->Members().size(); ++i)
        EXPECT_EQ(subset->Members()[i].code, expected[i].code);
    // A run that closes the gap: the factory answers the range.
    const TypePtr closed = *Integers({2, 5}) | *VnIntegerType::Create(3, 1, 2);
    const auto* range = dynamic_cast<const VnIntegerType*>(closed.get());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Cardinality(), 4);
    EXPECT_EQ(range->ValueOf(0).code, 2);

    // List subsets and runs of their list.
    const VnPtr<VnElementListType> list(new VnElementListType(40, nullptr));
    const TypePtr run = list->CreateSubrange(4, 10);
    const auto picked = Subset<VnEnumeration>(list.get(), {2, 5, 30});
    const TypePtr both = *picked | *run;
    const auto* elements = dynamic_cast<const VnSubsetType<VnEnumeration>*>(both.get());
    ASSERT_NE(elements, nullptr);
    ASSERT_EQ(elements->MemberCount(), 12);
    EXPECT_EQ(elements->Members().first().code, 2);
    EXPECT_EQ(elements->Members()[1].code, 4);
    EXPECT_EQ(elements->Members().last().code, 30);
    EXPECT_EQ((*Subset<VnEnumeration>(list.get(), {5, 6}) | *run).get(), run.get());
}

TEST(SubsetTexts, ElementTexts)
{
    const auto integers = Integers({2, 5, 9});
    const VnType::DisplayContext english = LocaleContext(English());
    EXPECT_EQ(integers->ElementName(1, english), QStringLiteral("5"));
    // Outside the members: the text of the empty integer, which is empty.
    EXPECT_TRUE(integers->ElementName(5, english).isEmpty());
    EXPECT_EQ(integers->ElementLabel(0, english), QStringLiteral("2 to 4"));
    EXPECT_EQ(integers->ElementLabel(2, english), QStringLiteral("9"));
    EXPECT_EQ(integers->ElementLabel(0, LocaleContext(German())),
              QStringLiteral("2 ") + German().BuiltInNameText(21) + QStringLiteral(" 4"));

    const auto reals = Subset<VnReal>(VnRealType::Instance(), {0.5, 1.5});
    EXPECT_EQ(reals->ElementName(0, english), QStringLiteral("0.50"));
    EXPECT_EQ(reals->ElementLabel(0, english), QStringLiteral("0.50 to 1.50"));
    EXPECT_EQ(reals->ElementLabel(0, LocaleContext(German())),
              QStringLiteral("0,50 ") + German().BuiltInNameText(21) + QStringLiteral(" 1,50"));
    EXPECT_EQ(reals->ElementLabel(1, english), QStringLiteral("1.50"));

    const auto texts = Subset<QString>(VnStringType::Instance(), {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(texts->ElementLabel(1, english), QStringLiteral("b"));
    EXPECT_TRUE(texts->ElementLabel(2, english).isEmpty());

    BilingualPlaces places;
    const auto picked = Subset<VnEnumeration>(places.list.get(), {1, 3});
    EXPECT_EQ(picked->ElementName(0, english), QStringLiteral("Rome"));
    EXPECT_EQ(picked->ElementName(1, LocaleContext(German())), QStringLiteral("Tokio"));
    // Lists, errors and logicals write no ranges.
    EXPECT_TRUE(picked->ElementLabel(0, english).isEmpty());
    EXPECT_TRUE(Subset<VnError>(VnErrorType::Instance(), {1, 4})->ElementLabel(0, english).isEmpty());
    EXPECT_TRUE(Subset<VnLogical>(VnLogicalType::Instance(), {0, 1})->ElementLabel(0, english).isEmpty());

    // A mixed element is written by the type of the value it holds.
    const VnValue seven = VnMixedType::Instance()->CreateValue(VnIntegerType::CreateValue(VnIntegerType::Instance(), 7));
    const auto mixed = Subset<VnValue>(VnMixedType::Instance(), {seven});
    EXPECT_EQ(mixed->ElementName(0, english), QStringLiteral("7"));
    EXPECT_EQ(mixed->ElementLabel(0, english), QStringLiteral("7"));
    EXPECT_TRUE(mixed->ElementName(1, english).isEmpty());
}

TEST(SubsetTexts, IntervalTexts)
{
    const VnType::DisplayContext english = LocaleContext(English());
    const auto texts = Subset<QString>(VnStringType::Instance(), {QStringLiteral("a")});
    EXPECT_EQ(texts->ValueText(QStringLiteral("a"), QStringLiteral("b"), english), QStringLiteral("a to b"));
    EXPECT_EQ(texts->ValueText(QStringLiteral("a"), QStringLiteral("a"), english), QStringLiteral("a"));
    // Texts compare exactly.
    EXPECT_EQ(texts->ValueText(QStringLiteral("a"), QStringLiteral("A"), LocaleContext(German())),
              QStringLiteral("a ") + German().BuiltInNameText(21) + QStringLiteral(" A"));
    const VnValue a = VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("a"));
    const VnValue b = VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("b"));
    EXPECT_EQ(texts->ValueText(a, b, english), QStringLiteral("a to b"));
    EXPECT_EQ(texts->ValueText(a, a, english), QStringLiteral("a"));
    const VnValue one = VnIntegerType::CreateValue(VnIntegerType::Instance(), 1);
    const VnValue two = VnIntegerType::CreateValue(VnIntegerType::Instance(), 2);
    // Other subsets pass the values to their superset.
    EXPECT_EQ(Integers({1})->ValueText(one, two, english), QStringLiteral("1 to 2"));
    EXPECT_TRUE(Subset<VnLogical>(VnLogicalType::Instance(), {0})->ValueText(one, two, english).isEmpty());
    EXPECT_TRUE(Subset<VnValue>(VnMixedType::Instance(), {one})->ValueText(VnValue(), two, english).isEmpty());
}

TEST(SubsetTexts, DefinitionTokens)
{
    struct Case
    {
        const char* name;
        int partition;
        const char* text;
    };
    const Case cases[] = {
        {"fixpoints", F, "[ 1, 5, 9 ]"},
        {"intervals", I, "intervals [ 1, 5, 9 ]"},
        {"stages", VnType::Stages, "stages [ 1, 5, 9 ]"},
        {"locked stages", VnType::LockedStages, "locked stages [ 1, 5, 9 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubsetDefinitionText(*Integers({1, 5, 9}, c.partition), nullptr, false), QString::fromUtf8(c.text));
    }

    // The items of the stages definition: the word, the bracket, members and separators.
    VnTokenlist tokens(nullptr, &English(), false);
    Integers({1, 5, 9}, VnType::Stages)->GetTypeTokens(tokens);
    ASSERT_EQ(tokens.Count(), 8);
    EXPECT_TRUE(VnTokenRef::Equals(tokens.Items()[0], tokens.MakeItem(VnTokenlist::StagesToken, VnTokenRef::Null)));
    EXPECT_TRUE(VnTokenRef::Equals(tokens.Items()[1], tokens.BuiltInTokenA(VnTokenRef::Null)));
    EXPECT_TRUE(VnTokenRef::Equals(tokens.Items()[3], tokens.MakeToken(VnTokenRef::Null)));
    EXPECT_TRUE(VnTokenRef::Equals(tokens.Items()[7], tokens.BuiltInTokenB(VnTokenRef::Null)));
    EXPECT_EQ(tokens.Items()[0].Layout(), VnTokenRef::Null.Layout());
    EXPECT_EQ(tokens.Items()[1].Layout(), VnTokenRef::One.Layout());
    EXPECT_EQ(tokens.Items()[3].Layout(), VnTokenRef::Null.Layout());
    EXPECT_EQ(tokens.Depth(), 0);

    BilingualPlaces places;
    BilingualNamed type(QStringLiteral("Chosen"), QStringLiteral("Gewählt"));
    BilingualNamed variable(QStringLiteral("v"), QStringLiteral("v"), VnNamedObject::VariableKind);
    const auto picked = Subset<VnEnumeration>(places.list.get(), {0, 3});
    // As a named type's definition in words: "subset" and the list's name first.
    EXPECT_EQ(SubsetDefinitionText(*picked, &type, true), QStringLiteral("subset Places [ Paris, Tokyo ]"));
    EXPECT_EQ(SubsetDefinitionText(*picked, &type, false), QStringLiteral("[ Paris, Tokyo ]"));
    EXPECT_EQ(SubsetDefinitionText(*picked, &variable, true), QStringLiteral("[ Paris, Tokyo ]"));
    // German names in a German list.
    VnTokenlist german(&type, &German(), true);
    picked->GetTypeTokens(german);
    EXPECT_EQ(german.Text(), QStringLiteral("subset Orte [ Paris, Tokio ]"));
    // A "subset" already written is not repeated; the bracket after it, as after the subset's
    // own name, takes the caller's layout, which this writer has not (none).
    VnTokenlist continued(&type, &English(), true);
    continued.AppendKeywordSubset(VnTokenRef::Null);
    picked->GetTypeTokens(continued);
    EXPECT_EQ(continued.Text(), QStringLiteral("subset[ Paris, Tokyo ]"));
    // An empty subset written in words for another object names itself.
    BilingualNamed bearer(QStringLiteral("None"), QStringLiteral("Keine"));
    const auto nothing = Subset<VnEnumeration>(places.list.get(), {}, F, &bearer);
    EXPECT_EQ(SubsetDefinitionText(*nothing, &variable, true), QStringLiteral("subset None[ ]"));
    EXPECT_EQ(SubsetDefinitionText(*Subset<VnEnumeration>(places.list.get(), {}), &variable, true),
              QStringLiteral("subset Places [ ]"));
    // Boundary partitions: the word precedes "subset" and the superset is not named.
    EXPECT_EQ(SubsetDefinitionText(*Subset<VnEnumeration>(places.list.get(), {0, 3}, I), &type, true),
              QStringLiteral("intervals subset [ Paris, Tokyo ]"));

    // A mixed subset writes its members alone.
    const VnValue one = VnIntegerType::CreateValue(VnIntegerType::Instance(), 1);
    const VnValue text = VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("x"));
    const auto mixed = Subset<VnValue>(VnMixedType::Instance(), {one, text}, I);
    EXPECT_EQ(SubsetDefinitionText(*mixed, &type, true), QStringLiteral("[ 1, \"x\" ]"));
}
