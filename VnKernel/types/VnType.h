#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "units/VnUnit.h"
#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"
#include "values/VnValue.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

class QDomDocument;
class QDomElement;
class VnDimensions;
class VnElementListType;
class VnErrorType;
class VnIntegerType;
class VnListSubrangeType;
class VnListType;
class VnLocaleInfo;
class VnLogicalType;
class VnMixedType;
class VnModel;
class VnNamedElement;
class VnNamedObject;
class VnNumberFormat;
class VnRealType;
class VnStringType;
class VnTokenlist;
class VnTokenRef;
class VnValueElementVector;
template <class T>
class VnSubsetType;

// The abstract value type: counted, immutable once shared (a list subrange may attach its
// owner while it is unshared). A virtual kind code tells the concrete types apart. Where a
// class does not support an operation, the base raises "Function %1 should never be called"
// naming the class by kind and the operation (MethodText).
//
// Operations that return a type return a counted handle: a new type, the same object with one
// more reference ("itself"), or null. What every concrete class must answer is pure; a class
// that does not support one of those overrides it to raise the same error.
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

    // Mode codes (TypeMode). Every mode but Fixpoints makes n points bound n - 1 elements; a
    // stored 0 reads as Fixpoints.
    enum ModeCode : int {
        Fixpoints = 8,
        Intervals = 1,
        Stages = 3,
        LockedStages = 7,
    };

    // Bit 1 of Flags(): the type is a stages list (a staged dimension type).
    static constexpr int StagesFlag = 0x2;
    // List kinds (ListKindCode()) that mark staged lists: plain stages and locked stages.
    static constexpr int StagesListKind = 3;
    static constexpr int LockedStagesListKind = 7;
    // The most members a numeric type lists in a subset of its points; more would take
    // gigabytes.
    static constexpr int MaxSubsetMembers = 10000000;

    // What display texts are formatted with; bit 18 of the options selects the compact form.
    struct DisplayContext
    {
        const VnLocaleInfo* locale = nullptr;
        int options = 0;
        int nameStyle = 0;
        // Null: the locale's default number format.
        const VnNumberFormat* format = nullptr;
        // The model whose settings labels follow; null for none.
        const VnModel* model = nullptr;
        // The object the text is written for (names are written relative to it); null for none.
        const VnNamedObject* owner = nullptr;

        // The locale; a default locale when none is given.
        const VnLocaleInfo& LocaleOrDefault() const;
        // The number format; the default number format when none is given.
        const VnNumberFormat& FormatOrDefault() const;
    };

    VnType() = default;
    ~VnType() override;

    // ---- Virtual operations, in their table order.

    virtual void SetNames(QStringList names);
    // An estimate of the type object's memory.
    virtual int MemorySize() const;
    virtual VnPtr<VnType> UnboundedType() const;
    virtual VnPtr<VnType> WithNormalizedUnit(int option) const;
    virtual VnPtr<VnType> WithUnit(const VnUnit::Substitution& substitution) const;
    virtual VnPtr<VnType> AsMidpoints() const;
    virtual VnPtr<VnType> AsIntervals() const;
    virtual VnPtr<VnType> AsIntervalsFromPoints() const;
    virtual VnPtr<VnType> AsFixpoints() const;
    virtual VnPtr<VnType> AsStages() const;
    virtual VnPtr<VnType> AsLockedStages() const;
    virtual VnPtr<VnType> WithKindOf(const VnType& other) const;
    virtual bool IsInterval() const;
    virtual int TypeMode() const;
    virtual int ModelMode(const VnModel* model) const;
    virtual int LevelCount() const;
    virtual int MinLevelCount() const;
    virtual bool IsPrimitive() const;
    virtual bool SpansRange(int first, int last) const;
    virtual bool IsList() const;
    virtual bool IsElementList() const;
    virtual bool IsElementDerivedList() const;
    virtual bool IsLevelInList() const;
    virtual const VnListType* AncestorPtr() const;
    virtual VnListType* AncestorPtr();
    virtual bool IsObjectList() const;
    // The ordinal of the element of that name; the error code when there is none.
    virtual int FindElement(const QString& name) const;
    virtual VnPtr<VnType> PrincipalType() const;
    virtual bool HasNamedElements() const;
    virtual VnPtr<VnType> LevelAt(int level);
    virtual VnPtr<VnType> LevelAt(int level) const;
    virtual VnPtr<VnType> CreateLevelType(int level) const = 0;
    virtual VnNamedObject* TypeOwner();
    virtual const VnNamedObject* TypeOwner() const;
    virtual VnNamedObject* TypeObjectIn(const VnModel* model) const;
    virtual VnPtr<VnType> WithOwner(VnNamedObject* owner) const;
    // This type moved onto another superset; base returns itself.
    virtual VnPtr<VnType> WithSuperset(const VnType& superset) const;
    virtual bool IsSubset() const;
    virtual bool IsRange() const;
    virtual bool HasSubLevels() const;
    virtual int Kind() const = 0;
    virtual VnPtr<VnType> BaseType() const = 0;
    virtual VnPtr<VnType> UnrestrictedType() const;
    virtual VnPtr<VnType> ParentType() const;
    virtual VnPtr<VnType> Superset() const;
    // map[i] = the index of the other type's element matching element i of this type.
    virtual void ElementOrdinalMap(const VnType& other, QVector<int>& map) const;
    virtual bool Countable() const = 0;
    virtual bool Continuous() const;
    virtual bool HasRegularSteps() const = 0;
    virtual bool Constrained() const = 0;
    virtual bool HasLowerBound() const = 0;
    virtual bool HasUpperBound() const = 0;
    virtual bool HasMinValue() const = 0;
    virtual bool HasMaxValue() const = 0;
    // The number of elements.
    virtual int Cardinality() const = 0;
    // The number of points (one more than the elements in a mode other than Fixpoints).
    virtual int PointCount() const;
    virtual bool IsNumeric() const = 0;
    virtual bool IsOneBased() const;
    // The element at an ordinal as a value of this type.
    virtual VnValue operator[](int ordinal) const = 0;
    virtual VnValueElement CreateElement(const QDomElement& element) const;
    virtual VnValueElement CreateElement(int ordinal) const;
    virtual VnValueElement CreateEmptyElement() const;
    virtual QDomElement AsDomElement(QDomDocument& document, const VnValue::RElement& element) const;
    virtual VnValueElementVector CreateValueElements(int count) const;
    virtual VnValueElement CreateValueElement(const VnValue& array, int index) const;
    virtual VnValueElement CreateValueElement(const VnValue& value) const;
    virtual VnValue MinValue() const;
    virtual VnValue MaxValue() const;
    virtual VnValue FirstValue() const = 0;
    virtual VnValue LastValue() const = 0;
    // The bound past the last element.
    virtual VnValue EndBound() const = 0;
    // The stored upper bound.
    virtual VnValue StopValue() const = 0;
    // The end of the last element.
    virtual VnValue EndValue() const = 0;
    virtual void StepAt(int index, VnEnumeration& step) const;
    virtual void StepAt(int index, VnInteger& step) const;
    virtual void StepAt(int index, VnReal& step) const;
    virtual VnValue StepAt(int index) const;
    virtual VnValue StepAt(const VnValue& value) const;
    // The step at an index set in place into a value object, or into a handle's private copy.
    virtual void StepAt(int index, VnValue::RValue& step) const = 0;
    virtual void StepAt(int index, VnValue& step) const = 0;
    // Element ordinal into an existing value object (set in place) or a handle (copied first
    // when shared), or as one kind.
    virtual void ValueAt(int ordinal, VnValue::RValue& value) const = 0;
    virtual void ValueAt(int ordinal, VnValue& value) const = 0;
    virtual void ValueAt(int ordinal, VnError& value) const;
    virtual void ValueAt(int ordinal, QString& value) const;
    virtual void ValueAt(int ordinal, VnEnumeration& value) const;
    virtual void ValueAt(int ordinal, VnLogical& value) const;
    virtual void ValueAt(int ordinal, VnInteger& value) const;
    virtual void ValueAt(int ordinal, VnReal& value) const;
    virtual VnValue ValueAt(double ordinal) const;
    // The value at a real position shaped by a position mode word (bits 0-2 inside the type,
    // 4-5 below it, 6-7 above it); base: the element at the position truncated toward zero.
    virtual VnValue ValueAt(double position, int mode) const;
    virtual void EndValueAt(int ordinal, VnValue& value) const;
    virtual void EndValueAt(int ordinal, QString& value) const;
    virtual void EndValueAt(int ordinal, VnError& value) const;
    virtual void EndValueAt(int ordinal, VnLogical& value) const;
    virtual void EndValueAt(int ordinal, VnEnumeration& value) const;
    virtual void EndValueAt(int ordinal, VnInteger& value) const;
    virtual void EndValueAt(int ordinal, VnReal& value) const;
    virtual VnValue EndValueAt(int ordinal) const;
    virtual void MidValueAt(int ordinal, VnValue& value) const;
    virtual void MidValueAt(int ordinal, QString& value) const;
    virtual void MidValueAt(int ordinal, VnError& value) const;
    virtual void MidValueAt(int ordinal, VnLogical& value) const;
    virtual void MidValueAt(int ordinal, VnEnumeration& value) const;
    virtual void MidValueAt(int ordinal, VnInteger& value) const;
    virtual void MidValueAt(int ordinal, VnReal& value) const;
    virtual VnValue MidValueAt(int ordinal) const;
    virtual VnPtr<VnType> DifferenceType() const = 0;
    virtual VnPtr<VnType> StepType() const;
    virtual bool Equidistant() const = 0;
    virtual bool StepEquals(const VnValue& step) const = 0;
    // Whether the type's points follow the value as their one step: StepEquals.
    bool HasUniformStep(const VnValue& step) const { return StepEquals(step); }
    // Position of a value in a plain array of count values of this type: exact, in an
    // ascending array, in a descending array; -1 when there is none.
    virtual int MatchExact(const VnValue& value, const void* values, int count) const = 0;
    virtual int MatchLower(const VnValue& value, const void* values, int count) const = 0;
    virtual int MatchUpper(const VnValue& value, const void* values, int count) const = 0;
    // The lower bound of the element range that holds a value.
    virtual QString LowerBound(const QString& value) const;
    virtual VnEnumeration LowerBound(VnEnumeration value) const;
    virtual VnLogical LowerBound(VnLogical value) const;
    virtual VnReal LowerBound(VnReal value) const;
    virtual VnInteger LowerBound(VnInteger value) const;
    virtual VnError LowerBound(VnError value) const;
    virtual VnValue LowerBound(const VnValue& value) const = 0;
    // The ordinal of the element whose range holds a value.
    virtual int OrdinalLowerBound(const VnValue::RElement& element) const;
    virtual int OrdinalLowerBound(const QString& value) const;
    virtual int OrdinalLowerBound(VnEnumeration value) const;
    virtual int OrdinalLowerBound(VnLogical value) const;
    virtual int OrdinalLowerBound(VnReal value) const;
    virtual int OrdinalLowerBound(VnInteger value) const;
    virtual int OrdinalLowerBound(VnError value) const;
    virtual int OrdinalLowerBound(const VnValue& value) const = 0;
    // Every non-empty value of a plain array of count values lies in the type.
    virtual bool Contains(const void* values, int count) const = 0;
    virtual bool Contains(const QString& value) const;
    virtual bool Contains(VnEnumeration value) const;
    virtual bool Contains(VnLogical value) const;
    virtual bool Contains(VnReal value) const;
    virtual bool Contains(VnInteger value) const;
    virtual bool Contains(VnError value) const;
    virtual bool Contains(const VnValue::RElement& element) const = 0;
    virtual bool Contains(const VnValue& value) const = 0;
    // The positions of the non-empty values that the type does not contain.
    virtual QVector<int> NotContained(const void* values, int count) const = 0;
    // The fractional ordinal of a value.
    virtual VnReal RealOrdinalEx(VnEnumeration value) const;
    virtual VnReal RealOrdinalEx(const QString& value) const;
    virtual VnReal RealOrdinalEx(VnLogical value) const;
    virtual VnReal RealOrdinalEx(VnReal value) const;
    virtual VnReal RealOrdinalEx(VnInteger value) const;
    virtual VnReal RealOrdinalEx(VnError value) const;
    virtual VnReal RealOrdinalEx(const VnValue& value) const = 0;
    virtual VnReal RealOrdinalEx(const VnValue::RElement& element) const = 0;
    // The real position of a value shaped by a position mode word and the caller's count of
    // positions (normally ElementCount); the forms above use mode 0 and ElementCount. The
    // empty real means no position, the error real that the question does not apply.
    virtual VnReal RealOrdinalEx(VnEnumeration value, int mode, int count) const;
    virtual VnReal RealOrdinalEx(const QString& value, int mode, int count) const;
    virtual VnReal RealOrdinalEx(VnLogical value, int mode, int count) const;
    virtual VnReal RealOrdinalEx(VnReal value, int mode, int count) const;
    virtual VnReal RealOrdinalEx(VnInteger value, int mode, int count) const;
    virtual VnReal RealOrdinalEx(VnError value, int mode, int count) const;
    virtual VnReal RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const;
    virtual VnReal RealOrdinalEx(const VnValue& value, int mode, int count) const;
    virtual int Ordinal(const VnValue::RElement& element) const = 0;
    virtual int Ordinal(const QString& value) const;
    virtual int Ordinal(VnEnumeration value) const;
    virtual int Ordinal(VnLogical value) const;
    virtual int Ordinal(VnReal value) const;
    virtual int Ordinal(VnInteger value) const;
    virtual int Ordinal(VnError value) const;
    virtual int Ordinal(const VnValue& value) const = 0;
    // Adds a member to a subset type.
    virtual void Insert(const VnValue::RElement& element);
    virtual void Insert(VnEnumeration value);
    virtual void Insert(const QString& value);
    virtual void Insert(VnLogical value);
    virtual void Insert(VnReal value);
    virtual void Insert(VnInteger value);
    virtual void Insert(const VnValue& value);
    virtual void Insert(VnError value);
    virtual VnPtr<VnType> ExtendAtStart(int count) const;
    virtual VnPtr<VnType> ExtendAtEnd(int count) const;
    virtual VnPtr<VnType> Append(const VnType& other) const;
    virtual VnError ErrorAt(int index) const;
    virtual VnInteger IntegerAt(int index) const;
    virtual VnReal RealAt(int index) const;
    virtual VnLogical LogicalAt(int index) const;
    virtual QString StringAt(int index) const;
    virtual VnEnumeration EnumerationAt(int index) const;
    virtual const VnNamedElement* ElementPtrAt(int index) const;
    virtual VnNamedElement* ElementPtrAt(int index);
    // Display text of an element: its value; its range.
    virtual QString ElementName(int index, const DisplayContext& context) const = 0;
    virtual QString ElementLabel(int index, const DisplayContext& context) const = 0;
    virtual void ToTokens(VnTokenlist& tokens, const QString& value) const;
    virtual void ToTokens(VnTokenlist& tokens, VnEnumeration value) const;
    virtual void ToTokens(VnTokenlist& tokens, VnLogical value) const;
    virtual void ToTokens(VnTokenlist& tokens, VnInteger value) const;
    virtual void ToTokens(VnTokenlist& tokens, VnReal value) const;
    virtual void ToTokens(VnTokenlist& tokens, VnError value) const;
    // What values use to write themselves; layout is the caller's layout word.
    virtual void ToTokens(VnTokenlist& tokens, const VnValue& value, int layout) const;
    // The type's definition, the tokens that refer to it, its short keyword form.
    virtual void GetTypeTokens(VnTokenlist& tokens) const = 0;
    virtual void ReferenceTokens(VnTokenlist& tokens) const;
    virtual void InlineTokens(VnTokenlist& tokens) const = 0;
    virtual QString ValueText(const QString& value, const DisplayContext& context) const;
    virtual QString ValueText(VnEnumeration value, const DisplayContext& context) const;
    virtual QString ValueText(VnLogical value, const DisplayContext& context) const;
    virtual QString ValueText(VnInteger value, const DisplayContext& context) const;
    virtual QString ValueText(VnReal value, const DisplayContext& context) const;
    virtual QString ValueText(VnError value, const DisplayContext& context) const;
    virtual QString ValueText(const VnValue& value, const DisplayContext& context) const = 0;
    // The first value and, when the last differs, the range word and the last value.
    virtual void RangeTokens(VnTokenlist& tokens, const VnValue& first, const VnValue& last) const;
    // An array of this type over the dimensions, the empty scalar when there are none.
    virtual VnValue CreateValue(const VnDimensions& dimensions) const = 0;
    virtual VnValue CreateValue(const VnValue::RElement& element) const = 0;
    // The source converted to the target type; null when it cannot be converted.
    virtual VnValue CreateValue(const VnType& target, const VnValue& source) const = 0;
    // The source converted to this type.
    virtual VnValue CreateValue(const VnValue& source) const;
    // The empty scalar.
    virtual VnValue CreateValue() const = 0;
    virtual VnValue CreatePlusInfinityValue() const = 0;
    virtual VnValue CreateMinusInfinityValue() const = 0;
    virtual VnValue CreateErrorValue() const = 0;
    virtual VnValue CreateEmptyValue() const = 0;
    virtual VnValue CreateValueFromReal(VnReal value) const = 0;
    // Subranges: over whole values, between two values, from a start ordinal and a count.
    virtual VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const = 0;
    virtual VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last) const = 0;
    virtual VnPtr<VnType> CreateSubrange(int start, int count) const = 0;
    // The bounds form of numeric types: from a lower to an upper value with a step value, in
    // a mode.
    virtual VnPtr<VnType> CreateSubrange(const VnValue& lower, const VnValue& upper, const VnValue& step,
                                         int mode) const;
    virtual VnPtr<VnType> CreateEnlarged(int position, int count) const;
    virtual VnPtr<VnType> CreateDeleted(int position, int count) const;
    // A copy without count members from position, or with count members inserted before it;
    // null for types that are no subsets. A subset of list elements hands out the removed
    // members as bytes (4-byte little-endian indices) and fills inserted members from them.
    virtual VnPtr<VnType> RemoveMembers(int32_t position, int32_t count, QByteArray& bytes) const;
    virtual VnPtr<VnType> InsertMembers(int32_t position, uint32_t count, const QByteArray& bytes) const;
    virtual VnPtr<VnType> ClampedToBase() const;
    virtual bool AllowsSubrange() const;
    // The subset of the elements at the ordinals; an empty subset.
    virtual VnPtr<VnType> CreateSubset(const QVector<int>& ordinals) const = 0;
    virtual VnPtr<VnType> CreateSubset() const = 0;
    virtual VnPtr<VnType> AsSubset() const = 0;
    virtual VnPtr<VnType> AsOrdinalType() const;
    // Strict weak order of types, used to key maps.
    virtual bool operator<(const VnType& other) const;
    virtual bool CompatibleWith(const VnType& other) const;
    virtual bool ConformsTo(const VnType& other) const;
    virtual bool SourceCompatible(const VnType& other) const;
    // SourceCompatible with a lenient flag, which only an integer type reads: leniently it also
    // takes reals of any unit.
    virtual bool AcceptsType(const VnType& other, bool lenient) const;
    virtual VnPtr<VnType> ToCompatible(const VnType& other) const = 0;
    virtual VnPtr<VnType> RestrictedTo(const VnValue& values) const;
    virtual bool HasNoBaseUnits() const;
    virtual bool HasPlainUnit() const;
    virtual bool IsUnitless() const;
    virtual bool IsDimensionless() const;
    virtual VnConstPtr<VnUnit> Unit() const;
    virtual VnPtr<VnType> operator*(const VnType& other) const;
    virtual VnPtr<VnType> operator/(const VnType& other) const;
    virtual VnPtr<VnType> operator^(int power) const;
    virtual VnPtr<VnType> operator|(const VnType& other) const = 0;
    virtual VnPtr<VnType> UnionWith(const VnType& other) const = 0;
    virtual VnPtr<VnType> operator&(const VnType& other) const = 0;
    virtual VnPtr<VnType> IntersectionWith(const VnType& other) const = 0;
    // Sorts a plain array of count values of this type.
    virtual void Sort(void* values, int count) const;
    // Reorders positions so that the values at them ascend (or descend).
    virtual void SortList(QVector<int>& positions, const void* values, bool ascending) const;
    virtual const VnMixedType* CastToMixed() const;
    virtual const VnErrorType* CastToError() const;
    virtual const VnRealType* CastToReal() const;
    virtual const VnIntegerType* CastToInteger() const;
    virtual const VnLogicalType* CastToLogical() const;
    virtual const VnListType* CastToList() const;
    virtual const VnElementListType* CastToElementDerivedList() const;
    virtual const VnListSubrangeType* CastToListSubrange() const;
    virtual const VnStringType* CastToString() const;
    virtual const VnSubsetType<VnValue>* CastToMixedSubset() const;
    virtual const VnSubsetType<VnReal>* CastToRealSubset() const;
    virtual const VnSubsetType<VnInteger>* CastToIntegerSubset() const;
    virtual const VnSubsetType<VnLogical>* CastToLogicalSubset() const;
    virtual const VnSubsetType<QString>* CastToStringSubset() const;
    virtual const VnSubsetType<VnEnumeration>* CastToListSubset() const;
    virtual void DeleteElements();
    // Passes the named objects the type refers to (units, keywords, owners) to the visitor.
    virtual void VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const;
    // Equality and order of two types of the same class.
    virtual bool IsEqual(const VnType& other, bool loose, bool ignoreOwner) const;
    virtual bool IsLess(const VnType& other) const = 0;
    virtual bool SamePointsAs(const VnType& other) const;
    virtual bool SameStepAs(const VnType& other) const;
    virtual bool FitsIn(const VnType& other) const;
    virtual bool FitsCoarserIn(const VnType& other) const;
    // The type's part of a consistency walk over kernel data: checks the type's own member
    // pointers under the path of member names, adding a text per fault to the findings.
    virtual void CheckPointers(QStringList& path, QStringList& findings) const;

    // ---- Non-virtual operations.

    // The same object, or the same kind, the same subset test and IsEqual.
    bool IsSameType(const VnType& other) const;
    bool operator==(const VnType& other) const { return IsSameType(other); }
    bool operator!=(const VnType& other) const { return !IsSameType(other); }
    bool HasSameStep(const VnType& other) const;
    bool IsSameTypeAs(const VnType& other, bool loose, bool ignoreOwner) const;
    // Relations of two types of the same base type (false for different base types): equal
    // values element by element; every value of this type lies in the other; this type's values
    // are a contiguous run of the other's.
    bool HasSameElements(const VnType& other) const;
    bool IsIncludedIn(const VnType& other) const;
    bool IsSectionOf(const VnType& other) const;
    // Mode 0 stands for TypeMode(); mode 8 gives the element's name, others its label.
    QString ElementNameOrLabel(int index, const DisplayContext& context, int mode) const;
    QString InlineText(const VnModel* model, const void* names, const VnLocaleInfo* locale, int options) const;
    static QString InlineText(const VnType& type, const VnModel* model, const void* names, const VnLocaleInfo* locale,
                              int options);
    // The texts that name an operation of this type in internal errors.
    QString MethodText(const char* method, const char* argumentType) const;
    QString MethodText(const char* method) const;
    // The class name of a kind used in those texts.
    static QString ClassNameOfKind(int kind);
    // A real position p on a grid of count elements shaped by a position mode word: inside
    // (-1e-6 < p < count - 0.999999) by the inner mode, below and above by their modes; the
    // empty real when count is 0 or less.
    static VnReal ShapedPosition(VnReal position, int mode, int32_t count);
    // The value that the type's bearer stands for when the bearer is a member of a list with a
    // position there (a list element): the list's element value at that position; else null.
    static VnValue BearerElementValue(const VnType& type);
    // A member pointer that should point to a type: null passes; an object that is not a type
    // adds "path: pType is invalid Ptr:address"; a type runs its own CheckPointers.
    static void CheckTypePointer(const VnShared* pointer, QStringList& path, QStringList& findings);

    // Display text of one value of a type.
    static QString ValueToText(const VnType& type, VnLogical value, const DisplayContext& context);
    static QString ValueToText(const VnType& type, const QString& value, const DisplayContext& context);
    static QString ValueToText(const VnType& type, VnError value, const DisplayContext& context);
    static QString ValueToText(const VnType& type, VnInteger value, const DisplayContext& context);
    static QString ValueToText(const VnType& type, VnReal value, const DisplayContext& context);
    // Through a token list for the context's owner and locale: the type's ToTokens of the kind,
    // special values as words when the options have bit 18, without type tag with bit 19.
    static QString ValueToText(const VnType& type, VnEnumeration value, const DisplayContext& context);
    // The type's definition (GetTypeTokens) and the tokens that refer to it (ReferenceTokens)
    // as text for an owner in a locale; bit 18 of the options writes special values as words.
    QString DefinitionText(const VnNamedObject* owner, const VnLocaleInfo* locale, int options) const;
    QString NameText(const VnNamedObject* owner, const VnLocaleInfo* locale, int options) const;

    // Writes a value with dimensions into the list, the first token carrying the context's
    // layout: packed, bare, as a one-based vector or matrix, dense with its dimension list or
    // sparse with keys, followed by the value's unit or a reference to its type. Output cut
    // off by the list (VnTruncateException) ends in the ellipsis and the close token.
    static void AppendArrayTokens(VnTokenlist& list, const VnTokenRef& context, VnValue value);
    // Writes the elements of a sparse array, one per key visit.
    class SparseArrayElementVisitor;

    // ---- Names of the earlier seam, kept for their callers; new code uses the names above.

    // Identity of two types given by pointers; two nulls are the same, one null is not.
    static bool IsSameType(const VnType* a, const VnType* b);
    // The type's flag word; 0 unless a concrete type sets bits.
    virtual int Flags() const;
    // The list kind: a small code per list type (3 and 7 mark staged lists); 0 for every
    // other type.
    virtual int ListKindCode() const;
    // Former name of IsEqual: IsEqual's base asks it, so a type overriding only this still
    // compares.
    virtual bool Equals(const VnType& other) const;
    // Whether values of the other type can be cast or harmonised to this type: CompatibleWith.
    virtual bool IsCompatible(const VnType& other) const;
    // Whether values of the other type are taken by this type unchanged.
    virtual bool Accepts(const VnType& other) const;
    // Cardinality.
    virtual int32_t ElementCount() const;
    // operator[].
    virtual VnValue ElementValue(int32_t ordinal) const;
    // The display text of a list element.
    virtual QString ElementTextAt(int32_t ordinal) const;
    // Ordinal(value).
    virtual int32_t OrdinalOf(const VnValue& value) const;
    // Where a value lies among the elements (fractional between two), with a match mode.
    virtual double PositionOfValue(const VnValue& value, int mode) const;
    // CreateSubset(ordinals).
    virtual VnPtr<VnType> SubsetOfOrdinals(const QVector<int32_t>& ordinals) const;
    // MemorySize.
    virtual uint32_t ByteSize() const;
    // CreateValue(value): the value converted into this type, null when it cannot be.
    VnValue Convert(const VnValue& value) const { return CreateValue(value); }

    // ---- The built-in unbounded types by kind.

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

    // The process-wide table of the built-in unbounded types. The shared instances enter it
    // when they are made.
    static Registry& BuiltIns();
    // A registered built-in type lives for the rest of the process (it is made permanent).
    static bool RegisterBuiltIn(VnType* type)
    {
        if (!BuiltIns().Register(type))
            return false;
        type->MakePermanent();
        return true;
    }
    // The built-in type of a kind: the shared instance of kinds 0 to 5 (made on first use
    // unless another type was registered first); for lists whatever was registered, else null.
    static VnType* BuiltIn(int kind);

protected:
    // This type with one more reference.
    VnPtr<VnType> Self() const { return VnPtr<VnType>(const_cast<VnType*>(this)); }
    // Raises the internal error naming this type's operation.
    [[noreturn]] void RaiseNeverCalled(int line, const char* method, const char* argumentType = nullptr) const;
    // The model's built-in named type with that id (0 mixed, 1 integer, 2 real, 3 text,
    // 4 logical, 11 error); null without a model or without that entry.
    static VnNamedObject* BuiltInNamedType(const VnModel* model, int id);
    // The ordinal after i; wraps at the end of the 32-bit range, as ordinals are not range-checked.
    static int32_t NextOrdinal(int32_t i) { return static_cast<int32_t>(static_cast<uint32_t>(i) + 1u); }
};
