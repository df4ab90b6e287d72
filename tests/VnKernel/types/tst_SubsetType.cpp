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

#include "VnNamedObject.h"
#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QVector>

#include <functional>

namespace {

// Per element kind: a superset, members in no order with duplicates and the special codes that
// a subset of the kind leaves out, and those members as a subset keeps them.
template <class T>
struct Kind;

template <>
struct Kind<VnEnumeration>
{
    static constexpr int Code = VnType::ListKind;
    static const VnType* Superset() { return FiveElements(); }
    static QVector<VnEnumeration> Given() { return {3, 1, kEmpty, 3, kError, 0}; }
    static QVector<VnEnumeration> Kept() { return {0, 1, 3}; }
};

template <>
struct Kind<VnError>
{
    static constexpr int Code = VnType::ErrorKind;
    static const VnType* Superset() { return VnErrorType::Instance(); }
    static QVector<VnError> Given() { return {5, kError, 1, 5}; }
    static QVector<VnError> Kept() { return {1, 5, kError}; }
};

template <>
struct Kind<VnInteger>
{
    static constexpr int Code = VnType::IntegerKind;
    static const VnType* Superset() { return VnIntegerType::Instance(); }
    static QVector<VnInteger> Given() { return {7, -2, kEmpty, 7, kError, kPlusInfinity}; }
    static QVector<VnInteger> Kept() { return {-2, 7, kPlusInfinity}; }
};

template <>
struct Kind<VnLogical>
{
    static constexpr int Code = VnType::LogicalKind;
    static const VnType* Superset() { return VnLogicalType::Instance(); }
    static QVector<VnLogical> Given() { return {kError, VnLogical::True, kEmpty, VnLogical::False, VnLogical::True}; }
    static QVector<VnLogical> Kept() { return {VnLogical::False, VnLogical::True, kError}; }
};

template <>
struct Kind<VnReal>
{
    static constexpr int Code = VnType::RealKind;
    static const VnType* Superset() { return VnRealType::Instance(); }
    static QVector<VnReal> Given()
    {
        return {2.5, -1.0, VnReal::Empty(), 2.5, VnReal::Error(), VnReal::PlusInfinity()};
    }
    static QVector<VnReal> Kept() { return {-1.0, 2.5, VnReal::PlusInfinity()}; }
};

template <>
struct Kind<QString>
{
    static constexpr int Code = VnType::TextKind;
    static const VnType* Superset() { return VnStringType::Instance(); }
    static QVector<QString> Given() { return {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"), QString()}; }
    static QVector<QString> Kept() { return {QString(), QStringLiteral("a"), QStringLiteral("b")}; }
};

template <>
struct Kind<VnValue>
{
    static constexpr int Code = VnType::MixedKind;
    static const VnType* Superset() { return VnMixedType::Instance(); }
    static QVector<VnValue> Given() { return {Integer(3), Integer(1), Integer(3)}; }
    static QVector<VnValue> Kept() { return {Integer(1), Integer(3)}; }
};

template <class T>
class SubsetTypeTest : public ::testing::Test
{
protected:
    using Subset = VnSubsetType<T>;
    using K = Kind<T>;

    static const Subset& AsSubset(const VnPtr<VnType>& type) { return dynamic_cast<const Subset&>(*type); }
    // A new subset of the kept members, in the partition.
    static VnPtr<VnType> Make(int partition, VnNamedObject* namedBy = nullptr)
    {
        return new Subset(K::Superset(), K::Kept(), partition, namedBy);
    }
};

using ElementKinds = ::testing::Types<VnEnumeration, VnError, VnInteger, VnLogical, VnReal, QString, VnValue>;
TYPED_TEST_SUITE(SubsetTypeTest, ElementKinds);

TYPED_TEST(SubsetTypeTest, SortingConstructionKeepsOrderedDistinctMembers)
{
    using Subset = typename TestFixture::Subset;
    using K = typename TestFixture::K;
    const VnPtr<VnType> type(new Subset(K::Given(), K::Superset(), 0));
    const Subset& subset = TestFixture::AsSubset(type);
    EXPECT_EQ(subset.Members(), K::Kept());
    EXPECT_TRUE(type->IsSubset());
    EXPECT_EQ(type->Kind(), K::Code);
    EXPECT_EQ(type->Superset().get(), K::Superset());
    EXPECT_EQ(type->TypeMode(), VnType::Fixpoints);
    EXPECT_FALSE(type->IsInterval());
    EXPECT_TRUE(type->Countable());
    EXPECT_EQ(type->TypeOwner(), nullptr);
    EXPECT_EQ(type->Cardinality(), K::Kept().size());
    EXPECT_EQ(type->PointCount(), K::Kept().size());
    EXPECT_TRUE(type->HasMinValue());
    EXPECT_TRUE(type->HasMaxValue());
}

TYPED_TEST(SubsetTypeTest, MemberConstructorsShareOrCopyWithoutSorting)
{
    using Subset = typename TestFixture::Subset;
    using K = typename TestFixture::K;
    NamedType name;
    // The given order is kept: producers hand over ordered members.
    QVector<TypeParam> reversed = K::Kept();
    std::reverse(reversed.begin(), reversed.end());

    const VnPtr<VnType> shared(new Subset(K::Superset(), reversed, 0, &name));
    EXPECT_TRUE(TestFixture::AsSubset(shared).Members().isSharedWith(reversed));
    EXPECT_EQ(TestFixture::AsSubset(shared).Members(), reversed);
    EXPECT_EQ(shared->TypeOwner(), &name);
    EXPECT_EQ(shared->TypeMode(), VnType::Fixpoints);

    const VnPtr<VnType> copied(
        new Subset(K::Superset(), reversed.constData() + 1, reversed.constData() + reversed.size(), VnType::Stages, nullptr));
    EXPECT_FALSE(TestFixture::AsSubset(copied).Members().isSharedWith(reversed));
    EXPECT_EQ(TestFixture::AsSubset(copied).Members(), reversed.mid(1));
    EXPECT_EQ(copied->TypeMode(), VnType::Stages);

    const VnPtr<VnType> empty(new Subset(K::Superset(), &name));
    EXPECT_TRUE(TestFixture::AsSubset(empty).Members().isEmpty());
    EXPECT_FALSE(TestFixture::AsSubset(empty).HasMembers());
    EXPECT_FALSE(empty->HasMinValue());
    EXPECT_EQ(empty->TypeMode(), VnType::Fixpoints);
    EXPECT_EQ(empty->TypeOwner(), &name);
    EXPECT_EQ(empty->Cardinality(), 0);
}

TYPED_TEST(SubsetTypeTest, PartitionsDecideTheElementCount)
{
    using Subset = typename TestFixture::Subset;
    using K = typename TestFixture::K;
    const int n = K::Kept().size();
    struct Case
    {
        int given;
        int stored;
        int elements;
    };
    const Case cases[] = {
        {0, VnType::Fixpoints, n},          {VnType::Fixpoints, VnType::Fixpoints, n},
        {VnType::Intervals, VnType::Intervals, n - 1}, {VnType::Stages, VnType::Stages, n - 1},
        {VnType::LockedStages, VnType::LockedStages, n - 1},
    };
    for (const Case& c : cases) {
        const VnPtr<VnType> full = TestFixture::Make(c.given);
        EXPECT_EQ(full->TypeMode(), c.stored) << c.given;
        EXPECT_EQ(full->IsInterval(), c.stored != VnType::Fixpoints) << c.given;
        EXPECT_EQ(full->Cardinality(), c.elements) << c.given;
        EXPECT_EQ(full->PointCount(), n) << c.given;
        // No members: no elements in any partition; one boundary: none either.
        const VnPtr<VnType> none(new Subset(K::Superset(), QVector<TypeParam>(), c.given, nullptr));
        EXPECT_EQ(none->Cardinality(), 0) << c.given;
        const VnPtr<VnType> one(new Subset(K::Superset(), K::Kept().mid(0, 1), c.given, nullptr));
        EXPECT_EQ(one->Cardinality(), c.stored == VnType::Fixpoints ? 1 : 0) << c.given;
    }
}

TYPED_TEST(SubsetTypeTest, PartitionChangesShareMembersAndDropTheName)
{
    using Subset = typename TestFixture::Subset;
    NamedType name;
    const VnPtr<VnType> fixpoints = TestFixture::Make(VnType::Fixpoints, &name);
    EXPECT_EQ(fixpoints->AsFixpoints().get(), fixpoints.get());

    const std::function<VnPtr<VnType>(const VnType&)> changes[] = {
        [](const VnType& t) { return t.AsIntervals(); },
        [](const VnType& t) { return t.AsStages(); },
        [](const VnType& t) { return t.AsLockedStages(); },
    };
    const int codes[] = {VnType::Intervals, VnType::Stages, VnType::LockedStages};
    for (int i = 0; i < 3; ++i) {
        const VnPtr<VnType> changed = changes[i](*fixpoints);
        ASSERT_NE(changed.get(), fixpoints.get());
        EXPECT_EQ(changed->TypeMode(), codes[i]);
        EXPECT_EQ(changed->Cardinality(), fixpoints->Cardinality() - 1);
        EXPECT_EQ(changed->Superset().get(), fixpoints->Superset().get());
        EXPECT_EQ(changed->TypeOwner(), nullptr);
        EXPECT_TRUE(TestFixture::AsSubset(changed).Members().isSharedWith(TestFixture::AsSubset(fixpoints).Members()));
        // Asking again for the partition it has gives the same object; back to fixpoints a
        // new one with one element more.
        EXPECT_EQ(changes[i](*changed).get(), changed.get());
        const VnPtr<VnType> back = changed->AsFixpoints();
        EXPECT_NE(back.get(), changed.get());
        EXPECT_EQ(back->Cardinality(), changed->Cardinality() + 1);
        EXPECT_EQ(dynamic_cast<const Subset*>(back.get())->Members(), TestFixture::AsSubset(fixpoints).Members());
    }
    EXPECT_EQ(fixpoints->AsSubset().get(), fixpoints.get());
}

TYPED_TEST(SubsetTypeTest, NamingWritesInPlaceOnlyForTheSoleHolder)
{
    NamedType first;
    NamedType second;
    VnPtr<VnType> type = TestFixture::Make(0);
    VnPtr<VnType> named = type->WithOwner(&first);
    // Held by type and named: the same object, now shared.
    EXPECT_EQ(named.get(), type.get());
    EXPECT_EQ(type->TypeOwner(), &first);
    EXPECT_EQ(type->WithOwner(&first).get(), type.get());

    const VnPtr<VnType> renamed = type->WithOwner(&second);
    ASSERT_NE(renamed.get(), type.get());
    EXPECT_EQ(renamed->TypeOwner(), &second);
    EXPECT_EQ(type->TypeOwner(), &first);
    EXPECT_TRUE(TestFixture::AsSubset(renamed).Members().isSharedWith(TestFixture::AsSubset(type).Members()));
    EXPECT_EQ(renamed->TypeMode(), type->TypeMode());
}

TYPED_TEST(SubsetTypeTest, IdentityAndOrder)
{
    using Subset = typename TestFixture::Subset;
    using K = typename TestFixture::K;
    NamedType name;
    const VnPtr<VnType> a = TestFixture::Make(0);
    const VnPtr<VnType> same = TestFixture::Make(VnType::Fixpoints);
    const VnPtr<VnType> named = TestFixture::Make(0, &name);
    const VnPtr<VnType> intervals = TestFixture::Make(VnType::Intervals);
    const VnPtr<VnType> fewer(new Subset(K::Superset(), K::Kept().mid(1), 0, nullptr));
    const VnPtr<VnType> others(new Subset(K::Superset(), K::Kept().mid(0, K::Kept().size() - 1), 0, nullptr));

    EXPECT_TRUE(a->IsSameType(*same));
    EXPECT_FALSE(a->IsSameType(*named));
    EXPECT_TRUE(a->IsSameTypeAs(*named, false, true));
    EXPECT_FALSE(a->IsSameType(*intervals));
    EXPECT_FALSE(a->IsSameType(*fewer));
    EXPECT_FALSE(fewer->IsSameType(*others));
    // A subset is never the same type as its superset.
    EXPECT_FALSE(a->IsSameType(*K::Superset()));

    // Fewer members first; then by members; then by partition code. The order is strict.
    const VnPtr<VnType> ascending[] = {others, fewer, intervals, a};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(*ascending[i] < *ascending[i]) << i;
        for (int j = i + 1; j < 4; ++j) {
            EXPECT_TRUE(*ascending[i] < *ascending[j]) << i << " " << j;
            EXPECT_FALSE(*ascending[j] < *ascending[i]) << i << " " << j;
        }
    }
    EXPECT_FALSE(*a < *same);
    EXPECT_FALSE(*same < *a);
}

TYPED_TEST(SubsetTypeTest, CastsAnswerOnlyTheOwnSubsetKind)
{
    using K = typename TestFixture::K;
    const VnPtr<VnType> type = TestFixture::Make(0);
    const VnType& t = *type;
    struct Cast
    {
        int kind;  // -1: no subset kind has this cast of its own
        const char* name;
        std::function<const void*(const VnType&)> call;
    };
    const Cast casts[] = {
        {VnType::MixedKind, "CastToMixedSubset", [](const VnType& x) -> const void* { return x.CastToMixedSubset(); }},
        {VnType::RealKind, "CastToRealSubset", [](const VnType& x) -> const void* { return x.CastToRealSubset(); }},
        {VnType::IntegerKind, "CastToIntegerSubset", [](const VnType& x) -> const void* { return x.CastToIntegerSubset(); }},
        {VnType::LogicalKind, "CastToLogicalSubset", [](const VnType& x) -> const void* { return x.CastToLogicalSubset(); }},
        {VnType::TextKind, "CastToStringSubset", [](const VnType& x) -> const void* { return x.CastToStringSubset(); }},
        {VnType::ListKind, "CastToListSubset", [](const VnType& x) -> const void* { return x.CastToListSubset(); }},
    };
    for (const Cast& cast : casts) {
        if (cast.kind == K::Code) {
            EXPECT_EQ(cast.call(t), static_cast<const void*>(&t)) << cast.name;
            continue;
        }
        try {
            cast.call(t);
            ADD_FAILURE() << cast.name << " did not raise";
        } catch (const VnSystemException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Function subset %1::%2() should never be called")
                                                 .arg(VnType::ClassNameOfKind(K::Code), QString::fromLatin1(cast.name))))
                << e.Message().toStdString();
        }
    }
}

TYPED_TEST(SubsetTypeTest, TheSupersetAnswersForTheSubset)
{
    using K = typename TestFixture::K;
    const VnPtr<VnType> type = TestFixture::Make(0);
    const VnType& superset = *K::Superset();
    EXPECT_EQ(type->UnboundedType().get(), superset.UnboundedType().get());
    EXPECT_EQ(type->BaseType().get(), superset.BaseType().get());
    EXPECT_EQ(type->ParentType().get(), superset.UnrestrictedType().get());
    EXPECT_EQ(type->AsFixpoints()->Superset().get(), &superset);
}

TYPED_TEST(SubsetTypeTest, ElementValuesAreTheMembers)
{
    using K = typename TestFixture::K;
    const VnPtr<VnType> type = TestFixture::Make(0);
    const QVector<TypeParam> kept = K::Kept();
    for (int i = 0; i < kept.size(); ++i) {
        const VnValue value = (*type)[i];
        ASSERT_TRUE(value) << i;
        if constexpr (std::is_same_v<TypeParam, VnValue>) {
            // The member itself, not a copy.
            EXPECT_EQ(value.get(), TestFixture::AsSubset(type).Members()[i].get()) << i;
            EXPECT_TRUE(value == kept[i]) << i;
        } else {
            EXPECT_EQ(value->Type(), type.get()) << i;
            const auto& scalar = dynamic_cast<const VnScalarValue<TypeParam>&>(*value);
            EXPECT_TRUE(VnSubsetType<TypeParam>::MemberEqual(scalar.Element(), kept[i])) << i;
        }
    }
    EXPECT_FALSE((*type)[-1]);
    EXPECT_FALSE((*type)[kept.size()]);
}

TEST(SubsetType, AncestorIsAskedOfTheListOnly)
{
    const VnPtr<VnType> elements(new VnSubsetType<VnEnumeration>(FiveElements(), QVector<VnEnumeration>{1, 2}, 0, nullptr));
    const VnPtr<VnType> integers(new VnSubsetType<VnInteger>(VnIntegerType::Instance(), QVector<VnInteger>{1, 2}, 0, nullptr));
    // The list answers (here: it has no ancestor and raises under its own name).
    try {
        elements->AncestorPtr();
        ADD_FAILURE() << "the list has no ancestor";
    } catch (const VnSystemException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Function VnListType::AncestorPtr() should"))) << e.Message().toStdString();
    }
    try {
        static_cast<const VnType&>(*integers).AncestorPtr();
        ADD_FAILURE() << "an integer subset has no ancestor";
    } catch (const VnSystemException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Function subset VnIntegerType::AncestorPtr() should")))
            << e.Message().toStdString();
    }
}

TEST(SubsetType, RealCastIsTheSupersetsAnswer)
{
    const VnPtr<VnType> range(new VnRealType(VnUnit::One(), 0.0, 10.0, nullptr, VnInteger(kPlusInfinity), 0));
    const VnPtr<VnType> reals(new VnSubsetType<VnReal>(range.get(), QVector<VnReal>{1.0, 2.0}, 0, nullptr));
    EXPECT_EQ(reals->CastToReal(), range.get());
    const VnPtr<VnType> integers(new VnSubsetType<VnInteger>(VnIntegerType::Instance(), QVector<VnInteger>{1}, 0, nullptr));
    EXPECT_THROW(integers->CastToReal(), VnSystemException);
    EXPECT_EQ(integers->CastToIntegerSubset(), integers.get());
}

TEST(SubsetType, MovingOntoAnotherSuperset)
{
    NamedType name;
    const VnPtr<VnElementListType> otherList(new VnElementListType(5, nullptr));
    const VnPtr<VnType> elements(
        new VnSubsetType<VnEnumeration>(FiveElements(), QVector<VnEnumeration>{1, 3, 4}, VnType::Intervals, &name));

    EXPECT_EQ(elements->WithSuperset(*FiveElements()).get(), elements.get());

    const VnPtr<VnType> moved = elements->WithSuperset(*otherList);
    const auto* movedElements = moved->CastToListSubset();
    EXPECT_EQ(movedElements->Superset().get(), otherList.get());
    EXPECT_EQ(movedElements->Members(), (QVector<VnEnumeration>{1, 3, 4}));
    EXPECT_EQ(moved->TypeMode(), VnType::Intervals);
    EXPECT_EQ(moved->TypeOwner(), nullptr);

    // Onto an integer type: the members' ordinals within the subset, over the unbounded
    // integers.
    const VnPtr<VnType> range(new VnIntegerType(VnInteger(1), VnInteger(10), VnInteger(1), VnType::Fixpoints));
    const VnPtr<VnType> ordinals = elements->WithSuperset(*range);
    const auto* integers = ordinals->CastToIntegerSubset();
    EXPECT_EQ(integers->Superset().get(), VnIntegerType::Instance());
    EXPECT_EQ(integers->Members(), (QVector<VnInteger>{0, 1, 2}));
    EXPECT_EQ(ordinals->TypeMode(), VnType::Intervals);
    EXPECT_EQ(ordinals->TypeOwner(), nullptr);

    // Other kinds keep their members over the new superset.
    const VnPtr<VnType> numbers(new VnSubsetType<VnInteger>(VnIntegerType::Instance(), QVector<VnInteger>{2, 5}, 0, &name));
    const VnPtr<VnType> onRange = numbers->WithSuperset(*range);
    EXPECT_EQ(onRange->Superset().get(), range.get());
    EXPECT_EQ(onRange->CastToIntegerSubset()->Members(), (QVector<VnInteger>{2, 5}));
    EXPECT_EQ(onRange->TypeOwner(), nullptr);

    // Any other type stays where it is.
    EXPECT_EQ(range->WithSuperset(*VnIntegerType::Instance()).get(), range.get());
}

TEST(SubsetType, SupersetsMustBeCompatibleForIdentity)
{
    const VnPtr<VnType> metres(new VnRealType(new VnUnit(VnUnit::BaseTerms{{1, new VnBaseUnit(3)}}), VnReal::MinusInfinity(),
                                              nullptr, VnInteger(kPlusInfinity), 0));
    const VnPtr<VnType> plain(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{1.0, 2.0}, 0, nullptr));
    const VnPtr<VnType> bounded(new VnSubsetType<VnReal>(
        new VnRealType(VnUnit::One(), 0.0, 10.0, nullptr, VnInteger(kPlusInfinity), 0), QVector<VnReal>{1.0, 2.0}, 0, nullptr));
    const VnPtr<VnType> inMetres(new VnSubsetType<VnReal>(metres.get(), QVector<VnReal>{1.0, 2.0}, 0, nullptr));
    EXPECT_TRUE(plain->IsSameType(*bounded));
    EXPECT_FALSE(plain->IsSameType(*inMetres));
    // Members equal as numbers; NaN members by their upper 16 bits.
    const VnPtr<VnType> nanA(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{VnReal::Error()}, 0, nullptr));
    const VnPtr<VnType> nanB(new VnSubsetType<VnReal>(
        VnRealType::Instance(), QVector<VnReal>{VnReal::FromBits(VnReal::ErrorBits | 0x1234)}, 0, nullptr));
    const VnPtr<VnType> empty(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{VnReal::Empty()}, 0, nullptr));
    EXPECT_TRUE(nanA->IsSameType(*nanB));
    EXPECT_FALSE(nanA->IsSameType(*empty));
}

}  // namespace

namespace {

TEST(SubsetType, RestrictedUnlessAllElementsOfTheUnboundedType)
{
    const VnPtr<VnElementListType> list(new VnElementListType(3, nullptr));
    struct Case
    {
        VnPtr<VnType> subset;
        bool constrained;
    };
    const Case cases[] = {
        {new VnSubsetType<VnEnumeration>(list.get(), QVector<VnEnumeration>{0, 2}, 0, nullptr), true},
        {new VnSubsetType<VnEnumeration>(list.get(), nullptr), true},
        {new VnSubsetType<VnLogical>(QVector<VnLogical>{VnLogical::True, kError, VnLogical::False},
                                     VnLogicalType::Instance(), 0),
         false},
        {new VnSubsetType<VnLogical>(QVector<VnLogical>{VnLogical::True}, VnLogicalType::Instance(), 0), true},
        {new VnSubsetType<VnInteger>(VnIntegerType::Instance(), QVector<VnInteger>{1, 2}, 0, nullptr), true},
        {new VnSubsetType<QString>(VnStringType::Instance(), QVector<QString>{QStringLiteral("a")}, 0, nullptr), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].subset->Constrained(), cases[i].constrained) << i;
}

}  // namespace

namespace {

TEST(SubsetType, ElementsAreWrittenAsTheSupersetWritesThem)
{
    const VnPtr<VnType> range(new VnRealType(VnUnit::WithScale(*VnUnit::One(), 1000.0).get(), VnReal::MinusInfinity(),
                                             nullptr, VnInteger(kPlusInfinity), 0));
    const VnPtr<VnType> reals(new VnSubsetType<VnReal>(range.get(), QVector<VnReal>{1500.0}, 0, nullptr));
    const VnValueElement element = range->CreateValueElement(VnRealType::CreateValue(range.get(), 1500.0));
    QDomDocument document;
    const QString bySuperset = range->AsDomElement(document, *element).text();
    EXPECT_EQ(reals->AsDomElement(document, *element).text(), bySuperset);
    // In the unit: 1500 base units are 1.5 thousands.
    EXPECT_EQ(bySuperset, QStringLiteral("1.5"));
}

}  // namespace
