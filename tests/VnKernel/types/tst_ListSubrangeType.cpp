#include "types/VnListSubrangeType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnLevelInListType.h"
#include "types/VnNamedElement.h"
#include "types/VnSubsetType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimension.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

class SubrangeLeaf : public VnNamedElement
{
public:
    explicit SubrangeLeaf(const QString& name, int level = 0) : mLevel(level) { SetName(QStringLiteral("en"), name); }
    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }

private:
    int mLevel;
};

// A group of a hierarchical list: the list tells it its level, its place there and its run.
class SubrangeGroup : public VnNamedObject
{
public:
    explicit SubrangeGroup(const QString& name) { SetName(QStringLiteral("en"), name); }
    int Kind() const override { return TypeKind; }
    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }
    int LevelOrdinal() const override { return mLevelOrdinal; }
    void SetLevelOrdinal(int ordinal) override { mLevelOrdinal = ordinal; }

private:
    int mLevel = -1;
    int mLevelOrdinal = -1;
};

class SubrangeOwner : public VnNamedObject
{
public:
    explicit SubrangeOwner(const QString& name) { SetName(QStringLiteral("en"), name); }
    int Kind() const override { return TypeKind; }
};

// The objects of a list and the list; objects are made in the order the list holds them.
struct Model
{
    Model() : owner(QStringLiteral("Places")) {}

    SubrangeLeaf* AddLeaf(const QString& name, VnNamedObject* parent, int level = 0)
    {
        leaves.push_back(std::make_unique<SubrangeLeaf>(name, level));
        leaves.back()->SetParent(parent ? parent : &owner);
        return leaves.back().get();
    }

    SubrangeGroup* AddGroup(const QString& name, VnNamedObject* parent = nullptr)
    {
        groups.push_back(std::make_unique<SubrangeGroup>(name));
        groups.back()->SetParent(parent ? parent : &owner);
        return groups.back().get();
    }

    // The list of the leaves made so far, levels built.
    VnPtr<VnElementListType> MakeList()
    {
        VnPtr<VnElementListType> result(new VnElementListType(int(leaves.size()), &owner));
        for (size_t i = 0; i < leaves.size(); ++i)
            result->SetElementAt(int(i), leaves[i].get());
        result->Build();
        return result;
    }

    SubrangeOwner owner;
    std::vector<std::unique_ptr<SubrangeGroup>> groups;
    std::vector<std::unique_ptr<SubrangeLeaf>> leaves;
};

// A flat list of n leaves "e0" … "e<n-1>".
struct Flat : Model
{
    explicit Flat(int n = 10)
    {
        for (int i = 0; i < n; ++i)
            AddLeaf(QStringLiteral("e%1").arg(i), nullptr);
        list = MakeList();
    }

    VnPtr<VnType> Range(int start, int count) const { return list->CreateSubrange(start, count); }

    VnPtr<VnElementListType> list;
};

const VnListSubrangeType& AsRange(const VnPtr<VnType>& type)
{
    return *type->CastToListSubrange();
}

// A derived type as text: "null", "list" (the base itself), "(start, count)" for a run of the
// base, "{a, b}" for a subset of the base; anything over another base is "foreign".
QString Describe(const VnPtr<VnType>& type, const VnType* base)
{
    if (!type)
        return QStringLiteral("null");
    if (type.get() == base)
        return QStringLiteral("list");
    if (type->BaseType().get() != base)
        return QStringLiteral("foreign");
    if (type->IsSubset()) {
        QStringList members;
        for (const VnEnumeration& member : type->CastToListSubset()->Members())
            members.append(QString::number(member.code));
        return QStringLiteral("{%1}").arg(members.join(QStringLiteral(", ")));
    }
    const VnListSubrangeType& range = AsRange(type);
    return QStringLiteral("(%1, %2)").arg(range.Start()).arg(range.Count());
}

}  // namespace

TEST(ListSubrangeType, AnswersAsARunOfItsList)
{
    Flat f;
    const struct
    {
        int start, count;
        bool constrained, bounded;
        int32_t first, last;
    } cases[] = {
        {2, 3, true, true, 2, 4},
        {0, 10, false, true, 0, 9},
        {0, 9, true, true, 0, 8},
        {5, 0, true, false, 5, 4},
        {0, -3, true, false, 0, -1},  // a negative count makes an empty run
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.start).arg(c.count).toStdString());
        const VnPtr<VnType> range = f.Range(c.start, c.count);
        EXPECT_EQ(range->Kind(), VnType::ListKind);
        EXPECT_FALSE(range->IsList());
        EXPECT_TRUE(range->IsRange());
        EXPECT_TRUE(range->AllowsSubrange());
        EXPECT_FALSE(range->IsElementList());
        EXPECT_FALSE(range->IsSubset());
        EXPECT_TRUE(range->Countable());
        EXPECT_TRUE(range->HasRegularSteps());
        EXPECT_FALSE(range->IsNumeric());
        EXPECT_EQ(range->TypeOwner(), nullptr);
        EXPECT_EQ(range->BaseType().get(), f.list.get());
        EXPECT_EQ(range->UnboundedType().get(), f.list.get());
        EXPECT_EQ(range->ParentType().get(), f.list.get());
        EXPECT_EQ(range->UnrestrictedType().get(), f.list.get());
        EXPECT_EQ(range->DifferenceType().get(), VnIntegerType::Instance());
        EXPECT_EQ(range->AsOrdinalType().get(), VnIntegerType::Instance());
        EXPECT_EQ(range->Cardinality(), std::max(c.count, 0));
        EXPECT_EQ(range->Constrained(), c.constrained);
        EXPECT_EQ(range->HasLowerBound(), c.bounded);
        EXPECT_EQ(range->HasUpperBound(), c.bounded);
        EXPECT_EQ(range->HasMinValue(), c.bounded);
        EXPECT_EQ(range->HasMaxValue(), c.bounded);
        EXPECT_EQ(EnumerationCodeOf(range->FirstValue()), c.first);
        EXPECT_EQ(EnumerationCodeOf(range->LastValue()), c.last);
        EXPECT_EQ(EnumerationCodeOf(range->EndBound()), c.last);
        EXPECT_EQ(EnumerationCodeOf(range->EndValue()), c.last);
        EXPECT_EQ(range->FirstValue()->Type(), range.get());
    }
    const VnPtr<VnType> range = f.Range(2, 3);
    EXPECT_TRUE(range->SpansRange(2, 4));
    EXPECT_FALSE(range->SpansRange(2, 5));
    EXPECT_FALSE(range->SpansRange(1, 3));
    EXPECT_TRUE(f.Range(4, 0)->SpansRange(4, 3));
}

TEST(ListSubrangeType, ElementAccessByLocalPosition)
{
    Flat f;
    const VnPtr<VnType> range = f.Range(2, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const VnValue value = (*range)[i];
        EXPECT_EQ(value->Type(), range.get());
        EXPECT_EQ(EnumerationCodeOf(value), 2 + i);
        EXPECT_EQ(range->EnumerationAt(i).code, 2 + i);
        EXPECT_EQ(range->ElementPtrAt(i), f.leaves[size_t(2 + i)].get());
        EXPECT_EQ(range->ElementName(i, VnType::DisplayContext()), QStringLiteral("e%1").arg(2 + i));
        EXPECT_EQ(range->ElementLabel(i, VnType::DisplayContext()), QStringLiteral("e%1").arg(2 + i));
        EXPECT_EQ(range->ElementTextAt(i), QStringLiteral("e%1").arg(2 + i));
    }
    // The index is not checked: beyond the run lies the rest of the base list.
    EXPECT_EQ(EnumerationCodeOf((*range)[5]), 7);
    EXPECT_EQ(range->ElementPtrAt(5), f.leaves[7].get());
    EXPECT_EQ(range->ElementPtrAt(8), nullptr) << "beyond the base list";
    // An extreme position saturates instead of wrapping into another code.
    EXPECT_EQ(range->EnumerationAt(0x7FFFFFFF).code, 0x7FFFFFFF);
}

TEST(ListSubrangeType, MembershipAndOrdinalsOfBaseCodes)
{
    Flat f;
    const VnPtr<VnType> range = f.Range(2, 3);
    const struct
    {
        int32_t code;
        int ordinal;
    } cases[] = {
        {1, -1}, {2, 0}, {3, 1}, {4, 2}, {5, -1}, {9, -1}, {10, -1}, {-1, -1}, {kEmpty, -1}, {kError, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const bool inside = c.ordinal >= 0;
        EXPECT_EQ(range->Ordinal(VnEnumeration(c.code)), c.ordinal);
        EXPECT_EQ(range->Contains(VnEnumeration(c.code)), inside);
        const VnValue listValue = (*f.list)[c.code];
        EXPECT_EQ(range->Ordinal(listValue), c.ordinal);
        EXPECT_EQ(range->Contains(listValue), inside);
        const VnElement<VnEnumeration> element(c.code);
        EXPECT_EQ(range->Ordinal(element), c.ordinal);
        EXPECT_EQ(range->Contains(element), inside);
    }
    EXPECT_EQ(range->Ordinal(VnValue()), -1) << "a null value is the empty code";

    const int32_t inside[] = {2, kEmpty, 4};
    const int32_t mixed[] = {1, 2, kEmpty, 5, 4, kError};
    EXPECT_TRUE(range->Contains(inside, 3));
    EXPECT_FALSE(range->Contains(mixed, 6));
    EXPECT_TRUE(range->Contains(mixed, 0));
    EXPECT_EQ(range->NotContained(mixed, 6), (QVector<int>{0, 3, 5}));
    EXPECT_TRUE(range->NotContained(inside, 3).isEmpty());
    const VnValue seven = (*f.list)[7];
    EXPECT_EQ(range->LowerBound(seven).get(), seven.get());

    // A run that reaches past the end of its list holds only what the list has.
    const VnPtr<VnType> past = f.Range(8, 5);
    EXPECT_EQ(past->Ordinal(VnEnumeration(9)), 1);
    EXPECT_EQ(past->Ordinal(VnEnumeration(10)), -1);
}

TEST(ListSubrangeType, ValuesCarryBaseOrdinals)
{
    Flat f;
    Flat other(3);
    const VnPtr<VnType> range = f.Range(2, 3);
    const VnPtr<VnType> wider = f.Range(0, 8);

    // Conversion is the base list's, with the subrange as target: ordinals are kept unchecked.
    const VnValue fromList = range->CreateValue((*f.list)[7]);
    ASSERT_TRUE(fromList);
    EXPECT_EQ(fromList->Type(), range.get());
    EXPECT_EQ(EnumerationCodeOf(fromList), 7);
    const VnValue fromSibling = range->CreateValue((*wider)[3]);
    ASSERT_TRUE(fromSibling);
    EXPECT_EQ(fromSibling->Type(), range.get());
    EXPECT_EQ(EnumerationCodeOf(fromSibling), 3);
    const VnValue own = (*range)[1];
    EXPECT_EQ(range->CreateValue(own).get(), own.get()) << "a value of the target is returned as it is";
    const VnValue intoList = f.list->CreateValue(own);
    EXPECT_EQ(intoList->Type(), f.list.get());
    EXPECT_EQ(EnumerationCodeOf(intoList), 3);
    EXPECT_FALSE(range->CreateValue((*other.list)[1])) << "a value of another list";
    const VnValue fromNull = range->CreateValue(VnValue());
    EXPECT_EQ(fromNull->Type(), range.get());
    EXPECT_EQ(EnumerationCodeOf(fromNull), kEmpty);

    const struct
    {
        const char* name;
        VnValue value;
        int32_t code;
    } made[] = {
        {"empty", range->CreateValue(), kEmpty},
        {"empty value", range->CreateEmptyValue(), kEmpty},
        {"error", range->CreateErrorValue(), kError},
        {"plus infinity", range->CreatePlusInfinityValue(), kError},
        {"minus infinity", range->CreateMinusInfinityValue(), kError},
        {"from real", range->CreateValueFromReal(3.7), 3},
        {"from element", range->CreateValue(*range->CreateElement(2)), 4},
    };
    for (const auto& m : made) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.value->Type(), range.get());
        EXPECT_EQ(EnumerationCodeOf(m.value), m.code);
    }

    VnDimensions dimensions;
    dimensions.Append(VnDimension(range.get(), nullptr, false));
    const VnValue array = range->CreateValue(dimensions);
    ASSERT_TRUE(dynamic_cast<const VnArrayValue<VnEnumeration>*>(array.get()));
    EXPECT_EQ(array->Type(), range.get());
    EXPECT_EQ(array->ElementCount(), 3u);
    EXPECT_EQ(EnumerationCodeOf(range->CreateValue(VnDimensions())), kEmpty);
}

TEST(ListSubrangeType, StoredFormsAreThoseOfTheBaseList)
{
    Flat f;
    const VnPtr<VnType> range = f.Range(2, 3);
    EXPECT_EQ(range->CreateElement(1)->ToEnumeration().code, 3);
    EXPECT_EQ(range->CreateEmptyElement()->ToEnumeration().code, kEmpty);

    QDomDocument document;
    const QDomElement written = range->AsDomElement(document, *f.list->CreateElement(7));
    EXPECT_EQ(written.tagName(), QStringLiteral("element"));
    EXPECT_EQ(written.text(), QStringLiteral("7"));
    // Read back against the base list: 7 lies outside the run but inside the list.
    EXPECT_EQ(range->CreateElement(written)->ToEnumeration().code, 7);
    QDomElement beyond = document.createElement(QStringLiteral("element"));
    beyond.appendChild(document.createTextNode(QStringLiteral("10")));
    EXPECT_EQ(range->CreateElement(beyond)->ToEnumeration().code, kError);
}

TEST(ListSubrangeType, DerivedSubranges)
{
    Flat f;
    const VnPtr<VnType> range = f.Range(2, 3);
    const VnPtr<VnType> empty = f.Range(4, 0);
    const struct
    {
        const char* name;
        VnPtr<VnType> result;
        const char* expected;
    } cases[] = {
        {"extend at start 2", range->ExtendAtStart(2), "(0, 5)"},
        {"extend at start 3", range->ExtendAtStart(3), "null"},
        {"extend at end 5", range->ExtendAtEnd(5), "(2, 8)"},
        {"extend at end 6", range->ExtendAtEnd(6), "null"},
        {"empty extended at start", empty->ExtendAtStart(4), "(0, 4)"},
        {"empty extended at end", empty->ExtendAtEnd(6), "(4, 6)"},
        {"enlarged", range->CreateEnlarged(0, 2), "(2, 5)"},
        {"enlarged at any position", range->CreateEnlarged(9, 1), "(2, 4)"},
        {"deleted", range->CreateDeleted(3, 1), "(2, 2)"},
        {"deleted beyond the run", range->CreateDeleted(0, 5), "(2, 0)"},
        {"subrange of the run", range->CreateSubrange(1, 2), "(3, 2)"},
        {"subrange from values", range->CreateSubrange((*f.list)[6], (*f.list)[8]), "(6, 3)"},
        {"subrange from whole values", range->CreateSubrange((*f.list)[1], (*f.list)[1], true), "(1, 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(c.result, f.list.get()), QString::fromLatin1(c.expected));
        if (c.result) {
            EXPECT_EQ(c.result->TypeOwner(), nullptr);
        }
    }
    // Nothing to change: the same object.
    EXPECT_EQ(range->ExtendAtStart(0).get(), range.get());
    EXPECT_EQ(range->ExtendAtEnd(0).get(), range.get());
    EXPECT_FALSE(f.Range(0, 10)->ExtendAtEnd(1));
}

TEST(ListSubrangeType, ListsMakeSubrangesFromOrdinalsAndValues)
{
    Flat f;
    const VnType& list = *f.list;
    const struct
    {
        const char* name;
        VnPtr<VnType> result;
        const char* expected;
        int32_t start;
    } cases[] = {
        {"ordinal and count", list.CreateSubrange(3, 4), "(3, 4)", 3},
        {"two values", list.CreateSubrange(list[2], list[5]), "(2, 4)", 2},
        {"one value", list.CreateSubrange(list[5], list[5]), "(5, 1)", 5},
        {"descending values", list.CreateSubrange(list[5], list[2]), "(5, 0)", 5},
        {"whole values", list.CreateSubrange(list[0], list[9], false), "(0, 10)", 0},
        {"null first", list.CreateSubrange(VnValue(), list[2]), "", kEmpty},
        {"null last", list.CreateSubrange(list[2], VnValue()), "(2, 0)", 2},
        {"error to the lowest code", list.CreateSubrange(list[kError], list[INT32_MIN]), "", kError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.result);
        EXPECT_TRUE(c.result->IsRange());
        EXPECT_EQ(c.result->BaseType().get(), &list);
        EXPECT_EQ(AsRange(c.result).Start(), c.start);
        if (*c.expected) {
            EXPECT_EQ(Describe(c.result, &list), QString::fromLatin1(c.expected));
        }
    }
    // A null first value stands for the empty code: the run starts there and its count is formed
    // without overflow.
    const VnPtr<VnType> fromEmpty = list.CreateSubrange(VnValue(), list[2]);
    EXPECT_EQ(AsRange(fromEmpty).Count(), 2147483647);
    EXPECT_FALSE(fromEmpty->Contains(VnEnumeration(0)));
    EXPECT_EQ(fromEmpty->Ordinal(VnEnumeration(2)), -1);
    // The widest descending pair is empty too.
    EXPECT_EQ(list.CreateSubrange(list[kError], list[INT32_MIN])->Cardinality(), 0);
}

TEST(ListSubrangeType, UnionIntersectionAndAppend)
{
    Flat f;
    Flat other(10);
    const VnPtr<VnType> range = f.Range(2, 3);
    const VnPtr<VnType> empty = f.Range(4, 0);
    const VnPtr<VnType> foreign = other.Range(5, 1);
    const VnType& list = *f.list;
    const struct
    {
        const char* name;
        VnPtr<VnType> result;
        const char* expected;
    } cases[] = {
        {"union adjoining", *range | *f.Range(5, 2), "(2, 5)"},
        {"union overlapping", *range | *f.Range(3, 4), "(2, 5)"},
        {"union with a gap", *range | *f.Range(6, 2), "{2, 3, 4, 6, 7}"},
        {"union with the list", *range | list, "list"},
        {"union inside", *range | *f.Range(3, 1), "(2, 3)"},
        {"union around", *range | *f.Range(1, 6), "(1, 6)"},
        {"range union adjoining", range->UnionWith(*f.Range(0, 2)), "(0, 5)"},
        {"range union with a gap", range->UnionWith(*f.Range(0, 1)), "{0, 2, 3, 4}"},
        {"range union of another list", range->UnionWith(*foreign), "null"},
        {"intersection overlapping", *range & *f.Range(4, 3), "(4, 1)"},
        {"intersection apart", *range & *f.Range(6, 2), "(6, 0)"},
        {"intersection with the list", *range & list, "(2, 3)"},
        {"intersection with a subset (a run, so a subrange)", *range & *list.CreateSubset({1, 3, 4, 8}), "(3, 2)"},
        {"range intersection of another list", range->IntersectionWith(*foreign), "null"},
        {"append adjoining", range->Append(*f.Range(5, 1)), "(2, 4)"},
        {"append overlapping", range->Append(*f.Range(4, 2)), "null"},
        {"append with a gap", range->Append(*f.Range(7, 1)), "{2, 3, 4, 7}"},
        {"append nothing", range->Append(*f.Range(8, 0)), "(2, 3)"},
        {"append a subset after", range->Append(*list.CreateSubset({6, 9})), "{2, 3, 4, 6, 9}"},
        {"append a subset from the end", range->Append(*list.CreateSubset({5, 9})), "{2, 3, 4, 5, 9}"},
        {"append a subset inside", range->Append(*list.CreateSubset({4, 9})), "null"},
        {"append another list's run", range->Append(*foreign), "null"},
        {"empty appended", empty->Append(*f.Range(6, 2)), "(6, 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(c.result, &list), QString::fromLatin1(c.expected));
    }
    // Results that are one of the operands are that object.
    const VnPtr<VnType> t = f.Range(5, 2);
    EXPECT_EQ((*range | *range).get(), range.get());
    EXPECT_EQ((*range | *f.Range(3, 1)).get(), range.get());
    EXPECT_EQ((*range & *range).get(), range.get());
    EXPECT_EQ((*range & list).get(), range.get());
    EXPECT_EQ(range->Append(*f.Range(8, 0)).get(), range.get());
    EXPECT_EQ(empty->Append(*t).get(), t.get());
}

TEST(ListSubrangeType, EqualityOrderAndFitting)
{
    Flat f;
    Flat other;
    const VnPtr<VnType> range = f.Range(2, 3);
    const struct
    {
        const char* name;
        VnPtr<VnType> other;
        bool equal, less, fits;
    } cases[] = {
        {"the same run", f.Range(2, 3), true, false, true},
        {"longer", f.Range(2, 4), false, true, true},
        {"shorter", f.Range(2, 2), false, false, false},
        {"later start", f.Range(3, 1), false, true, false},
        {"earlier start around", f.Range(1, 5), false, false, true},
        {"whole as a run", f.Range(0, 10), false, false, true},
        {"the base list", VnPtr<VnType>(f.list.get()), false, false, true},
        {"another list", VnPtr<VnType>(other.list.get()), false, false, false},
        {"a run of another list", other.Range(2, 3), false, std::less<const VnType*>()(f.list.get(), other.list.get()),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(range->IsEqual(*c.other, false, false), c.equal);
        if (!c.other->IsList()) {
            EXPECT_EQ(range->IsLess(*c.other), c.less);
        }
        EXPECT_EQ(range->FitsIn(*c.other), c.fits);
        EXPECT_EQ(range->FitsCoarserIn(*c.other), c.fits);
    }
    // Identity through the type order: equal runs are the same type whoever made them.
    EXPECT_TRUE(range->IsSameType(*f.Range(2, 3)));
    EXPECT_FALSE(*range < *f.Range(2, 3));
    EXPECT_TRUE(*range < *f.Range(2, 4));
    // The list itself fits in a run only over all of it.
    EXPECT_TRUE(f.list->FitsIn(*f.Range(0, 10)));
    EXPECT_FALSE(f.list->FitsIn(*f.Range(0, 9)));
    EXPECT_FALSE(f.list->FitsIn(*other.Range(0, 10)));
}

TEST(ListSubrangeType, OrdinalMaps)
{
    Flat f;
    Flat small(2);
    const VnPtr<VnType> range = f.Range(2, 3);
    const struct
    {
        const char* name;
        VnPtr<VnType> source;
        VnPtr<VnType> other;
        QVector<int> preset, expected;
    } cases[] = {
        // Another run of the same list: positions in the overlap.
        {"overlapping run", range, f.Range(3, 4), {99, 99, 99}, {99, 0, 1}},
        {"run apart", range, f.Range(6, 2), {99, 99, 99}, {99, 99, 99}},
        {"run around", range, f.Range(0, 10), {99, 99, 99}, {2, 3, 4}},
        // The base list: its ordinals of the run's elements.
        {"base list", range, VnPtr<VnType>(f.list.get()), {99, 99, 99}, {2, 3, 4}},
        // A type with fewer elements: where each of its elements lies in the run.
        {"fewer elements", f.Range(0, 5), VnPtr<VnType>(small.list.get()), {99, 99, 99, 99, 99}, {0, 1, 99, 99, 99}},
        // A map shorter than the run grows with -1.
        {"short map", range, f.Range(3, 4), {}, {-1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<int> map = c.preset;
        c.source->ElementOrdinalMap(*c.other, map);
        EXPECT_EQ(map, c.expected);
    }
    // And the list's map into a run: the run's positions of the list's ordinals.
    QVector<int> map;
    f.list->ElementOrdinalMap(*range, map);
    EXPECT_EQ(map, (QVector<int>{-1, -1, 0, 1, 2, -1, -1, -1, -1, -1}));
}

TEST(ListSubrangeType, SubsetsOfTheBaseList)
{
    Flat f;
    const VnPtr<VnType> range = f.Range(2, 3);
    const VnPtr<VnType> positions = range->CreateSubset({0, 2});
    EXPECT_EQ(Describe(positions, f.list.get()), QStringLiteral("{2, 4}"));
    EXPECT_EQ(positions->TypeMode(), VnType::Fixpoints);
    EXPECT_EQ(Describe(range->AsSubset(), f.list.get()), QStringLiteral("{2, 3, 4}"));
    EXPECT_EQ(Describe(range->CreateSubset(), f.list.get()), QStringLiteral("{}"));
    EXPECT_EQ(Describe(f.Range(4, 0)->AsSubset(), f.list.get()), QStringLiteral("{}"));

    EXPECT_EQ(Describe(f.list->CreateSubset({7, 1}), f.list.get()), QStringLiteral("{1, 7}"));
    EXPECT_EQ(Describe(f.list->CreateSubset(), f.list.get()), QStringLiteral("{}"));
    Flat three(3);
    EXPECT_EQ(Describe(three.list->AsSubset(), three.list.get()), QStringLiteral("{0, 1, 2}"));
    EXPECT_EQ(three.list->AsSubset()->TypeMode(), VnType::Fixpoints);
    Flat none(0);
    EXPECT_EQ(Describe(none.list->AsSubset(), none.list.get()), QStringLiteral("{}"));
}

TEST(ListSubrangeType, OwnerAttachesInPlaceOnlyWhileUnshared)
{
    Flat f;
    SubrangeOwner named(QStringLiteral("Spring"));
    SubrangeOwner renamed(QStringLiteral("Summer"));

    // One holder: the subrange itself takes the owner.
    VnPtr<VnType> range = f.Range(2, 3);
    const VnType* original = range.get();
    range = range->WithOwner(&named);
    EXPECT_EQ(range.get(), original);
    EXPECT_EQ(range->TypeOwner(), &named);
    EXPECT_EQ(range->WithOwner(&named).get(), original) << "already its owner";

    // Shared: a copy takes the owner and the original keeps its own.
    const VnPtr<VnType> holder = range;
    const VnPtr<VnType> copy = range->WithOwner(&renamed);
    EXPECT_NE(copy.get(), original);
    EXPECT_EQ(copy->TypeOwner(), &renamed);
    EXPECT_EQ(range->TypeOwner(), &named);
    EXPECT_TRUE(copy->IsEqual(*range, false, false));
    EXPECT_FALSE(copy->IsSameTypeAs(*range, false, false)) << "the owners differ";
    EXPECT_TRUE(copy->IsSameTypeAs(*range, false, true));
}

namespace {

// Leaves a0 a1 | b0 b1 | y | c0: a*, b*, c0 in groups A, B, C at level 0; y directly in the list.
struct Grouped : Model
{
    Grouped()
    {
        SubrangeGroup* a = AddGroup(QStringLiteral("A"));
        SubrangeGroup* b = AddGroup(QStringLiteral("B"));
        SubrangeGroup* c = AddGroup(QStringLiteral("C"));
        AddLeaf(QStringLiteral("a0"), a, 1);
        AddLeaf(QStringLiteral("a1"), a, 1);
        AddLeaf(QStringLiteral("b0"), b, 1);
        AddLeaf(QStringLiteral("b1"), b, 1);
        AddLeaf(QStringLiteral("y"), nullptr, 0);
        AddLeaf(QStringLiteral("c0"), c, 1);
        list = MakeList();
    }

    VnPtr<VnElementListType> list;
};

}  // namespace

TEST(ListSubrangeType, HierarchyCountsAndLevelTypes)
{
    Grouped g;
    ASSERT_EQ(g.list->Levels().size(), 1);
    const VnType* top = g.list->Levels()[0].get();
    ASSERT_EQ(top->Cardinality(), 3);
    const struct
    {
        int start, count;
        int levels, minLevels;
        bool subLevels;
        const char* level0;
        const char* level1;
    } cases[] = {
        {1, 3, 2, 2, true, "(0, 2)", "(1, 3)"},
        // Elements above the level asked for are skipped: y in the list itself has no group.
        {3, 3, 2, 1, true, "(1, 2)", "{3, 5}"},
        {4, 1, 1, 1, false, "{}", "{}"},
        {0, 6, 2, 1, true, "(0, 3)", "{0, 1, 2, 3, 5}"},
        {2, 0, 0, 0, false, "{}", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.start).arg(c.count).toStdString());
        const VnPtr<VnType> range = g.list->CreateSubrange(c.start, c.count);
        EXPECT_EQ(range->LevelCount(), c.levels);
        EXPECT_EQ(range->MinLevelCount(), c.minLevels);
        EXPECT_EQ(range->HasSubLevels(), c.subLevels);
        EXPECT_EQ(Describe(range->CreateLevelType(0), top), QString::fromLatin1(c.level0));
        EXPECT_EQ(Describe(range->CreateLevelType(1), g.list.get()), QString::fromLatin1(c.level1));
        EXPECT_FALSE(range->CreateLevelType(2));
        EXPECT_EQ(range->LevelAt(0).get(), top);
        EXPECT_EQ(range->LevelAt(1).get(), g.list.get());
    }
    // A flat list has no sub-levels, whatever its run.
    Flat f;
    EXPECT_FALSE(f.Range(0, 10)->HasSubLevels());
    EXPECT_EQ(f.Range(0, 10)->LevelCount(), 1);
    EXPECT_EQ(Describe(f.Range(3, 2)->CreateLevelType(0), f.list.get()), QStringLiteral("(3, 2)"));

    // A run of a level: its groups' own levels.
    const VnPtr<VnType> groups = top->CreateSubrange(1, 2);
    EXPECT_EQ(groups->BaseType().get(), top);
    EXPECT_EQ(groups->LevelCount(), 1);
    EXPECT_EQ(groups->ElementName(0, VnType::DisplayContext()), QStringLiteral("B"));
}

TEST(ListSubrangeType, OutlivesItsListAndLevel)
{
    // The objects outlive every type, as the model's objects do.
    Grouped g;
    VnPtr<VnType> range = g.list->CreateSubrange(1, 3);
    VnPtr<VnType> groupRange = g.list->Levels()[0]->CreateSubrange(1, 2);
    VnValue value = (*range)[2];

    // An edit makes a new list; the old one is dropped by its definition.
    VnPtr<VnElementListType> edited(static_cast<VnElementListType*>(g.list->CreateEnlarged(0, 1).get()));
    g.list = edited;
    edited = nullptr;

    EXPECT_EQ(range->Cardinality(), 3);
    EXPECT_EQ(range->BaseType()->Cardinality(), 6) << "still the list it was made over";
    EXPECT_EQ(range->ElementPtrAt(0), g.leaves[1].get());
    EXPECT_EQ(range->ElementName(2, VnType::DisplayContext()), QStringLiteral("b1"));
    EXPECT_TRUE(range->Contains(value));
    EXPECT_EQ(range->LevelCount(), 2);
    EXPECT_EQ(Describe(range->ExtendAtEnd(2), range->BaseType().get()), QStringLiteral("(1, 5)"));

    // The old list lives while a run over it does, and so do its levels' links to it.
    EXPECT_EQ(groupRange->LevelAt(0).get(), groupRange->BaseType().get());

    // A value holds its type, and its type the list.
    range = nullptr;
    EXPECT_EQ(value->Type()->BaseType()->Cardinality(), 6);
    EXPECT_EQ(value->Type()->ElementName(2, VnType::DisplayContext()), QStringLiteral("b1"));

    // Once the old list has gone, a run of its level keeps the level's groups, and asks for
    // levels find none.
    value = VnValue();
    EXPECT_EQ(groupRange->Cardinality(), 2);
    EXPECT_EQ(groupRange->ElementName(1, VnType::DisplayContext()), QStringLiteral("C"));
    EXPECT_FALSE(groupRange->LevelAt(0));
    groupRange = nullptr;
}

namespace {

QString DefinitionText(const VnType& type)
{
    VnTokenlist tokens(nullptr);
    type.GetTypeTokens(tokens);
    EXPECT_EQ(tokens.Depth(), 0) << "every bracket is closed";
    return tokens.Text();
}

}  // namespace

TEST(ListSubrangeType, DefinitionTexts)
{
    Flat f(4);
    Flat none(0);
    // Leaves 0 and 1 in G, leaf 2 in H, leaf 3 in K inside H, leaf 4 directly in the list.
    Model m;
    SubrangeGroup* g = m.AddGroup(QStringLiteral("G"));
    SubrangeGroup* h = m.AddGroup(QStringLiteral("H"));
    SubrangeGroup* k = m.AddGroup(QStringLiteral("K"), h);
    m.AddLeaf(QStringLiteral("a"), g, 1);
    m.AddLeaf(QStringLiteral("b"), g, 1);
    m.AddLeaf(QStringLiteral("c"), h, 1);
    m.AddLeaf(QStringLiteral("d"), k, 2);
    m.AddLeaf(QStringLiteral("e"), nullptr, 0);
    const VnPtr<VnElementListType> nested = m.MakeList();

    const struct
    {
        const char* name;
        VnPtr<VnType> type;
        const char* text;
    } cases[] = {
        {"flat list", VnPtr<VnType>(f.list.get()), "[e0, e1, e2, e3]"},
        {"empty list", VnPtr<VnType>(none.list.get()), "[]"},
        {"groups", VnPtr<VnType>(nested.get()), "[G = [a, b], H = [c, K = [d]], e]"},
        {"run", f.Range(1, 2), "e1 to e2"},
        {"run of one", f.Range(3, 1), "e3 to e3"},
        {"empty run", f.Range(2, 0), "[]"},
        {"run of groups", nested->Levels()[0]->CreateSubrange(0, 2), "G to H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DefinitionText(*c.type), QString::fromLatin1(c.text));
    }
}

TEST(ListSubrangeType, RangeOfTheWholeListIsItsOwner)
{
    Flat f(4);
    const VnPtr<VnType> range = f.Range(1, 2);
    const VnType* const types[] = {f.list.get(), range.get()};
    for (const VnType* type : types) {
        VnTokenlist tokens(nullptr);
        type->RangeTokens(tokens, (*f.list)[0], (*range)[2]);
        EXPECT_EQ(tokens.Text(), QStringLiteral("Places"));
    }
}

TEST(ListSubrangeType, RunsAsText)
{
    Flat f(4);
    const VnPtr<VnType> range = f.Range(1, 2);
    const auto& subrange = AsRange(range);
    const struct {
        int32_t first, last;
        const char* text;
    } cases[] = {
        {0, 3, "Places"},      // the whole list is named by its owner
        {1, 2, "e1 to e2"},
        {2, 2, "e2"},
        {3, 0, "e3 to e0"},    // descending: no whole-list name
        {0, kEmpty, "e0 to "},  // an empty end is no element
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.list->ValueText(VnEnumeration(c.first), VnEnumeration(c.last), {}), QString::fromUtf8(c.text))
            << c.first << ".." << c.last;
        // A subrange writes base ordinals as its list does.
        EXPECT_EQ(subrange.ValueText(VnEnumeration(c.first), VnEnumeration(c.last), {}), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(f.list->ValueText(VnValue(), VnValue(), {}), QString()) << "two null values: the empty code, no name";
}
