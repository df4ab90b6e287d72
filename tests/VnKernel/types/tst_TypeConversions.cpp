#include "types/VnType.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnNamedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "types/VnSubsetType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include "VnTestSupport.h"
#include "VnTestType.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

using TypePtr = VnPtr<VnType>;
using UnitPtr = VnConstPtr<VnUnit>;

UnitPtr ScaledUnit(const VnBaseUnit* base, double scale = 1.0, uint8_t kind = VnUnit::Ordinary)
{
    return UnitPtr(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}, scale, 0.0, kind));
}

const VnBaseUnit* MetreBase()
{
    static const VnConstPtr<VnBaseUnit> base(new VnBaseUnit(-20));
    return base.get();
}

TypePtr IntegerPoints(int32_t lower, int32_t step, int32_t count)
{
    return TypePtr(new VnIntegerType(VnInteger(lower), VnInteger(step), VnInteger(count)));
}

TypePtr RealsOfUnit(const UnitPtr& unit, double lower, const UnitPtr& step, int32_t count, int mode = VnType::Fixpoints)
{
    return TypePtr(new VnRealType(unit.get(), VnReal(lower), step.get(), VnInteger(count), mode));
}

TypePtr Unbounded(const UnitPtr& unit)
{
    return VnRealType::Create(unit.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity),
                              VnType::Fixpoints);
}

UnitPtr Metre() { return ScaledUnit(MetreBase()); }
UnitPtr SecondPoints() { return ScaledUnit(VnBaseUnit::Second(), 1.0, VnUnit::Point); }
UnitPtr MonthPoints() { return ScaledUnit(VnBaseUnit::Month(), 1.0, VnUnit::Point); }

// A type that answers only its kind and built-in type, and records the pointer walk.
class BareType : public VnTestType
{
public:
    int Kind() const override { return IntegerKind; }
    VnPtr<VnType> BaseType() const override { return VnIntegerType::Instance(); }
    void CheckPointers(QStringList& path, QStringList& findings) const override
    {
        findings.append(QStringLiteral("checked ") + path.join(QLatin1Char('/')));
    }
};

}  // namespace

TEST(TypeConversions, IntegerTypesCarriedOntoOtherKinds)
{
    const TypePtr odd = IntegerPoints(1, 2, 3);
    const TypePtr plain = Unbounded(UnitPtr(VnUnit::One()));
    const TypePtr metres = Unbounded(Metre());

    // 1, 3, 5 as reals: the same points, the step as a pure number.
    const TypePtr asReals = odd->WithKindOf(*plain);
    ASSERT_TRUE(asReals);
    const VnRealType* real = asReals->CastToReal();
    EXPECT_EQ(real->Lower().value, 1.0);
    EXPECT_EQ(real->Upper().value, 5.0);
    EXPECT_EQ(real->Count().code, 3);
    EXPECT_EQ(real->StepUnit().Scale(), 2.0);
    EXPECT_FALSE(real->StepUnit().HasBaseUnits());
    EXPECT_EQ(real->StepUnit().Kind(), VnUnit::Ordinary);
    EXPECT_TRUE(VnUnit::IsOne(real->UnitOfValues()));
    EXPECT_EQ(real->TypeMode(), VnType::Fixpoints);
    EXPECT_EQ(real->RealAt(1).value, 3.0);

    // The partition and the point count carry over: 0, 5, 10 bound two intervals.
    const TypePtr intervals(new VnIntegerType(VnInteger(0), VnInteger(10), VnInteger(5), VnType::Intervals));
    const TypePtr intervalReals = intervals->WithKindOf(*plain);
    ASSERT_TRUE(intervalReals);
    EXPECT_EQ(intervalReals->TypeMode(), VnType::Intervals);
    EXPECT_EQ(intervalReals->PointCount(), 3);
    EXPECT_EQ(intervalReals->Cardinality(), 2);
    EXPECT_EQ(intervalReals->CastToReal()->Upper().value, 10.0);

    const TypePtr inMetres(new VnSubsetType<VnReal>(metres.get(), QVector<VnReal>{1.0, 2.0}, 0, nullptr));
    const TypePtr plainSubset(new VnSubsetType<VnReal>(plain.get(), QVector<VnReal>{1.0, 2.0}, 0, nullptr));
    const TypePtr list(new VnElementListType(3, nullptr));
    struct Case
    {
        const char* name;
        const VnType* source;
        const VnType* target;
        const VnType* expected;  // null: no counterpart
    };
    const Case cases[] = {
        {"onto an integer type: itself", odd.get(), VnIntegerType::Instance(), odd.get()},
        {"onto metres", odd.get(), metres.get(), nullptr},
        {"onto a subset in metres", odd.get(), inMetres.get(), nullptr},
        {"unbounded onto reals", VnIntegerType::Instance(), plain.get(), VnRealType::Instance()},
        {"unbounded onto metres", VnIntegerType::Instance(), metres.get(), nullptr},
        {"onto logicals", odd.get(), VnLogicalType::Instance(), nullptr},
        {"onto texts", odd.get(), VnStringType::Instance(), nullptr},
        {"onto mixed", odd.get(), VnMixedType::Instance(), nullptr},
        {"onto errors", odd.get(), VnErrorType::Instance(), nullptr},
        {"onto a list", odd.get(), list.get(), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.source->WithKindOf(*c.target).get(), c.expected) << c.name;
    // A subset of unitless reals takes the integers like its superset.
    const TypePtr ontoSubset = odd->WithKindOf(*plainSubset);
    ASSERT_TRUE(ontoSubset) << "onto a unitless subset";
    EXPECT_EQ(ontoSubset->Kind(), VnType::RealKind);
    EXPECT_EQ(ontoSubset->Cardinality(), 3);
}

TEST(TypeConversions, RealTypesCarriedOntoOtherKinds)
{
    const UnitPtr one(VnUnit::One());
    const UnitPtr metre = Metre();
    const UnitPtr kilometre = ScaledUnit(MetreBase(), 1000.0);
    const TypePtr metres = RealsOfUnit(metre, 0.0, metre, 4);
    const TypePtr kilometres = Unbounded(kilometre);
    const TypePtr bounded = RealsOfUnit(one, 0.0, UnitPtr(new VnUnit(VnUnit::BaseTerms(), 0.5)), 5);
    // Bounded by its limits but continuous: not countable.
    const TypePtr continuous(new VnRealType(one.get(), VnReal(0.0), VnReal(1.0), nullptr,
                                            VnInteger(VnInteger::PlusInfinity), VnType::Fixpoints));
    const TypePtr unboundedMetres = Unbounded(metre);

    struct Case
    {
        const char* name;
        const VnType* source;
        const VnType* target;
        const VnType* expected;
    };
    const Case cases[] = {
        {"bounded onto integers", bounded.get(), VnIntegerType::Instance(), nullptr},
        {"continuous onto integers", continuous.get(), VnIntegerType::Instance(), VnIntegerType::Instance()},
        {"unbounded onto integers", VnRealType::Instance(), VnIntegerType::Instance(), VnIntegerType::Instance()},
        {"metres onto integers", unboundedMetres.get(), VnIntegerType::Instance(), nullptr},
        {"metres onto kilometres: the same base", metres.get(), kilometres.get(), metres.get()},
        {"unitless onto unitless", bounded.get(), VnRealType::Instance(), bounded.get()},
        {"metres onto unitless", metres.get(), VnRealType::Instance(), nullptr},
        {"unitless onto metres", bounded.get(), kilometres.get(), nullptr},
        {"onto logicals", bounded.get(), VnLogicalType::Instance(), nullptr},
        {"onto mixed", bounded.get(), VnMixedType::Instance(), nullptr},
        {"onto texts", bounded.get(), VnStringType::Instance(), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.source->WithKindOf(*c.target).get(), c.expected) << c.name;
}

TEST(TypeConversions, DatesCarriedBetweenSecondsAndMonths)
{
    const TypePtr months = Unbounded(MonthPoints());
    const TypePtr seconds = Unbounded(SecondPoints());
    const double newYear2020 = VnCalendarMath::TimeFromDate(QDate(2020, 1, 1));

    // The first days of January to March 2020 are the month counts 240 to 242.
    const TypePtr quarter = RealsOfUnit(SecondPoints(), newYear2020, ScaledUnit(VnBaseUnit::Month()), 3, VnType::Intervals);
    const TypePtr inMonths = quarter->WithKindOf(*months);
    ASSERT_TRUE(inMonths);
    const VnSubsetType<VnReal>* subset = inMonths->CastToRealSubset();
    ASSERT_EQ(subset->MemberCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(subset->Members()[i].value, 240.0 + i, 1e-9) << i;
    EXPECT_EQ(subset->Superset().get(), months.get());
    EXPECT_EQ(subset->TypeMode(), VnType::Fixpoints);
    EXPECT_EQ(subset->TypeOwner(), nullptr);

    // And back: month counts 240 and 241 are the first days of January and February 2020.
    const TypePtr twoMonths = RealsOfUnit(MonthPoints(), 240.0, ScaledUnit(VnBaseUnit::Month()), 2);
    const TypePtr inSeconds = twoMonths->WithKindOf(*seconds);
    ASSERT_TRUE(inSeconds);
    const VnSubsetType<VnReal>* times = inSeconds->CastToRealSubset();
    ASSERT_EQ(times->MemberCount(), 2);
    EXPECT_NEAR(times->Members()[0].value, newYear2020, 1e-3);
    EXPECT_NEAR(times->Members()[1].value, VnCalendarMath::TimeFromDate(QDate(2020, 2, 1)), 1e-3);

    // Without a list of points the counterpart is the unbounded type of the other unit; so for a
    // range with more points than a subset may hold.
    const TypePtr huge = RealsOfUnit(SecondPoints(), newYear2020, ScaledUnit(VnBaseUnit::Second()), VnType::MaxSubsetMembers + 1);
    for (const VnType* source : {seconds.get(), huge.get()}) {
        const TypePtr open = source->WithKindOf(*months);
        ASSERT_TRUE(open);
        const VnRealType* real = open->CastToReal();
        ASSERT_TRUE(real);
        EXPECT_FALSE(real->Countable());
        EXPECT_EQ(real->Lower().value, VnReal::MinusInfinity().value);
        EXPECT_TRUE(VnUnit::IsEqual(real->UnitOfValues(), *MonthPoints()));
        EXPECT_EQ(real->TypeMode(), VnType::Fixpoints);
    }
    // Points in time of another base have no counterpart.
    const TypePtr spans = Unbounded(ScaledUnit(VnBaseUnit::TimeSpan(), 1.0, VnUnit::Point));
    EXPECT_FALSE(quarter->WithKindOf(*spans));
}

TEST(TypeConversions, OtherKindsAreTheirOwnCounterpartOnTheirBasicType)
{
    const VnPtr<VnElementListType> list(new VnElementListType(5, nullptr));
    const VnPtr<VnElementListType> otherList(new VnElementListType(5, nullptr));
    const TypePtr run(new VnListSubrangeType(list.get(), 1, 3, nullptr));
    const TypePtr otherRun(new VnListSubrangeType(list.get(), 0, 2, nullptr));
    const TypePtr logicalSubset(
        new VnSubsetType<VnLogical>(VnLogicalType::Instance(), QVector<VnLogical>{VnLogical(1)}, 0, nullptr));
    const TypePtr textSubset(
        new VnSubsetType<QString>(VnStringType::Instance(), QVector<QString>{QStringLiteral("a")}, 0, nullptr));
    struct Case
    {
        const char* name;
        const VnType* source;
        const VnType* target;
        bool carried;
    };
    const Case cases[] = {
        {"logical onto logical", VnLogicalType::Instance(), VnLogicalType::Instance(), true},
        {"logical onto a logical subset", VnLogicalType::Instance(), logicalSubset.get(), true},
        {"logical onto integers", VnLogicalType::Instance(), VnIntegerType::Instance(), false},
        {"text onto text", VnStringType::Instance(), VnStringType::Instance(), true},
        {"text onto a text subset", VnStringType::Instance(), textSubset.get(), true},
        {"text onto mixed", VnStringType::Instance(), VnMixedType::Instance(), false},
        {"mixed onto mixed", VnMixedType::Instance(), VnMixedType::Instance(), true},
        {"mixed onto text", VnMixedType::Instance(), VnStringType::Instance(), false},
        {"subrange onto its list", run.get(), list.get(), true},
        {"subrange onto another run of its list", run.get(), otherRun.get(), true},
        {"subrange onto another list", run.get(), otherList.get(), false},
        {"subrange onto integers", run.get(), VnIntegerType::Instance(), false},
        // The list types answer as VnType does.
        {"list onto anything", list.get(), VnIntegerType::Instance(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.source->WithKindOf(*c.target).get(), c.carried ? c.source : nullptr) << c.name;
}

TEST(TypeConversions, UnboundedTypesAndUnits)
{
    const UnitPtr metre = Metre();
    const TypePtr metres = RealsOfUnit(metre, 0.0, metre, 4);
    const TypePtr unboundedMetres = metres->UnboundedType();
    ASSERT_TRUE(unboundedMetres);
    EXPECT_EQ(metres->UnboundedType().get(), unboundedMetres.get()) << "the same object on every call";
    EXPECT_FALSE(unboundedMetres->Countable());
    EXPECT_EQ(unboundedMetres->Unit().get(), metre.get());

    const VnPtr<VnElementListType> list(new VnElementListType(4, nullptr));
    const TypePtr run(new VnListSubrangeType(list.get(), 1, 2, nullptr));
    const TypePtr metreSubset(new VnSubsetType<VnReal>(metres.get(), QVector<VnReal>{1.0, 3.0}, 0, nullptr));
    const TypePtr integerSubset(
        new VnSubsetType<VnInteger>(VnIntegerType::Instance(), QVector<VnInteger>{VnInteger(2)}, 0, nullptr));
    const BareType bare;
    const TypePtr integers = IntegerPoints(1, 1, 3);
    struct Case
    {
        const char* name;
        const VnType* type;
        const VnType* unbounded;
        const VnUnit* unit;
        bool noBaseUnits;
    };
    const Case cases[] = {
        {"integer range", integers.get(), VnIntegerType::Instance(), VnUnit::One(), true},
        {"real range in metres", metres.get(), unboundedMetres.get(), metre.get(), false},
        {"logical", VnLogicalType::Instance(), VnLogicalType::Instance(), VnUnit::One(), true},
        {"text", VnStringType::Instance(), VnStringType::Instance(), VnUnit::One(), true},
        {"mixed", VnMixedType::Instance(), VnMixedType::Instance(), VnUnit::One(), true},
        {"error", VnErrorType::Instance(), VnErrorType::Instance(), VnUnit::One(), true},
        {"list", list.get(), list.get(), VnUnit::One(), true},
        {"list subrange", run.get(), list.get(), VnUnit::One(), true},
        {"real subset: its superset's", metreSubset.get(), unboundedMetres.get(), metre.get(), false},
        {"integer subset", integerSubset.get(), VnIntegerType::Instance(), VnUnit::One(), true},
        {"any other type: its basic type", &bare, VnIntegerType::Instance(), VnUnit::One(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type->UnboundedType().get(), c.unbounded) << c.name;
        EXPECT_EQ(c.type->Unit().get(), c.unit) << c.name;
        EXPECT_EQ(c.type->HasNoBaseUnits(), c.noBaseUnits) << c.name;
    }
}

TEST(TypeConversions, SubrangeMovedOntoAnotherSuperset)
{
    const VnPtr<VnElementListType> list(new VnElementListType(6, nullptr));
    const VnPtr<VnElementListType> longer(new VnElementListType(9, nullptr));
    RootObject name(nullptr);
    const TypePtr run(new VnListSubrangeType(list.get(), 2, 3, &name));

    // Onto integers: the base ordinals 2, 3, 4.
    const TypePtr ordinals = run->WithSuperset(*VnIntegerType::Instance());
    ASSERT_TRUE(ordinals);
    const VnIntegerType* range = ordinals->CastToInteger();
    EXPECT_EQ(range->Lower().code, 2);
    EXPECT_EQ(range->Step().code, 1);
    EXPECT_EQ(range->Count().code, 3);
    EXPECT_EQ(range->Upper().code, 4);
    EXPECT_EQ(range->TypeMode(), VnType::Fixpoints);

    // An empty run gives an empty range, as the integer constructor makes it.
    const TypePtr none(new VnListSubrangeType(list.get(), 2, 0, nullptr));
    const TypePtr empty = none->WithSuperset(*IntegerPoints(0, 1, 10));
    EXPECT_EQ(empty->Cardinality(), 0);
    EXPECT_EQ(empty->CastToInteger()->Upper().code, VnCode32::Empty);

    EXPECT_EQ(run->WithSuperset(*list).get(), run.get());

    const TypePtr moved = run->WithSuperset(*longer);
    ASSERT_TRUE(moved);
    ASSERT_NE(moved.get(), run.get());
    const VnListSubrangeType* onLonger = moved->CastToListSubrange();
    EXPECT_EQ(onLonger->List(), longer.get());
    EXPECT_EQ(onLonger->Start(), 2);
    EXPECT_EQ(onLonger->Count(), 3);
    EXPECT_EQ(onLonger->TypeOwner(), &name);
    EXPECT_EQ(run->CastToListSubrange()->List(), list.get()) << "the run itself is unchanged";

    // Every other type stays as it is.
    const TypePtr integers = IntegerPoints(1, 1, 4);
    EXPECT_EQ(integers->WithSuperset(*longer).get(), integers.get());
    EXPECT_EQ(VnLogicalType::Instance()->WithSuperset(*list).get(), VnLogicalType::Instance());
}

TEST(TypeConversions, RealTypesWithARewrittenUnit)
{
    // A unit marked as from a type cast with a scale that its written terms do not give
    // normalises to the scale of its terms (none: 1).
    const UnitPtr scaled(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(MetreBase())}}, 1000.0, 0.0,
                                    VnUnit::Ordinary, VnUnit::ExplicitTypeFlag));
    const UnitPtr step = ScaledUnit(MetreBase(), 500.0);
    const TypePtr range = RealsOfUnit(scaled, 1000.0, step, 3, VnType::Stages);
    const TypePtr normal = range->WithNormalizedUnit(0);
    ASSERT_TRUE(normal);
    ASSERT_NE(normal.get(), range.get());
    const VnRealType* real = normal->CastToReal();
    EXPECT_EQ(real->UnitOfValues().Scale(), 1.0);
    EXPECT_TRUE(VnUnit::HasSameBase(real->UnitOfValues(), *scaled));
    EXPECT_EQ(&real->StepUnit(), step.get());
    EXPECT_EQ(real->Lower().value, 1000.0);
    EXPECT_EQ(real->Upper().value, range->CastToReal()->Upper().value);
    EXPECT_EQ(real->Count().code, 3);
    EXPECT_EQ(real->TypeMode(), VnType::Stages);
    // A unit already in its normal form keeps the type.
    const TypePtr metres = RealsOfUnit(Metre(), 0.0, Metre(), 2);
    EXPECT_EQ(metres->WithNormalizedUnit(0).get(), metres.get());

    // A model's base unit is replaced by its counterpart; a predefined unit stays.
    const VnConstPtr<VnBaseUnit> widget(new VnBaseUnit(5));
    const VnConstPtr<VnBaseUnit> otherWidget(new VnBaseUnit(6));
    struct ToOtherModel : VnUnit::Substitution
    {
        const VnBaseUnit* from = nullptr;
        const VnBaseUnit* to = nullptr;
        const VnBaseUnit* BaseUnit(const VnBaseUnit& base) const override { return &base == from ? to : nullptr; }
    } substitution;
    substitution.from = widget.get();
    substitution.to = otherWidget.get();
    const TypePtr widgets = RealsOfUnit(ScaledUnit(widget.get()), 0.0, ScaledUnit(widget.get()), 4, VnType::Intervals);
    const TypePtr mapped = widgets->WithUnit(substitution);
    ASSERT_TRUE(mapped);
    ASSERT_NE(mapped.get(), widgets.get());
    const VnRealType* remapped = mapped->CastToReal();
    ASSERT_EQ(remapped->UnitOfValues().Terms().size(), 1u);
    EXPECT_EQ(remapped->UnitOfValues().Terms()[0].Base.get(), otherWidget.get());
    EXPECT_EQ(remapped->Count().code, 4);
    EXPECT_EQ(remapped->TypeMode(), VnType::Intervals);
    EXPECT_EQ(metres->WithUnit(substitution).get(), metres.get());

    // The other types have no unit to rewrite.
    const TypePtr integers = IntegerPoints(1, 1, 3);
    EXPECT_EQ(integers->WithNormalizedUnit(0).get(), integers.get());
    EXPECT_EQ(integers->WithUnit(substitution).get(), integers.get());
}

TEST(TypeConversions, BuiltInNamedTypeOfTheModel)
{
    VnModel model;
    RootObject root(&model);
    std::vector<std::unique_ptr<VnNamedType>> named;
    for (int id : {0, 1, 2, 3, 4, 11})
        named.push_back(std::make_unique<VnNamedType>(&root, 0, id));
    const VnNamedObject* mixed = named[0].get();
    const VnNamedObject* integer = named[1].get();
    const VnNamedObject* real = named[2].get();
    const VnNamedObject* text = named[3].get();
    const VnNamedObject* logical = named[4].get();
    const VnNamedObject* error = named[5].get();

    const TypePtr integerSubset(
        new VnSubsetType<VnInteger>(IntegerPoints(1, 1, 5).get(), QVector<VnInteger>{VnInteger(2)}, 0, nullptr));
    const TypePtr integers = IntegerPoints(1, 2, 3);
    const TypePtr reals = RealsOfUnit(UnitPtr(VnUnit::One()), 0.0, UnitPtr(VnUnit::One()), 3);
    struct Case
    {
        const char* name;
        const VnType* type;
        const VnNamedObject* expected;
    };
    const Case cases[] = {
        {"mixed", VnMixedType::Instance(), mixed},
        {"integer range", integers.get(), integer},
        {"real range", reals.get(), real},
        {"text", VnStringType::Instance(), text},
        {"logical", VnLogicalType::Instance(), logical},
        {"error", VnErrorType::Instance(), error},
        {"integer subset: of the type underneath", integerSubset.get(), integer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type->TypeObjectIn(&model), c.expected) << c.name;
        EXPECT_EQ(c.type->TypeObjectIn(nullptr), nullptr) << c.name << " without a model";
    }
    // A model without the entry has none.
    VnModel bare;
    EXPECT_EQ(VnLogicalType::Instance()->TypeObjectIn(&bare), nullptr);
    // A list is never asked.
    const VnPtr<VnElementListType> list(new VnElementListType(2, nullptr));
    EXPECT_THROW(list->TypeObjectIn(&model), VnSystemException);
}

TEST(TypeConversions, PositionsInAnotherTypeLeaveNonListsAlone)
{
    const VnPtr<VnElementListType> list(new VnElementListType(4, nullptr));
    for (const VnType* type : {static_cast<const VnType*>(VnLogicalType::Instance()),
                               static_cast<const VnType*>(VnMixedType::Instance()),
                               static_cast<const VnType*>(VnStringType::Instance())}) {
        QVector<int> map{7, 8, 9};
        type->ElementOrdinalMap(*list, map);
        EXPECT_EQ(map, (QVector<int>{7, 8, 9})) << qPrintable(VnType::ClassNameOfKind(type->Kind()));
    }
    // A list fills one entry per element: its position in the other type, -1 outside it.
    const TypePtr run(new VnListSubrangeType(list.get(), 1, 2, nullptr));
    QVector<int> map(4, 5);
    list->ElementOrdinalMap(*run, map);
    EXPECT_EQ(map, (QVector<int>{-1, 0, 1, -1}));
}

TEST(TypeConversions, TypePointerCheck)
{
    QStringList path{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QStringList findings;

    VnType::CheckTypePointer(nullptr, path, findings);
    EXPECT_TRUE(findings.isEmpty()) << "a null type is accepted";

    const BareType type;
    VnType::CheckTypePointer(&type, path, findings);
    EXPECT_EQ(findings, QStringList{QStringLiteral("checked a/b/c")}) << "a type checks itself under the path";

    // A unit is counted like a type but is none.
    const UnitPtr unit = Metre();
    findings.clear();
    VnType::CheckTypePointer(unit.get(), path, findings);
    ASSERT_EQ(findings.size(), 1);
    const QString prefix = QStringLiteral("a.b.c: pType is invalid Ptr:");
    ASSERT_TRUE(findings[0].startsWith(prefix)) << qPrintable(findings[0]);
    const QString address = findings[0].mid(prefix.size());
    EXPECT_GE(address.size(), 8);
    bool ok = false;
    EXPECT_EQ(address.trimmed().toULongLong(&ok, 16), reinterpret_cast<quintptr>(static_cast<const VnShared*>(unit.get())));
    EXPECT_TRUE(ok);
    EXPECT_EQ(path.size(), 3) << "the path is passed on as it was";

    // The built-in types hold no pointers of their own to report.
    findings.clear();
    VnType::CheckTypePointer(VnIntegerType::Instance(), path, findings);
    EXPECT_TRUE(findings.isEmpty());
}
