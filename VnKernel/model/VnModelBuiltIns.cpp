#include "model/VnModel.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnTypeDefinition.h"
#include "undo/VnDoTransaction.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// Definition lock "Auto" and children locked; the VnNamedType constructor adds
// PredefinedUnitFlag to the basic types.
constexpr uint32_t BuiltInFlags = VnNamedObject::LockAuto | VnNamedObject::ChildrenLocked;

// Files older than this format version carry no forms of their own for the sample type.
constexpr int SampleFormsVersion = 113;

struct TypeRow {
    int32_t id;
    const char* name;  // form 0
    int otherForm;     // -1 for none
    const char* otherName;
    const char* text;  // the definition text; null for none (the horizon's is made when needed)
};

// In the order in which missing types are made.
const TypeRow TypeRows[] = {
    {VnNamedType::ErrorId, "error", -1, nullptr, "error"},
    {VnNamedType::IntegerId, "integer", 1, "int", "integer"},
    {VnNamedType::MixedId, "mixed", -1, nullptr, "mixed"},
    {VnNamedType::RealId, "real", -1, nullptr, "real"},
    {VnNamedType::TextId, "text", -1, nullptr, "text"},
    {VnNamedType::LogicalId, "logical", -1, nullptr, "logical"},
    {VnNamedType::QuarterListId, "quarter list", -1, nullptr, nullptr},
    {VnNamedType::MonthListId, "month list", -1, nullptr, nullptr},
    {VnNamedType::DayListId, "day list", -1, nullptr, nullptr},
    {VnNamedType::BasisListId, "basis list", -1, nullptr, nullptr},
    {VnNamedType::HorizonId, "horizon", -1, nullptr, nullptr},
    {VnNamedType::SamplesId, "sample", 2, "samples", "1 #to 1"},
    {VnNamedType::RoleListId, "role list", -1, nullptr, "__[ __]"},
};

// The built-in elements by built-in index: months 0 to 11, days 12 to 18, quarters 19 to 22,
// bases 23 to 27.
constexpr int FirstQuarter = 19;
constexpr int FirstBasis = 23;

struct ListRow {
    int32_t typeId;
    int first;  // the built-in index of the list's first element
    int count;
};

// In the order in which the lists are rebuilt.
const ListRow ListRows[] = {
    {VnNamedType::MonthListId, 0, 12},
    {VnNamedType::DayListId, 12, 7},
    {VnNamedType::QuarterListId, FirstQuarter, 4},
    {VnNamedType::BasisListId, FirstBasis, 5},
};

const char* const CalendarNames[FirstQuarter][2] = {
    {"January", "Jan"}, {"February", "Feb"}, {"March", "Mar"},     {"April", "Apr"},
    {"May", "May"},     {"June", "Jun"},     {"July", "Jul"},      {"August", "Aug"},
    {"September", "Sep"}, {"October", "Oct"}, {"November", "Nov"}, {"December", "Dec"},
    {"Monday", "Mon"},  {"Tuesday", "Tue"},  {"Wednesday", "Wed"}, {"Thursday", "Thu"},
    {"Friday", "Fri"},  {"Saturday", "Sat"}, {"Sunday", "Sun"},
};

const char* const BasisNames[] = {"US 360", "Act", "Act:360", "Act:365", "EU 360"};

VnNameForms ElementForms(int index, const VnLocaleInfo* locale)
{
    VnNameForms forms(locale);
    if (index < FirstQuarter) {
        forms.SetForm(0, QLatin1String(CalendarNames[index][0]));
        forms.SetForm(1, QLatin1String(CalendarNames[index][1]));
    } else if (index < FirstBasis) {
        const int quarter = index - FirstQuarter + 1;
        forms.SetForm(0, QCoreApplication::translate("VnModel", "Quarter %1", "Quarter (long)").arg(quarter));
        forms.SetForm(1, QCoreApplication::translate("VnModel", "Q%1", "Quarter (short)").arg(quarter));
    } else {
        forms.SetForm(0, QLatin1String(BasisNames[index - FirstBasis]));
    }
    return forms;
}

VnNameForms TypeForms(const TypeRow& row, const VnLocaleInfo* locale)
{
    VnNameForms forms(locale);
    forms.SetForm(0, QLatin1String(row.name));
    if (row.otherForm >= 0)
        forms.SetForm(row.otherForm, QLatin1String(row.otherName));
    return forms;
}

// One simulation year from the current year, month by month.
QString HorizonText()
{
    const int year = QDate::currentDate().year();
    return QStringLiteral("date(%1) to date(%2) step 1 month").arg(year).arg(year + 1);
}

// The locale of the built-in names: the default (English) locale of the model's collection.
const VnLocaleInfo* NamesLocale(const VnModel& model)
{
    return model.SymbolTable()->Locales()->DefaultLocale();
}

VnNamedType* BuiltInType(const VnModel& model, int32_t id)
{
    VnNamedObject* object = model.SymbolTable()->PredefinedObject(VnNamedObject::TypeKind, id);
    return object ? object->CastToType() : nullptr;
}

VnNamedElement* BuiltInElement(const VnModel& model, int32_t index)
{
    VnNamedObject* object = model.SymbolTable()->PredefinedObject(VnNamedObject::ElementKind, index);
    return object ? object->CastToElement() : nullptr;
}

// Built-in objects carry their fixed names whatever a stored model named alike (mode 2).
void SetNames(VnModel* model, VnNamedObject* object, const VnNameForms& forms)
{
    VnNamedObject::SetNamesCommand command(object, forms, VnSymbolTable::NoClashCheck);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(model, command);
}

}  // namespace

bool VnNamedType::IsBasicTypeId(int32_t id)
{
    return (id >= MixedId && id <= LogicalId) || id == ErrorId;
}

void VnModel::EnsureBuiltInTypes()
{
    VnNamedObject* top = mSymbolTable->ScopeRootAt(VnSymbolTable::ModelRoot);
    if (!top)
        throw VnSystemException(__LINE__, __FILE__,
                                QStringLiteral("VnModel::EnsureBuiltInTypes(): the model has no top-level object"));
    const VnLocaleInfo* locale = NamesLocale(*this);
    for (const TypeRow& row : TypeRows) {
        if (VnNamedType* type = BuiltInType(*this, row.id)) {
            if (row.id == VnNamedType::SamplesId && mStoredFormatVersion >= 0
                && mStoredFormatVersion < SampleFormsVersion)
                SetNames(this, type, TypeForms(row, locale));
            continue;
        }
        auto* type = new VnNamedType(top, BuiltInFlags, row.id);
        AdoptObject(type);
        if (row.id == VnNamedType::MixedId) {
            VnNamedObject::SetNameCommand command(type, VnNameEntry(locale, QLatin1String(row.name), 0),
                                                  VnSymbolTable::NoClashCheck);
            VnDoTransaction::DoOrThrowInCurrentOrOwn(this, command);
        } else {
            SetNames(this, type, TypeForms(row, locale));
        }
        const QString text = row.id == VnNamedType::HorizonId ? HorizonText() : QLatin1String(row.text);
        if (!text.isEmpty())
            type->StoreText(text, locale);
        // The sample type holds its compiled type, one point from 1, and no tokens.
        if (row.id == VnNamedType::SamplesId) {
            const VnInteger one(1);
            type->Definition()->SetCompiledType(VnPtr<VnType>(new VnIntegerType(one, one, one)));
        }
    }
}

void VnModel::EnsureBuiltInElements()
{
    const VnLocaleInfo* locale = NamesLocale(*this);
    for (const ListRow& row : ListRows) {
        VnNamedType* owner = BuiltInType(*this, row.typeId);
        if (!owner)
            continue;
        bool complete = true;
        for (int position = 0; position < row.count && complete; ++position)
            complete = BuiltInElement(*this, row.first + position) != nullptr;
        if (complete)
            continue;

        const VnPtr<VnElementListType> list(new VnElementListType(0, owner));
        for (int position = 0; position < row.count; ++position) {
            const int index = row.first + position;
            VnNamedElement* element = BuiltInElement(*this, index);
            const VnNameForms forms = ElementForms(index, locale);
            if (!element && row.typeId == VnNamedType::BasisListId) {
                // An element of that name already in the list (say from an older file) takes the slot.
                VnNamedObject* found = mSymbolTable->FindInScope(owner, forms.NameOfForm(0), false);
                if (found && found->Kind() == VnNamedObject::ElementKind) {
                    element = found->CastToElement();
                    if (element->PredefinedId() >= 0)
                        UnregisterPredefinedObject(element);
                    static_cast<VnNamedObject*>(element)->mPredefinedId = index;
                    RegisterPredefinedObject(element);
                }
            }
            if (!element) {
                element = new VnNamedElement(owner, position, BuiltInFlags, index);
                AdoptObject(element);
                SetNames(this, element, forms);
            }
            element->SetOrdinal(position);
            list->AppendElement(element);
            element->SetList(list.get());
        }
        owner->SetBuiltInListMark(true);
        owner->Definition()->SetCompiledType(VnPtr<VnType>(list));
        owner->Definition()->RegisterWithGraphs();
    }
}
