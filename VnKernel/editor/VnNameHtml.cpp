#include "editor/VnNameHtml.h"

#include "VnNamedObject.h"
#include "editor/VnSyntaxFormats.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"

namespace Vn::Editor {

QString NameHtml(const QString& name, int kind, bool constant, bool builtIn, bool capitalise)
{
    const int tokenClass = VnTokenClass::OfKind(kind, name, constant, builtIn, true);
    return VnSyntaxFormats::Application().ClassSpan(name, tokenClass, capitalise);
}

QString ElementNameHtml(const QString& name, bool builtIn, bool capitalise)
{
    return NameHtml(name, VnNamedObject::ElementKind, false, builtIn, capitalise);
}

QString VariableNameHtml(const QString& name, bool constant, bool builtIn, bool capitalise)
{
    return NameHtml(name, VnNamedObject::VariableKind, constant, builtIn, capitalise);
}

QString ObjectNameHtml(const VnNamedObject& object, bool capitalise)
{
    const VnModel* model = object.Model();
    const VnLocaleInfo* locale =
        model && model->SymbolTable() ? model->SymbolTable()->Locales()->CurrentLocale() : nullptr;
    QString name = object.Text(locale, 0);
    if (name.isEmpty())
        name = object.DebugName();
    return NameHtml(name, object.Kind(), VnTokenClass::IsConstant(&object), VnTokenClass::IsBuiltIn(&object),
                    capitalise);
}

QString NumberHtml(const VnSymbolTable& table, const QString& number)
{
    const VnLocaleInfo* locale = table.Locales() ? table.Locales()->CurrentLocale() : nullptr;
    QString text = number;
    if (locale) {
        const QChar group = locale->Locale().groupSeparator();
        const QChar decimal = locale->DecimalSeparator();
        for (int i = text.size() - 1; i >= 0; --i) {
            if (text.at(i) == QLatin1Char(',') && !group.isNull())
                text[i] = group;
            else if (text.at(i) == QLatin1Char('.') && !decimal.isNull())
                text[i] = decimal;
        }
    }
    return VnSyntaxFormats::Application().ClassSpan(text, VnTokenClass::Number, false);
}

}  // namespace Vn::Editor
