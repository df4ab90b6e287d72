#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "types/VnNamedType.h"
#include "units/VnNamedUnit.h"

#include <QCoreApplication>

// The categories of the model browser and the read-only questions about named objects.

namespace {

const char* const CategoryTexts[] = {
    QT_TRANSLATE_NOOP("", "Objects inside the current component"),
    QT_TRANSLATE_NOOP("", "Interface objects (in and out parameters)"),
    QT_TRANSLATE_NOOP("", "Mutable objects"),
    QT_TRANSLATE_NOOP("", "Implementation objects (non-parameters)"),
    QT_TRANSLATE_NOOP("", "Component function instances"),
    QT_TRANSLATE_NOOP("", "Simulation objects (start time, stop time, ...)"),
    QT_TRANSLATE_NOOP("", "Uncertainty objects (samples)"),
    QT_TRANSLATE_NOOP("", "Currencies (USD, EUR, ...)"),
    QT_TRANSLATE_NOOP("", "Predefined metric units (meter, second, month, ...)"),
    QT_TRANSLATE_NOOP("", "Predefined customary units (inch, foot, ounce, ...)"),
    QT_TRANSLATE_NOOP("", "Predefined types (integer, real, month list, ...)"),
    QT_TRANSLATE_NOOP("", "Scenarios"),
    QT_TRANSLATE_NOOP("", "Unmodified scenario objects"),
    QT_TRANSLATE_NOOP("", "Gaming objects"),
};

// Built-in submodels the rules name.
constexpr int32_t GlobalsSubmodel = 1;
constexpr int32_t ScenariosSubmodel = 2;
constexpr int32_t NaturalConstantsSubmodel = 3;

VnNamedObject* BuiltInSubmodelOf(const VnNamedObject* object, int32_t number)
{
    const VnModel* model = object->Model();
    return model ? model->PredefinedObject(VnNamedObject::SubmodelKind, number) : nullptr;
}

// A scenario copy whose definition is still the one of its original.
bool IsUnmodifiedScenarioCopy(const VnNamedObject* copy)
{
    if (!VnDefinition::DefinitionOf(const_cast<VnNamedObject*>(copy)))
        return false;
    const VnNamedObject* original = copy->ScenarioOriginal();
    return original && copy->HasSameDefinition(original);
}

int PredefinedCategory(const VnNamedObject* object)
{
    using C = VnNamedObject;
    const int32_t number = object->PredefinedId();
    switch (object->Kind()) {
    case C::SubmodelKind:
        if (number == ScenariosSubmodel)
            return object->HasContent() ? C::CurrentComponentCategory : C::PredefinedTypeCategory;
        if (number >= 4 && number <= 7)
            return C::CustomaryUnitCategory;
        return C::CurrentComponentCategory;
    case C::VariableKind:
        switch (number) {
        case 12: case 13: case 14: case 15: case 18: case 19: case 40:
            return C::SimulationCategory;
        case 17:
            return C::CurrencyCategory;
        case 38: case 39:
            return C::GamingCategory;
        case 41:
            return C::UncertaintyCategory;
        default:
            return object->Parent() && object->Parent() == BuiltInSubmodelOf(object, NaturalConstantsSubmodel)
                       ? C::CurrentComponentCategory
                       : C::PredefinedTypeCategory;
        }
    case C::TypeKind:
        switch (number) {
        case VnNamedType::HorizonId:
            return C::SimulationCategory;
        case VnNamedType::SamplesId:
            return C::UncertaintyCategory;
        case VnNamedType::RoleListId:
            return C::GamingCategory;
        default:
            return C::PredefinedTypeCategory;
        }
    default:
        return C::PredefinedTypeCategory;
    }
}

}  // namespace

int VnNamedObject::Category(const VnNamedObject* object, const VnNamedObject* current)
{
    if (object->HasFlag(ScenarioCopy))
        return IsUnmodifiedScenarioCopy(object) ? UnmodifiedScenarioCategory : ScenarioCategory;
    if (object->IsInScenariosScope())
        return ScenarioCategory;
    if (const VnNamedObject* component = object->EnclosingComponent()) {
        if (component->HasFlag(ComponentFunction))
            return ComponentFunctionCategory;
        if (current && component == current->ComponentScope())
            return CurrentComponentCategory;
        if (object->ParType() != 0)
            return InterfaceCategory;
        return object->HasFlag(Mutable) ? MutableCategory : ImplementationCategory;
    }
    if (object->HasFlag(ComponentFunction))
        return ComponentFunctionCategory;
    if (object->Kind() == UnitKind) {
        const auto* unit = dynamic_cast<const VnNamedUnit*>(object);
        if (unit && unit->UnitTest())
            return CurrencyCategory;
        if (object->IsUserObject())
            return CurrentComponentCategory;
        return object->IsMetricUnit() ? MetricUnitCategory : CustomaryUnitCategory;
    }
    if (object->IsUserObject())
        return CurrentComponentCategory;
    return PredefinedCategory(object);
}

QString VnNamedObject::CategoryText(int code)
{
    if (code < 0 || code >= static_cast<int>(sizeof(CategoryTexts) / sizeof(CategoryTexts[0])))
        return QString();
    return QCoreApplication::translate("", CategoryTexts[code]);
}

bool VnNamedObject::IsAncestorOf(const VnNamedObject* ancestor, const VnNamedObject* object)
{
    if (!ancestor || !object)
        return false;
    for (const VnNamedObject* parent = object->Parent(); parent; parent = parent->Parent()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

bool VnNamedObject::IsSelfOrAncestor(const VnNamedObject* ancestor, const VnNamedObject* object)
{
    return (ancestor && ancestor == object) || IsAncestorOf(ancestor, object);
}

int VnNamedObject::LevelsBetween(const VnNamedObject* object, const VnNamedObject* ancestor)
{
    int levels = 0;
    for (const VnNamedObject* parent = object->Parent(); parent && parent != ancestor; parent = parent->Parent())
        ++levels;
    return levels;
}

bool VnNamedObject::IsInModelScope() const
{
    return IsSelfOrAncestor(BuiltInSubmodelOf(this, GlobalsSubmodel), this);
}

bool VnNamedObject::IsInScenariosScope() const
{
    return IsSelfOrAncestor(BuiltInSubmodelOf(this, ScenariosSubmodel), this);
}

bool VnNamedObject::IsBuiltInSubmodel2(const VnNamedObject* object)
{
    return object && object->Kind() == SubmodelKind && object->mPredefinedId == ScenariosSubmodel;
}

VnNamedObject* VnNamedObject::EnclosingComponentFunction() const
{
    if (!HasFlag(ChildOfComponent) || HasFlag(ChildOfTemplate))
        return nullptr;
    for (VnNamedObject* component = EnclosingComponent(); component; component = component->EnclosingComponent()) {
        if (component->HasFlag(ComponentFunction))
            return component;
    }
    return nullptr;
}

bool VnNamedObject::SameSharedComponent(const VnNamedObject* other) const
{
    if (!HasFlag(ChildOfTemplate) || !other)
        return false;
    const VnNamedObject* outermost = TemplateRoot();
    return outermost && outermost == other->TemplateRoot();
}

bool VnNamedObject::HasErrorEntry() const
{
    if (!mModel)
        return false;
    for (const VnErrorInfo& error : mModel->Errors()) {
        if (error.definition && error.definition->Owner() == this)
            return true;
    }
    return false;
}

bool VnNamedObject::HasErrorsInComponent() const
{
    return HasFlag(ChildOfComponent) && HasErrorEntry();
}

bool VnNamedObject::HasContent() const
{
    if (!Children().isEmpty())
        return true;
    const auto* variable = dynamic_cast<const VnNamedVariable*>(this);
    const VnDefinition* definition = variable ? variable->VariableDefinition() : nullptr;
    return definition && definition->HoldsValue();
}

bool VnNamedObject::HasNameInLocale(const VnLocaleInfo* locale) const
{
    for (const VnNameEntry& entry : mNames) {
        if (entry.Locale() == locale)
            return true;
    }
    return false;
}

bool VnNamedObject::NeedsReview() const
{
    return mReviewStatus != 0 && mReviewed < mModified && mRoleInScenario != 1;
}

QString VnNamedObject::ModificatorName() const
{
    return mModel ? mModel->AuthorNames().value(mModificator) : QString();
}

QString VnNamedObject::ReviewerName() const
{
    return mModel ? mModel->AuthorNames().value(mReviewer) : QString();
}

QString VnNamedObject::TypeNameOfValueKind(int valueKind) const
{
    static const int32_t BuiltInTypes[] = {VnNamedType::ErrorId, VnNamedType::MixedId, VnNamedType::IntegerId,
                                           VnNamedType::RealId,  VnNamedType::TextId,  VnNamedType::LogicalId};
    if (valueKind == 6)
        return QCoreApplication::translate("VnNamedObject", "list");
    if (valueKind < 0 || valueKind > 5 || !mModel)
        return QString();
    const VnNamedObject* type = mModel->PredefinedObject(TypeKind, BuiltInTypes[valueKind]);
    if (!type)
        return QString();
    return BestNameEntry(type->Names(), VnLocaleCollection::CurrentLocaleOf(mModel), 0, {}).Text();
}

VnNamedObject* VnNamedObject::ComponentSource() const
{
    const auto* component = dynamic_cast<const VnNamedComponent*>(this);
    return component ? component->Source() : nullptr;
}
