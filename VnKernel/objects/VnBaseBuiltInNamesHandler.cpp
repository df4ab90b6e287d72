#include "objects/VnBaseBuiltInNamesHandler.h"

#include "VnNamedObject.h"
#include "base/VnException.h"

#include <QXmlStreamReader>

namespace {

// The attributes of the name forms 0 to 3.
const char* const NameFormAttributes[] = {"si", "shsi", "pl", "shpl"};

// The kind code and the number of an id such as "f_12".
void DecodeBuiltInNameId(const QStringRef& id, int& kind, int32_t& number)
{
    kind = VnSymbolTable::BaseBuiltInNamesHandler::UnknownKind;
    number = -1;
    if (id.size() < 3 || id.at(1) != QLatin1Char('_'))
        return;
    for (const VnSymbolTable::BuiltInNamesCategory& category : VnSymbolTable::BuiltInNamesCategories()) {
        if (id.at(0) == QLatin1Char(category.prefix))
            kind = category.kind;
    }
    bool ok = false;
    const int value = id.mid(2).toInt(&ok);
    if (ok && value >= 0)
        number = value;
}

}  // namespace

const QVector<VnSymbolTable::BuiltInNamesCategory>& VnSymbolTable::BuiltInNamesCategories()
{
    static const QVector<BuiltInNamesCategory> categories = {
        {'k', VnNamedObject::KeywordKind, KeywordCount}, {'f', VnNamedObject::FunctionKind, FunctionCount},
        {'t', VnNamedObject::TypeKind, TypeCount},       {'d', VnNamedObject::DiagramKind, DiagramCount},
        {'s', VnNamedObject::SubmodelKind, SubmodelCount},           {'e', VnNamedObject::ElementKind, ElementCount},
        {'v', VnNamedObject::VariableKind, VariableCount}, {'u', VnNamedObject::UnitKind, UnitCount},
    };
    return categories;
}

void VnSymbolTable::BaseBuiltInNamesHandler::Read(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("name"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        int kind = UnknownKind;
        int32_t number = -1;
        DecodeBuiltInNameId(attributes.value(QLatin1String("id")), kind, number);
        VnNameForms forms(mLocale);
        for (int form = 0; form < 4; ++form)
            forms.SetForm(form, attributes.value(QLatin1String(NameFormAttributes[form])).toString());
        ApplyNames(kind, number, forms);
    }
    if (reader.hasError())
        throw VnUserException(reader.errorString());
}

void VnSymbolTable::BaseBuiltInNamesHandler::ApplyNames(int, int32_t, const VnNameForms&) {}
