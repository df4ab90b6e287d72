#include "objects/VnLocaleCollection.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleId.h"
#include "model/VnModel.h"
#include "objects/VnBaseBuiltInNamesHandler.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnParentCommand.h"
#include "undo/VnUndoManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

// Built-in names files: writing, reading and restoring them.

namespace {

// The attributes of the name forms 0 to 3 in the written file.
const char* const WrittenFormAttributes[] = {"si", "shsi", "pl", "shpl"};

const char* const NamesFileHead[] = {
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>",
    "<!DOCTYPE translation [",
    "\t<!-- The root ELEMENT: translation -->",
    "\t<!ELEMENT translation (name*)>",
    "\t<!-- Elements -->",
    "\t<!ELEMENT name EMPTY>",
    "\t<!-- Attributes -->",
    "\t<!ATTLIST translation lan CDATA #REQUIRED>",
    "\t<!ATTLIST name id ID #REQUIRED>",
    "\t<!ATTLIST name si CDATA #IMPLIED>",
    "\t<!ATTLIST name pl CDATA #IMPLIED>",
    "\t<!ATTLIST name shsi CDATA #IMPLIED>",
    "\t<!ATTLIST name shpl CDATA #IMPLIED>",
    "]>",
};

QString NamesFileLanguage(const VnLocaleInfo* locale)
{
    return VnLocaleId::Of(locale).Language();
}

// Whether the collection reads or writes no file for the locale: the neutral locale and
// English. Any other locale needs a language code, which the paths check.
bool HasNoNamesFile(const VnLocaleInfo* locale)
{
    return VnNamedObject::LocaleName(locale).isEmpty() || NamesFileLanguage(locale) == QLatin1String("en");
}

// The predefined object of a table a names file covers; null for another kind or a number
// outside the table.
VnNamedObject* NamesFileObject(const VnModel& model, int kind, int32_t number)
{
    for (const VnSymbolTable::BuiltInNamesCategory& category : VnSymbolTable::BuiltInNamesCategories()) {
        if (category.kind == kind)
            return number >= 0 && number < category.count ? model.PredefinedObject(kind, number) : nullptr;
    }
    return nullptr;
}

QString NamesFileError(const char* text, const QString& path, const QString& reason)
{
    // Both arguments in one pass, so that a "%" in the first cannot take the second.
    return QCoreApplication::translate("builtin name exception", text).arg(path, reason);
}

// The line of an object: the forms 0 to 3 of its names in the language, each form once (the
// first of two dialects wins); empty when it has none.
QString NamesFileLine(const VnNamedObject& object, char prefix, const QString& language)
{
    QString attributes;
    bool written[4] = {false, false, false, false};
    for (const VnNameEntry& entry : object.Names()) {
        const int form = entry.Form();
        if (form < 0 || form >= 4 || written[form] || entry.Text().isEmpty()
            || NamesFileLanguage(entry.Locale()) != language)
            continue;
        written[form] = true;
        attributes += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(WrittenFormAttributes[form]),
                                                      entry.Text().toHtmlEscaped());
    }
    if (attributes.isEmpty())
        return QString();
    return QStringLiteral("\t<name id=\"%1_%2\"").arg(QLatin1Char(prefix)).arg(object.PredefinedId()) + attributes
           + QStringLiteral("/>");
}

// Whether the loader leaves the object's names of a language alone.
bool KeepsBuiltInNames(const VnModel& model, const VnNamedObject& object)
{
    if (!object.HasTranslatableBuiltInName())
        return true;
    return object.Kind() == VnNamedObject::SubmodelKind && object.PredefinedId() == 0 && model.HasArchivedModels();
}

// Applies the names a file gives to the document's built-in objects.
class BuiltInNamesHandler : public VnSymbolTable::BaseBuiltInNamesHandler
{
public:
    BuiltInNamesHandler(VnSymbolTable* table, const VnLocaleInfo* locale, bool undoable)
        : BaseBuiltInNamesHandler(locale), mTable(table), mUndoable(undoable)
    {
    }

protected:
    void ApplyNames(int kind, int32_t number, const VnNameForms& names) override
    {
        if (number < 0 || kind == UnknownKind)
            return;
        BaseBuiltInNamesHandler::ApplyNames(kind, number, names);
        VnModel* model = mTable->Model();
        VnNamedObject* object = model ? NamesFileObject(*model, kind, number) : nullptr;
        if (!object || KeepsBuiltInNames(*model, *object))
            return;
        if (kind == VnNamedObject::DiagramKind && object->HasNameInLocale(Locale()))
            return;
        if (mUndoable) {
            VnNamedObject::SetNamesCommand command(object, names, 0);
            VnDoTransaction::DoOrThrowInCurrentOrOwn(model, command);
        } else {
            mTable->ClaimNames(object, names);
        }
    }

private:
    VnSymbolTable* mTable;
    bool mUndoable;
};

}  // namespace

bool VnNamedObject::HasTranslatableBuiltInName() const
{
    if (mPredefinedId < 0)
        return false;
    for (const VnNameEntry& entry : mNames) {
        if (NamesFileLanguage(entry.Locale()) == QLatin1String("en"))
            return true;
    }
    return false;
}

void VnLocaleCollection::StoreBuiltInNames(const VnLocaleInfo* locale)
{
    if (HasNoNamesFile(locale) || !mModel)
        return;
    const QString language = NamesFileLanguage(locale);
    // Raises for a language that is no language code, before any file is touched.
    const QString path = mModel->WorkingNamesFilePath(language);
    if (QFile::exists(path))
        Record(new RestoreBuiltInFileCommand(path));

    // The user's file is replaced only by a completely written one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw VnUserException(NamesFileError("Cannot create file %1. (%2)", path, file.errorString()));
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(true);
    for (const char* line : NamesFileHead)
        stream << line << '\n';
    stream << "<translation lan=\"" << language << "\">\n";
    for (const VnSymbolTable::BuiltInNamesCategory& category : VnSymbolTable::BuiltInNamesCategories()) {
        for (int number = 0; number < category.count; ++number) {
            const VnNamedObject* object = mModel->PredefinedObject(category.kind, number);
            if (!object)
                continue;
            const QString line = NamesFileLine(*object, category.prefix, language);
            if (!line.isEmpty())
                stream << line << '\n';
        }
    }
    stream << "</translation>\n";
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit())
        throw VnUserException(NamesFileError("Error writing file %1. (%2)", path, file.errorString()));
}

bool VnLocaleCollection::LoadBuiltInNames(const VnLocaleInfo* locale, bool undoable)
{
    if (HasNoNamesFile(locale) || !mModel)
        return true;
    QFile file(mModel->WorkingNamesFilePath(NamesFileLanguage(locale)));
    if (!file.open(QIODevice::ReadOnly))
        return false;

    // The names of the locale that the file no longer lists go.
    for (const VnSymbolTable::BuiltInNamesCategory& category : VnSymbolTable::BuiltInNamesCategories()) {
        if (category.kind == VnNamedObject::DiagramKind)
            continue;
        for (int number = 0; number < category.count; ++number) {
            VnNamedObject* object = mModel->PredefinedObject(category.kind, number);
            if (!object || KeepsBuiltInNames(*mModel, *object))
                continue;
            const VnNameList names = object->Names();
            for (const VnNameEntry& entry : names) {
                if (entry.Locale() != locale)
                    continue;
                if (undoable) {
                    VnNamedObject::SetNameCommand command(object, VnNameEntry(locale, QString(), entry.Form()), 0);
                    VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
                } else {
                    QSet<VnNamedObject*> affected;
                    mOwner->RemoveNameEntries(object, locale, entry.Form(), affected);
                }
            }
        }
    }

    QXmlStreamReader reader(&file);
    ReadBuiltInNames(reader, locale, undoable);
    return true;
}

void VnLocaleCollection::LoadAllBuiltInNames()
{
    const QVector<const VnLocaleInfo*> locales = mLocales;
    for (const VnLocaleInfo* locale : locales)
        LoadBuiltInNames(locale, true);
}

void VnLocaleCollection::ReadBuiltInNames(QXmlStreamReader& reader, const VnLocaleInfo* locale, bool undoable)
{
    BuiltInNamesHandler handler(mOwner, locale, undoable);
    handler.Read(reader);
}

void VnLocaleCollection::RestoreBuiltInNames(const VnLocaleInfo* locale)
{
    if (!mModel)
        return;
    const QString path = mModel->WorkingNamesFilePath(NamesFileLanguage(locale));
    VnUndoManager* manager = mModel->UndoManager();
    VnPtr<VnParentCommand> parent(new VnParentCommand(QStringLiteral("restore builtin names"), nullptr));
    if (manager)
        manager->Open(parent.get());
    try {
        Record(new RestoreBuiltInFileCommand(path));
        RestoreBuiltInNamesFile(locale);
        LoadBuiltInNames(locale, true);
    } catch (...) {
        if (manager) {
            manager->Close(parent.get(), false);
            manager->RunUnrecorded(*parent);
        }
        throw;
    }
    if (manager)
        manager->Close(parent.get(), true);
}
