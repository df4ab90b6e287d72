#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedSubmodel.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "units/VnNamedUnit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using O = VnNamedObject;

// A unit whose unit test answers true: a currency.
class CurrencyUnit : public VnNamedUnit
{
public:
    explicit CurrencyUnit(VnNamedObject* parent) : VnNamedUnit(parent, 0) {}
    bool UnitTest() const override { return true; }
};

// A predefined object of any kind; the model's table takes it in.
class PlainObject : public VnNamedObject
{
public:
    PlainObject(VnModel* model, VnNamedObject* parent, int kind, uint32_t flags, int32_t number)
        : VnNamedObject(model, flags, number, model->RegisterObjectId()), mKind(kind)
    {
        InitParent(parent);
        WhenCreated();
    }
    ~PlainObject() override { WhenDestroyed(); }
    int Kind() const override { return mKind; }

private:
    int mKind;
};

// A model with its built-in submodels; the model owns every object made here.
class CategoryModel : public ::testing::Test
{
protected:
    CategoryModel() { model.CreateBuiltInSubmodels(); }

    VnNamedObject* BuiltIn(int number) const { return model.PredefinedObject(O::SubmodelKind, number); }
    template <typename T>
    T* Own(T* object)
    {
        model.AdoptObject(object);
        return object;
    }
    VnNamedObject* Variable(VnNamedObject* parent, uint32_t flags = 0, int32_t number = -1)
    {
        return Own(new VnNamedVariable(&model, parent, flags, number));
    }
    VnNamedComponent* Component(VnNamedObject* parent, uint32_t flags = 0)
    {
        return Own(new VnNamedComponent(&model, parent, flags));
    }
    void SetParType(VnNamedObject* object, uint32_t parType)
    {
        VnNamedObject::SetParTypeAndNumberCommand command(object, parType, 0);
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }

    VnModel model;
};

TEST_F(CategoryModel, EachObjectFallsIntoItsBrowserCategory)
{
    VnNamedObject* root = BuiltIn(0);
    VnNamedComponent* component = Component(root);
    VnNamedObject* inParameter = Variable(component, O::ChildOfComponent);
    SetParType(inParameter, 1);
    VnNamedObject* mutableChild = Variable(component, O::ChildOfComponent | O::Mutable);
    VnNamedObject* implementation = Variable(component, O::ChildOfComponent);
    VnNamedComponent* function = Component(root, O::ComponentFunction);
    VnNamedObject* insideFunction = Variable(function, O::ChildOfComponent);
    VnNamedObject* scenario = Own(new VnNamedSubmodel(&model, BuiltIn(2), O::ScenarioSubmodel));

    // Scenario copies: one defined like its original, one changed since.
    auto* originalType = Own(new VnNamedType(root, 0));
    originalType->StoreText(QStringLiteral("1 to 3"), nullptr);
    auto* unmodified = Own(new VnNamedType(root, O::ScenarioCopy));
    unmodified->StoreText(QStringLiteral("1 to 3"), nullptr);
    auto* otherOriginal = Own(new VnNamedType(root, 0));
    otherOriginal->StoreText(QStringLiteral("1 to 3"), nullptr);
    auto* modified = Own(new VnNamedType(root, O::ScenarioCopy));
    modified->StoreText(QStringLiteral("1 to 4"), nullptr);
    model.ArchivedModels().SetCopy(originalType, unmodified);
    model.ArchivedModels().SetCopy(otherOriginal, modified);

    const struct {
        const char* name;
        VnNamedObject* object;
        const VnNamedObject* current;
        int expected;
    } cases[] = {
        {"unmodified scenario copy", unmodified, nullptr, O::UnmodifiedScenarioCategory},
        {"modified scenario copy", modified, nullptr, O::ScenarioCategory},
        {"scenario root", scenario, nullptr, O::ScenarioCategory},
        {"the scenarios submodel", BuiltIn(2), nullptr, O::ScenarioCategory},
        {"in parameter of the current component", inParameter, component, O::CurrentComponentCategory},
        {"in parameter seen from a sibling", inParameter, implementation, O::CurrentComponentCategory},
        {"in parameter of another component", inParameter, root, O::InterfaceCategory},
        {"mutable child", mutableChild, nullptr, O::MutableCategory},
        {"implementation child", implementation, nullptr, O::ImplementationCategory},
        {"inside a component function", insideFunction, component, O::ComponentFunctionCategory},
        {"component function", function, nullptr, O::ComponentFunctionCategory},
        {"currency", Own(new CurrencyUnit(root)), nullptr, O::CurrencyCategory},
        {"user unit", Own(new VnNamedUnit(root, 0)), nullptr, O::CurrentComponentCategory},
        {"metric unit", Own(new PlainObject(&model, root, O::UnitKind, 0x8000, 3)), nullptr, O::MetricUnitCategory},
        {"customary unit", Own(new PlainObject(&model, root, O::UnitKind, 0, 4)), nullptr,
         O::CustomaryUnitCategory},
        {"user variable", Variable(root), nullptr, O::CurrentComponentCategory},
        {"model submodel", root, nullptr, O::CurrentComponentCategory},
        {"globals", BuiltIn(1), nullptr, O::CurrentComponentCategory},
        {"natural constants submodel", BuiltIn(3), nullptr, O::CurrentComponentCategory},
        {"British volumes", BuiltIn(4), nullptr, O::CustomaryUnitCategory},
        {"US survey lengths", BuiltIn(7), nullptr, O::CustomaryUnitCategory},
        {"time step", Variable(BuiltIn(1), 0, 14), nullptr, O::SimulationCategory},
        {"variable 40", Variable(BuiltIn(1), 0, 40), nullptr, O::SimulationCategory},
        {"exchange rate", Variable(BuiltIn(1), 0, 17), nullptr, O::CurrencyCategory},
        {"gaming variable", Variable(BuiltIn(1), 0, 39), nullptr, O::GamingCategory},
        {"sample index", Variable(BuiltIn(1), 0, 41), nullptr, O::UncertaintyCategory},
        {"natural constant", Variable(BuiltIn(3), 0, 30), nullptr, O::CurrentComponentCategory},
        {"other predefined variable", Variable(BuiltIn(1), 0, 1), nullptr, O::PredefinedTypeCategory},
        {"horizon", Own(new VnNamedType(root, 0, VnNamedType::HorizonId)), nullptr, O::SimulationCategory},
        {"sample type", Own(new VnNamedType(root, 0, VnNamedType::SamplesId)), nullptr, O::UncertaintyCategory},
        {"role list", Own(new VnNamedType(root, 0, VnNamedType::RoleListId)), nullptr, O::GamingCategory},
        {"integer type", Own(new VnNamedType(root, 0, VnNamedType::IntegerId)), nullptr,
         O::PredefinedTypeCategory},
        {"predefined diagram", Own(new PlainObject(&model, root, O::DiagramKind, 0, 1)), nullptr,
         O::PredefinedTypeCategory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(O::Category(c.object, c.current), c.expected);
    }
}

TEST(CategoryTexts, KnownCodesHaveTextsAndOthersTheNullText)
{
    EXPECT_EQ(O::CategoryText(0), QStringLiteral("Objects inside the current component"));
    EXPECT_EQ(O::CategoryText(13), QStringLiteral("Gaming objects"));
    EXPECT_TRUE(O::CategoryText(14).isNull());
    EXPECT_TRUE(O::CategoryText(-1).isNull());
}

TEST_F(CategoryModel, AncestryAndScopesFollowTheParents)
{
    VnNamedObject* root = BuiltIn(0);
    VnNamedObject* globals = BuiltIn(1);
    VnNamedObject* constant = Variable(BuiltIn(3));
    VnNamedObject* scenario = Own(new VnNamedSubmodel(&model, BuiltIn(2), 0));

    EXPECT_TRUE(O::IsAncestorOf(root, constant));
    EXPECT_TRUE(O::HasAncestor(constant, globals));
    EXPECT_FALSE(O::IsAncestorOf(constant, constant));
    EXPECT_TRUE(O::IsSelfOrAncestor(constant, constant));
    EXPECT_TRUE(O::IsSelfOrAncestorOf(constant, root));
    EXPECT_FALSE(O::IsAncestorOf(BuiltIn(2), constant));

    // constant -> natural constants -> globals -> model.
    EXPECT_EQ(O::LevelsBetween(constant, BuiltIn(3)), 0);
    EXPECT_EQ(O::LevelsBetween(constant, root), 2);
    EXPECT_EQ(O::LevelsBetween(constant, nullptr), 3);
    EXPECT_EQ(O::LevelsBetween(constant, constant), 3);
    EXPECT_EQ(O::LevelsBetween(constant, scenario), 3);

    EXPECT_TRUE(globals->IsInModelScope());
    EXPECT_TRUE(constant->IsInModelScope());
    EXPECT_FALSE(root->IsInModelScope());
    EXPECT_TRUE(scenario->IsInScenariosScope());
    EXPECT_FALSE(constant->IsInScenariosScope());
    EXPECT_TRUE(O::IsBuiltInSubmodel2(BuiltIn(2)));
    EXPECT_FALSE(O::IsBuiltInSubmodel2(scenario));
    EXPECT_FALSE(O::IsBuiltInSubmodel2(nullptr));
}

TEST_F(CategoryModel, ComponentFunctionsAndSharedComponentsAreFoundByClimbing)
{
    VnNamedComponent* function = Component(BuiltIn(0), O::ComponentFunction);
    VnNamedComponent* inner = Component(function, O::ChildOfComponent);
    VnNamedObject* deep = Variable(inner, O::ChildOfComponent);
    EXPECT_EQ(deep->EnclosingComponentFunction(), function);
    EXPECT_EQ(Variable(BuiltIn(0))->EnclosingComponentFunction(), nullptr);
    // Inside a nested shared component the question is not asked.
    EXPECT_EQ(Variable(inner, O::ChildOfComponent | O::ChildOfTemplate)->EnclosingComponentFunction(), nullptr);

    VnNamedComponent* shared = Component(BuiltIn(0));
    VnNamedComponent* nested = Component(shared, O::ChildOfComponent | O::ChildOfTemplate);
    VnNamedObject* a = Variable(nested, O::ChildOfComponent | O::ChildOfTemplate);
    VnNamedObject* b = Variable(nested, O::ChildOfComponent | O::ChildOfTemplate);
    VnNamedObject* outside = Variable(function, O::ChildOfComponent | O::ChildOfTemplate);
    EXPECT_TRUE(a->SameSharedComponent(b));
    EXPECT_FALSE(a->SameSharedComponent(outside));
    EXPECT_FALSE(deep->SameSharedComponent(deep));

    auto* instance = Component(BuiltIn(0));
    instance->SetSource(shared);
    EXPECT_EQ(instance->ComponentSource(), shared);
    EXPECT_EQ(shared->ComponentSource(), nullptr);
    EXPECT_EQ(deep->ComponentSource(), nullptr);
}

TEST_F(CategoryModel, ErrorsContentNamesAndReview)
{
    auto* type = Own(new VnNamedType(Component(BuiltIn(0)), O::ChildOfComponent));
    EXPECT_FALSE(type->HasErrorEntry());
    type->Definition()->ReportError(QStringLiteral("bad"));
    EXPECT_TRUE(type->HasErrorEntry());
    EXPECT_TRUE(type->HasErrorsInComponent());
    auto* outside = Own(new VnNamedType(BuiltIn(0), 0));
    outside->Definition()->ReportError(QStringLiteral("bad"));
    EXPECT_FALSE(outside->HasErrorsInComponent());

    EXPECT_TRUE(BuiltIn(0)->HasContent());
    EXPECT_FALSE(BuiltIn(7)->HasContent());

    const VnLocaleInfo* primary = model.SymbolTable()->Locales()->PrimaryLocale();
    EXPECT_TRUE(BuiltIn(0)->HasNameInLocale(primary));
    EXPECT_FALSE(BuiltIn(0)->HasNameInLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE"))));

    model.SetAuthorNames({QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cy")});
    const struct {
        int32_t status;
        uint32_t reviewed;
        uint32_t modified;
        int32_t role;
        bool expected;
    } reviews[] = {
        {1, 10, 20, 0, true}, {0, 10, 20, 0, false}, {1, 20, 20, 0, false},
        {1, 10, 20, 1, false}, {1, 10, 20, 2, true},
    };
    for (const auto& r : reviews) {
        VnNamedObject* object = Variable(BuiltIn(0));
        VnDoTransaction::CurrentOrOwn transaction(&model);
        O::SetReviewStatusCommand status(object, r.status);
        O::SetReviewedTimeCommand reviewed(object, r.reviewed);
        O::SetModificationTimeCommand modified(object, r.modified);
        O::SetRoleInScenarioCommand role(object, r.role);
        O::SetModificatorCommand modificator(object, 1);
        O::SetReviewerCommand reviewer(object, 2);
        for (VnUndoUnit* command : std::initializer_list<VnUndoUnit*>{&status, &reviewed, &modified, &role,
                                                                         &modificator, &reviewer})
            transaction.DoOrThrow(*command);
        EXPECT_EQ(object->NeedsReview(), r.expected) << r.status << ' ' << r.reviewed << ' ' << r.role;
        EXPECT_EQ(object->ModificatorName(), QStringLiteral("bob"));
        EXPECT_EQ(object->ReviewerName(), QStringLiteral("cy"));
    }
}

TEST_F(CategoryModel, ValueKindsNameTheirBuiltInTypes)
{
    model.EnsureBuiltInTypes();
    VnNamedObject* object = BuiltIn(0);
    const char* const expected[] = {"error", "mixed", "integer", "real", "text", "logical", "list"};
    for (int kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(object->TypeNameOfValueKind(kind), QString::fromLatin1(expected[kind])) << kind;
    EXPECT_TRUE(object->TypeNameOfValueKind(7).isEmpty());
}

}  // namespace
