#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "types/VnElementListType.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Object = VnNamedObject;

// A named object whose class answers the test sets.
class RuleObject : public TestObject
{
public:
    RuleObject(VnModel* model, int kind, uint32_t flags, int32_t predefinedId)
        : TestObject(model, kind, flags, predefinedId)
    {
    }

    bool IsReadWrite() const override { return readWrite; }
    bool IsDefined() const override { return defined; }
    bool CanChangeParent(const VnNamedObject* newParent, QString* reason) const override
    {
        if (!fixedParent)
            return VnNamedObject::CanChangeParent(newParent, reason);
        if (reason)
            *reason = QStringLiteral("Cannot change parent of list element.");
        return false;
    }

    bool readWrite = true;
    bool defined = true;
    bool fixedParent = false;
};

class RuleType : public VnNamedType
{
public:
    using VnNamedType::VnNamedType;
    bool IsDefined() const override { return defined; }

    bool defined = true;
};

// The model, its locales and the objects of one case. Objects are made with an English name.
struct Scene {
    Scene() : manager(&model), locales(*model.SymbolTable()->Locales()) {}

    template <typename T>
    T* Keep(std::unique_ptr<T> object, Object* parent, const char* name)
    {
        T* raw = object.get();
        if (parent)
            raw->SetParent(parent);
        raw->SetName(QStringLiteral("en"), QLatin1String(name));
        objects.push_back(std::move(object));
        return raw;
    }
    RuleObject* Make(int kind, const char* name, uint32_t flags = 0, Object* parent = nullptr,
                     int32_t predefinedId = -1)
    {
        return Keep(std::make_unique<RuleObject>(&model, kind, flags, predefinedId), parent, name);
    }
    VnNamedVariable* Variable(const char* name, uint32_t flags = 0, Object* parent = nullptr, int32_t id = -1)
    {
        return Keep(std::make_unique<VnNamedVariable>(&model, nullptr, flags, id), parent, name);
    }
    VnNamedComponent* Component(const char* name, uint32_t flags = 0, Object* parent = nullptr)
    {
        return Keep(std::make_unique<VnNamedComponent>(&model, nullptr, flags), parent, name);
    }
    // A type under a submodel "Types" (a named type takes its model from its parent).
    RuleType* Type(const char* name, int32_t id = -1)
    {
        if (!types)
            types = Make(Object::SubmodelKind, "Types");
        return Keep(std::make_unique<RuleType>(types, 0, id), nullptr, name);
    }
    // A type of an element list, used by value in a scenario; marked: the built-in list mark.
    RuleType* ListUsedByValue(bool marked)
    {
        RuleType* type = Type("Months");
        type->SetCompiledType(VnPtr<VnType>(new VnElementListType(2, type)));
        type->SetBuiltInListMark(marked);
        model.ArchivedModels().SetUsedByValue(type, Scenario("S"));
        return type;
    }
    void SetRole(Object* object, int role)
    {
        VnNamedObject::SetRoleInScenarioCommand command(object, role);
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }
    // A scenario root, registered with the model's scenarios.
    RuleObject* Scenario(const char* name)
    {
        RuleObject* scenario = Make(Object::SubmodelKind, name, Object::ScenarioSubmodel);
        model.ArchivedModels().AddScenario(scenario);
        return scenario;
    }
    // A clone of a source component, each holding a variable "x".
    VnNamedComponent* CloneWithChild(uint32_t cloneFlags, Object** child, bool counterpart = true)
    {
        VnNamedComponent* source = Component("Source");
        Variable(counterpart ? "x" : "other", Object::ChildOfComponent, source);
        VnNamedComponent* clone = Component("Clone", cloneFlags);
        clone->SetSource(source);
        *child = Variable("x", Object::ChildOfComponent, clone);
        return clone;
    }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    std::vector<std::unique_ptr<Object>> objects;
    Object* types = nullptr;
};

using Arrange = std::function<Object*(Scene&)>;
using Check = std::function<bool(Object*, QString*)>;

const Check Delete = [](Object* o, QString* r) { return o->CanDelete(r); };
const Check CreateChild = [](Object* o, QString* r) { return o->CanCreateChild(r); };
Check CreateChildOf(int kind)
{
    return [kind](Object* o, QString* r) { return o->CanCreateChild(kind, r); };
}
Check Modify(bool valuesOnly, int mode = 4)
{
    return [valuesOnly, mode](Object* o, QString* r) { return o->CanModify(r, valuesOnly, mode); };
}
Check ModifyValues(bool valuesOnly, int mode = 4)
{
    return [valuesOnly, mode](Object* o, QString* r) { return o->CanModifyValues(r, valuesOnly, mode); };
}
// A move under the object named "Target" (null when there is none, or under the current parent).
const Check Move = [](Object* o, QString* r) {
    Object* target = nullptr;
    for (int kind = 0; kind < Object::KindCount && !target; ++kind) {
        for (Object* candidate : o->Model()->ObjectsOfKind(kind)) {
            if (candidate->DebugName() == QLatin1String("Target"))
                target = candidate;
        }
    }
    return o->CanMove(target, r);
};

struct RuleCase {
    const char* what;
    int userMode;
    Arrange arrange;
    Check check;
    bool expected;
    const char* reason;  // the text shown on no
};

constexpr uint32_t LockedOn = Object::LockStructure | Object::LockOn;

const RuleCase sRuleCases[] = {
    // Deletion.
    {"delete while gaming", 2, [](Scene& s) { return s.Variable("v"); }, Delete, false,
     "Cannot delete objects while gaming."},
    {"delete locked in mode 0", 0, [](Scene& s) { return s.Variable("v", LockedOn); }, Delete, false,
     "Cannot delete locked v."},
    {"delete structure-locked in mode 3", 3, [](Scene& s) { return s.Variable("v", Object::LockStructure); },
     Delete, false, "Cannot delete locked v."},
    {"delete locked in design mode", 1, [](Scene& s) { return s.Variable("v", LockedOn); }, Delete, true, ""},
    {"delete auto-locked variable", 3, [](Scene& s) { return s.Variable("v", Object::LockAuto); }, Delete, false,
     "Cannot delete locked v."},
    // Variable 18 passes the "Auto" lock; being predefined it stops at the next step.
    {"delete auto variable 18 with role 2", 0,
     [](Scene& s) {
         Object* v = s.Variable("v", Object::LockAuto, nullptr, 18);
         s.SetRole(v, 2);
         return v;
     },
     Delete, false, "Cannot delete v as it is predefined."},
    {"delete auto variable 18 with input role", 0,
     [](Scene& s) {
         Object* v = s.Variable("v", Object::LockAuto, nullptr, 18);
         s.SetRole(v, 1);
         return v;
     },
     Delete, false, "Cannot delete locked v."},
    {"delete auto-locked plain submodel", 0, [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::LockAuto); },
     Delete, true, ""},
    {"delete under locked children in mode 0", 0,
     [](Scene& s) { return s.Variable("v", 0, s.Make(Object::SubmodelKind, "Parent", Object::ChildrenLocked)); },
     Delete, false, "Parent Parent locks its children, preventing deletion."},
    {"delete under locked children in design mode", 1,
     [](Scene& s) { return s.Variable("v", 0, s.Make(Object::SubmodelKind, "Parent", Object::ChildrenLocked)); },
     Delete, true, ""},
    {"delete imported scenario copy", 0, [](Scene& s) { return s.Variable("v", Object::ScenarioCopy | Object::Imported); },
     Delete, true, ""},
    // The lock step comes first, also for scenario copies.
    {"delete locked scenario copy in mode 0", 0,
     [](Scene& s) { return s.Variable("v", Object::ScenarioCopy | LockedOn); }, Delete, false,
     "Cannot delete locked v."},
    {"delete scenario while closing", 1,
     [](Scene& s) {
         s.model.SetClosing(true);
         return s.Scenario("S");
     },
     Delete, false, ""},
    {"delete imported", 1, [](Scene& s) { return s.Variable("v", Object::ImportedForeign); }, Delete, false,
     "Cannot delete imported v."},
    {"delete predefined", 1, [](Scene& s) { return s.Variable("v", 0, nullptr, 5); }, Delete, false,
     "Cannot delete v as it is predefined."},
    {"delete shared configuration", 1,
     [](Scene& s) {
         Object* v = s.Variable("v");
         v->SetSharedConfigurationMark(true);
         return v;
     },
     Delete, false, "Cannot delete v because it is set by the shared model configuration."},
    {"delete used by value", 1,
     [](Scene& s) {
         Object* v = s.Variable("v");
         s.model.ArchivedModels().SetUsedByValue(v, s.Scenario("Base case"));
         return v;
     },
     Delete, false, "Object is used by value inside archive 'Base case', and cannot be modified."},
    {"delete built-in element list used by value", 1, [](Scene& s) { return s.ListUsedByValue(true); }, Delete, true,
     ""},
    {"delete unmarked element list used by value", 1, [](Scene& s) { return s.ListUsedByValue(false); }, Delete, false,
     "Object is used by value inside archive S, and cannot be modified."},
    {"delete child of non-mutable clone", 1,
     [](Scene& s) {
         Object* child = nullptr;
         s.CloneWithChild(0, &child);
         return child;
     },
     Delete, false, "Enclosing component Clone is a non-mutable clone, and cannot be modified."},
    {"delete child of clone without counterpart", 1,
     [](Scene& s) {
         Object* child = nullptr;
         s.CloneWithChild(0, &child, false);
         return child;
     },
     Delete, true, ""},
    {"delete child of mutable clone", 1,
     [](Scene& s) {
         Object* child = nullptr;
         s.CloneWithChild(Object::Mutable, &child);
         return child;
     },
     Delete, true, ""},
    {"delete total", 1,
     [](Scene& s) {
         Object* total = s.Variable("total");
         s.model.Totals().AddConsolidation(total, {s.Variable("a")});
         return total;
     },
     Delete, false, "Cannot delete total of consolidation."},
    {"delete sensitive scenario variable", 1,
     [](Scene& s) {
         VnNamedVariable* v = s.Variable("v");
         s.SetRole(v, 1);
         v->SetSensitivityParameterIndex(2);
         s.model.ArchivedModels().SetDependsOnSensitivityParameter(2, true);
         return v;
     },
     Delete, false, "Scenario variable depending on sensitivity blocks deletion of v."},
    {"delete sensitivity parameter without role", 1,
     [](Scene& s) {
         VnNamedVariable* v = s.Variable("v");
         v->SetSensitivityParameterIndex(2);
         s.model.ArchivedModels().SetDependsOnSensitivityParameter(2, true);
         return v;
     },
     Delete, true, ""},

    // Modification.
    {"modify shared configuration", 1,
     [](Scene& s) {
         Object* v = s.Variable("v");
         v->SetSharedConfigurationMark(true);
         return v;
     },
     Modify(false), false, "Cannot modify v because it is set by the shared model configuration."},
    {"modify scenario copy", 1, [](Scene& s) { return s.Variable("v", Object::ScenarioCopy); }, Modify(true), false,
     "Cannot modify v because it is part of a scenario."},
    {"modify locked label that is a scenario copy", 0,
     [](Scene& s) { return s.Make(Object::LabelKind, "note", Object::ScenarioCopy | LockedOn); }, Modify(false), false,
     "Cannot modify note because it is locked."},
    {"modify linked input", 1,
     [](Scene& s) {
         Object* v = s.Variable("v");
         Object* copy = s.Variable("v", Object::ScenarioCopy, s.Scenario("S1"));
         Object* first = s.Variable("v", Object::ScenarioCopy, s.Scenario("S2"));
         Object* last = s.Variable("v", Object::ScenarioCopy, s.Scenario("S3"));
         s.model.ArchivedModels().SetCopy(v, copy);
         s.model.ArchivedModels().SetLinkedInput(copy, first);
         s.model.ArchivedModels().SetLinkedInput(first, last);
         return v;
     },
     Modify(true), false, "Cannot modify v because it is linked to scenario S3."},
    {"modify linked inputs in a loop", 1,
     [](Scene& s) {
         Object* v = s.Variable("v");
         Object* copy = s.Variable("v", Object::ScenarioCopy, s.Scenario("S1"));
         Object* other = s.Variable("v", Object::ScenarioCopy, s.Scenario("S2"));
         s.model.ArchivedModels().SetCopy(v, copy);
         s.model.ArchivedModels().SetLinkedInput(copy, other);
         s.model.ArchivedModels().SetLinkedInput(other, copy);
         return v;
     },
     Modify(true), false, "Cannot modify v because it is linked to scenario S2."},
    {"modify while gaming", 2, [](Scene& s) { return s.Variable("v"); }, Modify(true), false,
     "Cannot modify model while gaming."},
    {"modify values of structure-locked", 0, [](Scene& s) { return s.Variable("v", Object::LockStructure); },
     Modify(true), true, ""},
    {"modify structure of structure-locked", 0, [](Scene& s) { return s.Variable("v", Object::LockStructure); },
     Modify(false), false, "Cannot modify v because it is locked."},
    {"modify locked with explicit design mode", 0, [](Scene& s) { return s.Variable("v", LockedOn); },
     Modify(false, 1), true, ""},
    {"modify auto-locked diagram values", 3, [](Scene& s) { return s.Make(Object::DiagramKind, "d", Object::LockAuto); },
     Modify(true), true, ""},
    {"modify imported read-only", 1,
     [](Scene& s) {
         Object* v = s.Variable("v", Object::Imported);
         v->SetImportedAsReadOnly(true);
         s.model.SetImportSourceName(v, QStringLiteral("Supply"));
         return v;
     },
     Modify(true), false, "Cannot modify v because it is imported as read-only from Supply."},
    {"modify child of non-mutable clone", 1,
     [](Scene& s) {
         Object* child = nullptr;
         s.CloneWithChild(0, &child);
         return child;
     },
     Modify(true), false, "Cannot modify x because it is a read-only child of a component."},
    {"modify child of component function", 1,
     [](Scene& s) { return s.Variable("x", Object::ChildOfComponent, s.Component("F", Object::ComponentFunction)); },
     Modify(false), false, "Cannot modify x because it is a read-only child of a component."},
    {"modify library type", 1,
     [](Scene& s) {
         Object* type = s.Type("Kind", 8);
         s.model.DocumentationMap().SetSetByLibrary(type, true);
         return type;
     },
     Modify(false), false, "Cannot modify Kind because it is set by library."},

    {"modify values without definition", 1, [](Scene& s) { return s.Make(Object::LabelKind, "note"); },
     ModifyValues(true), false, "Cannot modify note because it has no definition."},
    {"modify values read-only", 1,
     [](Scene& s) {
         RuleObject* v = s.Make(Object::UnitKind, "kg");
         v->readWrite = false;
         return v;
     },
     ModifyValues(true), false, "Cannot modify kg because it is read-only."},
    {"modify values used by value", 1,
     [](Scene& s) {
         Object* v = s.Variable("v");
         s.model.ArchivedModels().SetUsedByValue(v, s.Scenario("S"));
         return v;
     },
     ModifyValues(true), false, "Cannot modify v because it is used by value inside scenario S."},
    {"modify values of scenario unit used by value", 1,
     [](Scene& s) {
         Object* unit = s.Make(Object::UnitKind, "scenario", 0, nullptr, 156);
         s.model.ArchivedModels().SetUsedByValue(unit, s.Scenario("S"));
         return unit;
     },
     ModifyValues(true), true, ""},
    {"modify values of undefined type used by value", 1,
     [](Scene& s) {
         RuleType* type = s.Type("T");
         type->defined = false;
         s.model.ArchivedModels().SetUsedByValue(type, s.Scenario("S"));
         return type;
     },
     ModifyValues(false), true, ""},
    {"modify values of built-in element list used by value", 1, [](Scene& s) { return s.ListUsedByValue(true); },
     ModifyValues(false), true, ""},
    {"modify values of unmarked element list used by value", 1, [](Scene& s) { return s.ListUsedByValue(false); },
     ModifyValues(false), false, "Cannot modify Months because it is used by value inside scenario S."},
    {"modify values of total", 1,
     [](Scene& s) {
         Object* total = s.Variable("total");
         s.model.Totals().AddConsolidation(total, {s.Variable("a")});
         return total;
     },
     ModifyValues(true), false, "Cannot modify total because it holds the total of consolidation."},
    {"modify values of sensitive scenario variable", 1,
     [](Scene& s) {
         VnNamedVariable* v = s.Variable("v");
         s.SetRole(v, 2);
         v->SetSensitivityParameterIndex(0);
         s.model.ArchivedModels().SetDependsOnSensitivityParameter(0, true);
         return v;
     },
     ModifyValues(true), false, "Scenario variable depending on sensitivity blocks change to v."},
    {"modify values ends with the modify rule", 1, [](Scene& s) { return s.Variable("v", LockedOn); },
     ModifyValues(true, 3), false, "Cannot modify v because it is locked."},

    // Creating children.
    {"create under locked children in mode 0", 0,
     [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::ChildrenLocked); }, CreateChild, false,
     "Children are locked. Enter design mode to create new objects."},
    {"create under locked children in game mode", 2,
     [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::ChildrenLocked); }, CreateChild, false,
     "Children are locked. Enter design mode to create new objects."},
    {"create under locked children in design mode", 1,
     [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::ChildrenLocked); }, CreateChild, true, ""},
    {"create in scenario", 1, [](Scene& s) { return s.Scenario("S"); }, CreateChild, false,
     "Cannot create child of archived S."},
    {"create in foreign import", 1,
     [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::ImportedForeign); }, CreateChild, false,
     "Cannot create child of imported m."},
    {"create under label", 1, [](Scene& s) { return s.Make(Object::LabelKind, "note"); }, CreateChild, false,
     "note cannot have children."},
    {"create in non-mutable clone", 1,
     [](Scene& s) {
         Object* child = nullptr;
         return static_cast<Object*>(s.CloneWithChild(0, &child));
     },
     CreateChild, false, "Current component Clone cannot be modified."},
    {"create under child of component function", 1,
     [](Scene& s) { return s.Variable("x", Object::ChildOfComponent, s.Component("F", Object::ComponentFunction)); },
     CreateChild, false, "Current component F cannot be modified."},
    {"create in component function submodel", 1,
     [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::ComponentFunction); }, CreateChild, false,
     "Component function m cannot be modified."},

    {"create of kind while gaming", 2, [](Scene& s) { return s.Make(Object::SubmodelKind, "m"); },
     CreateChildOf(Object::VariableKind), false, "Cannot modify model while gaming."},
    {"create of kind under locked children in design mode", 1,
     [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::ChildrenLocked); },
     CreateChildOf(Object::VariableKind), true, ""},
    {"create of kind in foreign import submodel", 1,
     [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::ImportedForeign); },
     CreateChildOf(Object::VariableKind), true, ""},
    {"create of kind in foreign import variable", 1,
     [](Scene& s) { return s.Variable("v", Object::ImportedForeign); }, CreateChildOf(Object::VariableKind), false,
     "Cannot create child of imported v."},
    {"create of kind in scenario copy", 1,
     [](Scene& s) { return s.Make(Object::SubmodelKind, "m", Object::ScenarioCopy); },
     CreateChildOf(Object::LabelKind), false, "Cannot model inside scenario"},
    {"create label in scenario", 1, [](Scene& s) { return s.Scenario("S"); }, CreateChildOf(Object::LabelKind), true,
     ""},
    {"create variable in scenario", 1, [](Scene& s) { return s.Scenario("S"); },
     CreateChildOf(Object::VariableKind), false, "Cannot model inside scenario"},
    {"create variable in current scope", 1,
     [](Scene& s) {
         Object* scope = s.Make(Object::SubmodelKind, "Scenarios");
         s.model.SymbolTable()->SetScopeRoot(VnSymbolTable::CurrentScope, scope);
         return s.Make(Object::SubmodelKind, "m", 0, scope);
     },
     CreateChildOf(Object::VariableKind), true, ""},
    {"create type in current scope", 1,
     [](Scene& s) {
         Object* scope = s.Make(Object::SubmodelKind, "Scenarios");
         s.model.SymbolTable()->SetScopeRoot(VnSymbolTable::CurrentScope, scope);
         return scope;
     },
     CreateChildOf(Object::TypeKind), false, "Cannot model inside scenarios"},

    // Moves.
    {"move under current parent", 2,
     [](Scene& s) {
         Object* target = s.Make(Object::SubmodelKind, "Target", Object::ChildrenLocked | Object::ImportedForeign);
         return s.Variable("v", Object::ScenarioCopy | Object::Imported, target, 3);
     },
     Move, true, ""},
    {"move shared configuration under current parent", 1,
     [](Scene& s) {
         Object* v = s.Variable("v", 0, s.Make(Object::SubmodelKind, "Target"));
         v->SetSharedConfigurationMark(true);
         return v;
     },
     Move, false, "Cannot move v because it is set by the shared model configuration."},
    {"move scenario copy", 1,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target");
         return s.Variable("v", Object::ScenarioCopy);
     },
     Move, false, "Scenario objects cannot change parent."},
    {"move scenario out of scope", 1,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target");
         return s.Scenario("S");
     },
     Move, false, "Cannot move scenario outside scenarios."},
    {"move scenario within scope", 1,
     [](Scene& s) {
         Object* scope = s.Make(Object::SubmodelKind, "Scenarios");
         s.model.SymbolTable()->SetScopeRoot(VnSymbolTable::CurrentScope, scope);
         s.Make(Object::SubmodelKind, "Target", 0, scope);
         return s.Scenario("S");
     },
     Move, true, ""},
    {"move element", 1,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target");
         RuleObject* element = s.Make(Object::ElementKind, "e");
         element->fixedParent = true;
         return element;
     },
     Move, false, "Cannot change parent of list element."},
    {"move imported", 1,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target");
         return s.Variable("v", Object::Imported);
     },
     Move, false, "Cannot move imported object v."},
    {"move from locked children in mode 0", 0,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target");
         return s.Variable("v", 0, s.Make(Object::SubmodelKind, "Old", Object::ChildrenLocked));
     },
     Move, false, "Existing parent Old has locked children."},
    {"move from locked children in design mode", 1,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target");
         return s.Variable("v", 0, s.Make(Object::SubmodelKind, "Old", Object::ChildrenLocked));
     },
     Move, true, ""},
    {"move into foreign import", 1,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target", Object::ImportedForeign);
         return s.Variable("v");
     },
     Move, false, "Cannot move v into imported object."},
    {"move under descendant", 1,
     [](Scene& s) {
         Object* m = s.Make(Object::SubmodelKind, "m");
         s.Make(Object::SubmodelKind, "Target", 0, s.Make(Object::SubmodelKind, "inner", 0, m));
         return m;
     },
     Move, false, "Cannot become child of descendant."},
    {"move under itself", 1, [](Scene& s) { return s.Make(Object::SubmodelKind, "Target"); }, Move, false,
     "Cannot become parent of itself."},
    {"move into non-mutable clone", 1,
     [](Scene& s) {
         Object* child = nullptr;
         s.CloneWithChild(0, &child)->SetName(QStringLiteral("en"), QStringLiteral("Target"));
         return s.Variable("v");
     },
     Move, false, "New parent cannot be modified."},
    {"move predefined", 1,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target");
         return s.Variable("v", 0, nullptr, 4);
     },
     Move, false, "Cannot delete from existing parent."},
    {"move into scenario", 1,
     [](Scene& s) {
         s.Scenario("S")->SetName(QStringLiteral("en"), QStringLiteral("Target"));
         return s.Variable("v");
     },
     Move, false, "Cannot model inside scenario."},
    {"move under locked children in mode 3", 3,
     [](Scene& s) {
         s.Make(Object::SubmodelKind, "Target", Object::ChildrenLocked);
         return s.Variable("v");
     },
     Move, false, "New parent Target has locked children."},
    {"move variable into current scope", 1,
     [](Scene& s) {
         Object* scope = s.Make(Object::SubmodelKind, "Target");
         s.model.SymbolTable()->SetScopeRoot(VnSymbolTable::CurrentScope, scope);
         return s.Variable("v");
     },
     Move, false, "Cannot model inside scenario."},
    {"move label into current scope", 1,
     [](Scene& s) {
         Object* scope = s.Make(Object::SubmodelKind, "Target");
         s.model.SymbolTable()->SetScopeRoot(VnSymbolTable::CurrentScope, scope);
         return s.Make(Object::LabelKind, "note");
     },
     Move, true, ""},
    {"move out of non-mutable clone", 1,
     [](Scene& s) {
         Object* child = nullptr;
         s.CloneWithChild(0, &child);
         return child;
     },
     Move, false, "Cannot modify parent component Clone."},
};

class ChangeRulesTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(ChangeRulesTest, AnswersWithTheUserText)
{
    const RuleCase& c = GetParam();
    Scene scene;
    scene.model.SetUserMode(c.userMode);
    Object* object = c.arrange(scene);
    QString reason;
    EXPECT_EQ(c.check(object, &reason), c.expected);
    EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    // Without a reason the answer is the same.
    EXPECT_EQ(c.check(object, nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Checks, ChangeRulesTest, ::testing::ValuesIn(sRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The checks that answer without a reason.
struct FlagCase {
    const char* what;
    int userMode;
    Arrange arrange;
    std::function<bool(Object*)> check;
    bool expected;
};

const auto Editable = [](Object* o) { return o->IsEditable(); };
const auto LockChildren = [](Object* o) { return o->CanLockChildren(); };
const auto LockDefinition = [](Object* o) { return o->CanLockDefinition(); };
const auto SetMutable = [](Object* o) { return o->CanSetMutable(); };
const auto ReviewStatus = [](Object* o) { return o->CanSetReviewStatus(); };
const auto Role = [](Object* o) { return o->CanHaveRoleInScenario(); };
const auto EditNames = [](Object* o) { return o->CanEditNames(); };

const FlagCase sFlagCases[] = {
    {"variable is editable", 1, [](Scene& s) { return s.Variable("v"); }, Editable, true},
    {"locked variable is not editable in mode 0", 0, [](Scene& s) { return s.Variable("v", Object::LockStructure); },
     Editable, false},
    {"nothing is editable while gaming", 2, [](Scene& s) { return s.Make(Object::LabelKind, "l"); }, Editable, false},
    {"imported is not editable", 1, [](Scene& s) { return s.Variable("v", Object::Imported); }, Editable, false},
    {"child of component function is not editable", 1,
     [](Scene& s) {
         Object* outer = s.Component("F", Object::ComponentFunction);
         Object* inner = s.Component("G", Object::ChildOfComponent, outer);
         return s.Make(Object::LabelKind, "l", Object::ChildOfComponent, inner);
     },
     Editable, false},
    {"root submodel without scenarios", 1, [](Scene& s) { return s.Make(Object::SubmodelKind, "root", 0, nullptr, 0); },
     Editable, true},
    {"root submodel with scenarios", 1,
     [](Scene& s) {
         s.Scenario("S");
         return s.Make(Object::SubmodelKind, "root", 0, nullptr, 0);
     },
     Editable, false},
    {"user type is editable", 1, [](Scene& s) { return s.Type("T"); }, Editable, true},
    {"predefined diagram is editable", 1, [](Scene& s) { return s.Make(Object::DiagramKind, "d", 0, nullptr, 1); },
     Editable, true},
    {"predefined variable is not editable", 1, [](Scene& s) { return s.Variable("v", 0, nullptr, 3); }, Editable,
     false},
    {"scenario copy with original is not editable", 1,
     [](Scene& s) {
         Object* copy = s.Make(Object::LabelKind, "l", Object::ScenarioCopy);
         s.model.ArchivedModels().SetCopy(s.Make(Object::LabelKind, "l"), copy);
         return copy;
     },
     Editable, false},
    {"scenario copy without original is editable", 1,
     [](Scene& s) { return s.Make(Object::LabelKind, "l", Object::ScenarioCopy); }, Editable, true},
    {"child of clone with counterpart is not editable", 1,
     [](Scene& s) {
         Object* child = nullptr;
         s.CloneWithChild(Object::Mutable, &child);
         return child;
     },
     Editable, false},
    {"total is not editable", 1,
     [](Scene& s) {
         Object* total = s.Variable("total");
         s.model.Totals().AddConsolidation(total, {});
         return total;
     },
     Editable, false},
    {"keyword is not editable", 1, [](Scene& s) { return s.Make(Object::KeywordKind, "if"); }, Editable, false},
    {"special function is editable", 1, [](Scene& s) { return s.Make(Object::FunctionKind, "f", 0, nullptr, -2); },
     Editable, true},
    {"user function is not editable", 1, [](Scene& s) { return s.Make(Object::FunctionKind, "f"); }, Editable, false},
    {"component function is not editable", 1,
     [](Scene& s) { return s.Component("F", Object::ComponentFunction); }, Editable, false},
    {"index is editable", 1, [](Scene& s) { return s.Make(Object::IndexKind, "i"); }, Editable, true},

    {"children of a submodel may be locked", 1, [](Scene& s) { return s.Make(Object::SubmodelKind, "m"); },
     LockChildren, true},
    {"children of a label may not be locked", 1, [](Scene& s) { return s.Make(Object::LabelKind, "l"); },
     LockChildren, false},
    {"children of a locked submodel in mode 0", 0, [](Scene& s) { return s.Make(Object::SubmodelKind, "m", LockedOn); },
     LockChildren, false},

    {"definition lock of a variable", 1, [](Scene& s) { return s.Variable("v"); }, LockDefinition, true},
    {"definition lock of an element", 1, [](Scene& s) { return s.Make(Object::ElementKind, "e"); }, LockDefinition,
     false},
    {"definition lock of a read-only unit", 1,
     [](Scene& s) {
         RuleObject* unit = s.Make(Object::UnitKind, "kg");
         unit->readWrite = false;
         return unit;
     },
     LockDefinition, false},
    {"definition lock of an object used by value", 1,
     [](Scene& s) {
         Object* v = s.Variable("v");
         s.model.ArchivedModels().SetUsedByValue(v, s.Scenario("S"));
         return v;
     },
     LockDefinition, false},

    {"mutable flag of a variable", 1, [](Scene& s) { return s.Variable("v"); }, SetMutable, true},
    {"mutable flag of a clone", 1,
     [](Scene& s) {
         Object* child = nullptr;
         return static_cast<Object*>(s.CloneWithChild(0, &child));
     },
     SetMutable, true},
    {"mutable flag of an original component", 1, [](Scene& s) { return s.Component("C"); }, SetMutable, false},
    {"mutable flag of a child of a clone", 1,
     [](Scene& s) {
         Object* child = nullptr;
         s.CloneWithChild(Object::Mutable, &child);
         return child;
     },
     SetMutable, false},
    {"mutable flag of a label", 1, [](Scene& s) { return s.Make(Object::LabelKind, "l"); }, SetMutable, false},
    {"mutable flag of an auto-locked variable in mode 3", 3,
     [](Scene& s) { return s.Variable("v", Object::LockAuto); }, SetMutable, false},

    {"review status of a variable in mode 0", 0, [](Scene& s) { return s.Variable("v"); }, ReviewStatus, true},
    {"review status with read-only documentation", 0,
     [](Scene& s) {
         Object* v = s.Variable("v");
         s.model.DocumentationMap().SetReadOnly(v, true);
         return v;
     },
     ReviewStatus, false},
    {"review status of a label in design mode", 1, [](Scene& s) { return s.Make(Object::LabelKind, "l"); },
     ReviewStatus, true},
    {"review status of a label in mode 0", 0, [](Scene& s) { return s.Make(Object::LabelKind, "l"); }, ReviewStatus,
     false},
    {"review status while gaming", 2, [](Scene& s) { return s.Variable("v"); }, ReviewStatus, false},

    {"role of a variable in design mode", 1, [](Scene& s) { return s.Variable("v"); }, Role, true},
    {"role of a variable in mode 0", 0, [](Scene& s) { return s.Variable("v"); }, Role, false},
    {"role of an undefined type", 1,
     [](Scene& s) {
         RuleType* type = s.Type("T");
         type->defined = false;
         return type;
     },
     Role, false},
    {"role of a unit", 1, [](Scene& s) { return s.Make(Object::UnitKind, "kg"); }, Role, false},
    {"role of a scenario copy", 1, [](Scene& s) { return s.Variable("v", Object::ScenarioCopy); }, Role, false},

    {"names of a user object follow IsEditable", 2, [](Scene& s) { return s.Variable("v"); }, EditNames, false},
    {"names of a predefined object with an English name", 2,
     [](Scene& s) { return s.Variable("v", 0, nullptr, 3); }, EditNames, true},
    {"names of a predefined object with a German name only", 1,
     [](Scene& s) {
         Object* v = s.Variable("v", 0, nullptr, 3);
         v->SetName(QStringLiteral("en"), QString());
         v->SetName(QStringLiteral("de"), QStringLiteral("w"));
         return v;
     },
     EditNames, false},
    {"names of a fixed function", 1, [](Scene& s) { return s.Make(Object::FunctionKind, "f", 0x10000, nullptr, 1); },
     EditNames, false},
    {"names of a built-in", 1,
     [](Scene& s) {
         Object* root = s.Make(Object::SubmodelKind, "builtins", 0, nullptr, 1);
         s.model.SymbolTable()->SetScopeRoot(VnSymbolTable::BuiltInsRoot, root);
         return s.Make(Object::KeywordKind, "if", 0, root, 1);
     },
     EditNames, false},
    {"names of the fixed root", 1,
     [](Scene& s) {
         Object* root = s.Make(Object::SubmodelKind, "fixed", 0, nullptr, 2);
         s.model.SymbolTable()->SetScopeRoot(6, root);
         return root;
     },
     EditNames, false},
};

class ChangeFlagsTest : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P(ChangeFlagsTest, Answers)
{
    const FlagCase& c = GetParam();
    Scene scene;
    scene.model.SetUserMode(c.userMode);
    EXPECT_EQ(c.check(c.arrange(scene)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Checks, ChangeFlagsTest, ::testing::ValuesIn(sFlagCases),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ChangeRules, CloneByKind)
{
    Scene s;
    EXPECT_TRUE(s.Variable("v")->CanClone());
    EXPECT_TRUE(s.Make(Object::DiagramKind, "d")->CanClone());
    EXPECT_FALSE(s.Make(Object::ProbeKind, "p")->CanClone());
    EXPECT_FALSE(s.Make(Object::FunctionKind, "f")->CanClone());
    EXPECT_FALSE(s.Variable("v", Object::ScenarioCopy)->CanClone());
    EXPECT_FALSE(s.Scenario("S")->CanClone());
    TestObject impossible(nullptr, Object::KindCount);
    try {
        impossible.CanClone();
        FAIL() << "an impossible kind must raise";
    } catch (const VnSystemException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Invalid case VnNamedObject::CanClone"))) << e.Message().toStdString();
    }
}

TEST(ChangeRules, TotalsMoveWithTheirMembers)
{
    Scene s;
    Object* target = s.Make(Object::SubmodelKind, "Target");
    Object* north = s.Make(Object::SubmodelKind, "North");
    Object* south = s.Make(Object::SubmodelKind, "South");
    Object* a = s.Variable("a", 0, north);
    Object* b = s.Variable("b", 0, south);
    Object* total = s.Variable("total");
    s.model.Totals().AddConsolidation(total, {a, b});

    // Only one of the members' parents moves: the total stays.
    QSet<Object*> some{north};
    EXPECT_TRUE(Object::CanMoveObjects(&s.model, some, target, nullptr));
    EXPECT_EQ(some, QSet<Object*>({north}));

    // All of them move: the total is added.
    QSet<Object*> all{north, south};
    EXPECT_TRUE(Object::CanMoveObjects(&s.model, all, target, nullptr));
    EXPECT_EQ(all, QSet<Object*>({north, south, total}));

    // The total alone cannot leave its members behind.
    QSet<Object*> alone{total};
    QString reason;
    EXPECT_FALSE(Object::CanMoveObjects(&s.model, alone, target, &reason));
    EXPECT_EQ(reason, QStringLiteral("Cannot move total of consolidation"));

    // One object that may not move refuses the whole set.
    Object* copy = s.Variable("c", Object::ScenarioCopy);
    QSet<Object*> mixed{north, copy};
    EXPECT_FALSE(Object::CanMoveObjects(&s.model, mixed, target, &reason));
    EXPECT_EQ(reason, QStringLiteral("Scenario objects cannot change parent."));
}

TEST(ChangeRules, DefinitionLockTable)
{
    struct Row {
        uint32_t flags;
        int kind;
        int32_t id;
        bool valuesOnly;
        bool locked;
    };
    const Row rows[] = {
        {0, Object::VariableKind, -1, false, false},
        {Object::LockStructure, Object::VariableKind, -1, true, false},
        {Object::LockStructure, Object::VariableKind, -1, false, true},
        {LockedOn, Object::VariableKind, -1, true, true},
        {Object::LockAuto, Object::VariableKind, -1, true, true},
        {Object::LockAuto, Object::VariableKind, 18, false, false},
        {Object::LockAuto, Object::TypeKind, 8, false, false},
        {Object::LockAuto, Object::TypeKind, 7, true, true},
        {Object::LockAuto, Object::SubmodelKind, -1, false, false},
        {Object::LockAuto | Object::ScenarioSubmodel, Object::SubmodelKind, -1, false, true},
        {Object::LockAuto | Object::ScenarioSubmodel, Object::SubmodelKind, -1, true, false},
        {Object::LockAuto, Object::DiagramKind, -1, true, false},
        {Object::LockAuto, Object::LabelKind, -1, true, true},
    };
    for (const Row& row : rows) {
        Scene s;
        Object* object = s.Make(row.kind, "o", row.flags, nullptr, row.id);
        EXPECT_EQ(object->IsDefinitionLocked(row.valuesOnly), row.locked)
            << "flags " << row.flags << " kind " << row.kind << " id " << row.id;
    }
    // An input under "Auto" is locked unless only values change, whatever its kind.
    Scene s;
    Object* input = s.Variable("v", Object::LockAuto, nullptr, 18);
    s.SetRole(input, 1);
    EXPECT_FALSE(input->IsDefinitionLocked(true));
    EXPECT_TRUE(input->IsDefinitionLocked(false));
}

}  // namespace
