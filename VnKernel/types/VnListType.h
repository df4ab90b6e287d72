#pragma once

#include "types/VnType.h"

#include <QVector>

class VnLevelInListType;

// Base of the list types: a finite, ordered set of element objects. A value is the ordinal of
// an element (a VnScalarValue<VnEnumeration> of the list); only the empty and the error code
// are special. The element vector is shared copy-on-write and does not own its objects (they
// are named objects of the model); a slot is null while the list is being edited. A list is
// never resized once it is handed out: every change of the element set makes a new list.
class VnListType : public VnType
{
public:
    ~VnListType() override;

    // The element object at an ordinal; null outside the list.
    VnNamedObject* ElementObjectAt(int ordinal) const;
    // The group whose leaves are exactly the elements first to last (the innermost such group);
    // with single set, one element stands for itself. Null when there is none.
    const VnNamedObject* GroupOfRun(int first, int last, bool single) const;
    const QVector<VnNamedObject*>& ElementObjects() const { return mElements; }
    // Fills or clears the slot of an ordinal in place: element objects do so when they are
    // created, loaded or leave the list. An ordinal outside the list is ignored.
    void SetElementAt(int ordinal, VnNamedObject* object);
    // Appends a slot holding the object; only while the list is being built, before it is
    // handed out.
    void AppendElement(VnNamedObject* object);

    using VnType::Contains;
    using VnType::CreateElement;
    using VnType::CreateSubrange;
    using VnType::CreateValue;
    using VnType::CreateValueElement;
    using VnType::LowerBound;
    using VnType::Ordinal;

    int Kind() const override { return ListKind; }
    bool IsList() const override { return true; }
    bool IsNumeric() const override { return false; }
    bool Countable() const override { return true; }
    bool HasRegularSteps() const override { return true; }
    int Cardinality() const override { return mElements.size(); }
    bool HasLowerBound() const override { return !mElements.isEmpty(); }
    bool HasUpperBound() const override { return !mElements.isEmpty(); }
    bool HasMinValue() const override { return !mElements.isEmpty(); }
    bool HasMaxValue() const override { return !mElements.isEmpty(); }
    VnPtr<VnType> UnboundedType() const override { return Self(); }
    VnPtr<VnType> BaseType() const override { return Self(); }
    const VnListType* CastToList() const override { return this; }

    // Element access; operator[] does not check the ordinal.
    VnValue operator[](int ordinal) const override;
    VnEnumeration EnumerationAt(int index) const override { return index; }
    const VnNamedElement* ElementPtrAt(int index) const override;
    VnNamedElement* ElementPtrAt(int index) override;
    VnEnumeration LowerBound(VnEnumeration value) const override { return value; }
    VnValue LowerBound(const VnValue& value) const override { return value; }
    // The ordinal itself when it lies in the list, else -1.
    int Ordinal(VnEnumeration value) const override;
    int Ordinal(const VnValue::RElement& element) const override;
    int Ordinal(const VnValue& value) const override;
    bool Contains(VnEnumeration value) const override;
    bool Contains(const VnValue::RElement& element) const override;
    bool Contains(const VnValue& value) const override;
    // values: ordinals (32-bit codes); the empty code counts as contained.
    bool Contains(const void* values, int count) const override;
    QVector<int> NotContained(const void* values, int count) const override;
    // The two array forms over any type of list codes, through its Contains(VnEnumeration).
    static bool ContainsCodes(const VnType& type, const void* values, int count);
    static QVector<int> NotContainedCodes(const VnType& type, const void* values, int count);
    int MatchExact(const VnValue& value, const void* values, int count) const override;
    int MatchLower(const VnValue& value, const void* values, int count) const override;
    int MatchUpper(const VnValue& value, const void* values, int count) const override;
    VnPtr<VnType> DifferenceType() const override;
    VnPtr<VnType> AsOrdinalType() const override;
    VnValue FirstValue() const override;
    // The last ordinal: -1 for an empty list.
    VnValue LastValue() const override;
    VnValue EndBound() const override;
    VnValue EndValue() const override;
    // map[i] = the other type's ordinal of i, for every ordinal i of this list.
    void ElementOrdinalMap(const VnType& other, QVector<int>& map) const override;

    // Values.
    VnValue CreateValue(const VnDimensions& dimensions) const override;
    VnValue CreateValue(const VnValue::RElement& element) const override;
    // target is this list or a subrange of it.
    VnValue CreateValue(const VnType& target, const VnValue& source) const override;
    VnValue CreateValue() const override;
    VnValue CreateEmptyValue() const override;
    // A list has no infinities: these give the error value.
    VnValue CreateErrorValue() const override;
    VnValue CreatePlusInfinityValue() const override;
    VnValue CreateMinusInfinityValue() const override;
    VnValue CreateValueFromReal(VnReal value) const override;

    // Value elements; the stored form is the decimal ordinal, "?" for error, empty for empty.
    VnValueElement CreateElement(const QDomElement& element) const override;
    VnValueElement CreateElement(int ordinal) const override;
    VnValueElement CreateEmptyElement() const override;
    QDomElement AsDomElement(QDomDocument& document, const VnValue::RElement& element) const override;
    VnValueElementVector CreateValueElements(int count) const override;
    VnValueElement CreateValueElement(const VnValue& array, int index) const override;
    VnValueElement CreateValueElement(const VnValue& value) const override;

    // Subranges of this list: between the codes of two values (a null value standing for the
    // empty code; a descending pair gives an empty run), from a start ordinal and a count.
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const override;
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last) const override;
    VnPtr<VnType> CreateSubrange(int start, int count) const override;
    // Subsets of this list: of the ordinals (in the list's mode), empty, all elements.
    VnPtr<VnType> CreateSubset(const QVector<int>& ordinals) const override;
    VnPtr<VnType> CreateSubset() const override;
    VnPtr<VnType> AsSubset() const override;

    // A list combines only with its own subranges and subsets.
    VnPtr<VnType> operator|(const VnType& other) const override;
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> operator&(const VnType& other) const override;
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;
    // Identity; the order is the address order (only used to sort types).
    bool IsEqual(const VnType& other, bool loose, bool ignoreOwner) const override;
    bool IsLess(const VnType& other) const override;
    // Another list: this list itself; a subrange: one over all of this list.
    bool FitsIn(const VnType& other) const override;
    bool FitsCoarserIn(const VnType& other) const override;
    // Values of a list never convert to another type.
    bool ConformsTo(const VnType&) const override { return false; }

    // The element's name in the language of the context's locale.
    QString ElementName(int index, const DisplayContext& context) const override;
    QString ElementLabel(int index, const DisplayContext& context) const override;
    using VnType::ValueText;
    // A run of elements as text: the name of the whole list when the run spans it, else the first
    // element's name and, when the two differ, the locale's range word and the last's name. A
    // null value stands for the empty code.
    QString ValueText(VnEnumeration first, VnEnumeration last, const DisplayContext& context) const;
    QString ValueText(const VnValue& first, const VnValue& last, const DisplayContext& context) const;
    // An element's name as a token list writes it (special values by the context's options).
    QString ValueText(VnEnumeration value, const DisplayContext& context) const override;
    QString ValueText(const VnValue& value, const DisplayContext& context) const override;
    QString ElementTextAt(int32_t ordinal) const override;
    // The definition: the elements in brackets, groups as nested bracketed lists.
    void GetTypeTokens(VnTokenlist& tokens) const override;
    // The list's owner for the whole list, else the first value and, when the last differs, the
    // range symbol and the last value.
    void RangeTokens(VnTokenlist& tokens, const VnValue& first, const VnValue& last) const override;
    // A list element: a name token of its element object, its ordinal when the list has none
    // at that place; special codes as special values.
    using VnType::ToTokens;
    void ToTokens(VnTokenlist& tokens, VnEnumeration value) const override;
    // A name token of the list's named type (both reference forms); the named type is what
    // the list's text refers to.
    void ReferenceTokens(VnTokenlist& tokens) const override;
    void InlineTokens(VnTokenlist& tokens) const override;
    void VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const override;

    // ---- The operations of the list classes.

    // A new empty list of the same family and owner; null for a level.
    virtual VnPtr<VnListType> Create() const;
    // Releases every level; appends a level (element and object lists keep levels).
    virtual void ClearLevels();
    virtual void AppendLevel(const VnPtr<VnLevelInListType>& level);
    // Recomputes the levels from the leaves (element and object lists).
    virtual void Build();
    virtual const VnNamedObject* ListOwner() const = 0;
    virtual VnNamedObject* ListOwner() = 0;

    // Positions: an element's ordinal is its position.
    using VnType::OrdinalLowerBound;
    using VnType::RealOrdinalEx;
    using VnType::StepAt;
    using VnType::ValueAt;
    int OrdinalLowerBound(VnEnumeration value) const override;
    int OrdinalLowerBound(const VnValue::RElement& element) const override;
    int OrdinalLowerBound(const VnValue& value) const override;
    // The ordinal as a real when it does not exceed the element count (unsigned), else -1;
    // mode and count are not used.
    VnReal RealOrdinalEx(VnEnumeration value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element) const override;
    VnReal RealOrdinalEx(const VnValue& value) const override;
    VnReal RealOrdinalEx(VnEnumeration value, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue& value, int mode, int count) const override;
    void ValueAt(int ordinal, VnEnumeration& value) const override;
    void ValueAt(int ordinal, VnValue::RValue& value) const override;
    void ValueAt(int ordinal, VnValue& value) const override;
    // 1, at every index.
    void StepAt(int index, VnInteger& step) const override;
    void StepAt(int index, VnValue::RValue& step) const override;
    void StepAt(int index, VnValue& step) const override;
    // The last ordinal: -1 for an empty list.
    VnValue StopValue() const override;
    // The value read as an integer is 1.
    bool StepEquals(const VnValue& step) const override;

    // Not supported by this type: each raises the never-called error.
    VnPtr<VnType> ToCompatible(const VnType& other) const override;
    bool Constrained() const override;
    bool Equidistant() const override;

protected:
    // count null slots.
    explicit VnListType(int count);
    explicit VnListType(QVector<VnNamedObject*> elements);

    // A new scalar of a list type (this list or a subrange) holding the code.
    static VnValue Scalar(const VnType* type, int32_t code);
    // The element vector with count null slots inserted at position, or count slots removed
    // from position (both clamped to the vector).
    QVector<VnNamedObject*> EnlargedElements(int position, int count) const;
    QVector<VnNamedObject*> DeletedElements(int position, int count) const;

private:
    QVector<VnNamedObject*> mElements;
};
