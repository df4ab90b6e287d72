#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnSymbolTable.h"

// Counterparts in the sources of enclosing clones and in scenarios, and the check whether a
// child of a clone may be reset to its counterpart.

VnNamedObject* VnNamedObject::FindInEnclosingComponents(bool byKind) const
{
    if (!mModel || (!HasFlag(ChildOfComponent) && Kind() != ComponentKind))
        return nullptr;
    const VnSymbolTable* table = mModel->SymbolTable();
    // The objects passed on the way up, this object first.
    QVector<VnNamedObject*> passed{const_cast<VnNamedObject*>(this)};
    VnNamedObject* found = nullptr;
    for (VnNamedObject* outer = mParent; outer; outer = outer->Parent()) {
        const VnNamedObject* source = outer->Kind() == ComponentKind ? outer->CastToComponent()->Source() : nullptr;
        if (source) {
            // An outer clone whose source holds the counterpart found has nothing further to add.
            if (found && Vn::Kernel::IsAncestorOf(source, found))
                break;
            const QVector<VnNamedObject*> path(passed.crbegin(), passed.crend());
            if (VnNamedObject* match = table->FindPath(source, path, byKind))
                found = match;
        }
        passed.append(outer);
    }
    return found;
}

VnNamedObject* VnNamedObject::ScenarioOriginal() const
{
    if (!mModel || !(HasFlag(ScenarioCopy) || IsScenario()))
        return nullptr;
    return mModel->ArchivedModels().OriginalOf(this);
}

bool VnNamedObject::CanRevertToSource()
{
    if (!HasFlag(ChildOfComponent))
        return false;
    const VnNamedObject* counterpart = FindInEnclosingComponents(true);
    if (!counterpart || !counterpart->HasFlag(ChildOfComponent))
        return false;
    if (HasDefinition() && CanModifyValues(nullptr, false, AskHost) && !HasSameDefinition(counterpart))
        return true;
    if (Kind() == LabelKind && CanModify(nullptr, false, AskHost)) {
        const VnDocumentationMap& documentation = mModel->DocumentationMap();
        return documentation.LabelText(this) != documentation.LabelText(counterpart);
    }
    return false;
}
