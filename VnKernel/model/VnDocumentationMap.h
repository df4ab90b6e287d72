#pragma once

#include <QSet>

class VnNamedObject;

// What the change rules read of a model's documentation: whose documentation may not be
// edited, and which predefined objects one of the model's libraries sets. Objects are not owned.
class VnDocumentationMap
{
public:
    // Whether the object's documentation may be edited; true unless it was made read-only.
    bool IsEditable(const VnNamedObject* object) const { return !mReadOnly.contains(object); }
    void SetReadOnly(const VnNamedObject* object, bool readOnly);
    // Whether one of the model's libraries sets the predefined object.
    bool IsSetByLibrary(const VnNamedObject* object) const { return mSetByLibrary.contains(object); }
    void SetSetByLibrary(const VnNamedObject* object, bool set);

private:
    QSet<const VnNamedObject*> mReadOnly;
    QSet<const VnNamedObject*> mSetByLibrary;
};
