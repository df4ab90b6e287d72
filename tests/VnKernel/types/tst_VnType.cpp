#include "types/VnType.h"

#include "base/VnException.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

#include "VnTestSupport.h"
#include "VnTestType.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iterator>

namespace {

// A type of a chosen kind, subset flag, list flag, range flag and mode whose equality and
// order are decided by a tag; counts its destructions and its IsEqual calls.
class TagType : public VnTestType
{
public:
    struct Shape
    {
        int kind = MixedKind;
        int tag = 0;
        bool subset = false;
        bool list = false;
        bool range = false;
        int mode = Fixpoints;
    };

    explicit TagType(Shape shape, int* destroyed = nullptr) : mShape(shape), mDestroyed(destroyed) {}
    TagType(int kind, int tag, bool subset = false, int* destroyed = nullptr) : TagType(Shape{kind, tag, subset}, destroyed) {}
    ~TagType() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }
    using VnType::ValueAt;
    int Kind() const override { return mShape.kind; }
    bool IsSubset() const override { return mShape.subset; }
    bool IsList() const override { return mShape.list; }
    bool IsRange() const override { return mShape.range; }
    int TypeMode() const override { return mShape.mode; }
    bool IsEqual(const VnType& other, bool, bool) const override
    {
        ++isEqualCalls;
        return mShape.tag == static_cast<const TagType&>(other).mShape.tag;
    }
    bool IsLess(const VnType& other) const override { return mShape.tag < static_cast<const TagType&>(other).mShape.tag; }
    int Cardinality() const override { return 4; }
    VnValue operator[](int ordinal) const override
    {
        lastOrdinal = ordinal;
        return VnIntegerType::CreateValue(this, ordinal);
    }
    void ValueAt(int ordinal, VnLogical& value) const override { value = ordinal == 1 ? VnLogical::True : VnLogical::False; }
    int Ordinal(const VnValue& value) const override { return value ? value->ToInteger().code + 100 : -1; }
    QString ElementName(int index, const DisplayContext&) const override { return QStringLiteral("name %1").arg(index); }
    QString ElementLabel(int index, const DisplayContext&) const override { return QStringLiteral("label %1").arg(index); }

    mutable int isEqualCalls = 0;
    mutable int lastOrdinal = -1;

private:
    Shape mShape;
    int* mDestroyed;
};

// A type of the earlier seam that answers equality through Equals only.
class SeamType : public VnTestType
{
public:
    explicit SeamType(int tag) : mTag(tag) {}
    int Kind() const override { return ListKind; }
    bool Equals(const VnType& other) const override { return mTag == static_cast<const SeamType&>(other).mTag; }

private:
    int mTag;
};

}  // namespace

TEST(VnTypeRegistry, FillsEachKindOnceAndHoldsAReference)
{
    int destroyed = 0;
    {
        VnType::Registry registry;
        for (int kind = 0; kind < VnType::KindCount; ++kind)
            EXPECT_EQ(registry.Find(kind), nullptr) << kind;

        VnPtr<VnType> real(new TagType(VnType::RealKind, 1, false, &destroyed));
        VnPtr<VnType> otherReal(new TagType(VnType::RealKind, 2, false, &destroyed));
        VnPtr<VnType> list(new TagType(VnType::ListKind, 3, false, &destroyed));

        EXPECT_TRUE(registry.Register(real.get()));
        EXPECT_EQ(real->ReferenceCount(), 2u);
        EXPECT_TRUE(registry.Register(list.get()));
        EXPECT_EQ(registry.Find(VnType::RealKind), real.get());
        EXPECT_EQ(registry.Find(VnType::IntegerKind), nullptr);

        // A second type for a filled kind is refused and the first stays.
        EXPECT_FALSE(registry.Register(otherReal.get()));
        EXPECT_EQ(registry.Find(VnType::RealKind), real.get());
        EXPECT_EQ(otherReal->ReferenceCount(), 1u);
        EXPECT_TRUE(registry.Register(real.get()));
        EXPECT_EQ(real->ReferenceCount(), 2u);

        real.Reset();
        list.Reset();
        otherReal.Reset();
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(registry.Find(VnType::RealKind)->Kind(), VnType::RealKind);
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(VnTypeRegistry, RefusesInvalidKindsAndNull)
{
    VnType::Registry registry;
    for (const int kind : {-1, VnType::KindCount, 0x7FFFFFFF})
        EXPECT_THROW(registry.Find(kind), VnSystemException) << kind;
    VnPtr<VnType> odd(new TagType(9, 0));
    EXPECT_THROW(registry.Register(odd.get()), VnSystemException);
    EXPECT_EQ(odd->ReferenceCount(), 1u);
    EXPECT_THROW(registry.Register(nullptr), VnSystemException);
    EXPECT_THROW(VnType::BuiltIn(VnType::KindCount), VnSystemException);
}

TEST(VnTypeRegistry, BuiltInsAreTheSharedInstances)
{
    EXPECT_EQ(VnType::BuiltIn(VnType::ErrorKind), VnErrorType::Instance());
    EXPECT_EQ(VnType::BuiltIn(VnType::MixedKind), VnMixedType::Instance());
    EXPECT_EQ(VnType::BuiltIn(VnType::IntegerKind), VnIntegerType::Instance());
    EXPECT_EQ(VnType::BuiltIn(VnType::RealKind), VnRealType::Instance());
    EXPECT_EQ(VnType::BuiltIn(VnType::TextKind), VnStringType::Instance());
    EXPECT_EQ(VnType::BuiltIn(VnType::LogicalKind), VnLogicalType::Instance());
    for (int kind = 0; kind < VnType::ListKind; ++kind) {
        EXPECT_TRUE(VnType::BuiltIn(kind)->IsPermanent()) << kind;
        EXPECT_EQ(VnType::BuiltIn(kind)->Kind(), kind);
    }
    // There is no shared list type.
    EXPECT_EQ(VnType::BuiltIn(VnType::ListKind), nullptr);
}

TEST(VnType, UnsupportedOperationsRaiseNamingClassByKindAndOperation)
{
    const VnPtr<VnType> integer(new TagType(TagType::Shape{VnType::IntegerKind}));
    const VnPtr<VnType> realSubset(new TagType(TagType::Shape{VnType::RealKind, 0, true}));
    const VnPtr<VnType> subrange(new TagType(TagType::Shape{VnType::ListKind, 0, false, false, true}));
    // A countable integer range is no subrange: only lists take that prefix.
    const VnPtr<VnType> integerRange(new TagType(TagType::Shape{VnType::IntegerKind, 0, false, false, true}));
    const VnPtr<VnType> text(new TagType(TagType::Shape{VnType::TextKind}));
    const struct
    {
        const char* operation;
        std::function<void()> call;
    } cases[] = {
        {"VnIntegerType::Contains(VnEnumeration)", [&] { integer->Contains(VnEnumeration(1)); }},
        {"subset VnRealType::Contains(VnReal)", [&] { realSubset->Contains(VnReal(1.0)); }},
        {"subrange VnListType::AncestorPtr()", [&] { static_cast<const VnType&>(*subrange).AncestorPtr(); }},
        {"VnIntegerType::AncestorPtr()", [&] { integerRange->AncestorPtr(); }},
        {"VnTextType::CastToReal()", [&] { text->CastToReal(); }},
        {"VnTextType::LowerBound(VnInteger)", [&] { text->LowerBound(VnInteger(3)); }},
        {"VnIntegerType::EndValueAt(VnReal)", [&] {
             VnReal end;
             integer->EndValueAt(0, end);
         }},
        {"VnIntegerType::CreateSubset()", [&] { integer->CreateSubset(); }},
        {"VnIntegerType::Insert(VnError)", [&] { integer->Insert(VnError(2)); }},
        // Without a base type of its own a type cannot make element storage.
        {"VnIntegerType::BaseType()", [&] { integer->CreateValueElements(3); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.operation << " did not raise";
        } catch (const VnSystemException& e) {
            EXPECT_TRUE(e.Message().startsWith(NeverCalledMessage(QString::fromLatin1(c.operation)))) << e.what();
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" in file \"VnKernel/VnType\""))) << e.what();
        }
    }
}

TEST(VnType, BaseAnswers)
{
    const VnPtr<VnType> fixpoints(new TagType(TagType::Shape{VnType::IntegerKind}));
    const VnPtr<VnType> intervals(new TagType(TagType::Shape{VnType::IntegerKind, 0, false, false, false, VnType::Intervals}));
    const VnType& t = *fixpoints;

    EXPECT_EQ(t.MemorySize(), 16);
    EXPECT_EQ(t.ByteSize(), 16u);
    EXPECT_EQ(t.ModelMode(nullptr), 3);
    EXPECT_EQ(intervals->ModelMode(nullptr), 0);
    EXPECT_EQ(t.FindElement(QStringLiteral("x")), VnCode32::Error);
    EXPECT_EQ(t.LevelCount(), 0);
    EXPECT_TRUE(t.HasPlainUnit());
    EXPECT_TRUE(t.IsUnitless());
    EXPECT_TRUE(t.HasNoBaseUnits());
    EXPECT_FALSE(t.IsDimensionless());
    EXPECT_EQ(t.Unit().get(), VnUnit::One());
    EXPECT_EQ(t.PointCount(), 4);
    EXPECT_TRUE(t.ExtendAtEnd(2).isNull());
    EXPECT_TRUE(t.Append(t).isNull());
    EXPECT_TRUE(t.LevelAt(0).isNull());
    EXPECT_TRUE((t * t).isNull());
    EXPECT_TRUE((t ^ 2).isNull());

    // The derivations that change nothing return the type itself with one more reference.
    const uint32_t references = t.ReferenceCount();
    for (const VnPtr<VnType>& same : {t.AsIntervals(), t.AsFixpoints(), t.AsStages(), t.WithKindOf(t), t.PrincipalType(),
                                      t.UnrestrictedType(), t.Superset(), t.ClampedToBase(), t.AsOrdinalType()}) {
        EXPECT_EQ(same.get(), &t);
    }
    EXPECT_EQ(t.ReferenceCount(), references);
}

TEST(VnType, ForwardingDefaults)
{
    const VnPtr<TagType> type(new TagType(TagType::Shape{VnType::IntegerKind}));
    // A real ordinal is truncated toward zero; one beyond the 32-bit range saturates.
    EXPECT_EQ(type->ValueAt(2.9)->ToInteger().code, 2);
    EXPECT_EQ(type->lastOrdinal, 2);
    type->ValueAt(-0.5);
    EXPECT_EQ(type->lastOrdinal, 0);
    type->ValueAt(1e12);
    EXPECT_EQ(type->lastOrdinal, VnCode32::PlusInfinity);
    // End and middle values of the kinds without a range of their own are the values themselves.
    VnLogical logical;
    type->EndValueAt(1, logical);
    EXPECT_EQ(logical.code, VnLogical::True);
    type->MidValueAt(0, logical);
    EXPECT_EQ(logical.code, VnLogical::False);
    EXPECT_EQ(type->EndValueAt(3)->ToInteger().code, 3);
    // The seam's names reach the new operations.
    EXPECT_EQ(type->ElementCount(), 4);
    EXPECT_EQ(type->ElementValue(1)->ToInteger().code, 1);
    EXPECT_EQ(type->OrdinalOf(VnIntegerType::CreateValue(type.get(), 5)), 105);
    EXPECT_EQ(VnLogicalType::Instance()->Convert(VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("x"))).get(), nullptr);
}

TEST(VnType, IsSameType)
{
    const VnPtr<TagType> a(new TagType(VnType::ListKind, 1));
    const VnPtr<TagType> equalToA(new TagType(VnType::ListKind, 1));
    const VnPtr<TagType> otherTag(new TagType(VnType::ListKind, 2));
    const VnPtr<TagType> otherKind(new TagType(VnType::IntegerKind, 1));
    const VnPtr<TagType> subset(new TagType(VnType::ListKind, 1, true));
    const struct
    {
        const VnType* x;
        const VnType* y;
        bool same;
    } cases[] = {
        {a.get(), a.get(), true},          {nullptr, nullptr, true},        {a.get(), nullptr, false},
        {a.get(), equalToA.get(), true},   {a.get(), otherTag.get(), false}, {a.get(), otherKind.get(), false},
        {a.get(), subset.get(), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(VnType::IsSameType(cases[i].x, cases[i].y), cases[i].same) << "case " << i;
        EXPECT_EQ(VnType::IsSameType(cases[i].y, cases[i].x), cases[i].same) << "case " << i << " swapped";
    }
    // The object itself is the same type without asking IsEqual; kinds or subset flags that
    // differ are decided without it too.
    a->isEqualCalls = 0;
    EXPECT_TRUE(a->IsSameType(*a));
    EXPECT_FALSE(a->IsSameType(*subset));
    EXPECT_FALSE(*a == *otherKind);
    EXPECT_EQ(a->isEqualCalls + subset->isEqualCalls + otherKind->isEqualCalls, 0);
    EXPECT_TRUE(*a == *equalToA);

    // A type of the earlier seam compares through Equals.
    const VnPtr<VnType> seam(new SeamType(4));
    const VnPtr<VnType> equalSeam(new SeamType(4));
    const VnPtr<VnType> otherSeam(new SeamType(5));
    EXPECT_TRUE(VnType::IsSameType(seam.get(), equalSeam.get()));
    EXPECT_FALSE(VnType::IsSameType(seam.get(), otherSeam.get()));
}

TEST(VnType, IsSameTypeAsAndHasSameStep)
{
    const VnPtr<VnType> a(new TagType(VnType::IntegerKind, 1));
    const VnPtr<VnType> b(new TagType(VnType::IntegerKind, 1));
    EXPECT_TRUE(a->IsSameTypeAs(*b, false, false));
    EXPECT_TRUE(a->IsSameTypeAs(*b, true, true));

    // Integer ranges share the shared integer type as base; then their steps decide.
    const VnPtr<VnType> r1 = VnIntegerType::Create(1, 2, 5);
    const VnPtr<VnType> r2 = VnIntegerType::Create(0, 2, 9);
    const VnPtr<VnType> r3 = VnIntegerType::Create(1, 3, 5);
    EXPECT_TRUE(r1->HasSameStep(*r2));
    EXPECT_FALSE(r1->HasSameStep(*r3));
    EXPECT_FALSE(r1->HasSameStep(*VnLogicalType::Instance()));
}

TEST(VnType, OrderByKindSubsetListThenClass)
{
    using Shape = TagType::Shape;
    const VnPtr<VnType> integerRange(new TagType(Shape{VnType::IntegerKind, 9}));
    const VnPtr<VnType> integerSubset(new TagType(Shape{VnType::IntegerKind, 0, true}));
    const VnPtr<VnType> real(new TagType(Shape{VnType::RealKind, 0}));
    const VnPtr<VnType> subrange(new TagType(Shape{VnType::ListKind, 5, false, false, true}));
    const VnPtr<VnType> list(new TagType(Shape{VnType::ListKind, 1, false, true}));
    const VnPtr<VnType> tagOne(new TagType(Shape{VnType::IntegerKind, 1}));
    const VnPtr<VnType> tagTwo(new TagType(Shape{VnType::IntegerKind, 2}));
    const struct
    {
        const VnType& a;
        const VnType& b;
        bool less;
    } cases[] = {
        {*integerRange, *real, true},           {*real, *integerRange, false},
        {*integerSubset, *real, true},          {*integerRange, *integerSubset, true},
        {*integerSubset, *integerRange, false}, {*subrange, *list, true},
        {*list, *subrange, false},              {*tagOne, *tagTwo, true},
        {*tagTwo, *tagOne, false},              {*tagOne, *tagOne, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].a < cases[i].b, cases[i].less) << "case " << i;
    // The real shared types order after every integer type.
    EXPECT_TRUE(*VnIntegerType::Create(1, 1, 3) < *VnRealType::Instance());
}

TEST(VnType, ElementNameOrLabelByMode)
{
    const VnPtr<VnType> fixpoints(new TagType(TagType::Shape{VnType::IntegerKind}));
    const VnPtr<VnType> stages(new TagType(TagType::Shape{VnType::IntegerKind, 0, false, false, false, VnType::Stages}));
    const VnType::DisplayContext context;
    EXPECT_EQ(fixpoints->ElementNameOrLabel(2, context, 0), QStringLiteral("name 2"));
    EXPECT_EQ(stages->ElementNameOrLabel(2, context, 0), QStringLiteral("label 2"));
    EXPECT_EQ(stages->ElementNameOrLabel(2, context, VnType::Fixpoints), QStringLiteral("name 2"));
    EXPECT_EQ(fixpoints->ElementNameOrLabel(2, context, VnType::Intervals), QStringLiteral("label 2"));
}
