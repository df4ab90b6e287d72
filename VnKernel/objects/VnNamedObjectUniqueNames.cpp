#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnUndoManager.h"

#include <QRegularExpression>

// Making names unique among siblings.

namespace {

QString Numbered(const QString& pattern, int n)
{
    QString text = pattern;
    return text.replace(VnNamedObject::NumberPlaceholder(), QString::number(n));
}

// The first run of digits replaced by "%1", or " %1" appended.
QString FirstNumberPattern(const QString& name)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch first = digits.match(name);
    if (!first.hasMatch())
        return name + QLatin1Char(' ') + VnNamedObject::NumberPlaceholder();
    QString pattern = name;
    return pattern.replace(first.capturedStart(), first.capturedLength(),
                           VnNamedObject::NumberPlaceholder());
}

// Whether an entry of the index that carries a name equivalent to the candidate clashes with
// it: same locale, no deletion mark, and in the neutral locale the same text.
bool IsClash(const VnSymbolTable::IndexEntry& entry, const VnNameEntry& candidate)
{
    if (entry.locale != candidate.Locale() || entry.object->IsMarkedForDeletion())
        return false;
    return entry.locale || entry.text == candidate.Text();
}

// Whether a clashing entry's object passes the test.
template <typename Test>
bool AnyClash(const VnSymbolTable& table, const VnNameEntry& candidate, const Test& test)
{
    bool clash = false;
    table.VisitEntriesNamed(candidate.Text(), [&](const VnSymbolTable::IndexEntry& entry) {
        clash = clash || (IsClash(entry, candidate) && test(entry.object));
    });
    return clash;
}

// The first candidate from the pattern that the test does not reject; n is the first number
// tried when the pattern has "%1" (or, with plainFirst, also when it has none). After a clash
// the pattern is numbered by its last digit run.
template <typename Test>
VnNameEntry FirstFree(const VnSymbolTable* table, const VnNameEntry& pattern, int plainFirst, const Test& test)
{
    QString text = pattern.Text();
    int n = text.contains(VnNamedObject::NumberPlaceholder()) ? 1 : plainFirst;
    for (;; ++n) {
        const VnNameEntry candidate(pattern.Locale(), Numbered(text, n), pattern.Form());
        if (!table || !AnyClash(*table, candidate, test))
            return candidate;
        text = VnNamedObject::NumberingPattern(text);
    }
}

}  // namespace

bool VnSymbolTable::MakeNameUnique(VnNamedObject* object, VnNameEntry& entry)
{
    const auto isSibling = [object](const VnNamedObject* other) {
        return other != object && other->Parent() == object->Parent();
    };
    if (!AnyClash(*this, entry, isSibling))
        return false;
    RemoveEntry(object, entry);
    const QString pattern = FirstNumberPattern(entry.Text());
    for (int n = 1;; ++n) {
        entry.SetText(Numbered(pattern, n));
        if (!AnyClash(*this, entry, isSibling))
            break;
    }
    object->SetName(entry);
    InsertEntry(object, entry);
    return true;
}

VnNameEntry VnSymbolTable::UniqueName(const VnNameEntry& pattern, const VnNamedObject* object) const
{
    return FirstFree(this, pattern, 0, [object](const VnNamedObject* other) {
        return other->Parent() == object->Parent();
    });
}

VnNameEntry VnSymbolTable::UniqueNameInScope(const VnNameEntry& pattern, const VnNamedObject* scope) const
{
    return FirstFree(this, pattern, 1, [scope](const VnNamedObject* other) { return other->Parent() == scope; });
}

VnNameEntry VnSymbolTable::UniqueNameBeside(const VnNameEntry& pattern, const VnNamedObject* object,
                                            const VnNamedObject* other) const
{
    return FirstFree(this, pattern, 1, [object, other](const VnNamedObject* candidate) {
        return candidate->Parent() == object->Parent() || candidate->Parent() == other->Parent();
    });
}

void VnNamedObject::MakeNamesUnique()
{
    if (!mModel)
        return;
    VnSymbolTable* table = mModel->SymbolTable();
    const VnNameList previous = mNames;
    bool changed = false;
    for (VnNameEntry entry : previous)
        changed = table->MakeNameUnique(this, entry) || changed;
    if (!changed)
        return;
    VnUndoManager* manager = mModel->UndoManager();
    if (manager && manager->IsEnabled())
        manager->Add(VnPtr<VnUndoUnit>(new SetNameListCommand(this, previous, 2)));
    NotifyNameChanged(false);
}

VnNameEntry VnNamedObject::UniqueName(const VnNameEntry& pattern) const
{
    const VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr;
    if (!table)
        return FirstFree(nullptr, pattern, 0, [](const VnNamedObject*) { return false; });
    return table->UniqueName(pattern, this);
}

VnNameEntry VnNamedObject::UniqueNameBeside(const VnNameEntry& pattern, const VnNamedObject* other) const
{
    const VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr;
    if (!table)
        return FirstFree(nullptr, pattern, 1, [](const VnNamedObject*) { return false; });
    return table->UniqueNameBeside(pattern, this, other);
}
