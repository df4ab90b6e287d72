#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "model/VnNamedSubmodel.h"
#include "model/VnNamedVariable.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using O = VnNamedObject;

// A variable definition that writes a name token for each object it is given.
class NamingDefinition : public VnDefinition
{
public:
    explicit NamingDefinition(VnNamedObject* owner) : VnDefinition(owner) {}
    void WriteTokens(VnTokenlist& tokens) const override
    {
        for (VnNamedObject* object : names)
            tokens.Append(VnTokenRef(VnToken::Space, new VnToken::RToken(object, false)));
    }
    bool HasTokens() const override { return !names.isEmpty(); }
    bool HasUnparsedText() const override { return false; }
    QVector<VnNamedObject*> names;
};

// A function object; the id -2 makes it a special function.
class FunctionObject : public VnNamedObject
{
public:
    FunctionObject(VnModel* model, int32_t number) : VnNamedObject(model, 0, number, model->RegisterObjectId())
    {
        WhenCreated();
    }
    ~FunctionObject() override { WhenDestroyed(); }
    int Kind() const override { return FunctionKind; }
};

class ModelServices : public ::testing::Test
{
protected:
    ModelServices() { model.CreateBuiltInSubmodels(); }
    VnNamedObject* Root() const { return model.PredefinedObject(O::SubmodelKind, 0); }
    VnNamedVariable* Variable(VnNamedObject* parent, uint32_t flags = 0, int32_t number = -1)
    {
        auto* variable = new VnNamedVariable(&model, parent, flags, number);
        model.AdoptObject(variable);
        return variable;
    }
    void Stamp(VnNamedObject* object, uint32_t created, uint32_t modified, uint32_t reviewed)
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        O::SetCreationTimeCommand c(object, created);
        transaction.DoOrThrow(c);
        O::SetModificationTimeCommand m(object, modified);
        transaction.DoOrThrow(m);
        O::SetReviewedTimeCommand r(object, reviewed);
        transaction.DoOrThrow(r);
    }

    VnModel model;
};

TEST_F(ModelServices, StampRangeCoversUserObjectsAndSpecialFunctionsOnly)
{
    VnSymbolTable::TimeStamps none = model.SymbolTable()->StampRange();
    EXPECT_EQ(none.firstCreated, 0xFFFFFFFFu);
    EXPECT_EQ(none.firstModified, 0xFFFFFFFFu);
    EXPECT_EQ(none.firstReviewed, 0xFFFFFFFFu);
    EXPECT_EQ(none.lastCreated, 0u);
    EXPECT_EQ(none.lastModified, 0u);
    EXPECT_EQ(none.lastReviewed, 0u);

    Stamp(Variable(Root()), 100, 300, 200);
    Stamp(model.CreateNamedSubmodel(Root(), 0), 50, 400, 250);
    FunctionObject special(&model, -2);
    Stamp(&special, 40, 40, 40);
    // Neither predefined objects nor other functions count.
    Stamp(Variable(Root(), 0, 3), 1, 9000, 9000);
    FunctionObject builtIn(&model, 5);
    Stamp(&builtIn, 2, 9000, 9000);

    const VnSymbolTable::TimeStamps stamps = model.SymbolTable()->StampRange();
    EXPECT_EQ(stamps.firstCreated, 40u);
    EXPECT_EQ(stamps.lastCreated, 100u);
    EXPECT_EQ(stamps.firstModified, 40u);
    EXPECT_EQ(stamps.lastModified, 400u);
    EXPECT_EQ(stamps.firstReviewed, 40u);
    EXPECT_EQ(stamps.lastReviewed, 250u);
}

TEST_F(ModelServices, EvaluationCountersAreResetEverywhere)
{
    VnNamedObject* variable = Variable(Root());
    variable->SetEvaluationCounter(7);
    Root()->SetEvaluationCounter(2);
    model.SymbolTable()->SetEvaluationCounter(3);
    model.SymbolTable()->ResetEvaluationCounters();
    EXPECT_EQ(variable->EvaluationCounter(), 0u);
    EXPECT_EQ(Root()->EvaluationCounter(), 0u);
    EXPECT_EQ(model.SymbolTable()->EvaluationCounter(), 0u);
}

TEST_F(ModelServices, TreeWalksAndFilterMarksReachTheirObjects)
{
    VnNamedObject* group = model.CreateNamedSubmodel(Root(), 0);
    VnNamedObject* child = Variable(group);
    VnNamedObject* grandchild = Variable(child);
    QVector<VnNamedObject*> visited;
    O::VisitTree(group, [&visited](VnNamedObject* object) { visited.append(object); });
    EXPECT_EQ(visited, (QVector<VnNamedObject*>{group, child, grandchild}));

    group->SetFilterMarkOfChildren(5);
    EXPECT_EQ(group->FilterMark(), 5);
    EXPECT_EQ(child->FilterMark(), 5);
    EXPECT_EQ(grandchild->FilterMark(), 0);
    child->SetFilterState(3);
    EXPECT_EQ(child->FilterState(), 3);
}

TEST_F(ModelServices, ReferencedVariablesAreTheUserVariablesOfTheDefinition)
{
    VnNamedVariable* owner = Variable(Root());
    VnNamedObject* user = Variable(Root());
    VnNamedObject* predefined = Variable(Root(), 0, 14);
    VnNamedObject* copy = Variable(Root(), O::ScenarioCopy);
    VnNamedObject* submodel = model.CreateNamedSubmodel(Root(), 0);

    QSet<VnNamedObject*> variables{submodel};
    owner->ReferencedVariables(variables);
    EXPECT_TRUE(variables.isEmpty());
    EXPECT_FALSE(owner->HasReferencedVariables());

    auto definition = std::make_unique<NamingDefinition>(owner);
    definition->names = {user, predefined, copy, submodel, user};
    owner->SetVariableDefinition(std::move(definition));
    owner->ReferencedVariables(variables);
    EXPECT_EQ(variables, (QSet<VnNamedObject*>{user}));
    EXPECT_TRUE(owner->HasReferencedVariables());

    // Only variables have them.
    Root()->ReferencedVariables(variables);
    EXPECT_TRUE(variables.isEmpty());
}

}  // namespace
