#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A sink that runs an action from inside its notifications.
class ActingSink : public LoggingSink
{
public:
    using LoggingSink::LoggingSink;

    std::function<void(ActingSink&)> onStructure;
    std::function<void(ActingSink&)> onDestroyed;
    std::function<void(ActingSink&)> onName;
    bool staysOnDestruction = false;

    void StructureChanged() override
    {
        LoggingSink::StructureChanged();
        if (onStructure)
            onStructure(*this);
    }
    void ObjectDestroyed() override
    {
        Record(QStringLiteral("destroyed"));
        if (onDestroyed)
            onDestroyed(*this);
        if (!staysOnDestruction)
            Detach();
    }
    void NameChanged(bool inherited) override
    {
        LoggingSink::NameChanged(inherited);
        if (onName)
            onName(*this);
    }
};

class SinkTest : public ::testing::Test
{
protected:
    VnModel model;
    TestObject object{&model, VnNamedObject::VariableKind, nullptr, QStringLiteral("x")};
    QStringList log;

    ActingSink* Add(const QString& name)
    {
        sinks.push_back(std::make_unique<ActingSink>(&object, &log, name));
        return sinks.back().get();
    }
    QStringList Sorted() const
    {
        QStringList sorted = log;
        sorted.sort();
        return sorted;
    }

    std::vector<std::unique_ptr<ActingSink>> sinks;
};

TEST_F(SinkTest, EachSinkHearsABroadcastOnce)
{
    Add(QStringLiteral("a"));
    Add(QStringLiteral("b"));
    Add(QStringLiteral("c"));
    object.NotifyStructureChanged();
    EXPECT_EQ(Sorted(), (QStringList{"a:structure", "b:structure", "c:structure"}));
    EXPECT_EQ(object.Sinks().size(), 3);
}

TEST_F(SinkTest, SinksComingAndGoingDuringABroadcast)
{
    // Every sink acts; whichever order the set yields, the outcome is the same.
    ActingSink* self = Add(QStringLiteral("self"));
    ActingSink* killer = Add(QStringLiteral("killer"));
    ActingSink* victim = Add(QStringLiteral("victim"));
    ActingSink* adder = Add(QStringLiteral("adder"));
    ActingSink* plain = Add(QStringLiteral("plain"));
    self->onStructure = [](ActingSink& sink) { sink.Detach(); };
    killer->onStructure = [this, victim](ActingSink&) {
        for (auto& owned : sinks) {
            if (owned.get() == victim)
                owned.reset();
        }
    };
    std::unique_ptr<ActingSink> late;
    adder->onStructure = [this, &late](ActingSink&) {
        if (!late)
            late = std::make_unique<ActingSink>(&object, &log, QStringLiteral("late"));
    };

    object.NotifyStructureChanged();
    EXPECT_TRUE(log.contains("self:structure"));
    EXPECT_TRUE(log.contains("killer:structure"));
    EXPECT_TRUE(log.contains("adder:structure"));
    EXPECT_TRUE(log.contains("plain:structure"));
    EXPECT_FALSE(log.contains("late:structure"));  // not attached when the broadcast began
    EXPECT_LE(log.count("victim:structure"), 1);
    EXPECT_EQ(self->Object(), nullptr);
    EXPECT_EQ(plain->Object(), &object);

    log.clear();
    object.NotifyStructureChanged();
    EXPECT_EQ(Sorted(), (QStringList{"adder:structure", "killer:structure", "late:structure", "plain:structure"}));
}

TEST_F(SinkTest, DestructionDrainsEverySink)
{
    Add(QStringLiteral("a"));
    Add(QStringLiteral("b"));
    Add(QStringLiteral("c"));
    object.NotifyObjectDestroyed();
    EXPECT_EQ(Sorted(), (QStringList{"a:destroyed", "b:destroyed", "c:destroyed"}));
    EXPECT_TRUE(object.Sinks().isEmpty());
    for (const auto& sink : sinks)
        EXPECT_EQ(sink->Object(), nullptr);
}

TEST_F(SinkTest, DestructionWithSinksThatStayRemoveOthersOrAdd)
{
    ActingSink* stays = Add(QStringLiteral("stays"));
    stays->staysOnDestruction = true;
    ActingSink* killer = Add(QStringLiteral("killer"));
    ActingSink* victim = Add(QStringLiteral("victim"));
    killer->onDestroyed = [this, victim](ActingSink&) {
        for (auto& owned : sinks) {
            if (owned.get() == victim)
                owned.reset();
        }
    };
    std::unique_ptr<ActingSink> late;
    ActingSink* adder = Add(QStringLiteral("adder"));
    adder->onDestroyed = [this, &late](ActingSink&) {
        if (!late)
            late = std::make_unique<ActingSink>(&object, &log, QStringLiteral("late"));
    };

    object.NotifyObjectDestroyed();
    EXPECT_TRUE(object.Sinks().isEmpty());
    EXPECT_EQ(log.count("stays:destroyed"), 1);
    EXPECT_EQ(log.count("killer:destroyed"), 1);
    EXPECT_EQ(log.count("adder:destroyed"), 1);
    EXPECT_EQ(log.count("late:destroyed"), 1);  // joined during the drain, drained as well
    EXPECT_LE(log.count("victim:destroyed"), 1);
    EXPECT_EQ(stays->Object(), nullptr);
}

TEST_F(SinkTest, VisitSinksStopsWhenAsked)
{
    Add(QStringLiteral("a"));
    Add(QStringLiteral("b"));
    Add(QStringLiteral("c"));
    struct Counter : VnNamedObjectSink::SinkVisitor {
        int seen = 0;
        int stopAt = 0;
        bool Visit(VnNamedObjectSink*) override { return ++seen == stopAt; }
    };
    Counter all;
    EXPECT_FALSE(object.VisitSinks(all));
    EXPECT_EQ(all.seen, 3);
    Counter two;
    two.stopAt = 2;
    EXPECT_TRUE(object.VisitSinks(two));
    EXPECT_EQ(two.seen, 2);
}

// variable > outer type > inner type > element, and a label under the element.
class NameChangeTest : public ::testing::Test
{
protected:
    VnModel model;
    TestObject variable{&model, VnNamedObject::VariableKind, nullptr, QStringLiteral("v")};
    TestObject outer{&model, VnNamedObject::TypeKind, &variable, QStringLiteral("outer")};
    TestObject inner{&model, VnNamedObject::TypeKind, &outer, QStringLiteral("inner")};
    TestObject element{&model, VnNamedObject::ElementKind, &inner, QStringLiteral("e")};
    TestObject label{&model, VnNamedObject::LabelKind, &element, QStringLiteral("l")};
    QStringList log;
    LoggingSink variableSink{&variable, &log, QStringLiteral("v")};
    LoggingSink outerSink{&outer, &log, QStringLiteral("outer")};
    LoggingSink innerSink{&inner, &log, QStringLiteral("inner")};
    ActingSink elementSink{&element, &log, QStringLiteral("e")};
    LoggingSink labelSink{&label, &log, QStringLiteral("l")};
};

TEST_F(NameChangeTest, ReachesDescendantsAndEnclosingTypes)
{
    element.NotifyNameChanged(false);
    EXPECT_EQ(log, (QStringList{"e:name", "l:ancestorName", "inner:name(inherited)", "outer:name(inherited)"}));

    log.clear();
    outer.NotifyNameChanged(true);
    EXPECT_EQ(log, (QStringList{"outer:name(inherited)", "inner:ancestorName", "e:ancestorName", "l:ancestorName"}));

    log.clear();
    label.NotifyNameChanged(false);  // a label is neither type nor element
    EXPECT_EQ(log, (QStringList{"l:name"}));
}

TEST_F(NameChangeTest, ReentryAndSuppression)
{
    int calls = 0;
    elementSink.onName = [this, &calls](ActingSink&) {
        ++calls;
        element.NotifyNameChanged(false);
    };
    element.NotifyNameChanged(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.count("e:name"), 1);
    EXPECT_EQ(element.Flags() & 3u, 0u);

    log.clear();
    model.SetSuppressNameNotifications(true);
    element.NotifyNameChanged(false);
    outer.NotifyNameChanged(false);
    EXPECT_TRUE(log.isEmpty());
}

TEST(SinkNotification, NameChangeKeepsTheReadWriteState)
{
    TestObject object(nullptr, VnNamedObject::VariableKind, VnNamedObject::ReadWriteComputing);
    object.MarkReadWriteComputed();
    object.NotifyNameChanged(false);
    EXPECT_EQ(object.Flags() & 3u, uint32_t(VnNamedObject::ReadWriteComputed));
    VnNamedObject::ResetReadWriteList();
    EXPECT_EQ(object.Flags() & 3u, 0u);
}

TEST_F(NameChangeTest, ParentChangeReachesDescendants)
{
    TestObject other(&model, VnNamedObject::VariableKind, nullptr, QStringLiteral("w"));
    inner.SetParent(&other);
    inner.NotifyParentChanged(&outer);
    EXPECT_EQ(log, (QStringList{"inner:parent from outer", "e:ancestorParent", "l:ancestorParent"}));
}

}  // namespace
