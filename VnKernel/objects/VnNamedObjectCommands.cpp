#include "objects/VnNamedObjectCommands.h"

#include "formats/VnLocaleId.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokenlist.h"
#include "undo/VnUndoManager.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Replay always passes mode 2 to the name operations.
constexpr int ReplayMode = 2;

}  // namespace

// --- locale codes

VnCommandLocale VnCommandLocale::Coded(const VnLocaleInfo* locale)
{
    VnCommandLocale coded;
    coded.mCoded = true;
    const QString language = VnLocaleId::Of(locale).Language();
    for (int i = 0; i < language.size() && i < 4; ++i)
        coded.mCode[i] = static_cast<uint8_t>(language.at(i).unicode() & 0xFF);
    return coded;
}

QString VnCommandLocale::CodeText() const
{
    QString text;
    for (int i = 0; i < 4 && mCode[i] != 0; ++i)
        text.append(QChar(mCode[i]));
    return text;
}

void VnCommandLocale::Resolve(const VnModel* model)
{
    if (!mCoded)
        return;
    const QString language = CodeText();
    const VnLocaleId id(language, QString());
    // The neutral locale is null, which must not be taken for "not found".
    if (language.isEmpty())
        mLocale = nullptr;
    else if (VnLocaleCollection* collection =
                 model && model->SymbolTable() ? model->SymbolTable()->Locales() : nullptr) {
        mLocale = collection->Find(id, true);
        if (!mLocale)
            mLocale = collection->DefaultLocale();
    } else {
        mLocale = model ? model->FindLocale(id) : VnLocaleInfo::Acquire(nullptr, id);
    }
    mCoded = false;
    mCode.fill(0);
}

// --- name commands

VnNamedObject::SetNameCommand::SetNameCommand(VnNamedObject* object, const VnNameEntry& name, int mode)
    : SetNameCommand(object, VnCommandLocale(name.Locale()), name.Text(), name.Form(), mode)
{
}

VnNamedObject::SetNameCommand::SetNameCommand(VnNamedObject* object, VnCommandLocale locale, const QString& text,
                                              int form, int mode)
    : mObject(object), mLocale(locale), mText(text), mForm(form), mMode(mode)
{
}

void VnNamedObject::SetNameCommand::Do(VnUndoManager& manager)
{
    const bool replaying = manager.IsReplaying();
    if (replaying)
        mLocale.Resolve(mObject->Model());
    const VnLocaleInfo* locale = mLocale.Locale();
    manager.Add(new SetNameCommand(mObject, VnCommandLocale::Coded(locale), mObject->Text(locale, mForm), mForm,
                                   ReplayMode));
    mObject->ApplyName(VnNameEntry(locale, mText, mForm), replaying ? ReplayMode : mMode);
}

VnNamedObject::SetNameListCommand::SetNameListCommand(VnNamedObject* object, const VnNameList& names, int mode)
    : mObject(object), mMode(mode)
{
    for (const VnNameEntry& name : names)
        mEntries.append({VnCommandLocale(name.Locale()), name.Text(), name.Form()});
}

VnNamedObject::SetNameListCommand::SetNameListCommand(VnNamedObject* object, QVector<Entry> entries, int mode)
    : mObject(object), mEntries(std::move(entries)), mMode(mode)
{
}

void VnNamedObject::SetNameListCommand::Do(VnUndoManager& manager)
{
    const bool replaying = manager.IsReplaying();
    VnNameList names;
    for (Entry& entry : mEntries) {
        if (replaying)
            entry.locale.Resolve(mObject->Model());
        names.append(VnNameEntry(entry.locale.Locale(), entry.text, entry.form));
    }
    if (VnNamedObject::SameNamesExactly(names, mObject->Names()))
        return;
    QVector<Entry> current;
    for (const VnNameEntry& name : mObject->Names())
        current.append({VnCommandLocale::Coded(name.Locale()), name.Text(), name.Form()});
    manager.Add(new SetNameListCommand(mObject, std::move(current), ReplayMode));
    mObject->ApplyNameList(names, replaying ? ReplayMode : mMode);
}

VnNamedObject::SetNamesCommand::SetNamesCommand(VnNamedObject* object, const VnNameForms& forms, int mode)
    : mObject(object), mLocale(forms.Locale()), mMode(mode)
{
    for (int form = 0; form < VnNameForms::FormCount; ++form)
        mTexts[form] = forms.Form(form);
}

VnNamedObject::SetNamesCommand::SetNamesCommand(VnNamedObject* object,
                                                const std::array<QString, VnNameForms::FormCount>& texts,
                                                VnCommandLocale locale, int mode)
    : mObject(object), mTexts(texts), mLocale(locale), mMode(mode)
{
}

void VnNamedObject::SetNamesCommand::Do(VnUndoManager& manager)
{
    const bool replaying = manager.IsReplaying();
    if (replaying)
        mLocale.Resolve(mObject->Model());
    const VnLocaleInfo* locale = mLocale.Locale();
    std::array<QString, VnNameForms::FormCount> current;
    bool same = true;
    for (int form = 0; form < VnNameForms::FormCount; ++form) {
        current[form] = mObject->Text(locale, form);
        same = same && current[form] == mTexts[form];
    }
    if (same)
        return;
    manager.Add(new SetNamesCommand(mObject, current, VnCommandLocale::Coded(locale), ReplayMode));
    VnNameForms forms(locale);
    for (int form = 0; form < VnNameForms::FormCount; ++form)
        forms.SetForm(form, mTexts[form]);
    mObject->ApplyNames(forms, replaying ? ReplayMode : mMode);
}

// --- parent

void VnNamedObject::SetParentCommand::Do(VnUndoManager& manager)
{
    VnNamedObject* previous = mObject->Parent();
    mObject->SetParent(mParent);
    mObject->DerivedSetParent(mParent);
    uint32_t flags = mObject->mFlags & ~uint32_t(ChildOfComponent | ChildOfTemplate);
    if (mParent) {
        const bool component = mParent->Kind() == ComponentKind;
        if (mParent->HasFlag(ChildOfComponent) || component)
            flags |= ChildOfComponent;
        if (mParent->HasFlag(ChildOfTemplate) || (component && mParent->HasFlag(TemplateComponent)))
            flags |= ChildOfTemplate;
    }
    mObject->mFlags = flags;
    if (mRename && !manager.IsReplaying())
        mObject->MakeNamesUnique();
    mObject->NotifyParentChanged(previous);
    if (VnModel* model = mObject->Model())
        model->SetStructureChanged(true);
    // Recorded after the move, with the parent taken before it.
    manager.Add(new SetParentCommand(mObject, previous, false));
}

// --- flags and locks

void VnNamedObject::SetMutableCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetMutableCommand(mObject, !mValue));
    mObject->mFlags = mValue ? (mObject->mFlags | Mutable) : (mObject->mFlags & ~uint32_t(Mutable));
    mObject->NotifyPropertiesChanged(false);
    if (manager.IsReplaying())
        return;
    if (mValue) {
        VnNotifySetMutableFun fun(mObject);
        mObject->NotifyDefinitionChange(fun);
        return;
    }
    // The instances take over the definition as it is written now.
    const VnLocaleInfo* locale = VnLocaleCollection::CurrentLocaleOf(mObject->Model());
    QString text;
    if (const VnDefinition* definition = VnDefinition::DefinitionOf(mObject)) {
        VnTokenlist tokens(mObject, locale);
        tokens.SetFormatWord(DefinitionNameStyle());
        definition->WriteText(tokens);
        text = tokens.Text();
    }
    VnNotifyClearMutableFun fun(mObject, text, locale);
    mObject->NotifyDefinitionChange(fun);
}

void VnNamedObject::LockChildrenCommand::Do(VnUndoManager& manager)
{
    manager.Add(new LockChildrenCommand(mObject, !mValue));
    mObject->mFlags = mValue ? (mObject->mFlags | ChildrenLocked) : (mObject->mFlags & ~uint32_t(ChildrenLocked));
    mObject->NotifyChildrenLockChanged(mValue);
    if (!manager.IsReplaying()) {
        VnNotifyLockChildrenFun fun(mObject, mValue);
        mObject->NotifyDefinitionChange(fun);
    }
}

void VnNamedObject::LockDefinitionCommand::Do(VnUndoManager& manager)
{
    const int override = mObject->mDefinitionLockOverride;
    const bool automatic = override == LockSettingAuto
        || (override == LockSettingFromFlags && mObject->HasFlag(LockAuto));
    manager.Add(new LockDefinitionCommand(mObject, automatic ? int32_t(LockSettingAuto)
                                                             : int32_t(mObject->DefinitionLockState())));
    mObject->SetLockFlags(mValue);
    // A state read from a file would otherwise hide the flags.
    mObject->mDefinitionLockOverride = LockSettingFromFlags;
    mObject->NotifyDefinitionLockChanged();
    if (!manager.IsReplaying()) {
        VnNotifyLockDefinitionFun fun(mObject, mValue);
        mObject->NotifyDefinitionChange(fun);
    }
}

void VnNamedObject::SetParTypeAndNumberCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetParTypeAndNumberCommand(mObject, mObject->mParType, mObject->mNumber));
    mObject->mParType = mParType;
    mObject->mNumber = static_cast<uint8_t>(mNumber);
    mObject->NotifyPropertiesChanged(false);
}

// --- authoring and review metadata

void VnNamedObject::SetCreationTimeCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetCreationTimeCommand(mObject, mObject->mCreated));
    mObject->mCreated = mValue;
}

void VnNamedObject::SetModificationTimeCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetModificationTimeCommand(mObject, mObject->mModified));
    mObject->mModified = mValue;
}

void VnNamedObject::SetReviewedTimeCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetReviewedTimeCommand(mObject, mObject->mReviewed));
    mObject->mReviewed = mValue;
    mObject->NotifyReviewedTimeChanged();
}

void VnNamedObject::SetCreatorCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetCreatorCommand(mObject, mObject->mCreator));
    mObject->mCreator = mValue;
}

void VnNamedObject::SetModificatorCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetModificatorCommand(mObject, mObject->mModificator));
    mObject->mModificator = mValue;
}

void VnNamedObject::SetReviewerCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetReviewerCommand(mObject, mObject->mReviewer));
    mObject->mReviewer = mValue;
}

void VnNamedObject::SetReviewStatusCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetReviewStatusCommand(mObject, mObject->mReviewStatus));
    mObject->mReviewStatus = mValue;
}

// --- scenario data

void VnNamedObject::SetRoleInScenarioCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetRoleInScenarioCommand(mObject, mObject->mRoleInScenario));
    mObject->mRoleInScenario = mValue;
    mObject->NotifyRoleInScenarioChanged(mValue);
    if (VnModel* model = mObject->Model())
        model->SetScenarioRolesChanged(true);
}

void VnNamedObject::SetIsMutatedCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetIsMutatedCommand(mObject, !mValue));
    mObject->mMutated = mValue ? 1 : 0;
}

void VnNamedObject::SetIsExtraCommand::Do(VnUndoManager& manager)
{
    manager.Add(new SetIsExtraCommand(mObject, !mValue));
    mObject->mExtra = mValue ? 1 : 0;
}
