#include "types/VnValueSet.h"

#include "base/VnException.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnNamedElement.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "types/VnSubsetType.h"

#include "VnNamedObject.h"
#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using TypePtr = VnPtr<VnType>;

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

template <class T>
TypePtr ValueSubset(const VnType* superset, QVector<T> members)
{
    return new VnSubsetType<T>(superset, std::move(members), 0, nullptr);
}

template <class T>
QVector<T> MembersOf(const TypePtr& type)
{
    const auto* subset = dynamic_cast<const VnSubsetType<T>*>(type.get());
    EXPECT_NE(subset, nullptr);
    return subset ? subset->Members() : QVector<T>();
}

QByteArray Stored(const VnType& type)
{
    VnValueSet set;
    set.Put(type);
    return set.ToBytes();
}

TEST(ValueSet, ByteForm)
{
    struct Case
    {
        const char* name;
        TypePtr type;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"integers", ValueSubset<VnInteger>(VnIntegerType::Instance(), {1, 5, 9}), Hex("00000002 00000003 00000001 00000005 00000009")},
        {"integer sentinels as they are", ValueSubset<VnInteger>(VnIntegerType::Instance(), {VnCode32::MinusInfinity, VnCode32::PlusInfinity}),
         Hex("00000002 00000002 80000002 7FFFFFFE")},
        {"a real", ValueSubset<VnReal>(VnRealType::Instance(), {0.5}), Hex("00000003 00000001 3FE0000000000000")},
        {"a text", ValueSubset<QString>(VnStringType::Instance(), {QStringLiteral("ab")}), Hex("00000004 00000001 00000004 00610062")},
        {"a null text", ValueSubset<QString>(VnStringType::Instance(), {QString(), QStringLiteral("a")}),
         Hex("00000004 00000002 FFFFFFFF 00000002 0061")},
        {"an empty text", ValueSubset<QString>(VnStringType::Instance(), {QLatin1String("")}), Hex("00000004 00000001 00000000")},
        {"logicals", ValueSubset<VnLogical>(VnLogicalType::Instance(), {VnLogical::False, VnLogical::True}),
         Hex("00000005 00000002 00000000 00000001")},
        {"errors", ValueSubset<VnError>(VnErrorType::Instance(), {1, 7}), Hex("00000000 00000002 00000001 00000007")},
        {"no integers", ValueSubset<VnInteger>(VnIntegerType::Instance(), {}), Hex("00000002 00000000")},
        {"no reals", ValueSubset<VnReal>(VnRealType::Instance(), {}), Hex("00000003 00000000")},
        {"no texts", ValueSubset<QString>(VnStringType::Instance(), {}), Hex("00000004 00000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = Stored(*c.type);
        EXPECT_EQ(bytes.toHex(' '), c.bytes.toHex(' '));
        // Read back and rebuilt over the same superset: the same members.
        VnValueSet read;
        read.FromBytes(bytes);
        EXPECT_EQ(read.kind, c.type->Kind());
        EXPECT_EQ(read.ToBytes(), bytes);
        const TypePtr rebuilt = read.Get(*c.type->Superset());
        EXPECT_TRUE(rebuilt->SamePointsAs(*c.type));
        EXPECT_EQ(rebuilt->TypeMode(), VnType::Fixpoints);
    }
}

TEST(ValueSet, SpecialRealsAreStoredBitForBit)
{
    VnValueSet set;
    set.kind = VnType::RealKind;
    set.realMembers = {VnReal::Empty(), VnReal::Error(), -0.0};
    EXPECT_EQ(set.ToBytes(), Hex("00000003 00000003 7FF8000000000000 FFF8000000000000 8000000000000000"));
    VnValueSet read;
    read.FromBytes(set.ToBytes());
    ASSERT_EQ(read.realMembers.size(), 3);
    EXPECT_EQ(VnReal::Bits(read.realMembers[0].value), VnReal::EmptyBits);
    EXPECT_EQ(VnReal::Bits(read.realMembers[1].value), VnReal::ErrorBits);
    EXPECT_TRUE(std::signbit(read.realMembers[2].value));
}

TEST(ValueSet, KindsThatCannotBeStored)
{
    const auto expectInvalidCase = [](const std::function<void()>& action, const char* method) {
        try {
            action();
            ADD_FAILURE() << "nothing raised for " << method;
        } catch (const VnSystemException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(method))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String("VnKernel/VnSubsetType"))) << e.Message().toStdString();
        }
    };
    VnValueSet set;
    EXPECT_EQ(set.kind, VnValueSet::NoSet);
    expectInvalidCase([&] { set.ToBytes(); }, "VnValueSet::ToBytes");

    const TypePtr mixed = ValueSubset<VnValue>(VnMixedType::Instance(), {});
    expectInvalidCase([&] { set.Put(*mixed); }, "VnValueSet::Put");
    EXPECT_EQ(set.kind, VnType::MixedKind);
    expectInvalidCase([&] { set.ToBytes(); }, "VnValueSet::ToBytes");

    expectInvalidCase([&] { set.FromBytes(Hex("00000001 00000000")); }, "VnValueSet::FromBytes");
    EXPECT_EQ(set.kind, VnType::MixedKind);
    expectInvalidCase([&] { set.FromBytes(Hex("00000009 00000000")); }, "VnValueSet::FromBytes");
    EXPECT_EQ(set.kind, 9);

    set.FromBytes(Hex("00000002 00000000"));
    expectInvalidCase([&] { set.Get(*VnMixedType::Instance()); }, "VnValueSet::Get");
}

TEST(ValueSet, CountsThatDoNotFitTheBytesAreRefused)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"negative count", Hex("00000002 FFFFFFFF 00000001")},
        {"huge count", Hex("00000004 7FFFFFFF")},
        {"one integer short", Hex("00000002 00000003 00000001 00000002")},
        {"half a real", Hex("00000003 00000001 3FE00000")},
        {"a text without its length", Hex("00000004 00000002 00000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VnValueSet set;
        set.integerMembers = {4};
        EXPECT_THROW(set.FromBytes(c.bytes), VnUserException);
        EXPECT_EQ(set.kind, VnValueSet::NoSet);
        EXPECT_TRUE(set.integerMembers.isEmpty());
        EXPECT_TRUE(set.textMembers.isEmpty());
    }

    // What does fit is read; bytes after the last member are not.
    VnValueSet set;
    set.FromBytes(Hex("00000005 00000001 00000001 DEADBEEF"));
    EXPECT_EQ(set.logicalMembers, (QVector<VnLogical>{VnLogical::True}));
    // A kind cut short reads as an empty error set.
    set.FromBytes(Hex("0000"));
    EXPECT_EQ(set.kind, VnType::ErrorKind);
    EXPECT_TRUE(set.errorMembers.isEmpty());
    // A text cut short inside its characters reads as a null text.
    set.FromBytes(Hex("00000004 00000001 00000008 0061"));
    ASSERT_EQ(set.textMembers.size(), 1);
    EXPECT_TRUE(set.textMembers[0].isNull());
}

TEST(ValueSet, GetBuildsAnAscendingSubsetOverTheSuperset)
{
    // Members stored out of order, or twice, are put in order first.
    VnValueSet set;
    set.FromBytes(Hex("00000002 00000004 00000009 00000001 00000005 00000005"));
    EXPECT_EQ(MembersOf<VnInteger>(set.Get(*VnIntegerType::Instance())), (QVector<VnInteger>{1, 5, 9}));

    // Trimmed to what the superset holds.
    const TypePtr upToSix(new VnIntegerType(1, 6, 1, VnType::Fixpoints));
    EXPECT_EQ(MembersOf<VnInteger>(set.Get(*upToSix)), (QVector<VnInteger>{1, 5}));

    // The superset's kind decides: a set of reals holds no integers.
    VnValueSet reals;
    reals.Put(*ValueSubset<VnReal>(VnRealType::Instance(), {0.5, 2.0, 7.0}));
    EXPECT_TRUE(MembersOf<VnInteger>(reals.Get(*VnIntegerType::Instance())).isEmpty());
    const TypePtr textSet = reals.Get(*VnStringType::Instance());
    EXPECT_EQ(textSet->Cardinality(), 0);

    // A stored subset keeps no partition.
    const TypePtr stages(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{0.5, 2.0, 7.0}, VnType::Stages, nullptr));
    VnValueSet staged;
    staged.Put(*stages);
    EXPECT_EQ(staged.realMembers, (QVector<VnReal>{0.5, 2.0}));
}

// A list whose element objects can be put in any order.
class ElementList : public VnElementListType
{
public:
    explicit ElementList(const QVector<VnNamedObject*>& elements) : VnElementListType(elements, nullptr) {}
};

class ValueSetOfElements : public ::testing::Test
{
protected:
    ValueSetOfElements()
    {
        for (int id = 0; id < 4; ++id)
            elements.push_back(std::make_unique<VnNamedElement>(id));
        table = {elements[0].get(), elements[1].get(), elements[2].get(), elements[3].get(), &notAnElement, nullptr};
    }

    VnNamedObject* Element(int id) { return elements[id].get(); }

    std::vector<std::unique_ptr<VnNamedElement>> elements;
    NamedType notAnElement;
    VnValueSet::ObjectTable table;
};

TEST_F(ValueSetOfElements, ListMembersAreStoredAsObjectIds)
{
    const VnPtr<ElementList> list(new ElementList({Element(2), Element(0), Element(3)}));
    VnValueSet set(&table);
    set.Put(*list);
    EXPECT_EQ(set.listMembers, (QVector<uint32_t>{2, 0, 3}));
    EXPECT_EQ(set.ToBytes(), Hex("00000006 00000003 00000002 00000000 00000003"));

    VnValueSet read(&table);
    read.FromBytes(set.ToBytes());
    const TypePtr all = read.Get(*list);
    // Every element of the list: the factory answers the list itself.
    EXPECT_EQ(all.get(), list.get());
}

TEST_F(ValueSetOfElements, ListMembersFollowTheirElements)
{
    const VnPtr<ElementList> list(new ElementList({Element(0), Element(1), Element(2), Element(3)}));
    // Elements 3 and 1, an id beyond the table, a named object that is no element, an empty slot.
    VnValueSet set(&table);
    set.FromBytes(Hex("00000006 00000005 00000003 00000001 00000063 00000004 00000005"));
    EXPECT_EQ(MembersOf<VnEnumeration>(set.Get(*list)), (QVector<VnEnumeration>{1, 3}));

    // The list reordered: the members are the elements' new positions, in ascending order.
    const VnPtr<ElementList> reordered(new ElementList({Element(3), Element(2), Element(1), Element(0)}));
    EXPECT_EQ(MembersOf<VnEnumeration>(set.Get(*reordered)), (QVector<VnEnumeration>{0, 2}));

    // Element 1 removed from the list: dropped.
    const VnPtr<ElementList> shorter(new ElementList({Element(0), Element(2), Element(3)}));
    EXPECT_EQ(MembersOf<VnEnumeration>(set.Get(*shorter)), (QVector<VnEnumeration>{2}));

    // Without a table nothing resolves.
    VnValueSet untabled;
    untabled.FromBytes(set.ToBytes());
    EXPECT_EQ(untabled.Get(*list)->Cardinality(), 0);
}

TEST_F(ValueSetOfElements, AnElementOfAnotherListIsNoMember)
{
    // Element 3 stands first in a list of its own; position 0 of the superset is element 0.
    const VnPtr<ElementList> own(new ElementList({Element(3)}));
    elements[3]->SetList(own.get());
    elements[3]->SetOrdinal(0);
    VnValueSet set(&table);
    set.Put(*own);
    EXPECT_EQ(set.listMembers, (QVector<uint32_t>{3}));

    const VnPtr<ElementList> superset(new ElementList({Element(0), Element(1), Element(2)}));
    EXPECT_TRUE(MembersOf<VnEnumeration>(set.Get(*superset)).isEmpty());
    // Over its own list it is the one member: the whole list.
    EXPECT_EQ(set.Get(*own).get(), own.get());
    elements[3]->SetList(nullptr);
}

TEST(ValueSet, RandomAndTruncatedBytesFailCleanly)
{
    std::vector<QByteArray> seeds;
    for (const TypePtr& type : {ValueSubset<VnInteger>(VnIntegerType::Instance(), {1, 5, 9}),
                                ValueSubset<VnReal>(VnRealType::Instance(), {0.5, 2.0, 7.0}),
                                ValueSubset<QString>(VnStringType::Instance(), {QStringLiteral("ab"), QString(), QStringLiteral("xyz")}),
                                ValueSubset<VnLogical>(VnLogicalType::Instance(), {0, 1})})
        seeds.push_back(Stored(*type));
    std::mt19937 random(20261217);
    int refused = 0;
    for (int round = 0; round < 6000; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            // Random bytes, a valid kind in front of half of them.
            bytes.resize(static_cast<int>(random() % 40));
            for (char& b : bytes)
                b = static_cast<char>(random());
            if (round % 4 == 0 && bytes.size() >= 4)
                bytes[3] = static_cast<char>(std::uniform_int_distribution<int>(0, 6)(random));
        } else {
            // A stored set cut short with one byte changed.
            const QByteArray& seed = seeds[random() % seeds.size()];
            bytes = seed.left(static_cast<int>(random() % (seed.size() + 1)));
            if (!bytes.isEmpty())
                bytes[static_cast<int>(random() % bytes.size())] = static_cast<char>(random());
        }
        VnValueSet set;
        try {
            set.FromBytes(bytes);
        } catch (const VnException&) {
            ++refused;
            continue;
        }
        // What was read fits what was given and writes back.
        const int members = set.errorMembers.size() + set.integerMembers.size() + set.realMembers.size()
                            + set.textMembers.size() + set.logicalMembers.size() + set.listMembers.size();
        ASSERT_LE(members * 4, std::max(bytes.size() - 8, 0));
        EXPECT_NO_THROW(set.ToBytes());
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
