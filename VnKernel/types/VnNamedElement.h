#pragma once

#include "VnNamedObject.h"
#include "base/VnPtr.h"
#include "tokens/VnDefinition.h"

#include <QString>

#include <cstdint>

class VnListType;
class VnType;

// An element of a list that a named type defines by its elements: a model object of its own
// (kind 3) that knows its list, its ordinal there and its level in the list's hierarchy, and
// keeps the list's element vector pointing at itself. Its owner, a group or the list's named
// type, is its parent and never changes.
class VnNamedElement : public VnNamedObject
{
public:
    // The ordinal of an element that has no position yet.
    static constexpr int32_t NoOrdinal = 0x7FFFFFFF;

    // The element's definition: it holds the ordinal and nothing else.
    class ElementDefinition : public VnDefinition
    {
    public:
        // Registers itself with the compile graph of the owner's model.
        ElementDefinition(VnNamedElement* owner, int32_t ordinal);
        ~ElementDefinition() override;

        int32_t Ordinal() const { return mOrdinal; }
        void SetOrdinal(int32_t ordinal) { mOrdinal = ordinal; }

        void WriteTokens(VnTokenlist&) const override {}
        bool HasTokens() const override { return false; }
        bool HasUnparsedText() const override { return false; }

    private:
        int32_t mOrdinal;
    };

    // Made in the owner's model under the owner with a model id and the definition lock "Auto";
    // number: the element's predefined number, -1 for none. Attaches nothing: AttachAt does.
    VnNamedElement(VnNamedObject* owner, int32_t ordinal, uint32_t flags, int32_t number);
    // An element of no model, with no position yet.
    explicit VnNamedElement(int objectId = -1);
    ~VnNamedElement() override;

    int Kind() const override { return ElementKind; }
    VnNamedElement* CastToElement() override { return this; }
    QString Tag() const override;

    // The owner is the parent.
    VnNamedObject* Owner() { return Parent(); }
    const VnNamedObject* Owner() const { return Parent(); }
    // Sets the owner when the object is not null.
    void SetOwner(VnNamedObject* object);

    // The list that holds the element; null until the element is attached.
    VnListType* List() { return mList.get(); }
    const VnListType* List() const { return mList.get(); }
    bool HasList() const { return !mList.isNull(); }
    // Takes the type's list as the element's list (null clears it).
    void SetList(const VnType* type);
    // The list's owner and the list's ancestor object (for a list of elements both are the
    // named type that defines it); null without a list.
    VnNamedObject* ListOwner();
    const VnNamedObject* ListOwner() const;
    VnNamedObject* ListAncestor();
    const VnNamedObject* ListAncestor() const;

    int32_t Ordinal() const { return mDefinition.Ordinal(); }
    void SetOrdinal(int32_t ordinal) { mDefinition.SetOrdinal(ordinal); }
    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }
    // As a member of its list the element stands at its ordinal; its list type is its list.
    int LevelOrdinal() const override { return Ordinal(); }
    void SetLevelOrdinal(int ordinal) override { SetOrdinal(ordinal); }
    void SetListType(VnType* type) override { SetList(type); }

    ElementDefinition* Definition() { return &mDefinition; }
    const ElementDefinition* Definition() const { return &mDefinition; }

    // Stores the ordinal and puts the element into its list's slot at the ordinal. The first
    // time, the list is found above the owner: the enclosing named types are counted (the
    // element's level) up to the outermost, whose compiled type, when a list, becomes the
    // element's list. An ordinal outside the list is stored but fills no slot.
    void AttachAt(int32_t ordinal);
    // Clears the element's slot in its list; nothing without a list or outside it.
    void Detach();
    void LeaveList() override { Detach(); }
    // An element's definition has no text.
    using VnNamedObject::Text;
    QString Text(const VnLocaleInfo*, uint32_t, uint32_t) const override { return QString(); }

    // An element never moves to another parent: false, with the reason for the user.
    bool CanChangeParent(const VnNamedObject* newParent, QString* reason) const override;

private:
    VnPtr<VnListType> mList;
    int mLevel = 0;
    ElementDefinition mDefinition;
};
