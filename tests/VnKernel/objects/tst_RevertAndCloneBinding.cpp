#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnParser.h"
#include "tokens/VnTokenlist.h"
#include "types/VnNamedType.h"
#include "types/VnTypeDefinition.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using K = VnNamedObject;

// Remembers the originals that CloneBound reports.
class CloneBoundSink : public VnNamedObjectSink
{
public:
    explicit CloneBoundSink(VnNamedObject* object) : VnNamedObjectSink(object) {}
    void ObjectDestroyed() override { Detach(); }
    void CloneBound(VnNamedObject* original) override { originals.append(original); }

    QVector<VnNamedObject*> originals;
};

// A source component "Pump" with a mutable clone "Pump copy" under the model root; objects
// inside components carry ChildOfComponent as the parent command would give them.
class CloneBindingTest : public ::testing::Test
{
protected:
    CloneBindingTest() : manager(&model)
    {
        root = Make(K::SubmodelKind, nullptr, QStringLiteral("Model"), 0);
        Table().SetScopeRoot(VnSymbolTable::ModelRoot, root);
        source = MakeComponent(root, QStringLiteral("Pump"), 0);
        clone = MakeComponent(root, QStringLiteral("Pump copy"), K::Mutable);
        clone->SetSource(source);
    }
    ~CloneBindingTest() override
    {
        VnNamedObject::SetNameImportActive(false);
        // Newest first: definitions name objects made before them.
        while (!owned.empty())
            owned.pop_back();
    }

    template <typename Object>
    Object* Keep(std::unique_ptr<Object> object, VnNamedObject* parent, const QString& name)
    {
        Object* raw = object.get();
        owned.push_back(std::move(object));
        if (parent && raw->Parent() != parent)
            raw->SetParent(parent);
        if (!name.isEmpty())
            raw->ApplyName(Name(name), 0);
        return raw;
    }
    VnNamedObject* Make(int kind, VnNamedObject* parent, const QString& name, uint32_t flags = K::ChildOfComponent)
    {
        return Keep(std::make_unique<TestObject>(&model, kind, flags), parent, name);
    }
    VnNamedComponent* MakeComponent(VnNamedObject* parent, const QString& name, uint32_t flags = K::ChildOfComponent)
    {
        return Keep(std::make_unique<VnNamedComponent>(&model, parent, flags), parent, name);
    }
    VnNamedType* MakeType(VnNamedObject* parent, const QString& name, const QString& definition)
    {
        VnNamedType* type = Keep(std::make_unique<VnNamedType>(parent, K::ChildOfComponent), parent, name);
        type->Definition()->SetTextInLocale(definition, locales.DefaultLocale());
        return type;
    }
    // A definition that is the name of another object, written as tokens.
    static void DefineAsName(VnNamedType* type, VnNamedObject* named)
    {
        auto tokens = std::make_unique<VnTokenlist>(type);
        tokens->Add(VnTokenRef::Null, named);
        tokens->Finish();
        type->Definition()->SetTokens(std::move(tokens));
    }
    VnNameEntry Name(const QString& text, int form = 0) const
    {
        return VnNameEntry(locales.DefaultLocale(), text, form);
    }
    void SetExtra(VnNamedObject* object)
    {
        VnNamedObject::SetIsExtraCommand command(object, true);
        command.Do(manager);
    }
    VnSymbolTable& Table() { return *model.SymbolTable(); }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales = *model.SymbolTable()->Locales();
    std::vector<std::unique_ptr<VnNamedObject>> owned;
    VnNamedObject* root = nullptr;
    VnNamedComponent* source = nullptr;
    VnNamedComponent* clone = nullptr;
};

// --- Counterparts in the sources of enclosing clones -----------------------------------------

TEST_F(CloneBindingTest, CounterpartsFollowThePathOfNamesBelowTheSource)
{
    VnNamedObject* flow = Make(K::VariableKind, source, QStringLiteral("Flow"));
    VnNamedComponent* valve = MakeComponent(source, QStringLiteral("Valve"));
    VnNamedObject* opening = Make(K::VariableKind, valve, QStringLiteral("Opening"));
    VnNamedObject* cloneFlow = Make(K::VariableKind, clone, QStringLiteral("Flow"));
    VnNamedComponent* cloneValve = MakeComponent(clone, QStringLiteral("Valve"));
    VnNamedObject* cloneOpening = Make(K::VariableKind, cloneValve, QStringLiteral("Opening"));
    VnNamedObject* spare = Make(K::VariableKind, clone, QStringLiteral("Spare"));
    VnNamedObject* outside = Make(K::VariableKind, root, QStringLiteral("Flow"), 0);

    struct Case {
        const char* name;
        VnNamedObject* object;
        VnNamedObject* expected;
    };
    const Case cases[] = {
        {"child of the clone", cloneFlow, flow},
        {"nested component", cloneValve, valve},
        {"child of a nested component", cloneOpening, opening},
        {"no counterpart", spare, nullptr},
        {"outside components, same name", outside, nullptr},
        {"the clone itself, in no component", clone, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.object->FindInEnclosingComponents(true));
    }
}

TEST_F(CloneBindingTest, ACounterpartOfAnotherKindIsFoundOnlyWhenKindsAreNotCompared)
{
    VnNamedObject* flow = Make(K::VariableKind, source, QStringLiteral("Flow"));
    VnNamedObject* label = Make(K::LabelKind, clone, QStringLiteral("Flow"));

    EXPECT_EQ(nullptr, label->FindInEnclosingComponents(true));
    EXPECT_EQ(flow, label->FindInEnclosingComponents(false));
}

TEST_F(CloneBindingTest, NestedClonesGiveTheCounterpartInTheOutermostSourceUnlessItHoldsTheInnerSource)
{
    // Pump copy / Gate copy (a clone of Gate) / Opening.
    VnNamedComponent* gate = MakeComponent(root, QStringLiteral("Gate"), 0);
    VnNamedObject* gateOpening = Make(K::VariableKind, gate, QStringLiteral("Opening"));
    VnNamedComponent* gateCopy = MakeComponent(clone, QStringLiteral("Gate copy"));
    gateCopy->SetSource(gate);
    VnNamedObject* opening = Make(K::VariableKind, gateCopy, QStringLiteral("Opening"));

    EXPECT_EQ(gateOpening, opening->FindInEnclosingComponents(true));

    // The outer source has the same path: its object wins.
    VnNamedComponent* sourceGateCopy = MakeComponent(source, QStringLiteral("Gate copy"));
    VnNamedObject* sourceOpening = Make(K::VariableKind, sourceGateCopy, QStringLiteral("Opening"));
    EXPECT_EQ(sourceOpening, opening->FindInEnclosingComponents(true));

    // Pump copy / Valve copy, a clone of Pump / Valve: the counterpart found lies in Pump
    // already, so Pump / Valve copy is not looked at.
    VnNamedComponent* valve = MakeComponent(source, QStringLiteral("Valve"));
    VnNamedObject* valveOpening = Make(K::VariableKind, valve, QStringLiteral("Opening"));
    VnNamedComponent* sourceValveCopy = MakeComponent(source, QStringLiteral("Valve copy"));
    Make(K::VariableKind, sourceValveCopy, QStringLiteral("Opening"));
    VnNamedComponent* valveCopy = MakeComponent(clone, QStringLiteral("Valve copy"));
    valveCopy->SetSource(valve);
    VnNamedObject* copyOpening = Make(K::VariableKind, valveCopy, QStringLiteral("Opening"));

    EXPECT_EQ(valveOpening, copyOpening->FindInEnclosingComponents(true));
}

TEST_F(CloneBindingTest, TheEnclosingCloneIsTheNearestComponentWithASource)
{
    VnNamedObject* flow = Make(K::VariableKind, clone, QStringLiteral("Flow"));
    VnNamedComponent* box = MakeComponent(clone, QStringLiteral("Box"));
    VnNamedObject* boxed = Make(K::VariableKind, box, QStringLiteral("Level"));
    VnNamedComponent* inner = MakeComponent(clone, QStringLiteral("Inner"));
    inner->SetSource(box);
    VnNamedObject* innerChild = Make(K::VariableKind, inner, QStringLiteral("Level"));
    VnNamedComponent* plain = MakeComponent(root, QStringLiteral("Plain"), 0);
    VnNamedObject* plainChild = Make(K::VariableKind, plain, QStringLiteral("Level"));
    VnNamedObject* outside = Make(K::VariableKind, root, QStringLiteral("Outside"), 0);

    struct Case {
        const char* name;
        VnNamedObject* object;
        VnNamedObject* expected;
    };
    const Case cases[] = {
        {"child of the clone", flow, clone},
        {"below a component inside the clone", boxed, clone},
        {"inside a nested clone", innerChild, inner},
        {"inside a component that is no clone", plainChild, nullptr},
        {"outside components", outside, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.object->EnclosingClone());
    }
}

TEST_F(CloneBindingTest, OnlyScenarioCopiesAndScenarioRootsHaveAScenarioOriginal)
{
    VnNamedObject* original = Make(K::VariableKind, root, QStringLiteral("Sales"), 0);
    VnNamedObject* copy = Make(K::VariableKind, nullptr, QStringLiteral("Sales"), K::ScenarioCopy);
    VnNamedObject* scenario = Make(K::SubmodelKind, nullptr, QStringLiteral("Best case"), K::ScenarioSubmodel);
    VnNamedObject* unflagged = Make(K::VariableKind, nullptr, QStringLiteral("Sales"), 0);
    VnNamedObject* unregistered = Make(K::VariableKind, nullptr, QStringLiteral("Cost"), K::ScenarioCopy);
    VnNamedObject* flaggedVariable = Make(K::VariableKind, nullptr, QStringLiteral("Price"), K::ScenarioSubmodel);
    VnArchivedModels& scenarios = model.ArchivedModels();
    scenarios.SetCopy(original, copy);
    scenarios.SetCopy(root, scenario);
    scenarios.SetCopy(original, unflagged);
    scenarios.SetCopy(original, flaggedVariable);

    struct Case {
        const char* name;
        VnNamedObject* object;
        VnNamedObject* expected;
    };
    const Case cases[] = {
        {"scenario copy", copy, original},
        {"scenario root", scenario, root},
        {"registered but no copy", unflagged, nullptr},
        {"scenario flag on a variable", flaggedVariable, nullptr},
        {"copy not registered", unregistered, nullptr},
        {"original", original, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.object->ScenarioOriginal());
    }
}

// --- Reverting to the source ------------------------------------------------------------------

TEST_F(CloneBindingTest, AChildOfACloneMayBeRevertedWhenItsDefinitionDiffersAndMayChange)
{
    struct Case {
        const char* name;
        const char* definition;
        int userMode;
        bool mutableClone;
        bool expected;
    };
    const Case cases[] = {
        {"differs, design mode", "1 to 3", 1, true, true},
        {"same, design mode", "1 to 5", 1, true, false},
        {"differs, game mode", "1 to 3", 2, true, false},
        {"differs, clone not mutable", "1 to 3", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("Size ") + QString::fromUtf8(c.name);
        MakeType(source, name, QStringLiteral("1 to 5"));
        VnNamedType* copy = MakeType(clone, name, QString::fromUtf8(c.definition));
        model.SetUserMode(c.userMode);
        clone->SetFlag(K::Mutable, c.mutableClone);

        EXPECT_EQ(c.expected, copy->CanRevertToSource());
    }
}

TEST_F(CloneBindingTest, WithoutACounterpartInsideAComponentNothingIsReverted)
{
    MakeType(source, QStringLiteral("Size"), QStringLiteral("1 to 5"));
    VnNamedType* extra = MakeType(clone, QStringLiteral("Width"), QStringLiteral("1 to 3"));
    // Same name, but not inside the clone.
    VnNamedType* outside = MakeType(root, QStringLiteral("Size"), QStringLiteral("1 to 3"));
    outside->SetFlag(K::ChildOfComponent, false);
    // A counterpart that is no child of a component.
    VnNamedType* sourceLength = MakeType(source, QStringLiteral("Length"), QStringLiteral("1 to 5"));
    sourceLength->SetFlag(K::ChildOfComponent, false);
    VnNamedType* length = MakeType(clone, QStringLiteral("Length"), QStringLiteral("1 to 3"));

    EXPECT_FALSE(extra->CanRevertToSource());
    EXPECT_FALSE(outside->CanRevertToSource());
    EXPECT_FALSE(length->CanRevertToSource());
}

TEST_F(CloneBindingTest, DefinitionsCompareByThePlacesOfTheObjectsTheyNameBelowTheirComponents)
{
    VnNamedType* sourceCount = MakeType(source, QStringLiteral("Count"), QStringLiteral("1 to 5"));
    VnNamedType* cloneCount = MakeType(clone, QStringLiteral("Count"), QStringLiteral("1 to 5"));
    VnNamedType* cloneWidth = MakeType(clone, QStringLiteral("Width"), QStringLiteral("1 to 5"));
    VnNamedType* sourceSize = MakeType(source, QStringLiteral("Size"), QString());
    VnNamedType* cloneSize = MakeType(clone, QStringLiteral("Size"), QString());
    DefineAsName(sourceSize, sourceCount);

    DefineAsName(cloneSize, cloneCount);
    EXPECT_FALSE(cloneSize->CanRevertToSource());

    // The clone's Size names its Width, which stands elsewhere than Count.
    DefineAsName(cloneSize, cloneWidth);
    EXPECT_TRUE(cloneSize->CanRevertToSource());
}

TEST_F(CloneBindingTest, ALabelMayBeRevertedWhenItsTextDiffersAndItMayChange)
{
    VnNamedObject* note = Make(K::LabelKind, source, QStringLiteral("Note"));
    VnNamedObject* copy = Make(K::LabelKind, clone, QStringLiteral("Note"));
    VnDocumentationMap& documentation = model.DocumentationMap();
    documentation.SetLabelText(note, QStringLiteral("<p>Pumps water.</p>"));

    struct Case {
        const char* name;
        const char* text;
        int userMode;
        bool expected;
    };
    const Case cases[] = {
        {"differs", "<p>Pumps oil.</p>", 1, true},
        {"same", "<p>Pumps water.</p>", 1, false},
        {"differs, game mode", "<p>Pumps oil.</p>", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        documentation.SetLabelText(copy, QString::fromUtf8(c.text));
        model.SetUserMode(c.userMode);

        EXPECT_EQ(c.expected, copy->CanRevertToSource());
    }
}

// --- The clone-naming rule ----------------------------------------------------------------------

TEST_F(CloneBindingTest, AnExtraObjectNamedLikeAnOriginalBecomesItsCloneAndUndoSeparatesThemAgain)
{
    VnNamedObject* flow = Make(K::VariableKind, source, QStringLiteral("Flow"));
    flow->ApplyName(Name(QStringLiteral("Fl"), 1), 0);
    VnNamedObject* extra = Make(K::VariableKind, clone, QStringLiteral("Flow"));
    SetExtra(extra);
    CloneBoundSink sink(extra);
    const int before = manager.UndoCount();

    extra->BindCloneByName();

    EXPECT_FALSE(extra->Extra());
    EXPECT_FALSE(extra->Mutated());
    EXPECT_EQ(QStringLiteral("Fl"), extra->Text(locales.DefaultLocale(), 1));
    EXPECT_EQ(extra, Table().FindInScope(clone, Name(QStringLiteral("Fl")), true));
    EXPECT_EQ(QVector<VnNamedObject*>{flow}, sink.originals);

    while (manager.UndoCount() > before)
        ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(extra->Extra());
    EXPECT_TRUE(extra->Text(locales.DefaultLocale(), 1).isEmpty());
    EXPECT_EQ(nullptr, Table().FindInScope(clone, Name(QStringLiteral("Fl")), true));
}

TEST_F(CloneBindingTest, RenamingWithAModeOtherThanZeroRunsTheRule)
{
    Make(K::VariableKind, source, QStringLiteral("Flow"));
    const struct {
        const char* name;
        int mode;
        bool bound;
    } cases[] = {
        {"mode 0 leaves the object extra", 0, false},
        {"mode 1 binds it", 1, true},
        {"mode 2 binds it", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VnNamedObject* extra = Make(K::VariableKind, clone, QStringLiteral("Other"));
        SetExtra(extra);
        CloneBoundSink sink(extra);

        extra->ApplyName(Name(QStringLiteral("Flow")), c.mode);

        EXPECT_EQ(!c.bound, extra->Extra());
        EXPECT_EQ(c.bound ? 1 : 0, sink.originals.size());
        extra->SetParent(nullptr);
    }
}

TEST_F(CloneBindingTest, ABoundCloneIsMutatedExactlyWhenItsDefinitionDiffers)
{
    struct Case {
        const char* name;
        const char* definition;
        bool mutatedBefore;
        bool expected;
    };
    const Case cases[] = {
        {"differs", "1 to 3", false, true},
        {"same", "1 to 5", false, false},
        {"same, was mutated", "1 to 5", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("Size ") + QString::fromUtf8(c.name);
        MakeType(source, name, QStringLiteral("1 to 5"));
        VnNamedType* extra = MakeType(clone, name, QString::fromUtf8(c.definition));
        SetExtra(extra);
        if (c.mutatedBefore) {
            VnNamedObject::SetIsMutatedCommand command(extra, true);
            command.Do(manager);
        }

        extra->BindCloneByName();

        EXPECT_FALSE(extra->Extra());
        EXPECT_EQ(c.expected, extra->Mutated());
    }
}

TEST_F(CloneBindingTest, NamingAnExtraObjectLikeAnOriginalOfAnotherKindIsRefused)
{
    Make(K::VariableKind, source, QStringLiteral("Flow"));
    VnNamedObject* label = Make(K::LabelKind, clone, QStringLiteral("Flow"));
    SetExtra(label);

    try {
        label->BindCloneByName();
        FAIL() << "no exception";
    } catch (const VnParser::Exception& exception) {
        const VnUserException& user = exception;
        EXPECT_EQ(QStringLiteral("Cannot give clone of type label the same name as an original of type variable"),
                  user.Message());
    }
    EXPECT_TRUE(label->Extra());
}

TEST_F(CloneBindingTest, TheRuleLeavesAloneWhatItDoesNotApplyTo)
{
    Make(K::VariableKind, source, QStringLiteral("Flow"));
    Make(K::IndexKind, source, QStringLiteral("Row"));
    struct Case {
        const char* name;
        int kind;
        const char* objectName;
        bool extra;
        bool importing;
    };
    const Case cases[] = {
        {"not extra", K::VariableKind, "Flow", false, false},
        {"names being imported", K::VariableKind, "Flow", true, true},
        {"index", K::IndexKind, "Row", true, false},
        {"no original of the name", K::VariableKind, "Stock", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VnNamedObject* object = Make(c.kind, clone, QString::fromUtf8(c.objectName));
        if (c.extra)
            SetExtra(object);
        VnNamedObject::SetNameImportActive(c.importing);
        CloneBoundSink sink(object);
        const int before = manager.UndoCount();

        object->BindCloneByName();

        VnNamedObject::SetNameImportActive(false);
        EXPECT_EQ(c.extra, object->Extra());
        EXPECT_EQ(before, manager.UndoCount());
        EXPECT_TRUE(sink.originals.isEmpty());
        object->SetParent(nullptr);
    }
}

}  // namespace
