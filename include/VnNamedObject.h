#pragma once

#include <QHash>
#include <QString>

class VnElementListType;

// Base of every model object: names per language and the parent. Only what the list types
// read of an object is here so far; the model registers and owns the objects.
//
// The list operations (level, ordinal on a level, leaving a list, group range) are answered by
// the objects that take part in lists: the named list element and the named type that stands
// for a group. Every other object keeps the defaults.
class VnNamedObject
{
public:
    enum KindCode : int {
        KeywordKind = 0,
        FunctionKind = 1,
        UnitKind = 2,
        ElementKind = 3,
        ComponentKind = 4,
        SubmodelKind = 5,
        VariableKind = 6,
        LabelKind = 7,
        TypeKind = 8,
        IndexKind = 9,
        ProbeKind = 10,
        UnknownKind = 11,
        TemporaryKind = 12,
        DiagramKind = 13,
    };

    // objectId: the object's index in the model's object table, -1 when it has none.
    explicit VnNamedObject(int objectId = -1);
    VnNamedObject(const VnNamedObject&) = delete;
    VnNamedObject& operator=(const VnNamedObject&) = delete;
    virtual ~VnNamedObject();

    virtual int Kind() const = 0;

    int ObjectId() const { return mObjectId; }
    VnNamedObject* Parent() { return mParent; }
    const VnNamedObject* Parent() const { return mParent; }
    void SetParent(VnNamedObject* parent) { mParent = parent; }

    // The name in a language (a locale name such as "en_GB" or a language such as "en"): an
    // exact match, else the name of the same language, else the name first given; empty when
    // the object has no name.
    QString Name(const QString& language) const;
    void SetName(const QString& language, const QString& text);
    // The name that diagnostic messages show.
    QString DebugName() const;

    // The level of a list element or group: the number of groups above it.
    virtual int Level() const;
    virtual void SetLevel(int level);
    // The position of a group on its level of a hierarchical list.
    virtual int LevelOrdinal() const;
    virtual void SetLevelOrdinal(int ordinal);
    // Asks the object to leave its list (a list element clears its slot).
    virtual void LeaveList();
    // Removes the object when nothing refers to it any more; only unknown and temporary
    // objects are ever removed this way.
    virtual void DeleteIfUnused();
    // A group learns the run of leaves it spans: count leaves of the list from first on.
    virtual void SetGroupRange(const VnElementListType& list, int first, int count);

private:
    int mObjectId;
    VnNamedObject* mParent = nullptr;
    QString mFirstLanguage;
    QHash<QString, QString> mNames;
};
