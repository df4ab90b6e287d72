#include "VnNamedObject.h"

#include "base/VnException.h"
#include "base/VnText.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "types/VnListType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"

#include <QCoreApplication>
#include <QLocale>

// The change rules: every check runs its steps in order and stops at the first that answers.
// A refusal builds its text only when the caller asked for one.

namespace {

using Vn::Kernel::ExceptionText;

constexpr int32_t RootSubmodelId = 0;
constexpr int32_t AutoUnlockedVariableId = 18;
constexpr int32_t AutoUnlockedTypeId = 8;
constexpr int32_t LibraryTypeId = 8;
constexpr int32_t ScenarioUnitId = 156;
constexpr int32_t SpecialFunctionId = -2;
constexpr int32_t FixedNamesRoot = 6;
constexpr uint32_t FixedNamesFunction = 0x10000;
constexpr int InputRole = 1;

int HostMode(const VnNamedObject& object)
{
    return object.Model() ? object.Model()->UserMode() : VnNamedObject::DesignMode;
}

int ModeOf(const VnNamedObject& object, int mode)
{
    return mode == VnNamedObject::AskHost ? HostMode(object) : mode;
}

bool LocksApply(int mode)
{
    return mode == 0 || mode == 3;
}

// Sets the reason, made by text(), and answers no.
template <typename Text>
bool Refuse(QString* reason, Text text)
{
    if (reason)
        *reason = text();
    return false;
}

QString PlainText(const char* text)
{
    return QCoreApplication::translate("", text);
}

bool IsImported(const VnNamedObject& object)
{
    return object.HasFlag(VnNamedObject::Imported | VnNamedObject::ImportedForeign);
}

bool IsScenarioOrCopy(const VnNamedObject& object)
{
    return object.HasFlag(VnNamedObject::ScenarioCopy) || object.IsScenario();
}

VnNamedComponent* AsComponent(VnNamedObject* object)
{
    return object && object->Kind() == VnNamedObject::ComponentKind ? object->CastToComponent() : nullptr;
}

// The component above a child of a component; null for any other object.
VnNamedComponent* ComponentAbove(const VnNamedObject& object)
{
    return object.HasFlag(VnNamedObject::ChildOfComponent) ? AsComponent(object.EnclosingComponent()) : nullptr;
}

// The object itself when it is a component, else the component above a child of one.
VnNamedComponent* DecidingComponent(VnNamedObject& object)
{
    if (VnNamedComponent* component = AsComponent(&object))
        return component;
    return ComponentAbove(object);
}

bool IsTypeDefiningElementList(VnNamedObject& object)
{
    return object.Kind() == VnNamedObject::TypeKind && object.CastToType()->DefinesElementList();
}

bool HoldsTotal(const VnNamedObject& object)
{
    return object.Kind() == VnNamedObject::VariableKind && object.Model()
        && object.Model()->Totals().FindSumEntry(&object);
}

// A variable with a role in scenarios that is a sensitivity parameter some scenario depends on.
bool IsSensitiveScenarioVariable(VnNamedObject& object)
{
    if (object.Kind() != VnNamedObject::VariableKind || object.RoleInScenario() == 0 || !object.Model())
        return false;
    const int index = object.CastToVariable()->SensitivityParameterIndex();
    return index >= 0 && object.Model()->ArchivedModels().DependsOnSensitivityParameter(index);
}

VnNamedObject* ScenarioUsingByValue(const VnNamedObject& object)
{
    return object.Model() ? object.Model()->ArchivedModels().ScenarioUsingByValue(&object) : nullptr;
}

// The scenario whose submodel holds the object: the nearest scenario at or above it.
const VnNamedObject* ScenarioHolding(const VnNamedObject* object)
{
    for (; object; object = object->Parent()) {
        if (object->IsScenario())
            return object;
    }
    return nullptr;
}

QString NameOf(const VnNamedObject* object)
{
    return object ? object->NameSeenFrom(object->Parent()) : QString();
}

// The first child of parent of that kind carrying a name of the same locale and form
// equivalent to one of the entries, tried in the entries' order.
VnNamedObject* ChildByNames(const VnNamedObject* parent, const VnNameList& names, int kind)
{
    const QVector<VnNamedObject*> children = parent->Children();
    for (const VnNameEntry& name : names) {
        for (VnNamedObject* child : children) {
            for (const VnNameEntry& entry : child->Names()) {
                if (entry.Locale() == name.Locale() && entry.Form() == name.Form()
                    && Vn::Kernel::SameNameIgnoringSpaces(entry.Text(), name.Text()))
                    return child->Kind() == kind ? child : nullptr;
            }
        }
    }
    return nullptr;
}

}  // namespace

// --- locks

int VnNamedObject::EffectiveLockSetting() const
{
    return HasAutoDefinitionLock() ? int(LockSettingAuto) : DefinitionLockState();
}

bool VnNamedObject::IsDefinitionLocked(bool valuesOnly) const
{
    switch (EffectiveLockSetting()) {
    case LockSettingOff:
        return false;
    case LockSettingStructure:
        return !valuesOnly;
    case LockSettingAuto:
        return mRoleInScenario == InputRole ? !valuesOnly : IsAutoLocked(valuesOnly);
    default:
        return true;
    }
}

bool VnNamedObject::IsAutoLocked(bool valuesOnly) const
{
    switch (Kind()) {
    case SubmodelKind:
        return IsScenario() && !valuesOnly;
    case VariableKind:
        return mPredefinedId != AutoUnlockedVariableId;
    case TypeKind:
        return mPredefinedId != AutoUnlockedTypeId;
    case DiagramKind:
        return !valuesOnly;
    default:
        return true;
    }
}

bool VnNamedObject::IsScenario() const
{
    return Kind() == SubmodelKind && HasFlag(ScenarioSubmodel);
}

bool VnNamedObject::IsInCurrentScope() const
{
    if (!mModel)
        return false;
    const VnNamedObject* scope = mModel->SymbolTable()->ScopeRootAt(VnSymbolTable::CurrentScope);
    return scope && (scope == this || Vn::Kernel::IsAncestorOf(scope, this));
}

VnNamedObject* VnNamedObject::ComponentCounterpart() const
{
    if (!HasFlag(ChildOfComponent))
        return nullptr;
    VnNamedComponent* component = AsComponent(EnclosingComponent());
    if (!component || !component->Source())
        return nullptr;
    const VnNamedObject* found = component->Source();
    for (const VnNamedObject* step : AncestorPath(component)) {
        found = ChildByNames(found, step->Names(), step->Kind());
        if (!found)
            return nullptr;
    }
    return const_cast<VnNamedObject*>(found);
}

QString VnNamedObject::NameSeenFrom(const VnNamedObject* context) const
{
    const VnLocaleCollection* locales = mModel && mModel->SymbolTable() ? mModel->SymbolTable()->Locales() : nullptr;
    const VnLocaleInfo* locale = locales ? locales->CurrentLocale() : nullptr;
    if (locales && !mNames.isEmpty()) {
        uint32_t style = DefinitionNameStyle();
        return mModel->SymbolTable()->FormatName(this, locale, style, nullptr, context);
    }
    QString name = Text(locale, 0);
    if (name.isEmpty())
        name = Name(locale ? LocaleName(locale) : QStringLiteral("en"));
    return VnLocaleInfo::QuotedPlainName(name);
}

// --- class answers

bool VnNamedObject::CanHaveChildren() const
{
    switch (Kind()) {
    case ComponentKind:
    case SubmodelKind:
    case VariableKind:
    case TemporaryKind:
        return true;
    default:
        return false;
    }
}

bool VnNamedObject::HasDefinition() const
{
    switch (Kind()) {
    case UnitKind:
    case ComponentKind:
    case VariableKind:
    case TypeKind:
    case ProbeKind:
        return true;
    default:
        return false;
    }
}

bool VnNamedObject::IsReadWrite() const { return true; }

bool VnNamedObject::IsDefined() const { return true; }

bool VnNamedObject::CanChangeParent(const VnNamedObject*, QString*) const { return true; }

bool VnNamedType::DefinesElementList() const
{
    return HasBuiltInListMark() && CompiledType() && CompiledType()->IsElementList();
}

// --- the checks

bool VnNamedObject::CanClone() const
{
    if (HasFlag(ScenarioCopy) || IsScenario())
        return false;
    switch (Kind()) {
    case KeywordKind:
    case FunctionKind:
    case UnknownKind:
    case TemporaryKind:
    case ProbeKind:
        return false;
    case UnitKind:
    case ElementKind:
    case ComponentKind:
    case SubmodelKind:
    case VariableKind:
    case LabelKind:
    case TypeKind:
    case IndexKind:
    case DiagramKind:
        return true;
    default:
        throw VnSystemException(__LINE__, "VnKernel/VnNamedObject",
                                Vn::Kernel::InvalidCaseText().arg(QStringLiteral("VnNamedObject::CanClone")));
    }
}

bool VnNamedObject::CanCreateChild(QString* reason)
{
    if (HasFlag(ChildrenLocked) && HostMode(*this) != DesignMode)
        return Refuse(reason, [] {
            return ExceptionText("Children are locked. Enter design mode to create new objects.");
        });
    if (IsScenarioOrCopy(*this))
        return Refuse(reason, [this] { return ExceptionText("Cannot create child of archived %1.").arg(NameOf(this)); });
    if (HasFlag(ImportedForeign))
        return Refuse(reason, [this] { return ExceptionText("Cannot create child of imported %1.").arg(NameOf(this)); });
    if (!CanHaveChildren())
        return Refuse(reason, [this] { return ExceptionText("%1 cannot have children.").arg(NameOf(this)); });
    if (VnNamedComponent* component = DecidingComponent(*this); component && !component->IsModifiable())
        return Refuse(reason, [this, component] {
            return ExceptionText("Current component %1 cannot be modified.").arg(component->NameSeenFrom(Parent()));
        });
    if (HasFlag(ComponentFunction))
        return Refuse(reason, [this] { return ExceptionText("Component function %1 cannot be modified.").arg(NameOf(this)); });
    return true;
}

bool VnNamedObject::CanCreateChild(int kind, QString* reason)
{
    const int mode = HostMode(*this);
    if (mode == GameMode)
        return Refuse(reason, [] { return PlainText("Cannot modify model while gaming."); });
    if (LocksApply(mode) && HasFlag(ChildrenLocked))
        return Refuse(reason, [] {
            return ExceptionText("Children are locked. Enter design mode to create new objects.");
        });
    if (HasFlag(ImportedForeign) && Kind() != SubmodelKind)
        return Refuse(reason, [this] { return ExceptionText("Cannot create child of imported %1.").arg(NameOf(this)); });
    if (!CanHaveChildren())
        return Refuse(reason, [this] { return ExceptionText("%1 cannot have children.").arg(NameOf(this)); });
    if (VnNamedComponent* component = DecidingComponent(*this); component && !component->IsModifiable())
        return Refuse(reason, [this, component] {
            return ExceptionText("Current component %1 cannot be modified.").arg(component->NameSeenFrom(Parent()));
        });
    if (HasFlag(ComponentFunction))
        return Refuse(reason, [this] { return ExceptionText("Component function %1 cannot be modified.").arg(NameOf(this)); });
    if (HasFlag(ScenarioCopy))
        return Refuse(reason, [] { return PlainText("Cannot model inside scenario"); });
    if (IsScenario() && kind != LabelKind && kind != DiagramKind)
        return Refuse(reason, [] { return PlainText("Cannot model inside scenario"); });
    if (IsInCurrentScope() && kind != SubmodelKind && kind != VariableKind && kind != LabelKind && kind != DiagramKind)
        return Refuse(reason, [] { return PlainText("Cannot model inside scenarios"); });
    return true;
}

bool VnNamedObject::CanDelete(QString* reason)
{
    const int mode = HostMode(*this);
    if (mode == GameMode)
        return Refuse(reason, [] { return ExceptionText("Cannot delete objects while gaming."); });
    if (LocksApply(mode)) {
        // "Stucture" and "On" lock deletion; "Auto" by role and kind.
        if (IsDefinitionLocked(false))
            return Refuse(reason, [this] { return ExceptionText("Cannot delete locked %1.").arg(NameOf(this)); });
        if (Parent() && Parent()->HasFlag(ChildrenLocked))
            return Refuse(reason, [this] {
                return ExceptionText("Parent %1 locks its children, preventing deletion.").arg(NameOf(Parent()));
            });
    }
    if (IsScenarioOrCopy(*this)) {
        if (mModel && mModel->IsClosing())
            return Refuse(reason, [] { return QString(); });
        return true;
    }
    if (IsImported(*this))
        return Refuse(reason, [this] { return ExceptionText("Cannot delete imported %1.").arg(NameOf(this)); });
    if (!IsUserDefined())
        return Refuse(reason, [this] {
            return (mPredefinedId < 0 ? ExceptionText("%1 cannot be deleted.")
                                      : ExceptionText("Cannot delete %1 as it is predefined."))
                .arg(NameOf(this));
        });
    if (SharedConfigurationMark())
        return Refuse(reason, [this] {
            return ExceptionText("Cannot delete %1 because it is set by the shared model configuration.").arg(NameOf(this));
        });
    if (!IsTypeDefiningElementList(*this)) {
        if (VnNamedObject* scenario = ScenarioUsingByValue(*this))
            return Refuse(reason, [scenario] {
                return ExceptionText("Object is used by value inside archive %1, and cannot be modified.")
                    .arg(NameOf(scenario));
            });
    }
    if (VnNamedComponent* component = ComponentAbove(*this);
        component && component->Source() && !component->HasFlag(Mutable) && ComponentCounterpart())
        return Refuse(reason, [component] {
            return ExceptionText("Enclosing component %1 is a non-mutable clone, and cannot be modified.")
                .arg(NameOf(component));
        });
    if (HoldsTotal(*this))
        return Refuse(reason, [] { return ExceptionText("Cannot delete total of consolidation."); });
    if (IsSensitiveScenarioVariable(*this))
        return Refuse(reason, [this] {
            return ExceptionText("Scenario variable depending on sensitivity blocks deletion of %1.").arg(NameOf(this));
        });
    return true;
}

bool VnNamedObject::CanModify(QString* reason, bool valuesOnly, int mode)
{
    mode = ModeOf(*this, mode);
    // Names as written in the object's own definition.
    const auto name = [this] { return NameSeenFrom(this); };
    if (SharedConfigurationMark())
        return Refuse(reason, [&] {
            return PlainText("Cannot modify %1 because it is set by the shared model configuration.").arg(name());
        });
    const int kind = Kind();
    if (HasFlag(ScenarioCopy) && kind != LabelKind && kind != DiagramKind)
        return Refuse(reason, [&] { return PlainText("Cannot modify %1 because it is part of a scenario.").arg(name()); });
    if (!HasFlag(ScenarioCopy) && mModel && mModel->HasArchivedModels() && !IsScenario()) {
        const VnArchivedModels& scenarios = mModel->ArchivedModels();
        VnNamedObject* copy = scenarios.CopyOf(this);
        if (copy && scenarios.LinkedInputOf(copy))
            return Refuse(reason, [&] {
                const VnNamedObject* scenario = ScenarioHolding(scenarios.LinkedInputChainEnd(copy));
                return PlainText("Cannot modify %1 because it is linked to scenario %2.")
                    .arg(name(), scenario ? scenario->NameSeenFrom(scenario) : QString());
            });
    }
    if (mode == GameMode)
        return Refuse(reason, [] { return PlainText("Cannot modify model while gaming."); });
    if (LocksApply(mode) && IsDefinitionLocked(valuesOnly))
        return Refuse(reason, [&] { return PlainText("Cannot modify %1 because it is locked.").arg(name()); });
    if (IsImported(*this) && (ImportAsReadOnly() || ImportedAsReadOnly()))
        return Refuse(reason, [&] {
            return PlainText("Cannot modify %1 because it is imported as read-only from %2.")
                .arg(name(), mModel ? mModel->ImportSourceName(this) : QString());
        });
    if (VnNamedComponent* component = ComponentAbove(*this)) {
        if (VnNamedComponent::CanModifyChild(component, this, valuesOnly))
            return true;
        return Refuse(reason, [&] {
            return PlainText("Cannot modify %1 because it is a read-only child of a component.").arg(name());
        });
    }
    if (kind == TypeKind && mPredefinedId == LibraryTypeId && mModel && mModel->DocumentationMap().IsSetByLibrary(this))
        return Refuse(reason, [&] { return PlainText("Cannot modify %1 because it is set by library.").arg(name()); });
    return true;
}

bool VnNamedObject::CanModifyValues(QString* reason, bool valuesOnly, int mode)
{
    mode = ModeOf(*this, mode);
    if (!HasDefinition())
        return Refuse(reason, [this] { return PlainText("Cannot modify %1 because it has no definition.").arg(NameOf(this)); });
    if (!IsReadWrite())
        return Refuse(reason, [this] { return PlainText("Cannot modify %1 because it is read-only.").arg(NameOf(this)); });
    const bool typeSkips = Kind() == TypeKind && (IsTypeDefiningElementList(*this) || !IsDefined());
    const bool scenarioUnit = Kind() == UnitKind && mPredefinedId == ScenarioUnitId;
    if (!typeSkips && !scenarioUnit) {
        if (VnNamedObject* scenario = ScenarioUsingByValue(*this))
            return Refuse(reason, [this, scenario] {
                return PlainText("Cannot modify %1 because it is used by value inside scenario %2.")
                    .arg(NameOf(this), NameOf(scenario));
            });
    }
    if (HoldsTotal(*this))
        return Refuse(reason, [this] {
            return PlainText("Cannot modify %1 because it holds the total of consolidation.").arg(NameOf(this));
        });
    if (IsSensitiveScenarioVariable(*this))
        return Refuse(reason, [this] {
            return PlainText("Scenario variable depending on sensitivity blocks change to %1.").arg(NameOf(this));
        });
    return CanModify(reason, valuesOnly, mode);
}

bool VnNamedObject::CanMove(VnNamedObject* newParent, QString* reason)
{
    if (SharedConfigurationMark())
        return Refuse(reason, [this] {
            return ExceptionText("Cannot move %1 because it is set by the shared model configuration.").arg(NameOf(this));
        });
    if (newParent == Parent())
        return true;
    if (HasFlag(ScenarioCopy))
        return Refuse(reason, [] { return ExceptionText("Scenario objects cannot change parent."); });
    if (IsScenario() && (!newParent || !newParent->IsInCurrentScope()))
        return Refuse(reason, [] { return ExceptionText("Cannot move scenario outside scenarios."); });
    if (!CanChangeParent(newParent, reason))
        return false;
    if (IsImported(*this))
        return Refuse(reason, [this] { return ExceptionText("Cannot move imported object %1.").arg(NameOf(this)); });
    const bool design = HostMode(*this) == DesignMode;
    if (Parent() && Parent()->HasFlag(ChildrenLocked) && !design)
        return Refuse(reason, [this] { return ExceptionText("Existing parent %1 has locked children.").arg(NameOf(Parent())); });
    if (newParent) {
        if (newParent->HasFlag(ImportedForeign))
            return Refuse(reason, [this] { return ExceptionText("Cannot move %1 into imported object.").arg(NameOf(this)); });
        if (Vn::Kernel::IsAncestorOf(this, newParent))
            return Refuse(reason, [] { return ExceptionText("Cannot become child of descendant."); });
        if (newParent == this)
            return Refuse(reason, [] { return ExceptionText("Cannot become parent of itself."); });
        const VnNamedComponent* asComponent = AsComponent(newParent);
        const VnNamedComponent* around = ComponentAbove(*newParent);
        if ((asComponent && !asComponent->IsModifiable())
            || (around && !VnNamedComponent::CanModifyChild(around, this, false)))
            return Refuse(reason, [] { return ExceptionText("New parent cannot be modified."); });
        if (!IsUserDefined())
            return Refuse(reason, [] { return ExceptionText("Cannot delete from existing parent."); });
        if (IsScenarioOrCopy(*newParent))
            return Refuse(reason, [] { return ExceptionText("Cannot model inside scenario."); });
        if (newParent->HasFlag(ChildrenLocked) && !design)
            return Refuse(reason, [newParent] {
                return ExceptionText("New parent %1 has locked children.").arg(NameOf(newParent));
            });
        const int kind = Kind();
        if (newParent->IsInCurrentScope() && kind != SubmodelKind && kind != LabelKind && kind != DiagramKind)
            return Refuse(reason, [] { return ExceptionText("Cannot model inside scenario."); });
    }
    if (VnNamedComponent* component = ComponentAbove(*this); component && !component->IsModifiable())
        return Refuse(reason, [this, component] {
            return ExceptionText("Cannot modify parent component %1.").arg(component->NameSeenFrom(this));
        });
    return true;
}

bool VnNamedObject::CanMoveObjects(VnModel* model, QSet<VnNamedObject*>& objects, VnNamedObject* newParent,
                                   QString* reason)
{
    const QSet<VnNamedObject*> moving = objects;
    const VnTotals& totals = model->Totals();
    const auto parentsMove = [&objects](const VnTotals::SumEntry& entry) {
        for (const VnNamedObject* member : entry.members) {
            if (!objects.contains(const_cast<VnNamedObject*>(member->Parent())))
                return false;
        }
        return true;
    };
    for (VnNamedObject* object : moving) {
        if (!object->CanMove(newParent, reason))
            return false;
        if (object->Kind() == VariableKind) {
            if (const VnTotals::SumEntry* entry = totals.FindSumEntry(object); entry && !parentsMove(*entry))
                return Refuse(reason, [] { return ExceptionText("Cannot move total of consolidation"); });
        }
        // A total follows when all of its consolidation's members move with their parents.
        for (VnNamedObject* child : object->Children()) {
            const VnTotals::SumEntry* entry = totals.FindConsolidationOf(child);
            if (entry && !objects.contains(entry->total) && parentsMove(*entry))
                objects.insert(entry->total);
        }
    }
    return true;
}

bool VnNamedObject::IsEditable()
{
    if (HasFlag(ChildOfComponent) && !HasFlag(ChildOfTemplate)) {
        for (VnNamedObject* outer = EnclosingComponent(); outer; outer = outer->Parent()) {
            if (outer->Kind() == ComponentKind && outer->HasFlag(ComponentFunction))
                return false;
        }
    }
    if (IsImported(*this))
        return false;
    // Elements, and types that stand for a list of their ancestor, ask the list's owner.
    VnNamedObject* listOwner = nullptr;
    const int kind = Kind();
    if (kind == ElementKind) {
        listOwner = CastToElement()->ListOwner();
        if (!listOwner)
            return false;
    } else if (kind == TypeKind && !IsTypeDefiningElementList(*this)) {
        const auto* list = dynamic_cast<const VnListType*>(CastToType()->CompiledType());
        if (list && list->Cardinality() > 0) {
            VnNamedObject* owner = const_cast<VnListType*>(list)->ListOwner();
            if (owner && Vn::Kernel::IsAncestorOf(owner, this))
                listOwner = owner;
        }
    }
    const int mode = HostMode(*this);
    if (mode == GameMode)
        return false;
    if (LocksApply(mode) && !listOwner && EffectiveLockSetting() != LockSettingOff)
        return false;
    // Predefined objects answer here: IsUserDefined below would refuse them all.
    if (mPredefinedId >= 0) {
        if (kind == SubmodelKind && mPredefinedId == RootSubmodelId)
            return !(mModel && mModel->HasArchivedModels());
        return kind == DiagramKind;
    }
    if (HasFlag(ScenarioCopy) && mModel && mModel->ArchivedModels().OriginalOf(this))
        return false;
    if (VnNamedComponent* component = ComponentAbove(*this)) {
        if (!component->IsModifiable() || (component->Source() && ComponentCounterpart()))
            return false;
    }
    if (listOwner)
        return listOwner->CanModify(nullptr, true, AskHost);
    switch (kind) {
    case KeywordKind:
    case ProbeKind:
    case UnknownKind:
    case TemporaryKind:
        return false;
    case FunctionKind:
        return mPredefinedId == SpecialFunctionId;
    case ComponentKind:
        return !HasFlag(ComponentFunction);
    case VariableKind:
        return !HoldsTotal(*this) && IsUserDefined();
    case LabelKind:
    case IndexKind:
        return true;
    default:
        return IsUserDefined();
    }
}

bool VnNamedObject::CanLockChildren()
{
    return CanHaveChildren() && CanModify(nullptr, false, AskHost);
}

bool VnNamedObject::CanLockDefinition()
{
    if (mDefinitionLockOverride != LockSettingFromFlags || Kind() == TemporaryKind || Kind() == ElementKind)
        return false;
    if (HasDefinition() && !IsReadWrite())
        return false;
    if (IsTypeDefiningElementList(*this) || !ScenarioUsingByValue(*this))
        return CanModify(nullptr, false, AskHost);
    return false;
}

bool VnNamedObject::CanSetMutable()
{
    if (IsImported(*this) || !HasDefinition() || !IsReadWrite() || mParType == 1 || IsScenarioOrCopy(*this))
        return false;
    const int mode = HostMode(*this);
    if (mode == GameMode)
        return false;
    if (LocksApply(mode) && IsDefinitionLocked(false))
        return false;
    if (VnNamedComponent* component = ComponentAbove(*this))
        return !component->Source();
    if (VnNamedComponent* component = AsComponent(this))
        return component->Source() != nullptr;
    return true;
}

bool VnNamedObject::CanSetReviewStatus()
{
    const int mode = HostMode(*this);
    if (mode == GameMode)
        return false;
    const bool documentation = !mModel || mModel->DocumentationMap().IsEditable(this);
    if (LocksApply(mode))
        return documentation && HasDefinition() && CanModifyValues(nullptr, true, mode);
    if (!documentation)
        return false;
    if (HasDefinition() && CanModifyValues(nullptr, false, DesignMode))
        return true;
    return CanModify(nullptr, false, DesignMode);
}

bool VnNamedObject::CanHaveRoleInScenario()
{
    if (HostMode(*this) != DesignMode || !HasDefinition() || !IsReadWrite() || !IsDefined() || IsScenarioOrCopy(*this))
        return false;
    return Kind() == VariableKind || Kind() == TypeKind;
}

bool VnNamedObject::CanEditNames()
{
    if (IsUserDefined())
        return IsEditable();
    if (Kind() == FunctionKind && HasFlag(FixedNamesFunction))
        return false;
    if (mModel) {
        const VnSymbolTable* table = mModel->SymbolTable();
        const VnNamedObject* builtIns = table->ScopeRootAt(VnSymbolTable::BuiltInsRoot);
        if ((builtIns && Parent() == builtIns) || table->ScopeRootAt(FixedNamesRoot) == this)
            return false;
    }
    for (const VnNameEntry& entry : mNames) {
        if (entry.Locale() && entry.Locale()->Locale().language() == QLocale::English)
            return true;
    }
    return IsEditable();
}
