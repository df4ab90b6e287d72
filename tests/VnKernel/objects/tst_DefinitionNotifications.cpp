#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using K = VnNamedObject;

// An object whose class asks for name notifications.
class NotifyingObject : public TestObject
{
public:
    using TestObject::TestObject;
    bool AsksForNameNotifications() const override { return true; }
};

// Records the change functors that reach the component it watches. With missing set it answers
// as a sink standing for an instance that lacks the changed object (MayCreateMissing); with a
// target it applies them.
class FunSink : public VnNamedObjectSink
{
public:
    explicit FunSink(VnNamedObject* object) : VnNamedObjectSink(object) {}
    void ObjectDestroyed() override { Detach(); }
    void DefinitionChanged(const QVector<VnNamedObject*>&, NotifyDefinitionFun& fun) override
    {
        funs.append(&typeid(fun));
        if (onFun)
            onFun(fun);
        if (missing)
            fun.MayCreateMissing();
        if (target)
            fun.Apply(target, false);
    }

    QVector<const std::type_info*> funs;
    std::function<void(NotifyDefinitionFun&)> onFun;
    bool missing = false;
    VnNamedObject* target = nullptr;
};

class DefinitionNotificationsTest : public ::testing::Test
{
protected:
    DefinitionNotificationsTest() : manager(&model), locales(*model.SymbolTable()->Locales()) {}

    void Run(VnUndoUnit& command)
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }
    VnNameEntry En(const char* text, int form = 0) const
    {
        return VnNameEntry(locales.DefaultLocale(), QString::fromUtf8(text), form);
    }
    void Rename(VnNamedObject& object, const VnNameEntry& entry)
    {
        VnNamedObject::SetNameCommand command(&object, entry, 0);
        Run(command);
    }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
};

// --- the commands

struct CommandCase {
    const char* name;
    uint32_t initialFlags;
    std::function<VnUndoUnit*(VnNamedObject*)> make;
    const std::type_info* fun;  // null: the command sends none
    std::function<bool(VnNamedObjectSink::NotifyDefinitionFun&)> carries;
};

template <typename Fun>
std::function<bool(VnNamedObjectSink::NotifyDefinitionFun&)> Carries(std::function<bool(const Fun&)> test)
{
    return [test](VnNamedObjectSink::NotifyDefinitionFun& fun) { return test(static_cast<const Fun&>(fun)); };
}

const CommandCase sCommandCases[] = {
    {"mutable on", 0, [](K* o) { return new K::SetMutableCommand(o, true); }, &typeid(VnNotifySetMutableFun),
     nullptr},
    {"mutable off", K::Mutable, [](K* o) { return new K::SetMutableCommand(o, false); },
     &typeid(VnNotifyClearMutableFun),
     Carries<VnNotifyClearMutableFun>([](const VnNotifyClearMutableFun& f) { return f.Text().isEmpty(); })},
    {"lock children", 0, [](K* o) { return new K::LockChildrenCommand(o, true); }, &typeid(VnNotifyLockChildrenFun),
     Carries<VnNotifyLockChildrenFun>([](const VnNotifyLockChildrenFun& f) { return f.Locked(); })},
    {"unlock children", K::ChildrenLocked, [](K* o) { return new K::LockChildrenCommand(o, false); },
     &typeid(VnNotifyLockChildrenFun),
     Carries<VnNotifyLockChildrenFun>([](const VnNotifyLockChildrenFun& f) { return !f.Locked(); })},
    {"lock definition on", 0, [](K* o) { return new K::LockDefinitionCommand(o, 3); },
     &typeid(VnNotifyLockDefinitionFun),
     Carries<VnNotifyLockDefinitionFun>([](const VnNotifyLockDefinitionFun& f) { return f.State() == 3; })},
    {"lock definition auto", K::LockOn, [](K* o) { return new K::LockDefinitionCommand(o, 4); },
     &typeid(VnNotifyLockDefinitionFun),
     Carries<VnNotifyLockDefinitionFun>([](const VnNotifyLockDefinitionFun& f) { return f.State() == 4; })},
    // The review setters send these themselves; their commands do not.
    {"review status", 0, [](K* o) { return new K::SetReviewStatusCommand(o, 2); }, nullptr, nullptr},
    {"reviewed time", 0, [](K* o) { return new K::SetReviewedTimeCommand(o, 99u); }, nullptr, nullptr},
    {"reviewer", 0, [](K* o) { return new K::SetReviewerCommand(o, 1); }, nullptr, nullptr},
    {"parameter", 0, [](K* o) { return new K::SetParTypeAndNumberCommand(o, 1, 2); }, nullptr, nullptr},
};

TEST_F(DefinitionNotificationsTest, CommandsSendTheirFunctorOnceAndNeverOnUndoOrRedo)
{
    for (const CommandCase& c : sCommandCases) {
        SCOPED_TRACE(c.name);
        TestObject component(&model, K::ComponentKind);
        TestObject object(&model, K::VariableKind, c.initialFlags | K::ChildOfComponent);
        object.SetParent(&component);
        FunSink sink(&component);
        bool carried = false;
        sink.onFun = [&](VnNamedObjectSink::NotifyDefinitionFun& fun) {
            EXPECT_EQ(fun.Source(), &object);
            carried = !c.carries || c.carries(fun);
        };
        VnPtr<VnUndoUnit> command(c.make(&object));
        Run(*command);
        if (c.fun) {
            ASSERT_EQ(sink.funs.size(), 1);
            EXPECT_TRUE(*sink.funs[0] == *c.fun) << sink.funs[0]->name();
            EXPECT_TRUE(carried);
        } else {
            EXPECT_TRUE(sink.funs.isEmpty());
        }
        ASSERT_TRUE(manager.Undo());
        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(sink.funs.size(), c.fun ? 1 : 0);
    }
}

TEST_F(DefinitionNotificationsTest, ClearingMutableCarriesTheDefinitionTextInTheCurrentLocale)
{
    TestObject root(&model, K::ComponentKind);
    VnNamedType type(&root, K::Mutable | K::ChildOfComponent);
    type.Definition()->SetTextInLocale(QStringLiteral("1 to 5"), locales.DefaultLocale());
    FunSink sink(&root);
    QString text;
    const VnLocaleInfo* locale = nullptr;
    sink.onFun = [&](VnNamedObjectSink::NotifyDefinitionFun& fun) {
        const auto& clear = dynamic_cast<VnNotifyClearMutableFun&>(fun);
        text = clear.Text();
        locale = clear.Locale();
    };
    VnNamedObject::SetMutableCommand command(&type, false);
    Run(command);
    ASSERT_EQ(sink.funs.size(), 1);
    EXPECT_EQ(text, QStringLiteral("1 to 5"));
    EXPECT_EQ(locale, locales.CurrentLocale());
}

// --- the name operation

TEST_F(DefinitionNotificationsTest, RenameIsAnnouncedBeforeAndFinishedOnlyWhenASinkReacted)
{
    TestObject component(&model, K::ComponentKind);
    NotifyingObject object(&model, K::VariableKind, K::ChildOfComponent);
    object.SetParent(&component);
    object.ApplyName(En("Sales"), 0);
    FunSink sink(&component);
    QString announced;
    QString textWhenAnnounced;
    VnNameList finishedNames;
    sink.onFun = [&](VnNamedObjectSink::NotifyDefinitionFun& fun) {
        if (auto* set = dynamic_cast<VnNotifySetNameFun*>(&fun)) {
            announced = set->Entry().Text();
            textWhenAnnounced = object.Text(locales.DefaultLocale(), 0);
        } else if (auto* finished = dynamic_cast<VnNotifySetNameFinishedFun*>(&fun)) {
            finishedNames = finished->Names();
        }
    };

    Rename(object, En("Revenue"));
    ASSERT_EQ(sink.funs.size(), 1);
    EXPECT_TRUE(*sink.funs[0] == typeid(VnNotifySetNameFun));
    EXPECT_EQ(announced, QStringLiteral("Revenue"));
    EXPECT_EQ(textWhenAnnounced, QStringLiteral("Sales"));

    sink.funs.clear();
    sink.missing = true;
    Rename(object, En("Turnover"));
    ASSERT_EQ(sink.funs.size(), 2);
    EXPECT_TRUE(*sink.funs[1] == typeid(VnNotifySetNameFinishedFun));
    EXPECT_TRUE(VnNamedObject::SameNames(finishedNames, object.Names()));
    EXPECT_EQ(object.Text(locales.DefaultLocale(), 0), QStringLiteral("Turnover"));

    // Undo and redo change the names without telling the instances.
    sink.funs.clear();
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Redo());
    EXPECT_TRUE(sink.funs.isEmpty());
}

TEST_F(DefinitionNotificationsTest, ObjectsThatDoNotAskHearNoRename)
{
    TestObject component(&model, K::ComponentKind);
    TestObject object(&model, K::VariableKind, K::ChildOfComponent);
    object.SetParent(&component);
    object.ApplyName(En("Costs"), 0);
    FunSink sink(&component);
    sink.missing = true;
    Rename(object, En("Sales"));
    EXPECT_TRUE(sink.funs.isEmpty());
    EXPECT_EQ(object.Text(locales.DefaultLocale(), 0), QStringLiteral("Sales"));
}

TEST_F(DefinitionNotificationsTest, EmptyTextDeletesTheName)
{
    TestObject root(&model, K::ComponentKind);
    NotifyingObject object(&model, K::VariableKind, K::ChildOfComponent);
    object.SetParent(&root);
    object.ApplyName(En("Sales"), 0);
    object.ApplyName(En("Sls", 1), 0);
    // Another object of an equivalent name hears that its name changed.
    TestObject other(&model, K::VariableKind);
    other.SetParent(&root);
    other.ApplyName(En("sales"), VnSymbolTable::NoClashCheck);
    QStringList log;
    LoggingSink otherSink(&other, &log, QStringLiteral("other"));
    FunSink sink(&root);
    model.SetNameIndexChanged(false);

    object.ApplyName(En("", 0), 0);
    EXPECT_TRUE(object.Text(locales.DefaultLocale(), 0).isEmpty());
    EXPECT_EQ(object.Names().size(), 1);
    EXPECT_EQ(model.SymbolTable()->FindInScope(&root, En("Sales"), true), &other);
    ASSERT_EQ(sink.funs.size(), 1);
    EXPECT_TRUE(*sink.funs[0] == typeid(VnNotifyDeleteNameFun));
    EXPECT_TRUE(log.contains(QStringLiteral("other:name(inherited)")));
    EXPECT_TRUE(model.NameIndexChanged());

    // The last name gone, the object is given a generated one.
    object.ApplyName(En("", 1), 0);
    ASSERT_EQ(object.Names().size(), 1);
    EXPECT_EQ(object.Names().constFirst().Form(), 4);
    EXPECT_TRUE(object.HasFlag(K::GeneratedName));
}

// --- applying the functors to an instance's object

struct ApplyCase {
    const char* name;
    uint32_t targetFlags;
    uint32_t parType;
    std::function<std::unique_ptr<VnNamedObjectSink::NotifyDefinitionFun>(VnNamedObject*)> make;
    std::function<int64_t(const VnNamedObject&)> field;
    int64_t before;
    int64_t after;  // equal to before: the target keeps its value
};

const ApplyCase sApplyCases[] = {
    {"set mutable", 0, 0, [](K* s) { return std::make_unique<VnNotifySetMutableFun>(s); },
     [](const K& o) { return int64_t(o.HasFlag(K::Mutable)); }, 0, 1},
    {"lock children", 0, 0, [](K* s) { return std::make_unique<VnNotifyLockChildrenFun>(s, true); },
     [](const K& o) { return int64_t(o.HasFlag(K::ChildrenLocked)); }, 0, 1},
    {"unlock children", K::ChildrenLocked, 0,
     [](K* s) { return std::make_unique<VnNotifyLockChildrenFun>(s, false); },
     [](const K& o) { return int64_t(o.HasFlag(K::ChildrenLocked)); }, 1, 0},
    {"lock definition", 0, 0, [](K* s) { return std::make_unique<VnNotifyLockDefinitionFun>(s, 3); },
     [](const K& o) { return int64_t(o.EffectiveLockSetting()); }, 0, 3},
    {"review status", 0, 0, [](K* s) { return std::make_unique<VnNotifySetReviewStatusFun>(s, 2); },
     [](const K& o) { return int64_t(o.ReviewStatus()); }, 0, 2},
    {"reviewed time", 0, 0, [](K* s) { return std::make_unique<VnNotifySetReviewTimeFun>(s, 777u); },
     [](const K& o) { return int64_t(o.Reviewed()); }, 0, 777},
    {"reviewer", 0, 0, [](K* s) { return std::make_unique<VnNotifySetReviewerFun>(s, 3); },
     [](const K& o) { return int64_t(o.Reviewer()); }, 0, 3},
    {"review status of a mutable target", K::Mutable, 0,
     [](K* s) { return std::make_unique<VnNotifySetReviewStatusFun>(s, 2); },
     [](const K& o) { return int64_t(o.ReviewStatus()); }, 0, 0},
    {"reviewer of an input parameter", 0, 1, [](K* s) { return std::make_unique<VnNotifySetReviewerFun>(s, 3); },
     [](const K& o) { return int64_t(o.Reviewer()); }, 0, 0},
};

TEST_F(DefinitionNotificationsTest, FunctorsRepeatTheChangeOnTheTargetUndoably)
{
    for (const ApplyCase& c : sApplyCases) {
        SCOPED_TRACE(c.name);
        TestObject source(&model, K::VariableKind);
        TestObject target(&model, K::VariableKind, c.targetFlags);
        if (c.parType != 0) {
            VnNamedObject::SetParTypeAndNumberCommand command(&target, c.parType, 1);
            Run(command);
        }
        ASSERT_EQ(c.field(target), c.before);
        const int undoBefore = manager.UndoCount();
        VnNamedObject::BumpChangeCounter();
        c.make(&source)->Apply(&target, false);
        EXPECT_EQ(c.field(target), c.after);
        if (c.after == c.before) {
            EXPECT_EQ(manager.UndoCount(), undoBefore);
            continue;
        }
        ASSERT_EQ(manager.UndoCount(), undoBefore + 1);
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(c.field(target), c.before);
        // A target reached once under the change counter is not changed again by it.
        c.make(&source)->Apply(&target, false);
        EXPECT_EQ(c.field(target), c.before);
        VnNamedObject::BumpChangeCounter();
        c.make(&source)->Apply(&target, false);
        EXPECT_EQ(c.field(target), c.after);
    }
}

TEST_F(DefinitionNotificationsTest, SetNameRenamesTheTargetInTheSameLocaleAndForm)
{
    TestObject source(&model, K::VariableKind);
    TestObject target(&model, K::VariableKind);
    target.ApplyName(En("Sales"), 0);
    target.ApplyName(En("Sls", 1), 0);
    VnNotifySetNameFun fun(&source, En("Rev", 1));
    VnNamedObject::BumpChangeCounter();
    fun.Apply(&target, false);
    EXPECT_EQ(target.Text(locales.DefaultLocale(), 0), QStringLiteral("Sales"));
    EXPECT_EQ(target.Text(locales.DefaultLocale(), 1), QStringLiteral("Rev"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(target.Text(locales.DefaultLocale(), 1), QStringLiteral("Sls"));
}

TEST_F(DefinitionNotificationsTest, RenameFinishedSettlesExtraTargets)
{
    TestObject source(&model, K::VariableKind);
    source.ApplyName(En("Revenue"), 0);
    source.ApplyName(En("Rev", 1), 0);
    TestObject instance(&model, K::ComponentKind);
    auto makeExtra = [&](TestObject& target) {
        target.SetParent(&instance);
        target.ApplyName(En("Sales"), VnSymbolTable::NoClashCheck);
        target.ApplyName(En("Own", 2), VnSymbolTable::NoClashCheck);
        VnNamedObject::SetIsExtraCommand command(&target, true);
        Run(command);
    };

    // Not extra: left alone.
    TestObject plain(&model, K::VariableKind);
    plain.ApplyName(En("Sales"), VnSymbolTable::NoClashCheck);
    VnNotifySetNameFinishedFun fun(&source, source.Names());
    fun.SetInstance(&instance);
    VnNamedObject::BumpChangeCounter();
    fun.Apply(&plain, false);
    EXPECT_EQ(plain.Text(locales.DefaultLocale(), 0), QStringLiteral("Sales"));

    // In an instance that is not mutable the target joins the source: no longer extra, and not
    // mutated while both have the same (no) definition.
    TestObject joined(&model, K::VariableKind);
    makeExtra(joined);
    fun.Apply(&joined, false);
    EXPECT_FALSE(joined.Extra());
    EXPECT_FALSE(joined.Mutated());
    EXPECT_EQ(joined.Text(locales.DefaultLocale(), 0), QStringLiteral("Sales"));

    // In a mutable instance the target takes the source's names where both have the form.
    VnNamedObject::SetMutableCommand mutableInstance(&instance, true);
    Run(mutableInstance);
    TestObject renamed(&model, K::VariableKind);
    makeExtra(renamed);
    fun.Apply(&renamed, false);
    EXPECT_TRUE(renamed.Extra());
    EXPECT_EQ(renamed.Text(locales.DefaultLocale(), 0), QStringLiteral("Revenue"));
    EXPECT_EQ(renamed.Text(locales.DefaultLocale(), 2), QStringLiteral("Own"));
    EXPECT_TRUE(renamed.Text(locales.DefaultLocale(), 1).isEmpty());
}

TEST_F(DefinitionNotificationsTest, ClearMutableGivesTheTargetTheText)
{
    TestObject root(&model, K::SubmodelKind);
    VnNamedType source(&root, 0);
    VnNamedType target(&root, 0);
    target.Definition()->SetTextInLocale(QStringLiteral("1 to 3"), locales.DefaultLocale());
    VnNotifyClearMutableFun fun(&source, QStringLiteral("1 to 5"), locales.DefaultLocale());
    VnNamedObject::BumpChangeCounter();
    fun.Apply(&target, false);
    EXPECT_EQ(target.Definition()->Text(), QStringLiteral("1 to 5"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(target.Definition()->Text(), QStringLiteral("1 to 3"));
}

// --- name lists

TEST(SameNames, ComparesTheEntriesOfTwoListsInAnyOrder)
{
    const VnLocaleInfo* en = VnNamedObject::LocaleByName(QStringLiteral("en"));
    const VnLocaleInfo* de = VnNamedObject::LocaleByName(QStringLiteral("de"));
    const VnNameEntry sales(en, QStringLiteral("Sales"), 0);
    const VnNameEntry sls(en, QStringLiteral("Sls"), 1);
    const VnNameEntry umsatz(de, QStringLiteral("Umsatz"), 0);
    struct Case {
        const char* name;
        VnNameList a;
        VnNameList b;
        bool same;
    };
    const Case cases[] = {
        {"both empty", {}, {}, true},
        {"same order", {sales, sls, umsatz}, {sales, sls, umsatz}, true},
        {"other order", {umsatz, sales, sls}, {sls, umsatz, sales}, true},
        {"letter case", {sales, sls}, {VnNameEntry(en, QStringLiteral("SLS"), 1), sales}, true},
        {"form", {sales}, {VnNameEntry(en, QStringLiteral("Sales"), 1)}, true},
        {"one more", {sales, sls}, {sales}, false},
        {"other text", {sales}, {VnNameEntry(en, QStringLiteral("Sale"), 0)}, false},
        {"locale", {sales}, {VnNameEntry(de, QStringLiteral("Sales"), 0)}, false},
        {"repeated entries", {sales, sales, sls}, {sales, sls, sls}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VnNamedObject::SameNames(c.a, c.b), c.same);
        EXPECT_EQ(VnNamedObject::SameNames(c.b, c.a), c.same);
    }
}

// Setting a list that differs only in letter case still renames: the list command compares
// exactly, unlike SameNames.
TEST_F(DefinitionNotificationsTest, NameListDifferingInLetterCaseIsSet)
{
    TestObject object(&model, K::VariableKind);
    object.ApplyName(En("sales"), 0);
    VnNamedObject::SetNameListCommand command(&object, {En("Sales")}, 0);
    Run(command);
    EXPECT_EQ(object.Text(locales.DefaultLocale(), 0), QStringLiteral("Sales"));
    EXPECT_EQ(manager.UndoCount(), 1);
}

}  // namespace
