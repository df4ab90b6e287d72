#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "types/VnType.h"

#include <QString>
#include <QVector>

#include <atomic>
#include <cstdint>

class VnValue;

// One dimension of an array value: its stride (elements one step spans; 1 for the last
// dimension of a list), its type, an optional selection of the type's members and the object
// that defines it. A dimension with a selection is a key (sparse) dimension of the list it
// joins. Copying shares the type and the selection.
class VnDimension
{
public:
    // The members a dimension is restricted to, as ordinals of its type, in member order.
    // Shared between copies of a dimension; changed only before it is shared.
    class Selection : public VnShared
    {
    public:
        Selection() = default;
        explicit Selection(QVector<int32_t> members);
        ~Selection() override;

        int32_t MemberCount() const { return mMembers.size(); }
        const QVector<int32_t>& Members() const { return mMembers; }
        // The member index of a type ordinal, -1 when the ordinal is not selected.
        int32_t IndexOfOrdinal(int32_t ordinal) const;
        // Equal member lists.
        bool IsEqual(const Selection& other) const;
        // The subset type of the members over the given type, built once and then reused;
        // safe to call from several threads.
        VnType* SubsetType(const VnType& type) const;

    private:
        QVector<int32_t> mMembers;
        mutable std::atomic<VnType*> mSubsetType{nullptr};
    };

    // An iterator over the members of a dimension in order; copyable.
    class KeyIteratorState
    {
    public:
        KeyIteratorState(const VnDimension& dimension, int32_t start = 0);

        bool AtEnd() const { return mPosition >= mCount; }
        void Next() { ++mPosition; }
        // The member index (0 for the first member) and its ordinal in the dimension's type.
        int32_t Position() const { return mPosition; }
        int32_t Ordinal() const;
        // The current member as a scalar value of the dimension's type, and its text.
        VnValue Key() const;
        QString KeyText() const;

    private:
        VnPtr<VnType> mType;
        VnPtr<Selection> mSelection;
        int32_t mPosition = 0;
        int32_t mCount = 0;
    };

    VnDimension() = default;
    // A dimension over all members of type, defined by object (or null); withSelection gives
    // it a new empty selection, which makes it a key dimension.
    VnDimension(VnType* type, void* object, bool withSelection);

    uint32_t Stride() const { return mStride; }
    void SetStride(uint32_t stride) { mStride = stride; }
    VnType* Type() const { return mType.get(); }
    void* Object() const { return mObject; }
    Selection* GetSelection() const { return mSelection.get(); }
    bool HasSelection() const { return !mSelection.isNull(); }
    bool IsKeyDimension() const { return HasSelection(); }

    // Restricts the dimension to the members at the given ordinals of its type.
    void Select(QVector<int32_t> ordinals);
    // Removes the selection: the dimension covers every member of its type again.
    void ClearSelection();

    // The selection's member count when there is a selection, else the type's element count
    // (0 for a missing type or a negative count).
    uint32_t ElementCount() const;
    uint32_t MemberCount() const { return ElementCount(); }
    // The type that indexes the dimension: the selection's subset type, or the type itself.
    VnType* EffectiveType() const;

    // The same record, or equal types and equal selections. Every mode is this equality.
    bool IsEqual(const VnDimension& other, int mode = 0) const;
    // The types are compatible (the type's own test); selections are not compared.
    bool IsCompatible(const VnDimension& other) const;

    // The ordinal of a member index in the type.
    int32_t OrdinalAt(int32_t member) const;
    // The member at an index as a scalar value of the type.
    VnValue ElementValue(int32_t member) const;
    // The member index of a value, negative when it is not a member.
    int32_t PositionOf(const VnValue& value) const;
    // The position of a value among the members as a real, with the type's match mode.
    double PositionOf(const VnValue& value, int mode) const;

    KeyIteratorState KeyIterator(int32_t start = 0) const { return KeyIteratorState(*this, start); }

    // The dimension as tokens in a dimension list, the first carrying ref: the name of its
    // type's owner, or the type's definition when the type has no owner.
    void WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const;

private:
    uint32_t mStride = 1;
    VnPtr<VnType> mType;
    VnPtr<Selection> mSelection;
    void* mObject = nullptr;
};
