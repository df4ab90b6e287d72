#include "model/VnDocumentationMap.h"

#include "base/VnPtr.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoUnit.h"

#include <optional>
#include <utility>

// Gives the object's text of that kind a value, or removes it (no value); records the inverse.
class VnDocumentationMap::SetTextCommand : public VnUndoUnit
{
public:
    SetTextCommand(VnDocumentationMap* map, const VnNamedObject* object, int kind, std::optional<QString> text)
        : mMap(map), mObject(object), mKind(kind), mText(std::move(text))
    {
    }
    void Do(VnUndoManager& manager) override
    {
        std::optional<QString> previous;
        if (const QString* current = mMap->FindDocumentation(mObject, mKind))
            previous = *current;
        manager.Add(VnPtr<VnUndoUnit>(new SetTextCommand(mMap, mObject, mKind, previous)));
        if (mText)
            mMap->SetDocumentation(mObject, mKind, *mText);
        else
            mMap->mDocumentation.erase({mObject, mKind});
    }

private:
    VnDocumentationMap* mMap;
    const VnNamedObject* mObject;
    int mKind;
    std::optional<QString> mText;
};

void VnDocumentationMap::SetReadOnly(const VnNamedObject* object, bool readOnly)
{
    if (readOnly)
        mReadOnly.insert(object);
    else
        mReadOnly.remove(object);
}

void VnDocumentationMap::SetSetByLibrary(const VnNamedObject* object, bool set)
{
    if (set)
        mSetByLibrary.insert(object);
    else
        mSetByLibrary.remove(object);
}

QString* VnDocumentationMap::FindDocumentation(const VnNamedObject* object, int kind)
{
    const auto found = mDocumentation.find({object, kind});
    return found == mDocumentation.end() ? nullptr : &found->second;
}

void VnDocumentationMap::SetDocumentation(const VnNamedObject* object, int kind, const QString& text)
{
    mDocumentation[{object, kind}] = text;
}

void VnDocumentationMap::SetLabelText(const VnNamedObject* label, const QString& text)
{
    mLabelTexts.insert(label, text);
}

void VnDocumentationMap::Remove(const VnNamedObject* object, int kind, VnUndoManager* manager)
{
    const auto found = mDocumentation.find({object, kind});
    if (found == mDocumentation.end())
        return;
    const QString text = found->second;
    mDocumentation.erase(found);
    // Recorded inside an action or a replay only: a stray entry of its own would undo nothing visible.
    if (manager && (manager->HasOpenParent() || manager->IsReplaying()))
        manager->Add(VnPtr<VnUndoUnit>(new SetTextCommand(this, object, kind, text)));
}
