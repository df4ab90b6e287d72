#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <QString>
#include <QVector>

#include <array>
#include <atomic>
#include <cstdint>

class VnDimensions;
class VnTokenlist;
class VnValue;

// The abstract value type: counted, immutable once shared. A virtual kind code tells the
// concrete types apart. The operations below are what value and dimension code ask of a
// type; where only a concrete type can answer, the base raises "Function %1 should never be
// called" naming the operation.
class VnType : public VnShared
{
public:
    enum KindCode : int {
        ErrorKind = 0,
        MixedKind = 1,
        IntegerKind = 2,
        RealKind = 3,
        TextKind = 4,
        LogicalKind = 5,
        ListKind = 6,
    };
    static constexpr int KindCount = 7;

    // Bit 1 of Flags(): the type is a stages list (a staged dimension type).
    static constexpr int StagesFlag = 0x2;
    // List kinds (ListKindCode()) that mark staged lists: plain stages and locked stages.
    static constexpr int StagesListKind = 3;
    static constexpr int LockedStagesListKind = 7;

    VnType() = default;
    ~VnType() override;

    virtual int Kind() const = 0;
    // The type's flag word; 0 unless a concrete type sets bits.
    virtual int Flags() const;
    // The list kind: a small code per list type (3 and 7 mark staged lists); 0 for every
    // other type.
    virtual int ListKindCode() const;
    virtual bool IsSubset() const;

    // Identity: the same object, or the same kind, the same subset flag and Equals.
    static bool IsSameType(const VnType* a, const VnType* b);
    // The concrete type's own equality with a type of the same kind; the base knows none.
    virtual bool Equals(const VnType& other) const;
    // Whether values of the other type can be cast or harmonised to this type.
    virtual bool IsCompatible(const VnType& other) const;
    // Whether values of the other type are taken by this type unchanged.
    virtual bool Accepts(const VnType& other) const;

    // Number of elements of a countable type (list, range, subset).
    virtual int32_t ElementCount() const;
    // The element at an ordinal as a scalar value of this type.
    virtual VnValue ElementValue(int32_t ordinal) const;
    // The display text of the element at an ordinal.
    virtual QString ElementTextAt(int32_t ordinal) const;
    // The ordinal of a value among the elements, negative when it is none of them.
    virtual int32_t OrdinalOf(const VnValue& value) const;
    // Where a value lies among the elements (fractional between two), with a match mode.
    virtual double PositionOfValue(const VnValue& value, int mode) const;
    // The subset type holding the elements at the given ordinals, in that order.
    virtual VnPtr<VnType> SubsetOfOrdinals(const QVector<int32_t>& ordinals) const;

    // Bytes the type object occupies.
    virtual uint32_t ByteSize() const;
    // Writes one value of this type as tokens; layout is the caller's layout word.
    virtual void ToTokens(VnTokenlist& tokens, const VnValue& value, int layout) const;

    // A new scalar of this type holding its kind's empty value.
    virtual VnValue CreateValue() const;
    // A new value of this type over the dimensions (a scalar when there are none).
    virtual VnValue CreateValue(const VnDimensions& dimensions) const;
    // New scalars of this type holding a datum of one kind.
    virtual VnValue CreateValue(VnReal datum) const;
    virtual VnValue CreateValue(VnInteger datum) const;
    virtual VnValue CreateValue(VnLogical datum) const;
    virtual VnValue CreateValue(VnEnumeration datum) const;
    virtual VnValue CreateValue(VnError datum) const;
    virtual VnValue CreateValue(const QString& datum) const;
    // The value converted into this type; null when it cannot be converted.
    virtual VnValue Convert(const VnValue& value) const;

    // A table of one type per kind code; each slot is filled once and holds a reference.
    class Registry
    {
    public:
        Registry() = default;
        ~Registry();
        Registry(const Registry&) = delete;
        Registry& operator=(const Registry&) = delete;

        // Fills the slot of the type's kind and takes a reference to the type; false when the
        // slot already holds another type (the reference is dropped again, which deletes a
        // type nobody else holds). A null type raises.
        bool Register(VnType* type);
        // The type registered for a kind, null when none; a kind outside 0..6 raises.
        VnType* Find(int kind) const;

    private:
        std::array<std::atomic<VnType*>, KindCount> mSlots{};
    };

    // The process-wide table of the built-in unbounded types, filled by the type system.
    static Registry& BuiltIns();
    // A registered built-in type lives for the rest of the process (it is made permanent).
    static bool RegisterBuiltIn(VnType* type)
    {
        if (!BuiltIns().Register(type))
            return false;
        type->MakePermanent();
        return true;
    }
    static VnType* BuiltIn(int kind) { return BuiltIns().Find(kind); }
};
