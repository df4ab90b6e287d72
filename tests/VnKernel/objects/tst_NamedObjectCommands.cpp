#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleId.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Logs the notifications the commands send besides names and parents.
class CommandSink : public LoggingSink
{
public:
    using LoggingSink::LoggingSink;

    void PropertiesChanged(bool refreshed) override
    {
        Record(refreshed ? QStringLiteral("properties(refreshed)") : QStringLiteral("properties"));
    }
    void ChildrenLockChanged(bool locked) override
    {
        Record(QStringLiteral("childrenLock(%1)").arg(locked ? 1 : 0));
    }
    void DefinitionLockChanged() override { Record(QStringLiteral("definitionLock")); }
    void ReviewedTimeChanged() override { Record(QStringLiteral("reviewedTime")); }
    void RoleInScenarioChanged(int role) override { Record(QStringLiteral("role(%1)").arg(role)); }
};

class NamedObjectCommandsTest : public ::testing::Test
{
protected:
    NamedObjectCommandsTest() : manager(&model), locales(*model.SymbolTable()->Locales()) {}

    // Runs a command as a setter does, outside undo and redo.
    void Run(VnUndoUnit& command)
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }

    static const VnLocaleInfo* Locale(const char* name) { return VnNamedObject::LocaleByName(QLatin1String(name)); }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    QStringList log;
};

// One field command: the object's flags before, the command, the field it changes, and the
// notifications sent by each run (also by undo and redo).
struct FieldCase {
    const char* name;
    uint32_t initialFlags;
    std::function<VnUndoUnit*(VnNamedObject*)> make;
    std::function<int64_t(const VnNamedObject&)> field;
    int64_t before;  // -1: whatever the object has
    int64_t after;
    const char* notification;  // empty: none
};

int64_t LockBits(const VnNamedObject& object)
{
    return object.Flags()
        & (VnNamedObject::LockStructure | VnNamedObject::LockOn | VnNamedObject::LockAuto);
}

const FieldCase sFieldCases[] = {
    {"mutable on", 0, [](VnNamedObject* o) { return new VnNamedObject::SetMutableCommand(o, true); },
     [](const VnNamedObject& o) { return int64_t(o.HasFlag(VnNamedObject::Mutable)); }, 0, 1, "properties"},
    {"mutable off", VnNamedObject::Mutable,
     [](VnNamedObject* o) { return new VnNamedObject::SetMutableCommand(o, false); },
     [](const VnNamedObject& o) { return int64_t(o.HasFlag(VnNamedObject::Mutable)); }, 1, 0, "properties"},
    {"lock children", 0, [](VnNamedObject* o) { return new VnNamedObject::LockChildrenCommand(o, true); },
     [](const VnNamedObject& o) { return int64_t(o.HasFlag(VnNamedObject::ChildrenLocked)); }, 0, 1,
     "childrenLock"},
    {"unlock children", VnNamedObject::ChildrenLocked,
     [](VnNamedObject* o) { return new VnNamedObject::LockChildrenCommand(o, false); },
     [](const VnNamedObject& o) { return int64_t(o.HasFlag(VnNamedObject::ChildrenLocked)); }, 1, 0,
     "childrenLock"},
    {"lock definition on", 0, [](VnNamedObject* o) { return new VnNamedObject::LockDefinitionCommand(o, 3); },
     LockBits, 0, VnNamedObject::LockStructure | VnNamedObject::LockOn, "definitionLock"},
    {"lock definition structure", VnNamedObject::LockOn | VnNamedObject::LockStructure,
     [](VnNamedObject* o) { return new VnNamedObject::LockDefinitionCommand(o, 1); }, LockBits,
     VnNamedObject::LockStructure | VnNamedObject::LockOn, VnNamedObject::LockStructure, "definitionLock"},
    // Auto is kept by the inverse: the bits come back exactly.
    {"lock definition auto to off", VnNamedObject::LockAuto,
     [](VnNamedObject* o) { return new VnNamedObject::LockDefinitionCommand(o, 0); }, LockBits,
     VnNamedObject::LockAuto, 0, "definitionLock"},
    {"lock definition auto clears the others", VnNamedObject::LockOn | VnNamedObject::LockStructure,
     [](VnNamedObject* o) { return new VnNamedObject::LockDefinitionCommand(o, 4); }, LockBits,
     VnNamedObject::LockStructure | VnNamedObject::LockOn, VnNamedObject::LockAuto, "definitionLock"},
    {"parameter type and number", 0,
     [](VnNamedObject* o) { return new VnNamedObject::SetParTypeAndNumberCommand(o, 7, 300); },
     [](const VnNamedObject& o) { return int64_t(o.ParType()) * 1000 + o.Number(); }, 0, 7044, "properties"},
    {"creation time", 0, [](VnNamedObject* o) { return new VnNamedObject::SetCreationTimeCommand(o, 1700000000u); },
     [](const VnNamedObject& o) { return int64_t(o.Created()); }, -1, 1700000000, nullptr},
    {"modification time", 0,
     [](VnNamedObject* o) { return new VnNamedObject::SetModificationTimeCommand(o, 4000000000u); },
     [](const VnNamedObject& o) { return int64_t(o.Modified()); }, -1, 4000000000, nullptr},
    {"reviewed time", 0, [](VnNamedObject* o) { return new VnNamedObject::SetReviewedTimeCommand(o, 12345u); },
     [](const VnNamedObject& o) { return int64_t(o.Reviewed()); }, 0, 12345, "reviewedTime"},
    {"creator", 0, [](VnNamedObject* o) { return new VnNamedObject::SetCreatorCommand(o, 65535); },
     [](const VnNamedObject& o) { return int64_t(o.Creator()); }, 0, 65535, nullptr},
    {"modificator", 0, [](VnNamedObject* o) { return new VnNamedObject::SetModificatorCommand(o, 3); },
     [](const VnNamedObject& o) { return int64_t(o.Modificator()); }, 0, 3, nullptr},
    {"reviewer", 0, [](VnNamedObject* o) { return new VnNamedObject::SetReviewerCommand(o, 2); },
     [](const VnNamedObject& o) { return int64_t(o.Reviewer()); }, 0, 2, nullptr},
    {"review status", 0, [](VnNamedObject* o) { return new VnNamedObject::SetReviewStatusCommand(o, -5); },
     [](const VnNamedObject& o) { return int64_t(o.ReviewStatus()); }, 0, -5, nullptr},
    {"role in scenario", 0, [](VnNamedObject* o) { return new VnNamedObject::SetRoleInScenarioCommand(o, 2); },
     [](const VnNamedObject& o) { return int64_t(o.RoleInScenario()); }, 0, 2, "role"},
    {"mutated", 0, [](VnNamedObject* o) { return new VnNamedObject::SetIsMutatedCommand(o, true); },
     [](const VnNamedObject& o) { return int64_t(o.Mutated()); }, 0, 1, nullptr},
    {"extra", 0, [](VnNamedObject* o) { return new VnNamedObject::SetIsExtraCommand(o, true); },
     [](const VnNamedObject& o) { return int64_t(o.Extra()); }, 0, 1, nullptr},
};

TEST_F(NamedObjectCommandsTest, FieldCommandsDoUndoAndRedoWithTheirNotifications)
{
    for (const FieldCase& c : sFieldCases) {
        SCOPED_TRACE(c.name);
        TestObject object(&model, VnNamedObject::VariableKind, c.initialFlags);
        log.clear();
        CommandSink sink(&object, &log, QStringLiteral("o"));
        const int undoBefore = manager.UndoCount();
        const int redoBefore = manager.RedoCount();
        // Creation stamps come from the transaction; the table's value holds for the rest.
        const int64_t before = c.field(object);
        if (c.before >= 0) {
            ASSERT_EQ(before, c.before);
        }
        ASSERT_NE(before, c.after);

        VnPtr<VnUndoUnit> command(c.make(&object));
        Run(*command);
        EXPECT_EQ(c.field(object), c.after);
        EXPECT_EQ(manager.UndoCount(), undoBefore + 1);

        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(c.field(object), before);
        EXPECT_EQ(manager.RedoCount(), redoBefore + 1);

        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(c.field(object), c.after);
        EXPECT_EQ(manager.RedoCount(), redoBefore);
        EXPECT_EQ(manager.UndoCount(), undoBefore + 1);

        // The notification is sent by the change, its undo and its redo alike.
        const QString prefix = QStringLiteral("o:") + QLatin1String(c.notification ? c.notification : "");
        int sent = 0;
        for (const QString& entry : log)
            sent += entry.startsWith(prefix) ? 1 : 0;
        EXPECT_EQ(sent, c.notification ? 3 : 0) << log.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(NamedObjectCommandsTest, FlagCommandInverseNegatesTheStoredFlagNotTheCurrentOne)
{
    TestObject object(&model, VnNamedObject::VariableKind);
    VnNamedObject::SetMutableCommand command(&object, true);
    Run(command);
    // Changed by other means in between: undo still records "set" for redo.
    VnNamedObject::SetMutableCommand other(&object, false);
    manager.RunUnrecorded(other);
    ASSERT_TRUE(manager.Undo());
    EXPECT_FALSE(object.HasFlag(VnNamedObject::Mutable));
    ASSERT_TRUE(manager.Redo());
    EXPECT_TRUE(object.HasFlag(VnNamedObject::Mutable));
}

TEST_F(NamedObjectCommandsTest, DisabledRecordingChangesWithoutRecording)
{
    TestObject object(&model, VnNamedObject::VariableKind);
    manager.Enable(false);
    VnNamedObject::SetReviewStatusCommand command(&object, 4);
    Run(command);
    EXPECT_EQ(object.ReviewStatus(), 4);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_FALSE(manager.Undo());
}

TEST_F(NamedObjectCommandsTest, RoleInScenarioMarksTheModel)
{
    TestObject object(&model, VnNamedObject::VariableKind);
    VnNamedObject::SetRoleInScenarioCommand command(&object, 1);
    Run(command);
    EXPECT_TRUE(model.ScenarioRolesChanged());
}

TEST_F(NamedObjectCommandsTest, RenameInALanguageIsUndoneAndRedone)
{
    // Replay turns recorded English names into the collection's default locale.
    const VnLocaleInfo* en = locales.DefaultLocale();
    const VnLocaleInfo* de = Locale("de");
    TestObject object(&model, VnNamedObject::VariableKind);
    object.SetName(VnNameEntry(en, QStringLiteral("Sales"), 0));
    CommandSink sink(&object, &log, QStringLiteral("o"));
    locales.Insert(de, true);

    struct Step {
        const VnLocaleInfo* locale;
        const char* text;
        int form;
    };
    const Step steps[] = {{de, "Umsatz", 0}, {en, "Revenue", 0}, {en, "Rev", 1}, {en, "Sales", 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        const QString before = object.Text(step.locale, step.form);
        const VnNameList namesBefore = object.Names();
        log.clear();
        VnNamedObject::SetNameCommand command(&object, VnNameEntry(step.locale, QLatin1String(step.text), step.form), 0);
        Run(command);
        EXPECT_EQ(object.Text(step.locale, step.form), QLatin1String(step.text));
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(object.Text(step.locale, step.form), before);
        EXPECT_EQ(object.Names().size(), namesBefore.size());
        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(object.Text(step.locale, step.form), QLatin1String(step.text));
        EXPECT_EQ(log.filter(QStringLiteral("o:name")).size(), 3);
    }
}

TEST_F(NamedObjectCommandsTest, RenameToTheSameTextStillRecords)
{
    const VnLocaleInfo* en = locales.DefaultLocale();
    TestObject object(&model, VnNamedObject::VariableKind);
    object.SetName(VnNameEntry(en, QStringLiteral("Sales"), 0));
    VnNamedObject::SetNameCommand command(&object, VnNameEntry(en, QStringLiteral("Sales"), 0), 0);
    Run(command);
    EXPECT_EQ(manager.UndoCount(), 1);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object.Text(en, 0), QStringLiteral("Sales"));
    EXPECT_EQ(object.Names().size(), 1);
}

TEST_F(NamedObjectCommandsTest, NameListEqualAsASetChangesNothing)
{
    const VnLocaleInfo* en = locales.DefaultLocale();
    const VnLocaleInfo* de = Locale("de");
    locales.Insert(de, true);
    TestObject object(&model, VnNamedObject::VariableKind);
    object.SetName(VnNameEntry(en, QStringLiteral("Sales"), 0));
    object.SetName(VnNameEntry(de, QStringLiteral("Umsatz"), 0));
    CommandSink sink(&object, &log, QStringLiteral("o"));

    const VnNameList reordered{VnNameEntry(de, QStringLiteral("Umsatz"), 0), VnNameEntry(en, QStringLiteral("Sales"), 0)};
    VnNamedObject::SetNameListCommand same(&object, reordered, 0);
    Run(same);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_TRUE(log.isEmpty());

    // A change of case is a change.
    const VnNameList recased{VnNameEntry(en, QStringLiteral("SALES"), 0)};
    VnNamedObject::SetNameListCommand changed(&object, recased, 0);
    Run(changed);
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(object.Names().size(), 1);
    EXPECT_EQ(object.Text(en, 0), QStringLiteral("SALES"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object.Names().size(), 2);
    EXPECT_EQ(object.Text(en, 0), QStringLiteral("Sales"));
    EXPECT_EQ(object.Text(de, 0), QStringLiteral("Umsatz"));
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(object.Text(en, 0), QStringLiteral("SALES"));
    EXPECT_TRUE(object.Text(de, 0).isEmpty());
}

TEST_F(NamedObjectCommandsTest, FiveFormsOfOneLocale)
{
    const VnLocaleInfo* en = locales.DefaultLocale();
    TestObject object(&model, VnNamedObject::VariableKind);
    object.SetName(VnNameEntry(en, QStringLiteral("Sales"), 0));
    object.SetName(VnNameEntry(en, QStringLiteral("S"), 1));

    VnNameForms current(en);
    current.SetForm(0, QStringLiteral("Sales"));
    current.SetForm(1, QStringLiteral("S"));
    VnNamedObject::SetNamesCommand same(&object, current, 0);
    Run(same);
    EXPECT_EQ(manager.UndoCount(), 0);

    VnNameForms next(en);
    next.SetForm(0, QStringLiteral("Revenue"));
    next.SetForm(2, QStringLiteral("Revenues"));
    VnNamedObject::SetNamesCommand command(&object, next, 0);
    Run(command);
    EXPECT_EQ(object.Text(en, 0), QStringLiteral("Revenue"));
    EXPECT_TRUE(object.Text(en, 1).isEmpty());
    EXPECT_EQ(object.Text(en, 2), QStringLiteral("Revenues"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object.Text(en, 0), QStringLiteral("Sales"));
    EXPECT_EQ(object.Text(en, 1), QStringLiteral("S"));
    EXPECT_TRUE(object.Text(en, 2).isEmpty());
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(object.Text(en, 2), QStringLiteral("Revenues"));
}

TEST_F(NamedObjectCommandsTest, ReplayFindsTheDocumentLocaleOfTheSameLanguage)
{
    const VnLocaleInfo* deDE = Locale("de_DE");
    const VnLocaleInfo* deAT = Locale("de_AT");
    TestObject object(&model, VnNamedObject::VariableKind);
    locales.Insert(deDE, true);
    object.SetName(VnNameEntry(deDE, QStringLiteral("Umsatz"), 0));
    VnNamedObject::SetNameCommand command(&object, VnNameEntry(deDE, QStringLiteral("Erlös"), 0), 0);
    Run(command);

    // The German locale leaves the document (recorded in another history) and another German one comes.
    {
        VnUndoManager elsewhere(&model);
        locales.Delete(deDE);
    }
    model.SetUndoManager(&manager);
    locales.Insert(deAT, true);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object.Text(deAT, 0), QStringLiteral("Umsatz"));
    EXPECT_TRUE(object.Text(deDE, 0).isEmpty());
}

TEST_F(NamedObjectCommandsTest, ReplayOfEnglishFallsBackToTheDefaultAndNeutralStaysNeutral)
{
    const VnLocaleInfo* english = locales.DefaultLocale();
    TestObject object(&model, VnNamedObject::VariableKind);
    object.SetName(VnNameEntry(english, QStringLiteral("Sales"), 0));
    object.SetName(VnNameEntry(nullptr, QStringLiteral("SALES_ID"), 0));

    VnNamedObject::SetNameCommand english1(&object, VnNameEntry(english, QStringLiteral("Revenue"), 0), 0);
    Run(english1);
    VnNamedObject::SetNameCommand neutral(&object, VnNameEntry(nullptr, QStringLiteral("REV_ID"), 0), 0);
    Run(neutral);

    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object.Text(nullptr, 0), QStringLiteral("SALES_ID"));
    EXPECT_EQ(object.Text(english, 0), QStringLiteral("Revenue"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object.Text(english, 0), QStringLiteral("Sales"));
    EXPECT_EQ(object.Names().size(), 2);
}

TEST_F(NamedObjectCommandsTest, MoveToAnotherParent)
{
    TestObject first(&model, VnNamedObject::SubmodelKind, nullptr, QStringLiteral("First"));
    TestObject component(&model, VnNamedObject::ComponentKind, nullptr, QStringLiteral("Comp"));
    component.SetName(QStringLiteral("en"), QStringLiteral("Comp"));
    TestObject object(&model, VnNamedObject::VariableKind, &first, QStringLiteral("Sales"));
    TestObject child(&model, VnNamedObject::VariableKind, &object, QStringLiteral("Part"));
    LoggingSink sink(&object, &log, QStringLiteral("o"));
    LoggingSink childSink(&child, &log, QStringLiteral("c"));

    VnNamedObject::SetParentCommand command(&object, &component, true);
    Run(command);
    EXPECT_EQ(object.Parent(), &component);
    EXPECT_TRUE(object.HasFlag(VnNamedObject::ChildOfComponent));
    EXPECT_TRUE(component.Children().contains(&object));
    EXPECT_FALSE(first.Children().contains(&object));
    EXPECT_TRUE(model.StructureChanged());
    EXPECT_EQ(log, QStringList({QStringLiteral("o:parent from First"), QStringLiteral("c:ancestorParent")}));

    log.clear();
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object.Parent(), &first);
    EXPECT_FALSE(object.HasFlag(VnNamedObject::ChildOfComponent));
    EXPECT_TRUE(first.Children().contains(&object));
    EXPECT_EQ(log, QStringList({QStringLiteral("o:parent from Comp"), QStringLiteral("c:ancestorParent")}));

    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(object.Parent(), &component);
}

TEST_F(NamedObjectCommandsTest, TemplateFlagFollowsTheParent)
{
    TestObject templ(&model, VnNamedObject::ComponentKind, VnNamedObject::TemplateComponent);
    TestObject object(&model, VnNamedObject::VariableKind);
    VnNamedObject::SetParentCommand command(&object, &templ, false);
    Run(command);
    EXPECT_TRUE(object.HasFlag(VnNamedObject::ChildOfTemplate));
    EXPECT_TRUE(object.HasFlag(VnNamedObject::ChildOfComponent));
    ASSERT_TRUE(manager.Undo());
    EXPECT_FALSE(object.HasFlag(VnNamedObject::ChildOfTemplate));
    EXPECT_EQ(object.Parent(), nullptr);
}

}  // namespace
