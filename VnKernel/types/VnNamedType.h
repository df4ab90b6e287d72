#pragma once

#include "VnNamedObject.h"
#include "base/VnPtr.h"
#include "types/VnTypeDefinition.h"
#include "undo/VnUndoUnit.h"
#include "values/VnCode32.h"

#include <QVector>

#include <cstdint>
#include <memory>

class VnCellStore;
class VnType;

// A type of the model as a named object (kind 8): the type compiled from its definition, null
// until there is one. A named type also stands for each group of a hierarchical list.
class VnNamedType : public VnNamedObject
{
public:
    // Made in the parent's model under the parent; number: the built-in id, -1 for a user type.
    VnNamedType(VnNamedObject* parent, uint32_t flags, int32_t number = -1);
    ~VnNamedType() override;

    // The built-in ids of the model's built-in named types.
    enum BuiltInId : int32_t {
        MixedId = 0,
        IntegerId = 1,
        RealId = 2,
        TextId = 3,
        LogicalId = 4,
        MonthListId = 5,
        DayListId = 6,
        BasisListId = 7,
        HorizonId = 8,
        SamplesId = 9,
        QuarterListId = 10,
        ErrorId = 11,
        RoleListId = 12,
    };
    // Whether the built-in id is that of a basic type (mixed, integer, real, text, logical or
    // error), which carries PredefinedUnitFlag whatever flags it was made or read with.
    static bool IsBasicTypeId(int32_t id);

    int Kind() const override { return TypeKind; }
    VnNamedType* CastToType() override { return this; }
    QString Tag() const override;

    // The type's definition; the compiled type is the definition's.
    VnTypeDefinition* Definition() { return mDefinition.get(); }
    const VnTypeDefinition* Definition() const { return mDefinition.get(); }
    const VnType* CompiledType() const { return mDefinition->CompiledType(); }
    // The definition's SetCompiledType: errors, tokens and sources go.
    void SetCompiledType(VnPtr<VnType> type);

    // The element object at a position of the compiled type when that is a list (kind 6): the
    // list's own element, or for a subrange the element of its base list; null for any other
    // type and outside the type.
    VnNamedObject* ElementObjectAt(int position) const;

    // Whether the block of pasted cells fits onto the elements from firstTarget to lastTarget
    // (each an element of this type's list or a group) so that the table may paste it. When
    // the table is not transposed the list runs along the second coordinate of the cells, else
    // along the first. refuse: the caller has already decided against it. Changes nothing.
    bool CanPasteCells(const VnCellStore& block, VnNamedObject* firstTarget, VnNamedObject* lastTarget,
                       bool transposed, bool refuse) const;
    // Names the elements and groups from startObject to endObject (as in CanPasteCells) with
    // the texts of the block, in the model's current locale: in each object that an accepted
    // cell stands for, the names of that locale are cleared, then a non-empty text becomes
    // the long singular name. Every cell is checked first: a rejected cell changes nothing.
    // The changes are commands of the model's current transaction (one of its own when none
    // is open). suppress: the caller has decided against it.
    void NameElementsFromCells(const VnCellStore& block, VnNamedObject* startObject, VnNamedObject* endObject,
                               bool transposed, bool suppress);

    // Whether the type's definition carries the built-in list mark and the type it defines is
    // an element list.
    bool DefinesElementList() const;
    // The built-in list mark: VnTypeDefinition::BuiltInListBit of the definition's state word.
    bool HasBuiltInListMark() const { return (mDefinition->State() & VnTypeDefinition::BuiltInListBit) != 0; }
    void SetBuiltInListMark(bool mark);

    // A group's place in its hierarchical list: its position on its level (the empty code while
    // the type is no group) and the level, the number of groups above it.
    int Level() const override { return mListDepth; }
    void SetLevel(int level) override { mListDepth = level; }
    int LevelOrdinal() const override { return mListIndex; }
    void SetLevelOrdinal(int ordinal) override { mListIndex = ordinal; }
    // The type becomes the compiled type unless the compiled type is already the same type.
    void SetListType(VnType* type) override;
    // As a group of a list being built: its type becomes the list's subrange of count elements
    // from first, without bearer (VnGroupTree::SetSubrange).
    void SetGroupRange(const VnElementListType& list, int first, int count) override;

    // A user type is read-write and user-defined unless it is a group of a built-in list; of
    // the built-in types only the horizon and the role list are read-write, and none is
    // user-defined.
    bool IsReadWrite() const override;
    bool IsUserDefined() const override;
    // Whether the definition holds a compiled type.
    bool IsDefined() const override { return CompiledType() != nullptr; }
    // The text of the type's definition (text not yet parsed as it was given).
    using VnNamedObject::Text;
    QString Text(const VnLocaleInfo* locale, uint32_t nameStyle, uint32_t options) const override;

    // Commands for the end of the next compile of the definition.
    void QueueCommand(const VnPtr<VnUndoUnit>& command) override;
    // Runs the queued commands in their order with the model's undo manager and forgets them;
    // commands queued meanwhile wait for the next compile. Without an undo manager the queue
    // stays as it is.
    void ExecuteQueuedCommands();

    // The named subranges of the list (the types below this one) follow the removal of count
    // positions at first (called before the removal), or the insertion of count elements at
    // first (called after it; after: the new elements follow the element before them).
    void AdjustSubrangesForRemoval(int32_t first, int32_t count);
    void AdjustSubrangesForInsertion(int32_t first, int32_t count, bool after);
    // In the definitions of all named subranges below the type, every name token of
    // oldElement becomes one of newElement (first and count are passed on unread).
    void ReplaceElementInSubranges(int32_t first, int32_t count, VnNamedObject* oldElement,
                                   VnNamedObject* newElement);
    // Defines the type as the run from the element first to the element last ("to").
    void SetSubrangeDefinition(VnNamedObject* first, VnNamedObject* last);

private:
    // Whether the compiled type is a list subrange and an enclosing named type (parents only,
    // while they are types) carries the built-in list mark.
    bool IsSubrangeInBuiltInList() const;
    // The ordinal in the compiled type of a leaf object; -1 when it has none there.
    int LeafOrdinal(VnNamedObject* leaf) const;
    // The number of parents from the object up to this type; 0 for this type itself.
    int DepthOf(const VnNamedObject* object) const;

    std::unique_ptr<VnTypeDefinition> mDefinition;
    int32_t mListIndex = VnCode32::Empty;
    int32_t mListDepth = 0;
    QVector<VnPtr<VnUndoUnit>> mQueuedCommands;
};
