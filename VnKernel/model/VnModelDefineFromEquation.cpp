#include "model/VnModel.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleId.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnSymbolTable.h"

namespace {

// The index of the "=" that ends the name: the first one outside quoted parts; -1 for none.
int NameEndOf(const QString& equation)
{
    bool quoted = false;
    for (int i = 0; i < equation.size(); ++i) {
        const QChar c = equation.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('='))
            return i;
    }
    return -1;
}

[[noreturn]] void RaiseNameNotFound(const QString& name)
{
    throw VnUserException(Vn::Kernel::ExceptionText("Name %1 not found").arg(name));
}

}  // namespace

void VnModel::DefineFromEquation(VnNamedObject* target, const QString& equation, const VnLocaleInfo* locale,
                                 VnNamedObject*& object, bool allowCreation)
{
    object = nullptr;
    const int equals = NameEndOf(equation);
    QString name = equals < 0 ? equation.trimmed() : equation.left(equals).trimmed();
    if (equals < 0)
        RaiseNameNotFound(name);

    // A locale prefix: "_", a language and "_".
    bool prefixed = false;
    if (name.startsWith(QLatin1Char('_'))) {
        const int end = name.indexOf(QLatin1Char('_'), 1);
        if (end < 0)
            RaiseNameNotFound(name);
        const VnLocaleId id = VnLocaleId::FromString(name.mid(1, end - 1));
        VnLocaleCollection* locales = mSymbolTable->Locales();
        locale = id.Language().isEmpty() ? locales->NeutralLocale() : locales->FindOrAcquireLocale(id);
        name = name.mid(end + 1).trimmed();
        prefixed = true;
    }
    VnNameForms read(locale);
    read.FromText(name);
    VnNameForms forms(locale);
    bool any = false;
    for (int form = 0; form < VnNameForms::FormCount; ++form) {
        forms.SetForm(form, read.Form(form).trimmed());
        any = any || !forms.Form(form).isEmpty();
    }
    if (!any)
        RaiseNameNotFound(name);

    object = mSymbolTable->FindInScopeByForms(target, forms, prefixed);
    if (!object) {
        if (!allowCreation)
            RaiseNameNotFound(name);
        QString reason;
        if (target && !target->CanCreateChild(VnNamedObject::VariableKind, &reason))
            throw VnUserException(reason);
        object = new VnNamedVariable(this, target, 0);
        AdoptObject(object);
        object->SetNames(forms);
    }
    object->StoreText(equation.mid(equals + 1).trimmed(), locale);
}
