#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <map>
#include <utility>

class VnNamedObject;
class VnUndoManager;

// What the change rules read of a model's documentation: whose documentation may not be
// edited, and which predefined objects one of the model's libraries sets. Objects are not owned.
// It holds the documentation texts of the objects and the own texts of labels.
class VnDocumentationMap
{
public:
    // Whether the object's documentation may be edited; true unless it was made read-only.
    bool IsEditable(const VnNamedObject* object) const { return !mReadOnly.contains(object); }
    void SetReadOnly(const VnNamedObject* object, bool readOnly);
    // Whether one of the model's libraries sets the predefined object.
    bool IsSetByLibrary(const VnNamedObject* object) const { return mSetByLibrary.contains(object); }
    void SetSetByLibrary(const VnNamedObject* object, bool set);
    // The documentation text of that kind (0 to 2) of the object; null when it has none. The
    // pointer stays valid until the text is removed.
    QString* FindDocumentation(const VnNamedObject* object, int kind);
    void SetDocumentation(const VnNamedObject* object, int kind, const QString& text);
    // Removes the object's text of that kind and, inside an action or a replay, hands the
    // manager (when given) a unit that puts it back. Nothing when the object has no such text.
    void Remove(const VnNamedObject* object, int kind, VnUndoManager* manager);
    class SetTextCommand;
    // The own text of a label; empty when it has none.
    QString LabelText(const VnNamedObject* label) const { return mLabelTexts.value(label); }
    void SetLabelText(const VnNamedObject* label, const QString& text);

private:
    QSet<const VnNamedObject*> mReadOnly;
    QSet<const VnNamedObject*> mSetByLibrary;
    std::map<std::pair<const VnNamedObject*, int>, QString> mDocumentation;
    QHash<const VnNamedObject*, QString> mLabelTexts;
};
