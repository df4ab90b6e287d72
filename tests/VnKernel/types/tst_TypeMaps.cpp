#include "types/VnTypeMap.h"

#include "base/VnException.h"
#include "model/VnModel.h"
#include "types/VnElementListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnTypeClient.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Writes down every call and, when the target is a vector of texts, rearranges it as told.
class MapRecordingClient : public VnTypeClient
{
public:
    const VnType* Type(void*, const QVector<int>&, const QVector<int>&) override { return type; }
    bool FollowsWholeLists() const override { return wholeLists; }
    void PositionsRestricted(const QVector<int>& newToOld) override
    {
        calls.append(QStringLiteral("Restricted %1").arg(Join(newToOld)));
    }
    void InsertElements(void* target, int start, int count, bool grouped, int depth, const QByteArray& bytes) override
    {
        calls.append(QStringLiteral("Insert %1 %2").arg(start).arg(count));
        groupings.append({grouped, depth});
        insertedBytes.append(bytes);
        if (QStringList* data = Data(target)) {
            for (int i = 0; i < count; ++i)
                data->insert(start, QStringLiteral("new"));
        }
    }
    void MoveElements(void* target, int start, int source, int count) override
    {
        calls.append(QStringLiteral("Move %1 %2 %3").arg(start).arg(source).arg(count));
        if (QStringList* data = Data(target)) {
            const QStringList moved = data->mid(source, count);
            for (int i = 0; i < count; ++i)
                data->removeAt(source);
            for (int i = 0; i < count; ++i)
                data->insert(start + i, moved[i]);
        }
    }
    void DeleteElements(void* target, int start, int count) override
    {
        calls.append(QStringLiteral("Delete %1 %2").arg(start).arg(count));
        if (QStringList* data = Data(target)) {
            for (int i = 0; i < count; ++i)
                data->removeAt(start);
        }
    }
    void ResetElements(void* target, int start, int count) override
    {
        calls.append(QStringLiteral("Reset %1 %2").arg(start).arg(count));
        if (QStringList* data = Data(target)) {
            for (int i = 0; i < count; ++i)
                (*data)[start + i] = QStringLiteral("reset");
        }
    }
    void TypeChanged(void*) override { calls.append(QStringLiteral("Changed")); }
    void BeginTypeReplacement(void*, const VnType* oldType, const VnType* newType) override
    {
        calls.append(QStringLiteral("Begin"));
        EXPECT_EQ(oldType, expectedOld);
        EXPECT_EQ(newType, expectedNew);
    }
    void TypeReplaced(void*, const VnType* oldType, const VnType* newType, int windowOffset, int windowCount) override
    {
        calls.append(QStringLiteral("Replaced %1 %2").arg(windowOffset).arg(windowCount));
        EXPECT_EQ(oldType, expectedOld);
        EXPECT_EQ(newType, expectedNew);
    }

    static QString Join(const QVector<int>& positions)
    {
        QStringList texts;
        for (const int position : positions)
            texts.append(QString::number(position));
        return texts.join(QLatin1Char(','));
    }

    // The element calls only.
    QStringList ElementCalls() const
    {
        QStringList result;
        for (const QString& call : calls) {
            if (!call.startsWith(QLatin1String("Begin")) && !call.startsWith(QLatin1String("Replaced"))
                && !call.startsWith(QLatin1String("Restricted")))
                result.append(call);
        }
        return result;
    }

    const VnType* type = nullptr;
    bool wholeLists = false;
    const VnType* expectedOld = nullptr;
    const VnType* expectedNew = nullptr;
    QStringList* data = nullptr;
    QStringList calls;
    QVector<std::pair<bool, int>> groupings;
    QVector<QByteArray> insertedBytes;

private:
    QStringList* Data(void* target) const { return target == data ? data : nullptr; }
};

// The two position vectors between lists of names: each name is one element.
struct Positions
{
    Positions(const QString& oldNames, const QString& newNames)
    {
        for (const QChar name : newNames)
            newToOld.append(oldNames.indexOf(name));
        for (const QChar name : oldNames)
            oldToNew.append(newNames.indexOf(name));
    }
    QVector<int> newToOld;
    QVector<int> oldToNew;
};

VnConstPtr<VnType> MapListOf(int count)
{
    return VnConstPtr<VnType>(new VnElementListType(count, nullptr));
}

// Applies the change from the old to the new names to a client whose target holds the old
// names, and returns the client.
std::unique_ptr<MapRecordingClient> ApplyChange(const QString& oldNames, const QString& newNames, QStringList& data,
                                             int grouping = VnTypeMap::NotGrouped)
{
    const Positions positions(oldNames, newNames);
    const VnConstPtr<VnType> oldList = MapListOf(oldNames.size());
    const VnConstPtr<VnType> newList = MapListOf(newNames.size());
    auto client = std::make_unique<MapRecordingClient>();
    client->type = oldList.get();
    client->expectedOld = oldList.get();
    client->expectedNew = newList.get();
    client->data = &data;
    data.clear();
    for (const QChar name : oldNames)
        data.append(name);
    VnTypeMap map(oldList, newList, &positions.newToOld, &positions.oldToNew, grouping);
    map.Apply(*client, &data, false, false);
    return client;
}

}  // namespace

TEST(TypeMaps, ListChangesBecomeShortRuns)
{
    const struct
    {
        const char* name;
        const char* oldNames;
        const char* newNames;
        QStringList elementCalls;
    } cases[] = {
        {"delete in the middle", "abc", "ac", {"Move 1 2 1", "Delete 2 1"}},
        {"insert in the middle", "ab", "axb", {"Insert 1 1"}},
        {"replace keeps the slot", "abc", "axc", {}},
        {"rotate", "abcd", "cdab", {"Move 0 2 2"}},
        {"insert at the start", "ab", "xyab", {"Insert 0 2"}},
        {"insert at the end", "ab", "abxy", {"Insert 2 2"}},
        {"delete at the start", "abcd", "cd", {"Move 0 2 2", "Delete 2 2"}},
        {"delete at the end", "abcd", "ab", {"Delete 2 2"}},
        {"rename keeps every position", "abc", "abc", {}},
        {"recompile reversed", "abc", "cba", {"Move 0 2 1", "Move 1 2 1"}},
        {"everything new", "ab", "xyz", {"Insert 2 1"}},
        {"everything gone", "abc", "", {"Delete 0 3"}},
        {"all new from nothing", "", "xy", {"Insert 0 2"}},
        {"two separate inserts", "abc", "xabyc", {"Insert 0 1", "Insert 3 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList data;
        const auto client = ApplyChange(QString::fromLatin1(c.oldNames), QString::fromLatin1(c.newNames), data);
        EXPECT_EQ(client->ElementCalls(), c.elementCalls);
        ASSERT_GE(client->calls.size(), 2);
        EXPECT_EQ(client->calls.first(), QStringLiteral("Begin"));
        // The target is the old list: the window is the whole new list.
        EXPECT_EQ(client->calls.last(), QStringLiteral("Replaced 0 %1").arg(int(strlen(c.newNames))));
    }
}

// Whatever the change, the runs leave every kept element's data at its new position.
TEST(TypeMaps, RunsCarryTheDataOfKeptElementsToTheirNewPositions)
{
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int round = 0; round < 300; ++round) {
        // Old: some letters; new: some of them, shuffled, with new digits mixed in.
        const int oldCount = int(next(9));
        QString oldNames = alphabet.left(oldCount);
        QString newNames;
        for (const QChar name : oldNames) {
            if (next(3) != 0)
                newNames.insert(int(next(uint32_t(newNames.size() + 1))), name);
        }
        for (int added = int(next(4)), k = 0; k < added; ++k)
            newNames.insert(int(next(uint32_t(newNames.size() + 1))), alphabet[26 + k]);
        SCOPED_TRACE(("'" + oldNames + "' -> '" + newNames + "'").toStdString());

        QStringList data;
        const auto client = ApplyChange(oldNames, newNames, data);
        ASSERT_EQ(data.size(), newNames.size());
        for (int p = 0; p < newNames.size(); ++p) {
            if (oldNames.contains(newNames[p]))
                EXPECT_EQ(data[p], QString(newNames[p])) << p;
            else
                EXPECT_TRUE(data[p] == QLatin1String("new") || !newNames.contains(data[p])) << p;
        }
        // Runs coalesce: a run never continues the run before it.
        const QStringList calls = client->ElementCalls();
        for (int i = 1; i < calls.size(); ++i) {
            const QStringList before = calls[i - 1].split(' ');
            const QStringList after = calls[i].split(' ');
            if (before[0] != after[0] || before[0] == QLatin1String("Move"))
                continue;
            EXPECT_NE(after[1].toInt(), before[1].toInt() + before[2].toInt()) << calls.join(QStringLiteral("; ")).toStdString();
        }
    }
}

TEST(TypeMaps, AnnouncementsWithoutElementCorrespondence)
{
    const VnConstPtr<VnType> oldList = MapListOf(3);
    const VnConstPtr<VnType> newList = MapListOf(2);
    const QVector<int> none;

    MapRecordingClient client;
    client.expectedOld = oldList.get();
    client.expectedNew = newList.get();

    // No mapping: only the replacement, with the whole new type as window.
    VnTypeMap announcement(oldList, newList, nullptr, nullptr, VnTypeMap::GroupingFromList, false);
    announcement.SetWindow(3, 4);
    announcement.Apply(client, nullptr, false, false);
    EXPECT_EQ(client.calls, QStringList{"Replaced 0 -1"});

    // No mapping and no new type: nothing at all.
    client.calls.clear();
    client.expectedNew = nullptr;
    VnTypeMap silent(oldList, nullptr, nullptr, nullptr, VnTypeMap::GroupingFromList, false);
    silent.Apply(client, nullptr, false, false);
    EXPECT_TRUE(client.calls.isEmpty());

    // A mapping with two empty vectors: the type changed as a whole.
    client.expectedNew = newList.get();
    VnTypeMap changed(oldList, newList, &none, nullptr);
    changed.Apply(client, nullptr, false, false);
    EXPECT_EQ(client.calls, (QStringList{"Begin", "Changed", "Replaced 0 -1"}));
    EXPECT_EQ(changed.WindowOffset(), 0);
    EXPECT_EQ(changed.WindowCount(), -1);

    // The caller may leave out the beginning (it announced it itself).
    client.calls.clear();
    changed.Apply(client, nullptr, true, true);
    EXPECT_EQ(client.calls, (QStringList{"Changed", "Replaced 0 -1"}));
}

TEST(TypeMaps, SubsetTargetsGetResetsAndTheValuesOfInsertedElements)
{
    // a b c -> a x c y: x takes b's slot, y is new.
    const VnConstPtr<VnType> oldList = MapListOf(3);
    const VnPtr<VnType> oldSubset = oldList->CastToList()->AsSubset();
    const VnConstPtr<VnType> newList = MapListOf(4);
    const Positions positions("abc", "axcy");

    MapRecordingClient client;
    client.wholeLists = true;
    client.expectedOld = oldSubset.get();
    client.expectedNew = newList.get();
    VnTypeMap map(oldSubset, newList, &positions.newToOld, &positions.oldToNew);
    map.Apply(client, nullptr, false, false);
    EXPECT_EQ(client.ElementCalls(), (QStringList{"Reset 1 1", "Insert 3 1"}));
    // The inserted element's index in the new list, as 4 bytes little-endian.
    ASSERT_EQ(client.insertedBytes.size(), 1);
    EXPECT_EQ(client.insertedBytes[0], QByteArray::fromHex("03000000"));

    // An old list that is no subset gives no bytes.
    QStringList data;
    const auto plain = ApplyChange(QStringLiteral("ab"), QStringLiteral("abxy"), data);
    ASSERT_EQ(plain->insertedBytes.size(), 1);
    EXPECT_TRUE(plain->insertedBytes[0].isEmpty());
}

namespace {

// The list "Places": Paris and Lyon in the group France, France and Rome in the group Europe,
// Tokyo at the top. Elements are added at positions of a fresh list of the given layout.
struct PlacesModel
{
    VnNamedElement* Element(VnNamedObject* owner, int level)
    {
        elements.push_back(std::make_unique<VnNamedElement>(owner, VnNamedElement::NoOrdinal, 8, -1));
        elements.back()->SetLevel(level);
        return elements.back().get();
    }
    VnConstPtr<VnType> List(const QVector<VnNamedElement*>& layout)
    {
        VnElementListType* list = new VnElementListType(layout.size(), &places);
        for (int i = 0; i < layout.size(); ++i)
            list->SetElementAt(i, layout[i]);
        return VnConstPtr<VnType>(list);
    }

    VnModel model;
    RootObject root{&model};
    VnNamedType places{&root, 0};
    VnNamedType europe{&places, 0};
    VnNamedType france{&europe, 0};
    VnNamedType ile{&france, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
    VnNamedElement* paris = Element(&france, 2);
    VnNamedElement* lyon = Element(&france, 2);
    VnNamedElement* rome = Element(&europe, 1);
    VnNamedElement* tokyo = Element(&places, 0);
};

}  // namespace

TEST(TypeMaps, InsertedElementsAreGroupedAsTheModeSays)
{
    PlacesModel model;
    const VnConstPtr<VnType> oldList = model.List({model.paris, model.rome, model.tokyo});
    VnNamedElement* nice = model.Element(&model.france, 2);
    VnNamedElement* milan = model.Element(&model.europe, 1);
    VnNamedElement* sydney = model.Element(&model.places, 0);
    VnNamedElement* oslo = model.Element(&model.europe, 1);
    // oslo | paris nice | milan rome | tokyo sydney
    const VnConstPtr<VnType> newList = model.List({oslo, model.paris, nice, milan, model.rome, model.tokyo, sydney});
    const QVector<int> newToOld{-1, 0, -1, -1, 1, 2, -1};
    const QVector<int> oldToNew{1, 4, 5};

    const struct
    {
        const char* name;
        int mode;
        QVector<std::pair<bool, int>> groupings;
    } cases[] = {
        {"not grouped", VnTypeMap::NotGrouped, {{false, -1}, {false, -1}, {false, -1}}},
        {"grouped", VnTypeMap::Grouped, {{true, -1}, {true, -1}, {true, -1}}},
        // oslo starts the list; nice (and milan with it) follows paris in France; sydney at the
        // top level has no group to join.
        {"from the list", VnTypeMap::GroupingFromList, {{false, 1}, {true, 2}, {false, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapRecordingClient client;
        client.wholeLists = true;
        client.expectedOld = oldList.get();
        client.expectedNew = newList.get();
        VnTypeMap map(oldList, newList, &newToOld, &oldToNew, c.mode);
        map.Apply(client, nullptr, false, false);
        // A run is grouped as its first element.
        EXPECT_EQ(client.ElementCalls(), (QStringList{"Insert 0 1", "Insert 2 2", "Insert 6 1"}));
        EXPECT_EQ(client.groupings, c.groupings);
    }

    // One element inserted after a given one: the groups above the one before are searched for
    // the new element's group, as many as the new element's depth.
    VnNamedElement* versailles = model.Element(&model.ile, 3);
    const struct
    {
        const char* name;
        VnNamedElement* before;
        VnNamedElement* inserted;
        std::pair<bool, int> grouping;
    } single[] = {
        {"nice after versailles: France one group up", versailles, nice, {true, 2}},
        {"milan after paris: Europe beyond milan's depth", model.paris, milan, {false, 1}},
        {"oslo after rome, both in Europe", model.rome, oslo, {true, 1}},
        {"sydney after tokyo at the top", model.tokyo, sydney, {false, 0}},
    };
    for (const auto& c : single) {
        SCOPED_TRACE(c.name);
        const VnConstPtr<VnType> before = model.List({c.before});
        const VnConstPtr<VnType> after = model.List({c.before, c.inserted});
        const QVector<int> newToOld{0, -1};
        const QVector<int> oldToNew{0};
        MapRecordingClient client;
        client.wholeLists = true;
        client.expectedOld = before.get();
        client.expectedNew = after.get();
        VnTypeMap map(before, after, &newToOld, &oldToNew, VnTypeMap::GroupingFromList);
        map.Apply(client, nullptr, false, false);
        EXPECT_EQ(client.groupings, (QVector<std::pair<bool, int>>{c.grouping}));
    }
}

TEST(TypeMaps, SubrangeTargetsSeeOnlyTheirRun)
{
    const VnConstPtr<VnType> oldList = MapListOf(4);
    const VnPtr<VnType> bToC(new VnListSubrangeType(oldList->CastToList(), 1, 2, nullptr));

    const struct
    {
        const char* name;
        const char* newNames;
        QStringList calls;
    } cases[] = {
        // The run b..c now starts one place earlier; its own positions do not change.
        {"a removed", "bcd", {"Begin", "Restricted 0,1", "Replaced -1 -1"}},
        {"inserted inside the run", "abxcd", {"Begin", "Restricted 0,-1,1", "Insert 1 1", "Replaced 0 -1"}},
        {"inserted before the run", "xyabcd", {"Begin", "Restricted 0,1", "Replaced 2 -1"}},
        // The offset follows b, the run's first element that stays.
        {"c moved before b", "acbd", {"Begin", "Restricted 1,0", "Move 0 1 1", "Replaced 1 -1"}},
        {"c removed", "abd", {"Begin", "Restricted 0", "Delete 1 1", "Replaced 0 -1"}},
        {"d removed after the run", "abc", {"Begin", "Restricted 0,1", "Replaced 0 -1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Positions positions("abcd", c.newNames);
        const VnConstPtr<VnType> newList = MapListOf(int(strlen(c.newNames)));
        MapRecordingClient client;
        client.type = bToC.get();
        client.expectedOld = oldList.get();
        client.expectedNew = newList.get();
        VnTypeMap map(oldList, newList, &positions.newToOld, &positions.oldToNew);
        map.Apply(client, nullptr, false, false);
        EXPECT_EQ(client.calls, c.calls);

        // A client that takes whole lists gets the whole change.
        MapRecordingClient whole;
        whole.type = bToC.get();
        whole.wholeLists = true;
        whole.expectedOld = oldList.get();
        whole.expectedNew = newList.get();
        map.Apply(whole, nullptr, false, false);
        EXPECT_FALSE(whole.calls.join(' ').contains(QLatin1String("Restricted")));
        EXPECT_EQ(whole.calls.last(), QStringLiteral("Replaced 0 -1"));
    }
}

TEST(TypeMaps, NamedWindowsPlaceANamedSubrange)
{
    VnModel model;
    RootObject root(&model);
    VnNamedType group(&root, 0);
    const VnConstPtr<VnType> oldList = MapListOf(4);
    const VnPtr<VnType> bToC(new VnListSubrangeType(oldList->CastToList(), 1, 2, &group));
    const Positions positions("abcd", "xabcd");
    const VnConstPtr<VnType> newList = MapListOf(5);

    const struct
    {
        const char* name;
        int first;
        int last;
        QStringList calls;
    } cases[] = {
        {"where the list put it", 2, 3, {"Begin", "Restricted 0,1", "Replaced 1 2"}},
        // The window would reach past the new list: it stays where the old run was.
        {"past the end", 4, 5, {"Begin", "Restricted -1,-1", "Replaced 0 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapRecordingClient client;
        client.type = bToC.get();
        client.expectedOld = oldList.get();
        client.expectedNew = newList.get();
        VnTypeMap map(oldList, newList, &positions.newToOld, &positions.oldToNew);
        map.SetNamedWindow(&group, c.first, c.last);
        map.Apply(client, nullptr, false, false);
        EXPECT_EQ(client.calls, c.calls);
    }
}

TEST(TypeMaps, SubsetTargetsFollowTheirMembersOnly)
{
    // Members b, d, e of a b c d e; the new list is a d x b.
    const VnConstPtr<VnType> oldList = MapListOf(5);
    const VnPtr<VnType> members = oldList->CastToList()->CreateSubset({1, 3, 4});
    const Positions positions("abcde", "adxb");
    const VnConstPtr<VnType> newList = MapListOf(4);

    QStringList data{"b", "d", "e"};
    MapRecordingClient client;
    client.type = members.get();
    client.expectedOld = oldList.get();
    client.expectedNew = newList.get();
    client.data = &data;
    VnTypeMap map(oldList, newList, &positions.newToOld, &positions.oldToNew);
    map.Apply(client, &data, false, false);
    EXPECT_EQ(client.calls, (QStringList{"Begin", "Restricted 1,0", "Move 0 1 1", "Delete 2 1", "Replaced 0 2"}));
    EXPECT_EQ(data, (QStringList{"d", "b"}));

    // Without the restriction the target is taken as the whole list.
    MapRecordingClient unrestricted;
    unrestricted.type = members.get();
    unrestricted.expectedOld = oldList.get();
    unrestricted.expectedNew = newList.get();
    map.Apply(unrestricted, nullptr, true, false);
    EXPECT_EQ(unrestricted.calls.last(), QStringLiteral("Replaced 0 -1"));
    EXPECT_FALSE(unrestricted.calls.join(' ').contains(QLatin1String("Restricted")));
}

TEST(TypeMaps, WindowIsKeptWhileTheHorizonRollsAndRestoredAfterwards)
{
    const VnConstPtr<VnType> oldList = MapListOf(3);
    const VnConstPtr<VnType> newList = MapListOf(4);
    const Positions positions("abc", "abcx");
    for (const bool rolling : {false, true}) {
        SCOPED_TRACE(rolling);
        VnModel::SetHorizonRolling(rolling);
        MapRecordingClient client;
        client.type = oldList.get();
        client.expectedOld = oldList.get();
        client.expectedNew = newList.get();
        VnTypeMap map(oldList, newList, &positions.newToOld, &positions.oldToNew);
        map.SetWindow(1, 3);
        map.Apply(client, nullptr, false, false);
        VnModel::SetHorizonRolling(false);
        EXPECT_EQ(client.calls.last(), rolling ? QStringLiteral("Replaced 1 3") : QStringLiteral("Replaced 0 4"));
        EXPECT_EQ(map.WindowOffset(), 1);
        EXPECT_EQ(map.WindowCount(), 3);
    }
}

TEST(TypeMaps, ModelDeliversToItsRegisteredClients)
{
    VnModel model;
    QStringList first{"a", "b"};
    QStringList second{"a", "b"};
    QStringList gone{"a", "b"};
    const VnConstPtr<VnType> oldList = MapListOf(2);
    const VnConstPtr<VnType> newList = MapListOf(3);
    MapRecordingClient client;
    client.type = oldList.get();
    client.expectedOld = oldList.get();
    client.expectedNew = newList.get();

    model.RegisterTypeClient(&client, &first);
    model.RegisterTypeClient(&client, &second);
    model.RegisterTypeClient(&client, &first);
    model.RegisterTypeClient(&client, &gone);
    model.UnregisterTypeClient(&client, &gone);

    const Positions positions("ab", "axb");
    VnTypeMap map(oldList, newList, &positions.newToOld, &positions.oldToNew);
    model.ReplaceType(map);
    EXPECT_EQ(client.calls, (QStringList{"Begin", "Insert 1 1", "Replaced 0 3", "Begin", "Insert 1 1", "Replaced 0 3"}));
    EXPECT_EQ(map.Target(), &second);
}

TEST(TypeMaps, InconsistentPositionsRaise)
{
    const VnConstPtr<VnType> oldList = MapListOf(2);
    const VnConstPtr<VnType> newList = MapListOf(1);
    const QVector<int> newToOld{2};
    const QVector<int> oldToNew{-1, -1};
    MapRecordingClient client;
    client.wholeLists = true;
    client.expectedOld = oldList.get();
    client.expectedNew = newList.get();
    VnTypeMap map(oldList, newList, &newToOld, &oldToNew);
    EXPECT_THROW(map.Apply(client, nullptr, false, false), VnSystemException);
}
