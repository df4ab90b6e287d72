#include "objects/VnLocaleCollection.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "base/VnPaths.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "types/VnListType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

const QString English = QStringLiteral("en");

bool IsEnglish(const VnLocaleInfo* locale)
{
    return VnLocaleId::Of(locale).Language() == English;
}

bool HasNonEnglishName(const VnNamedObject* object)
{
    for (const VnNameEntry& entry : object->Names()) {
        if (!IsEnglish(entry.Locale()))
            return true;
    }
    return false;
}

bool IsSpecialFunction(const VnNamedObject* object)
{
    return object->Kind() == VnNamedObject::FunctionKind && object->PredefinedId() == -2;
}

// The list owner of a named type whose type is a list, or null.
const VnNamedObject* ListOwnerOfType(const VnNamedObject* object)
{
    const auto* type = dynamic_cast<const VnNamedType*>(object);
    const auto* list = type ? dynamic_cast<const VnListType*>(type->CompiledType()) : nullptr;
    return list ? list->ListOwner() : nullptr;
}

// Whether the object loses its English names when the English locale leaves the document:
// only where another language can still name it, and never a predefined object.
bool LosesEnglishNames(const VnNamedObject* object)
{
    const bool user = object->IsUserDefined();
    switch (object->Kind()) {
    case VnNamedObject::KeywordKind:
    case VnNamedObject::UnknownKind:
    case VnNamedObject::TemporaryKind:
        return false;
    case VnNamedObject::FunctionKind:
        return IsSpecialFunction(object) && HasNonEnglishName(object);
    case VnNamedObject::ElementKind: {
        const auto* element = dynamic_cast<const VnNamedElement*>(object);
        const VnNamedObject* holder = element ? element->ListOwner() : nullptr;
        return holder && holder->IsUserDefined() && HasNonEnglishName(object);
    }
    case VnNamedObject::ComponentKind:
        return !object->HasFlag(VnNamedObject::ComponentFunction) && HasNonEnglishName(object);
    case VnNamedObject::TypeKind: {
        const VnNamedObject* owner = ListOwnerOfType(object);
        if (owner && Vn::Kernel::IsAncestorOf(owner, object))
            return owner->IsUserDefined() && HasNonEnglishName(object);
        return user && HasNonEnglishName(object);
    }
    case VnNamedObject::UnitKind:
    case VnNamedObject::VariableKind:
    case VnNamedObject::SubmodelKind:
    case VnNamedObject::DiagramKind:
        return user && HasNonEnglishName(object);
    default:
        return HasNonEnglishName(object);
    }
}

// Writes the content over the file whole: the old file stays until the new content is
// completely written. On failure the file keeps the error.
bool ReplaceFileContent(QSaveFile& file, const QByteArray& content)
{
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return true;
    file.cancelWriting();
    return false;
}

QString BuiltInNameExceptionText(const char* text, const QString& arg)
{
    return QCoreApplication::translate("builtin name exception", text).arg(arg);
}

// Raises the process-wide user-change flag for its lifetime.
class UserChangeScope
{
public:
    UserChangeScope() : mPrevious(VnModel::UserChangeFlag()) { VnModel::SetUserChangeFlag(true); }
    UserChangeScope(const UserChangeScope&) = delete;
    UserChangeScope& operator=(const UserChangeScope&) = delete;
    ~UserChangeScope() { VnModel::SetUserChangeFlag(mPrevious); }

private:
    bool mPrevious;
};

}  // namespace

VnLocaleCollection* VnSymbolTable::NewLocaleCollection(VnSymbolTable* owner)
{
    return new VnLocaleCollection(owner);
}

void VnSymbolTable::LocaleCollectionDeleter::operator()(VnLocaleCollection* collection) const
{
    delete collection;
}

VnLocaleCollection::VnLocaleCollection(VnSymbolTable* owner) : VnLocaleCollection(owner, owner ? owner->Model() : nullptr)
{
}

VnLocaleCollection::VnLocaleCollection(VnSymbolTable* owner, VnModel* model) : mOwner(owner), mModel(model)
{
    auto find = [this](const VnLocaleId& id) {
        return mModel ? mModel->FindLocale(id) : VnLocaleInfo::Acquire(nullptr, id);
    };
    mNeutral = find(VnLocaleId());
    mDefault = find(VnLocaleId(English, QStringLiteral("GB")));
    mCurrent = mDefault;
}

VnLocaleCollection::~VnLocaleCollection() = default;

const VnLocaleInfo* VnLocaleCollection::CurrentLocaleOf(const VnModel* model)
{
    const VnLocaleCollection* locales = model && model->SymbolTable() ? model->SymbolTable()->Locales() : nullptr;
    return locales ? locales->CurrentLocale() : nullptr;
}

bool VnLocaleCollection::HasLocale(const VnLocaleInfo* locale) const
{
    return locale == mDefault || locale == mNeutral || mLocales.contains(locale);
}

void VnLocaleCollection::SetCurrentLocale(const VnLocaleInfo* locale)
{
    if (!HasLocale(locale))
        throw VnSystemException(QStringLiteral(
            "VnSymbolTable::LocaleCollection::SetCurrentLocale(): Locale does not exist in document."));
    mCurrent = locale;
}

const VnLocaleInfo* VnLocaleCollection::Find(const VnLocaleId& id, bool fallback) const
{
    for (const VnLocaleInfo* locale : mLocales) {
        if (VnLocaleId::Of(locale).Language() == id.Language())
            return locale;
    }
    if (fallback && id.Language() == English)
        return mDefault;
    return nullptr;  // also the neutral locale, for an empty language
}

bool VnLocaleCollection::IsReplaying() const
{
    const VnUndoManager* manager = mModel ? mModel->UndoManager() : nullptr;
    return manager && manager->IsReplaying();
}

void VnLocaleCollection::Record(VnUndoUnit* command) const
{
    VnPtr<VnUndoUnit> unit(command);
    VnUndoManager* manager = mModel ? mModel->UndoManager() : nullptr;
    if (manager && manager->IsEnabled())
        manager->Add(std::move(unit));
}

const VnLocaleInfo* VnLocaleCollection::Add(const VnLocaleInfo* locale, bool quiet)
{
    if (!quiet)
        Record(new UndoAcquireLocaleCommand(this, VnLocaleId::Of(locale)));
    return Insert(locale, quiet);
}

const VnLocaleInfo* VnLocaleCollection::FindOrAcquire(const VnLocaleId& id)
{
    if (const VnLocaleInfo* found = Find(id, false))
        return found;
    const VnLocaleInfo* locale = VnLocaleInfo::Acquire(mModel, id);
    const VnLocaleInfo* inserted = Insert(locale, mModel && mModel->IsLoading());
    Record(new UndoAcquireLocaleCommand(this, id));
    return inserted;
}

const VnLocaleInfo* VnLocaleCollection::Insert(const VnLocaleInfo* locale, bool)
{
    if (!locale)
        return mNeutral;
    if (mLocales.contains(locale))
        return locale;
    const VnLocaleId id = VnLocaleId::Of(locale);
    const VnLocaleId defaultId = VnLocaleId::Of(mDefault);
    if (id.Language() == defaultId.Language() && id.Region() != defaultId.Region() && mDefault != locale) {
        // The names of the default locale move to the document's English locale.
        const VnLocaleInfo* previous = mDefault;
        if (mModel) {
            for (int kind = 0; kind < VnNamedObject::KindCount; ++kind) {
                for (VnNamedObject* object : mModel->ObjectsOfKind(kind)) {
                    const VnNameList names = object->Names();
                    for (const VnNameEntry& entry : names) {
                        if (entry.Locale() != previous)
                            continue;
                        object->SetName(VnNameEntry(previous, QString(), entry.Form()));
                        object->SetName(VnNameEntry(locale, entry.Text(), entry.Form()));
                    }
                }
            }
        }
        if (mCurrent == previous)
            mCurrent = locale;
        mDefault = locale;
    }
    mLocales.append(locale);
    return locale;
}

void VnLocaleCollection::Delete(const VnLocaleInfo* locale)
{
    const VnLocaleId id = VnLocaleId::Of(locale);
    for (int i = 0; i < mLocales.size(); ++i) {
        if (VnLocaleId::Of(mLocales[i]) == id) {
            mLocales.removeAt(i);
            break;
        }
    }
    if (!IsReplaying())
        DeleteLocaleNames(locale);
}

void VnLocaleCollection::Release(const VnLocaleInfo* locale)
{
    Delete(locale);
    Record(new AcquireLocaleCommand(this, VnLocaleId::Of(locale)));
}

void VnLocaleCollection::DeleteLocaleNames(const VnLocaleInfo* locale)
{
    if (!mModel)
        return;
    struct LoadDepthGuard {
        VnModel* model;
        explicit LoadDepthGuard(VnModel* m) : model(m) { model->SetLoadDepth(model->LoadDepth() + 1); }
        ~LoadDepthGuard() { model->SetLoadDepth(model->LoadDepth() - 1); }
    } guard(mModel);
    const bool english = IsEnglish(locale);

    VnDoTransaction::CurrentOrOwn transaction(mModel);

    auto removeNames = [&](VnNamedObject* object) {
        const VnNameList names = object->Names();
        for (const VnNameEntry& entry : names) {
            if (entry.Locale() != locale)
                continue;
            VnNamedObject::SetNameCommand command(object, VnNameEntry(locale, QString(), entry.Form()), 0);
            transaction.Do(command);
        }
    };
    for (int kind = 0; kind < VnNamedObject::KindCount; ++kind) {
        if (kind == VnNamedObject::IndexKind)
            continue;
        for (VnNamedObject* object : mModel->ObjectsOfKind(kind)) {
            if (!english || LosesEnglishNames(object))
                removeNames(object);
        }
    }
    for (VnNamedObject* index : mModel->ObjectsOfKind(VnNamedObject::IndexKind))
        removeNames(index);
}

void VnLocaleCollection::AdoptLocale(const VnLocaleInfo* locale)
{
    const UserChangeScope userChange;
    const VnLocaleInfo* listed = Find(VnLocaleId::Of(locale), false);
    mCurrent = listed ? listed : Insert(locale, true);
    // Then the built-in names: of the document's locales in order, the neutral, the default.
    for (const VnLocaleInfo* documentLocale : qAsConst(mLocales))
        VnLocaleInfo::PrepareBuiltInNames(documentLocale, mOwner);
    VnLocaleInfo::PrepareBuiltInNames(mNeutral, mOwner);
    VnLocaleInfo::PrepareBuiltInNames(mDefault, mOwner);
}

void VnLocaleCollection::RestoreBuiltInNamesFile(const VnLocaleInfo* locale)
{
    if (!mModel)
        throw VnSystemException(
            QStringLiteral("VnSymbolTable::LocaleCollection::RestoreBuiltInNamesFile(): No model."));
    // Both paths raise for a language text that is no language code, before any file is touched.
    const QString language = VnLocaleId::Of(locale).Language();
    const QString shippedPath = mModel->BuiltInNamesFilePath(language);
    const QString workingPath = mModel->WorkingNamesFilePath(language);

    QFile shipped(shippedPath);
    if (!shipped.exists() || !(shipped.permissions() & QFileDevice::ReadUser) || !shipped.open(QIODevice::ReadOnly))
        throw VnUserException(BuiltInNameExceptionText("Cannot read original file %1.", shippedPath));
    const QByteArray content = shipped.readAll();
    if (shipped.error() != QFileDevice::NoError)
        throw VnUserException(BuiltInNameExceptionText("Cannot read original file %1.", shippedPath));

    const QFileInfo working(workingPath);
    if (working.exists() && !working.isWritable())
        throw VnUserException(BuiltInNameExceptionText("Unable to remove file %1.", workingPath));
    // The working copy is replaced only once the whole copy is written.
    QSaveFile file(workingPath);
    if (!ReplaceFileContent(file, content)) {
        // Both arguments in one pass, so that a "%" in the first cannot take the second.
        throw VnUserException(QCoreApplication::translate("builtin name exception", "Unable to copy original file %1 to %2.")
                                  .arg(shippedPath, QDir::toNativeSeparators(working.absolutePath())));
    }
}

// --- commands

void VnLocaleCollection::AcquireLocaleCommand::Do(VnUndoManager&)
{
    const VnLocaleInfo* locale = VnLocaleInfo::Acquire(mCollection->Model(), mId);
    mCollection->Insert(locale, true);
    mCollection->Record(new UndoAcquireLocaleCommand(mCollection, mId));
}

void VnLocaleCollection::UndoAcquireLocaleCommand::Do(VnUndoManager&)
{
    const VnLocaleInfo* locale = mCollection->Find(mId, false);
    if (locale && mCollection->Model())
        mCollection->Model()->QueueLocaleRelease(locale);
}

void VnLocaleCollection::InsertLocaleCommand::Do(VnUndoManager& manager)
{
    mCollection->Record(new DeleteLocaleCommand(mCollection, mId));
    VnModel* model = mCollection->Model();
    const VnLocaleInfo* locale = model ? model->FindLocale(mId) : VnLocaleInfo::Acquire(nullptr, mId);
    mCollection->Insert(locale, manager.IsReplaying());
}

void VnLocaleCollection::DeleteLocaleCommand::Do(VnUndoManager&)
{
    VnModel* model = mCollection->Model();
    const VnLocaleInfo* locale = model ? model->FindLocale(mId) : VnLocaleInfo::Acquire(nullptr, mId);
    mCollection->Delete(locale);
    // Recorded after the names were removed: undo brings the locale back before the names,
    // so their replay finds it instead of falling back to the default locale.
    mCollection->Record(new InsertLocaleCommand(mCollection, mId));
}

VnLocaleCollection::RestoreBuiltInFileCommand::RestoreBuiltInFileCommand(const QString& path) : mPath(path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        mContent = file.readAll();
}

void VnLocaleCollection::RestoreBuiltInFileCommand::Do(VnUndoManager& manager)
{
    VnPtr<VnUndoUnit> inverse(new RestoreBuiltInFileCommand(mPath));
    // The old file stays until the new content is completely written.
    QSaveFile file(mPath);
    if (!ReplaceFileContent(file, mContent)) {
        throw VnUserException(Vn::Kernel::FileErrorText(
            file, QCoreApplication::translate("exception", "The built-in names file could not be written.")));
    }
    if (manager.IsEnabled())
        manager.Add(std::move(inverse));
}
