#include "VnObjectTestSupport.h"
#include "VnSequenceDefinition.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnUnknownObject.h"
#include "tokens/VnTokenRef.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace {

using K = VnNamedObject;

class UnusedObjectsTest : public ::testing::Test
{
protected:
    UnusedObjectsTest() : manager(&model) { unknown->SetName(QStringLiteral("en"), QStringLiteral("Demand")); }

    // A definition of a new variable whose tokens name the object.
    std::unique_ptr<SequenceDefinition> Naming(VnNamedObject* object)
    {
        owners.push_back(std::make_unique<TestObject>(&model, K::VariableKind));
        auto definition = std::make_unique<SequenceDefinition>(owners.back().get());
        definition->tokens.Add(VnTokenRef::One, object);
        return definition;
    }

    static bool Removed(const VnNamedObject& object)
    {
        return object.IsMarkedForDeletion() && object.PendingChangeList() == K::LaterDestruction;
    }

    VnModel model;
    VnUndoManager manager;
    std::vector<std::unique_ptr<TestObject>> owners;
    std::unique_ptr<VnUnknownObject> unknown = std::make_unique<VnUnknownObject>(&model);
};

}  // namespace

TEST_F(UnusedObjectsTest, AnUnknownObjectGoesWithTheLastDefinitionThatNamesIt)
{
    auto first = Naming(unknown.get());
    auto second = Naming(unknown.get());

    first.reset();
    EXPECT_FALSE(unknown->IsMarkedForDeletion());
    EXPECT_EQ(unknown->PendingChangeList(), K::NoPendingChange);
    EXPECT_TRUE(model.DeletedObjects().isEmpty());

    second.reset();
    EXPECT_TRUE(Removed(*unknown));
    EXPECT_EQ(model.DeletedObjects(), QVector<VnNamedObject*>{unknown.get()});

    // The removal is undone like any other.
    EXPECT_EQ(manager.UndoCount(), 1);
    while (manager.Undo()) {
    }
    EXPECT_FALSE(unknown->IsMarkedForDeletion());
    EXPECT_TRUE(model.DeletedObjects().isEmpty());
}

TEST_F(UnusedObjectsTest, OnlyUnusedUnknownAndTemporaryObjectsAreRemoved)
{
    struct Case {
        const char* name;
        int kind;
        std::function<void(VnNamedObject*)> prepare;
        bool removed;
    };
    QStringList log;
    std::vector<std::unique_ptr<LoggingSink>> sinks;
    std::vector<std::unique_ptr<SequenceDefinition>> definitions;
    const auto nothing = [](VnNamedObject*) {};
    const auto role = [this](int32_t value) {
        return [this, value](VnNamedObject* object) {
            VnNamedObject::SetRoleInScenarioCommand(object, value).Do(manager);
        };
    };
    const auto named = [&](VnNamedObject* object) { definitions.push_back(Naming(object)); };
    const auto observed = [&](VnNamedObject* object) {
        sinks.push_back(std::make_unique<LoggingSink>(object, &log, QStringLiteral("view")));
    };
    const Case cases[] = {
        {"unknown", K::UnknownKind, nothing, true},
        {"temporary", K::TemporaryKind, nothing, true},
        {"variable", K::VariableKind, nothing, false},
        {"element", K::ElementKind, nothing, false},
        {"named by a definition", K::UnknownKind, named, false},
        {"observed", K::UnknownKind, observed, false},
        {"scenario input", K::UnknownKind, role(1), false},
        {"scenario output", K::UnknownKind, role(2), false},
        {"scenario structure", K::UnknownKind, role(3), true},
        {"while replaying", K::UnknownKind, [this](VnNamedObject*) { model.SetReplaying(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestObject object(&model, c.kind);
        c.prepare(&object);
        object.DeleteIfUnused();
        model.SetReplaying(false);
        EXPECT_EQ(Removed(object), c.removed);
        EXPECT_EQ(model.DeletedObjects().contains(&object), c.removed);
        if (c.removed) {
            // Asked again, a removed object is not registered twice.
            const int undoCount = manager.UndoCount();
            object.DeleteIfUnused();
            EXPECT_EQ(manager.UndoCount(), undoCount);
        }
        // Observers and definitions go before the object.
        definitions.clear();
        sinks.clear();
    }
}

TEST_F(UnusedObjectsTest, ClearingTheOnlyTokensThatNameAnUnknownObjectRemovesIt)
{
    auto definition = Naming(unknown.get());
    EXPECT_FALSE(unknown->Sinks().isEmpty());

    // The term goes before the last token, so the token's release finds the object unused.
    definition->tokens.Clear();
    EXPECT_TRUE(unknown->Sinks().isEmpty());
    EXPECT_TRUE(Removed(*unknown));
}
