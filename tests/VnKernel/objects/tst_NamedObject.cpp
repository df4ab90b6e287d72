#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "types/VnNamedElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString Words(const QVector<VnNamedObject*>& objects)
{
    QStringList names;
    for (const VnNamedObject* object : objects)
        names.append(object->DebugName());
    return names.join(QLatin1Char(' '));
}

TEST(NamedObject, KindWords)
{
    const struct {
        int kind;
        const char* name;
        const char* tag;
    } cases[] = {
        {0, "reserved", "res"},      {1, "function", "fun"},   {2, "unit", "unit"},
        {3, "element", "element"},   {4, "component", "component"}, {5, "submodel", "submodel"},
        {6, "variable", "var"},      {7, "label", "label"},    {8, "type", "type"},
        {9, "index", "idx"},         {10, "probe", "probe"},   {11, "unknown", "unknown"},
        {12, "temporary", "temporary"}, {13, "diagram", "diagram"},
    };
    for (const auto& c : cases) {
        TestObject object(nullptr, c.kind);
        EXPECT_EQ(object.TypeName(), QLatin1String(c.name)) << c.kind;
        EXPECT_EQ(object.TypeTag(), QLatin1String(c.tag)) << c.kind;
    }
    TestObject stray(nullptr, 14);
    try {
        stray.TypeTag();
        ADD_FAILURE() << "no exception";
    } catch (const VnSystemException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Invalid case VnNamedObject::TypeTagOfKind"))) << e.Message().toStdString();
    }
}

TEST(NamedObject, CastsOfTheBaseRaiseWithTheirName)
{
    using Cast = std::function<void(VnNamedObject&)>;
    const std::pair<const char*, Cast> casts[] = {
        {"CastToProbe", [](VnNamedObject& o) { o.CastToProbe(); }},
        {"CastToVariable", [](VnNamedObject& o) { o.CastToVariable(); }},
        {"CastToType", [](VnNamedObject& o) { o.CastToType(); }},
        {"CastToUnit", [](VnNamedObject& o) { o.CastToUnit(); }},
        {"CastToKeyword", [](VnNamedObject& o) { o.CastToKeyword(); }},
        {"CastToFunction", [](VnNamedObject& o) { o.CastToFunction(); }},
        {"CastToElement", [](VnNamedObject& o) { o.CastToElement(); }},
        {"CastToIndex", [](VnNamedObject& o) { o.CastToIndex(); }},
        {"CastToComponent", [](VnNamedObject& o) { o.CastToComponent(); }},
        {"CastToSubmodel", [](VnNamedObject& o) { o.CastToSubmodel(); }},
        {"CastToLabel", [](VnNamedObject& o) { o.CastToLabel(); }},
        {"CastToDiagram", [](VnNamedObject& o) { o.CastToDiagram(); }},
        {"CastToUnknown", [](VnNamedObject& o) { o.CastToUnknown(); }},
    };
    // A temporary object has no typed cast at all.
    TestObject temporary(nullptr, VnNamedObject::TemporaryKind);
    for (const auto& cast : casts) {
        try {
            cast.second(temporary);
            ADD_FAILURE() << cast.first << " did not raise";
        } catch (const VnSystemException& e) {
            const QString expected = QStringLiteral("System error Function %1 should never be called occured on line ")
                                         .arg(QLatin1String(cast.first));
            EXPECT_TRUE(e.Message().startsWith(expected)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QLatin1String(" in file \"include/VnNamedObject\""))) << e.Message().toStdString();
        }
    }
}

TEST(NamedObject, CreationStamps)
{
    VnModel model;
    model.BeginTransaction();
    model.SetCurrentAuthor(2);
    model.SetAuthorNames({QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cy")});
    ASSERT_NE(model.TransactionTime(), 0u);

    const struct {
        int32_t predefinedId;
        bool replaying;
        bool stamped;
    } cases[] = {
        {-1, false, true},
        {-2, false, true},
        {0, false, false},
        {5, false, false},
        {-1, true, false},
    };
    for (const auto& c : cases) {
        model.SetReplaying(c.replaying);
        TestObject object(&model, VnNamedObject::VariableKind, 0, c.predefinedId);
        SCOPED_TRACE(c.predefinedId);
        EXPECT_EQ(object.Created(), c.stamped ? model.TransactionTime() : 0u);
        EXPECT_EQ(object.Modified(), object.Created());
        EXPECT_EQ(object.Creator(), c.stamped ? 2 : 0);
        EXPECT_EQ(object.Modificator(), object.Creator());
        EXPECT_EQ(object.Reviewed(), 0u);
        EXPECT_EQ(object.CreatorName(), c.stamped ? QStringLiteral("cy") : QStringLiteral("ann"));
    }

    TestObject withoutModel(nullptr, VnNamedObject::VariableKind);
    EXPECT_EQ(withoutModel.Created(), 0u);
    EXPECT_EQ(withoutModel.CreatorName(), QString());
}

TEST(NamedObject, DefinitionLockFromFlags)
{
    const struct {
        uint32_t flags;
        int state;
        bool automatic;
    } cases[] = {
        {0, 0, false},
        {VnNamedObject::LockStructure, 1, false},
        {VnNamedObject::LockStructure | VnNamedObject::LockOn, 3, false},
        {VnNamedObject::LockAuto, 0, true},
        {VnNamedObject::LockAuto | VnNamedObject::LockStructure, 1, true},
    };
    for (const auto& c : cases) {
        TestObject object(nullptr, VnNamedObject::VariableKind, c.flags);
        EXPECT_EQ(object.DefinitionLockOverride(), VnNamedObject::LockSettingFromFlags);
        EXPECT_EQ(object.DefinitionLockState(), c.state) << c.flags;
        EXPECT_EQ(object.HasAutoDefinitionLock(), c.automatic) << c.flags;
    }
}

TEST(NamedObject, NamesPerLocaleAndFallbacks)
{
    TestObject object(nullptr, VnNamedObject::VariableKind);
    EXPECT_EQ(object.Name(QStringLiteral("en")), QString());

    const VnLocaleInfo* german = VnNamedObject::LocaleByName(QStringLiteral("de"));
    object.SetName(QStringLiteral("en_GB"), QStringLiteral("colour"));
    object.SetName(QStringLiteral("en_US"), QStringLiteral("color"));
    object.SetName(VnNameEntry(german, QStringLiteral("Fb"), VnNamedObject::NameForm(false, false)));
    object.SetName(VnNameEntry(german, QStringLiteral("Farbe"), VnNamedObject::NameForm(true, false)));

    const struct {
        const char* language;
        const char* name;
    } cases[] = {
        {"en_US", "color"},   // exact
        {"en_GB", "colour"},  // exact
        {"en_AU", "colour"},  // first name of the language
        {"en", "colour"},
        {"de_CH", "Farbe"},   // the long singular form before the short one
        {"fr", "colour"},     // no name of the language: the first name
    };
    for (const auto& c : cases)
        EXPECT_EQ(object.Name(QLatin1String(c.language)), QLatin1String(c.name)) << c.language;

    EXPECT_EQ(object.Text(german, 1), QStringLiteral("Fb"));
    EXPECT_EQ(object.Text(german, 2), QString());
    EXPECT_EQ(object.Names().size(), 4);

    // Replacing keeps one entry per locale and form; an empty text removes the entry.
    object.SetName(QStringLiteral("en_US"), QStringLiteral("hue"));
    EXPECT_EQ(object.Name(QStringLiteral("en_US")), QStringLiteral("hue"));
    object.SetName(QStringLiteral("en_GB"), QString());
    EXPECT_EQ(object.Names().size(), 3);
    EXPECT_EQ(object.Name(QStringLiteral("en_GB")), QStringLiteral("hue"));
    EXPECT_EQ(object.DebugName(), QStringLiteral("hue"));

    // The neutral locale is the empty name.
    object.SetName(QString(), QStringLiteral("c"));
    EXPECT_EQ(object.Text(nullptr, 0), QStringLiteral("c"));
    EXPECT_EQ(object.Name(QString()), QStringLiteral("c"));
}

TEST(NamedObject, NameEntryEquality)
{
    const VnLocaleInfo* english = VnNamedObject::LocaleByName(QStringLiteral("en"));
    const VnLocaleInfo* german = VnNamedObject::LocaleByName(QStringLiteral("de"));
    EXPECT_EQ(VnNamedObject::LocaleByName(QStringLiteral("en")), english);
    EXPECT_EQ(VnNamedObject::LocaleName(english), QStringLiteral("en"));
    EXPECT_EQ(VnNamedObject::LocaleByName(QString()), nullptr);

    EXPECT_EQ(VnNameEntry(english, QStringLiteral("Sales")), VnNameEntry(english, QStringLiteral("sALES")));
    EXPECT_NE(VnNameEntry(english, QStringLiteral("Sales")), VnNameEntry(german, QStringLiteral("Sales")));
    EXPECT_NE(VnNameEntry(english, QStringLiteral("Sales")), VnNameEntry(nullptr, QStringLiteral("Sales")));
    EXPECT_NE(VnNameEntry(english, QStringLiteral("Sales")), VnNameEntry(english, QStringLiteral("Sale")));

    const VnNameList list{VnNameEntry(english, QStringLiteral("Sales"), 0),
                          VnNameEntry(german, QStringLiteral("Umsatz"), 1)};
    EXPECT_TRUE(VnNamedObject::HasNameEntry(list, VnNameEntry(english, QStringLiteral("SALES"), 0)));
    EXPECT_FALSE(VnNamedObject::HasNameEntry(list, VnNameEntry(english, QStringLiteral("Sales"), 1)));
    EXPECT_TRUE(VnNamedObject::HasNameEntry(list, VnNameEntry(german, QStringLiteral("umsatz"), 1)));

    // Sorted copies of two lists that hold the same names compare equal.
    VnNameList a{VnNameEntry(english, QStringLiteral("b")), VnNameEntry(german, QStringLiteral("x")),
                 VnNameEntry(english, QStringLiteral("A"))};
    VnNameList b{VnNameEntry(english, QStringLiteral("a")), VnNameEntry(english, QStringLiteral("B")),
                 VnNameEntry(german, QStringLiteral("X"))};
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

class ParentsTest : public ::testing::Test
{
protected:
    VnModel model;
    TestObject root{&model, VnNamedObject::SubmodelKind, nullptr, QStringLiteral("root")};
    TestObject a{&model, VnNamedObject::ComponentKind, &root, QStringLiteral("a")};
    TestObject b{&model, VnNamedObject::VariableKind, &root, QStringLiteral("b")};
    TestObject a1{&model, VnNamedObject::VariableKind, &a, QStringLiteral("a1")};
};

TEST_F(ParentsTest, ChildrenAndAncestors)
{
    EXPECT_EQ(Words(root.Children()), QStringLiteral("a b"));
    EXPECT_EQ(Words(a.Children()), QStringLiteral("a1"));
    EXPECT_EQ(Words(a1.AncestorPath(&root)), QStringLiteral("a a1"));
    EXPECT_EQ(Words(a1.AncestorPath(nullptr)), QStringLiteral("root a a1"));
    EXPECT_TRUE(a1.AncestorPath(&a1).isEmpty());

    const QVector<VnNameList> names = a1.AncestorNames(&root);
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].first().Text(), QStringLiteral("a"));
    EXPECT_EQ(names[1].first().Text(), QStringLiteral("a1"));

    EXPECT_TRUE(Vn::Kernel::IsAncestorOf(&root, &a1));
    EXPECT_TRUE(Vn::Kernel::IsAncestorOf(&a, &a1));
    EXPECT_FALSE(Vn::Kernel::IsAncestorOf(&a1, &a1));
    EXPECT_FALSE(Vn::Kernel::IsAncestorOf(&b, &a1));

    a1.SetParent(&b);
    EXPECT_TRUE(a.Children().isEmpty());
    EXPECT_EQ(Words(b.Children()), QStringLiteral("a1"));
    EXPECT_FALSE(Vn::Kernel::IsAncestorOf(&a, &a1));

    {
        TestObject gone(&model, VnNamedObject::LabelKind, &root, QStringLiteral("gone"));
        EXPECT_EQ(Words(root.Children()), QStringLiteral("a b gone"));
    }
    EXPECT_EQ(Words(root.Children()), QStringLiteral("a b"));
}

TEST(NamedObject, ChildOfTemplate)
{
    const struct {
        int parentKind;
        uint32_t parentFlags;
        bool expected;
    } cases[] = {
        {VnNamedObject::ComponentKind, VnNamedObject::TemplateComponent, true},
        {VnNamedObject::VariableKind, VnNamedObject::TemplateComponent, false},
        {VnNamedObject::VariableKind, VnNamedObject::ChildOfTemplate, true},
        {VnNamedObject::ComponentKind, 0, false},
    };
    for (const auto& c : cases) {
        TestObject parent(nullptr, c.parentKind, c.parentFlags);
        TestObject child(nullptr, VnNamedObject::VariableKind);
        EXPECT_FALSE(child.IsChildOfTemplate());
        child.SetParent(&parent);
        EXPECT_EQ(child.IsChildOfTemplate(), c.expected) << c.parentKind << ' ' << c.parentFlags;
    }
}

TEST(NamedObject, KindListsAndImportedFlags)
{
    VnModel model;
    TestObject first(&model, VnNamedObject::UnitKind, VnNamedObject::Imported | VnNamedObject::Mutable);
    first.SetName(QStringLiteral("en"), QStringLiteral("first"));
    auto middle = std::make_unique<TestObject>(&model, VnNamedObject::UnitKind, VnNamedObject::Imported);
    middle->SetName(QStringLiteral("en"), QStringLiteral("middle"));
    TestObject last(&model, VnNamedObject::UnitKind);
    last.SetName(QStringLiteral("en"), QStringLiteral("last"));
    TestObject variable(&model, VnNamedObject::VariableKind, VnNamedObject::Imported | VnNamedObject::ImportedForeign);

    EXPECT_EQ(Words(model.ObjectsOfKind(VnNamedObject::UnitKind)), QStringLiteral("last middle first"));
    middle.reset();
    EXPECT_EQ(Words(model.ObjectsOfKind(VnNamedObject::UnitKind)), QStringLiteral("last first"));
    {
        TestObject head(&model, VnNamedObject::UnitKind);
        head.SetName(QStringLiteral("en"), QStringLiteral("head"));
        EXPECT_EQ(Words(model.ObjectsOfKind(VnNamedObject::UnitKind)), QStringLiteral("head last first"));
    }
    EXPECT_EQ(Words(model.ObjectsOfKind(VnNamedObject::UnitKind)), QStringLiteral("last first"));

    VnNamedObject::ClearImportedFlags(&model);
    EXPECT_EQ(first.Flags(), uint32_t(VnNamedObject::Mutable));
    EXPECT_EQ(variable.Flags(), uint32_t(VnNamedObject::ImportedForeign));
}

TEST_F(ParentsTest, DeletionMark)
{
    TestObject index(&model, VnNamedObject::IndexKind, &a, QStringLiteral("i"));
    index.MarkForDeletion();
    EXPECT_FALSE(index.IsMarkedForDeletion());
    EXPECT_TRUE(model.MarkedForDeletion().isEmpty());

    a1.MarkForDeletion();
    root.MarkForDeletion();
    for (const VnNamedObject* object : std::initializer_list<const VnNamedObject*>{&root, &a, &b, &a1, &index})
        EXPECT_TRUE(object->IsMarkedForDeletion()) << object->DebugName().toStdString();
    // Only the objects asked for are listed; their descendants only carry the mark.
    EXPECT_EQ(Words(model.MarkedForDeletion()), QStringLiteral("root a1"));
    EXPECT_EQ(a1.PendingChangeList(), VnNamedObject::MarkedForDeletionList);
    EXPECT_EQ(a.PendingChangeList(), VnNamedObject::NoPendingChange);

    QSet<VnNamedObject*> unmarked;
    root.CollectUnmarkedSubtree(unmarked);
    EXPECT_TRUE(unmarked.isEmpty());

    a.UnmarkForDeletion();
    EXPECT_FALSE(a.IsMarkedForDeletion());
    EXPECT_FALSE(a1.IsMarkedForDeletion());
    EXPECT_FALSE(index.IsMarkedForDeletion());
    EXPECT_TRUE(root.IsMarkedForDeletion());
    EXPECT_TRUE(b.IsMarkedForDeletion());

    b.UnmarkForDeletion();
    a1.MarkForDeletion();
    unmarked.clear();
    a.CollectUnmarkedSubtree(unmarked);
    EXPECT_EQ(unmarked, (QSet<VnNamedObject*>{&a, &index}));

    // A listed object that is destroyed leaves the list.
    {
        TestObject doomed(&model, VnNamedObject::LabelKind);
        doomed.SetName(QStringLiteral("en"), QStringLiteral("doomed"));
        doomed.MarkForDeletion();
        EXPECT_EQ(Words(model.MarkedForDeletion()), QStringLiteral("doomed root a1"));
    }
    EXPECT_EQ(Words(model.MarkedForDeletion()), QStringLiteral("root a1"));
    model.UnlinkPendingChange(&root);
    EXPECT_EQ(Words(model.MarkedForDeletion()), QStringLiteral("a1"));
    EXPECT_EQ(root.PendingChangeList(), VnNamedObject::NoPendingChange);
}

TEST_F(ParentsTest, DisplayPass)
{
    root.SetDisplayState(3);
    a.SetDisplayState(7);
    a1.ComputeShownAncestor();
    b.ComputeShownAncestor();
    EXPECT_EQ(a1.ShownAncestor(), &a);
    EXPECT_EQ(b.ShownAncestor(), &root);
    EXPECT_EQ(a1.DisplayState() & 1, 1u);
    {
        // An object destroyed while listed leaves the display list.
        TestObject shown(&model, VnNamedObject::LabelKind, &a1, QStringLiteral("shown"));
        shown.SetDisplayState(3);
    }
    VnNamedObject::ResetDisplayStates();
    for (const VnNamedObject* object : std::initializer_list<const VnNamedObject*>{&root, &a, &b, &a1}) {
        EXPECT_EQ(object->DisplayState(), 0u);
        EXPECT_EQ(object->ShownAncestor(), nullptr);
    }
}

TEST(NamedObject, ReadWriteList)
{
    TestObject a(nullptr, VnNamedObject::VariableKind, VnNamedObject::ReadWriteComputing | VnNamedObject::ReadWriteMark);
    TestObject b(nullptr, VnNamedObject::TypeKind, VnNamedObject::ReadWriteComputing);
    a.MarkReadWriteComputed();
    b.MarkReadWriteComputed();
    b.MarkReadWriteComputed();
    EXPECT_EQ(a.Flags(), uint32_t(VnNamedObject::ReadWriteComputed | VnNamedObject::ReadWriteMark));
    {
        TestObject gone(nullptr, VnNamedObject::LabelKind);
        gone.MarkReadWriteComputed();
    }
    VnNamedObject::ResetReadWriteList();
    // The mark itself stays.
    EXPECT_EQ(a.Flags(), uint32_t(VnNamedObject::ReadWriteMark));
    EXPECT_EQ(b.Flags(), 0u);
}

TEST(NamedObject, EvaluationTime)
{
    VnModel model;
    TestObject fast(&model, VnNamedObject::VariableKind);
    TestObject slow(&model, VnNamedObject::VariableKind);
    const int64_t frequency = VnNamedObject::PerformanceFrequency();
    ASSERT_GT(frequency, 0);

    fast.EvaluationTimeSlot() += frequency / 2;
    EXPECT_DOUBLE_EQ(fast.RunEvaluationSeconds(), 0.5);
    fast.EvaluationTimeSlot() += frequency / 4;
    EXPECT_DOUBLE_EQ(fast.RunEvaluationSeconds(), 0.75);
    model.CountRun();
    EXPECT_EQ(fast.EvaluationTimeSlot(), 0);
    EXPECT_DOUBLE_EQ(fast.RunEvaluationSeconds(), 0.0);

    fast.AccumulatedEvaluationTime() = frequency;
    slow.AccumulatedEvaluationTime() = 3 * frequency;
    EXPECT_DOUBLE_EQ(slow.EvaluationSeconds(), 3.0);
    EXPECT_TRUE(VnNamedObject::EvaluationTimeLess(&fast, &slow));
    EXPECT_FALSE(VnNamedObject::EvaluationTimeLess(&slow, &fast));
    EXPECT_FALSE(VnNamedObject::EvaluationTimeLess(&fast, &fast));
}

TEST(NamedObject, DestructionDetachesSinksWithoutTellingThem)
{
    VnModel model;
    QStringList log;
    auto object = std::make_unique<TestObject>(&model, VnNamedObject::VariableKind);
    model.SetPendingDefinitionText(object.get(), QStringLiteral("1"));
    auto first = std::make_unique<LoggingSink>(object.get(), &log, QStringLiteral("first"));
    LoggingSink second(object.get(), &log, QStringLiteral("second"));
    const VnNamedObject* address = object.get();

    object.reset();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(first->Object(), nullptr);
    EXPECT_EQ(second.Object(), nullptr);
    EXPECT_FALSE(model.HasPendingDefinitionText(address));
    first.reset();  // must not reach the destroyed object
    second.Detach();
}

TEST(NamedObject, ObjectWithoutModel)
{
    // The list types make their elements without a model.
    VnNamedElement object;
    EXPECT_EQ(object.Model(), nullptr);
    EXPECT_EQ(object.ObjectId(), -1);
    EXPECT_EQ(object.PredefinedId(), -1);
    VnNamedElement child(7);
    EXPECT_EQ(child.ObjectId(), 7);
    child.SetParent(&object);
    EXPECT_EQ(child.Parent(), &object);
    EXPECT_TRUE(object.Children().isEmpty());
}

}  // namespace
