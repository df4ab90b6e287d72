#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "model/VnNamedSubmodel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnTokenRef.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include "VnSequenceDefinition.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using S = VnNamedSubmodel;

// A variable whose definition's terms refer to the objects it is given.
class ReferringVariable : public VnNamedObject
{
public:
    explicit ReferringVariable(VnModel* model) : VnNamedObject(model, 0, -1, model->RegisterObjectId()) {}
    ~ReferringVariable() override { definition.tokens.Clear(); }
    int Kind() const override { return VariableKind; }
    void Refer(VnNamedObject* object) { definition.tokens.Add(VnTokenRef::One, object); }
    SequenceDefinition definition{this};
};

class SubmodelTest : public ::testing::Test
{
protected:
    const VnLocaleInfo* Primary() const { return model.SymbolTable()->Locales()->PrimaryLocale(); }
    S* BuiltIn(int number) const
    {
        VnNamedObject* object = model.PredefinedObject(VnNamedObject::SubmodelKind, number);
        return object ? object->CastToSubmodel() : nullptr;
    }

    VnModel model;
};

TEST_F(SubmodelTest, ANewModelGetsTheEightBuiltInSubmodelsOnce)
{
    model.CreateBuiltInSubmodels();
    const struct {
        int number;
        const char* name;
        const char* shortName;
        const char* plural;
        int parent;
        uint32_t flags;
    } rows[] = {
        {0, "model", "", "", -1, 0x300},
        {1, "globals", "", "", 0, 0x300},
        {2, "", "", "scenarios", -1, 0x100},
        {3, "", "nc", "natural constants", 1, 0x300},
        {4, "British volumes", "gb", "", 1, 0x300},
        {5, "US volumes", "us", "", 1, 0x300},
        {6, "Troy weights", "tr", "", 1, 0x300},
        {7, "US survey lengths", "su", "", 1, 0x300},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        S* submodel = BuiltIn(row.number);
        ASSERT_NE(submodel, nullptr);
        EXPECT_EQ(submodel->Text(Primary(), 0), QString::fromLatin1(row.name));
        EXPECT_EQ(submodel->Text(Primary(), 1), QString::fromLatin1(row.shortName));
        EXPECT_EQ(submodel->Text(Primary(), 2), QString::fromLatin1(row.plural));
        EXPECT_EQ(submodel->Parent(), row.parent < 0 ? nullptr : BuiltIn(row.parent));
        EXPECT_EQ(submodel->Flags(), row.flags);
        EXPECT_EQ(submodel->Kind(), VnNamedObject::SubmodelKind);
        EXPECT_EQ(submodel->ListPosition(), S::NoListPosition);
    }
    EXPECT_EQ(model.SymbolTable()->ScopeRootAt(VnSymbolTable::ModelRoot), BuiltIn(0));
    EXPECT_EQ(model.SymbolTable()->BuiltInSubmodel(1), BuiltIn(1));

    // A second run leaves them as they are.
    S* globals = BuiltIn(1);
    model.CreateBuiltInSubmodels();
    EXPECT_EQ(BuiltIn(1), globals);
    EXPECT_EQ(model.ObjectsOfKind(VnNamedObject::SubmodelKind).size(), 8);
}

TEST_F(SubmodelTest, OnlyMissingBuiltInSubmodelsAreMade)
{
    // A stored model brought its own "US volumes".
    auto stored = std::make_unique<S>(&model, nullptr, 0x300, 5);
    model.CreateBuiltInSubmodels();
    EXPECT_EQ(BuiltIn(5), stored.get());
    EXPECT_EQ(stored->Parent(), nullptr);
    EXPECT_EQ(stored->Names().size(), 0);
    EXPECT_EQ(model.ObjectsOfKind(VnNamedObject::SubmodelKind).size(), 8);
}

TEST_F(SubmodelTest, UserSubmodelsAreMadeByTagAndNamedByTheTemplate)
{
    model.CreateBuiltInSubmodels();
    VnNamedObject* made = model.CreateNamedObject(BuiltIn(0), QStringLiteral("VnNamedSubmodel"), 0, -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), VnNamedObject::SubmodelKind);
    EXPECT_EQ(made->Parent(), BuiltIn(0));
    EXPECT_TRUE(made->IsUserDefined());
    EXPECT_EQ(made->Tag(), QStringLiteral("VnNamedSubmodel"));
    EXPECT_EQ(made->NameTemplate(), QStringLiteral("submodel %1"));
    EXPECT_EQ(made->Text(Primary(), VnNamedObject::DefinitionNameStyle(), 0), QString());
    EXPECT_TRUE(model.ChildrenOf(BuiltIn(0)).contains(made));

    EXPECT_THROW(model.CreateNamedObject(BuiltIn(0), QStringLiteral("VnNamedNothing"), 0, -1), VnSystemException);
}

TEST_F(SubmodelTest, ListPositionChangesMarkTheDefinitionAndRecomputeDependentTotals)
{
    S* submodel = model.CreateNamedSubmodel(nullptr, 0);
    ReferringVariable total(&model);
    ReferringVariable other(&model);
    total.Refer(submodel);
    model.Totals().AddConsolidation(&total, {});
    model.Totals().AddConsolidation(&other, {});

    // The current position: nothing marked, no sink visited.
    submodel->SetListPosition(S::NoListPosition);
    EXPECT_EQ(submodel->Definition()->State() & S::DefinitionChanged, 0u);
    EXPECT_FALSE(model.Totals().FindSumEntry(&total)->recompute);

    submodel->SetListPosition(3);
    EXPECT_EQ(submodel->ListPosition(), 3);
    EXPECT_NE(submodel->Definition()->State() & S::DefinitionChanged, 0u);
    EXPECT_TRUE(model.Totals().FindSumEntry(&total)->recompute);
    EXPECT_FALSE(model.Totals().FindSumEntry(&other)->recompute);
    EXPECT_TRUE(submodel->Definition()->Sources().isEmpty());
}

TEST_F(SubmodelTest, ListMembershipsDecideWhetherTheSubmodelIsInOneObjectList)
{
    S* submodel = model.CreateNamedSubmodel(nullptr, 0);
    EXPECT_FALSE(submodel->IsInOneObjectList());
    EXPECT_TRUE(submodel->HasAtMostOneListMembership());
    submodel->AddListMembership();
    // One membership but no list set yet.
    EXPECT_FALSE(submodel->IsInOneObjectList());
    submodel->AddListMembership();
    EXPECT_EQ(submodel->ListMembershipCount(), 2);
    EXPECT_FALSE(submodel->HasAtMostOneListMembership());
    submodel->RemoveListMembership();
    EXPECT_TRUE(submodel->HasAtMostOneListMembership());
    submodel->SetElementNumber(4);
    EXPECT_EQ(submodel->ElementNumber(), 4);
}

TEST_F(SubmodelTest, ScenarioCopiesKeepAuthoringDataAndClonesDoNot)
{
    model.SetAuthorNames({QStringLiteral("ann"), QStringLiteral("bob")});
    S* parent = model.CreateNamedSubmodel(nullptr, 0);
    S* original = model.CreateNamedSubmodel(parent, VnNamedObject::Mutable | VnNamedObject::LockAuto
                                                        | VnNamedObject::ChildrenLocked);
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        VnNamedObject::SetCreationTimeCommand created(original, 1000);
        transaction.DoOrThrow(created);
        VnNamedObject::SetCreatorCommand creator(original, 1);
        transaction.DoOrThrow(creator);
        VnNamedObject::SetNameCommand name(original, VnNameEntry(Primary(), QStringLiteral("Sales"), 0), 0);
        transaction.DoOrThrow(name);
    }
    S* copyTarget = model.CreateNamedSubmodel(nullptr, 0);

    S* copy = original->ScenarioCopyUnder(copyTarget);
    EXPECT_EQ(copy->Parent(), copyTarget);
    EXPECT_EQ(copy->Flags(), uint32_t(VnNamedObject::Mutable | VnNamedObject::ScenarioCopy));
    EXPECT_EQ(copy->Created(), 1000u);
    EXPECT_EQ(copy->Creator(), 1);
    EXPECT_EQ(copy->PredefinedId(), -1);
    EXPECT_EQ(copy->Text(Primary(), 0), QStringLiteral("Sales"));

    VnNamedObject* clone = original->Clone(model.CreateNamedSubmodel(nullptr, 0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Flags(), uint32_t(VnNamedObject::LockAuto | VnNamedObject::ChildrenLocked));
    EXPECT_NE(clone->Created(), 1000u);
    EXPECT_EQ(clone->Creator(), 0);
    EXPECT_EQ(clone->Names(), original->Names());
}

TEST_F(SubmodelTest, ScenarioRootsAreKnownToTheScenariosUntilTheyGo)
{
    auto* root = new S(&model, nullptr, VnNamedObject::ScenarioSubmodel | VnNamedObject::ScenarioCopy);
    S* plain = model.CreateNamedSubmodel(nullptr, 0);
    EXPECT_FALSE(root->HasFlag(VnNamedObject::ScenarioCopy));
    QString reason;
    EXPECT_TRUE(root->CheckScenario(&reason));
    EXPECT_FALSE(plain->CheckScenario(&reason));
    EXPECT_EQ(reason, QStringLiteral("No such scenario."));

    root->SelectScenario();
    EXPECT_EQ(model.ArchivedModels().SelectedScenario(), root);
    delete root;
    EXPECT_FALSE(model.HasArchivedModels());
    EXPECT_EQ(model.ArchivedModels().SelectedScenario(), nullptr);
}

TEST_F(SubmodelTest, UndoingTheCreationOfASubmodelRemovesItAndRedoBringsItBack)
{
    VnUndoManager manager(&model);
    model.CreateBuiltInSubmodels();
    manager.DiscardFrom(nullptr);
    VnNamedObject* made = nullptr;
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        made = model.CreateNamedObject(BuiltIn(0), QStringLiteral("VnNamedSubmodel"), 0, -1);
        VnNamedObject::SetNameCommand name(made, VnNameEntry(Primary(), QStringLiteral("Sales"), 0), 0);
        transaction.DoOrThrow(name);
    }
    const VnNameEntry sales(Primary(), QStringLiteral("Sales"), 0);
    EXPECT_EQ(model.SymbolTable()->FindInScope(BuiltIn(0), sales, true), made);

    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(made->IsMarkedForDeletion());
    EXPECT_TRUE(model.DeletedObjects().contains(made));
    EXPECT_EQ(model.SymbolTable()->FindInScope(BuiltIn(0), sales, true), nullptr);

    ASSERT_TRUE(manager.Redo());
    EXPECT_FALSE(made->IsMarkedForDeletion());
    EXPECT_FALSE(model.DeletedObjects().contains(made));
    EXPECT_EQ(model.SymbolTable()->FindInScope(BuiltIn(0), sales, true), made);
}

}  // namespace
