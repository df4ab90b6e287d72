#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "undo/VnDoTransaction.h"

#include <QCoreApplication>

// Registering names: the uniqueness rule and the objects a name change affects.

namespace {

// Whether a change of the name of owner concerns objects that refer to it: keywords never,
// functions only when they are special functions.
bool IsReresolved(const VnNamedObject* owner)
{
    const int kind = owner->Kind();
    if (kind == VnNamedObject::KeywordKind)
        return false;
    return kind != VnNamedObject::FunctionKind || owner->PredefinedId() == -2;
}

bool IsUnknown(const VnNamedObject* object)
{
    return object->Kind() == VnNamedObject::UnknownKind;
}

// Whether the object carries the text in the locale (in the neutral locale character for character).
bool CarriesName(const VnNamedObject* object, const VnLocaleInfo* locale, const QString& text)
{
    for (const VnNameEntry& name : object->Names()) {
        if (name.Locale() == locale && Vn::Kernel::SameNameIgnoringSpaces(name.Text(), text)
            && (locale || name.Text() == text))
            return true;
    }
    return false;
}

}  // namespace

bool VnSymbolTable::RegisterName(VnNamedObject* object, const VnNameEntry& entry, QSet<VnNamedObject*>& affected,
                                 int mode)
{
    const VnLocaleInfo* locale = entry.Locale();
    const QString& text = entry.Text();
    const int form = entry.Form();
    const bool indexed = object->Kind() != VnNamedObject::IndexKind;
    const bool replaying = Vn::Kernel::ReplaysUndo(mModel);
    VnNamedObject* takeOver = nullptr;
    VnNamedObject* mergeInto = nullptr;

    // Phase 1: clashes.
    bool restart = indexed;
    while (restart) {
        restart = false;
        for (auto it = mNameIndex.lower_bound(text);
             it != mNameIndex.end() && Vn::Kernel::SameNameIgnoringSpaces(it->first, text); ++it) {
            const IndexEntry indexedEntry = it->second;
            VnNamedObject* owner = indexedEntry.object;
            if (owner->IsMarkedForDeletion())
                continue;
            if (indexedEntry.locale == locale) {
                if (!locale && indexedEntry.text != text)
                    continue;
                if (owner == object && indexedEntry.form == form) {
                    // A new spelling of the same name.
                    if (indexedEntry.text == text)
                        return true;
                    mNameIndex.erase(it);
                    object->StoreName(VnNameEntry(locale, QString(), form));
                    object->StoreName(entry);
                    InsertEntry(object, entry);
                    affected.insert(object);
                    return true;
                }
                if (owner->Parent() != object->Parent()) {
                    if (!IsUnknown(object) && IsUnknown(owner) && !mModel->KeepsUnknownObjectsApart())
                        takeOver = owner;
                } else if (IsUnknown(object)) {
                    if (IsUnknown(owner) && owner != object)
                        mergeInto = owner;
                } else if (IsUnknown(owner)) {
                    takeOver = owner;
                } else if (owner == object || replaying || mode == NoClashCheck) {
                    // Another form of the object itself, or a replay: no clash.
                } else if (VnNamedObject::NotificationOrigin()) {
                    // Replicating into an instance: the instance's own object makes way.
                    const VnNameList names = owner->Names();
                    for (const VnNameEntry& name : names) {
                        if (name.Locale() != locale || !Vn::Kernel::SameNameIgnoringSpaces(name.Text(), text)
                            || (!locale && name.Text() != text))
                            continue;
                        const VnNameEntry unique = UniqueName(
                            VnNameEntry(locale, VnNamedObject::NumberingPattern(name.Text()), name.Form()), owner);
                        VnNamedObject::SetNameCommand command(owner, unique, SkipClash);
                        VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
                    }
                    // Start again: the index changed. An object that could not make way clashes.
                    restart = !CarriesName(owner, locale, text);
                    if (restart)
                        break;
                }
                if (owner->Parent() != object->Parent() || IsUnknown(object) || IsUnknown(owner) || owner == object
                    || replaying || mode == NoClashCheck) {
                    // Settled above.
                } else if (mode == SkipClash) {
                    return false;
                } else if (mode == RefuseClash) {
                    throw VnUserException(QCoreApplication::translate("exception", "Name %1 already defined.").arg(text));
                }
            }
            if (IsReresolved(owner) && owner != takeOver)
                affected.insert(owner);
        }
    }

    // Phase 2: the objects that carry the object's present names.
    QString previous;
    for (const VnNameEntry& own : object->Names()) {
        VisitEntriesNamed(own.Text(), [&](const IndexEntry& indexedEntry) {
            if (indexedEntry.object != object && IsReresolved(indexedEntry.object))
                affected.insert(indexedEntry.object);
        });
        if (own.Locale() == locale && own.Form() == form)
            previous = own.Text();
    }

    // Phase 3: the name itself.
    affected.insert(object);
    if (!previous.isEmpty()) {
        if (indexed)
            RemoveEntry(object, VnNameEntry(locale, previous, form));
        object->StoreName(VnNameEntry(locale, QString(), form));
    }
    if (indexed)
        InsertEntry(object, entry);
    object->StoreName(entry);

    if (mergeInto) {
        object->RetargetSinks(mergeInto);
        object->DeleteIfUnused();
    } else if (takeOver) {
        takeOver->RetargetSinks(object);
        if (!replaying && !takeOver->IsMarkedForDeletion() && takeOver->Kind() != VnNamedObject::IndexKind) {
            mModel->RecordChangedObject(takeOver);
            takeOver->MarkForDeletion();
        }
    }
    return true;
}

void VnSymbolTable::ClaimName(VnNamedObject* object, const VnNameEntry& entry)
{
    // The holders first: renaming changes the index.
    QVector<VnNamedObject*> holders;
    VisitEntriesNamed(entry.Text(), [&](const IndexEntry& indexedEntry) {
        VnNamedObject* owner = indexedEntry.object;
        if (indexedEntry.locale == entry.Locale() && owner != object && owner->Parent() == object->Parent()
            && !owner->IsMarkedForDeletion() && !holders.contains(owner))
            holders.append(owner);
    });
    for (VnNamedObject* holder : qAsConst(holders)) {
        const VnNameList names = holder->Names();
        for (const VnNameEntry& name : names) {
            if (name.Locale() != entry.Locale() || !Vn::Kernel::SameNameIgnoringSpaces(name.Text(), entry.Text()))
                continue;
            if (holder->Kind() != VnNamedObject::IndexKind)
                RemoveEntry(holder, name);
            holder->StoreName(VnNameEntry(name.Locale(), QString(), name.Form()));
            const VnNameEntry unique =
                UniqueName(VnNameEntry(name.Locale(), VnNamedObject::NumberingPattern(name.Text()), name.Form()), holder);
            holder->StoreName(unique);
            if (holder->Kind() != VnNamedObject::IndexKind)
                InsertEntry(holder, unique);
        }
        holder->NotifyNameChanged(false);
    }
    const QString present = object->Text(entry.Locale(), entry.Form());
    if (present.isEmpty()) {
        object->AddNameEntry(entry);
    } else if (present != entry.Text() && object->Kind() != VnNamedObject::DiagramKind) {
        object->AddNameEntry(entry);
    }
    object->NotifyNameChanged(false);
}

void VnSymbolTable::ClaimNames(VnNamedObject* object, const VnNameForms& forms)
{
    for (int form = 0; form < VnNameForms::FormCount; ++form) {
        if (!forms.Form(form).isEmpty())
            ClaimName(object, forms.NameOfForm(form));
    }
}

namespace {

int ClashBits(const VnNameEntry& x, const VnNameEntry& y)
{
    if (x.Text().isEmpty() || !Vn::Kernel::SameNameIgnoringSpaces(x.Text(), y.Text()))
        return 0;
    if (x.Locale() == y.Locale())
        return 4;
    return y.Locale() ? 1 : 2;
}

}  // namespace

int VnSymbolTable::ClassifyNameClash(const VnNameList& first, const VnNameList& second)
{
    int bits = 0;
    for (const VnNameEntry& x : first) {
        for (const VnNameEntry& y : second)
            bits |= ClashBits(x, y);
    }
    return bits;
}

int VnSymbolTable::ClassifyNamesClash(const VnNameForms& forms, const VnNameList& second)
{
    VnNameList first;
    for (int form = 0; form < VnNameForms::FormCount; ++form)
        first.append(forms.NameOfForm(form));
    return ClassifyNameClash(first, second);
}
