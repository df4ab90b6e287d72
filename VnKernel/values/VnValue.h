#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstddef>
#include <cstdint>
#include <utility>

class VnDimension;
class VnDimensions;
class VnLocaleInfo;
class VnModel;
class VnNumberFormat;
class VnTokenlist;
class VnType;
class VnUnit;
class VnValueTermVisitor;

namespace Vn::Kernel {
enum ComparisonOperator : int;
enum LogicalOperator : int;
}  // namespace Vn::Kernel

// Counted handle to a shared value (VnValue::RValue); a null handle is no value. Values are
// shared between evaluator threads without locks: a value reachable by more than one handle
// is never changed in place; the copy-on-write operations below clone it first.
class VnValue
{
public:
    class RValue;
    class RElement;

    VnValue() noexcept = default;
    VnValue(std::nullptr_t) noexcept {}
    VnValue(RValue* value) noexcept;
    VnValue(const VnValue& other) noexcept;
    VnValue(VnValue&& other) noexcept : mValue(std::exchange(other.mValue, nullptr)) {}
    // The value an element holds (a mixed element's value; null for the other kinds).
    explicit VnValue(const VnPtr<RElement>& element);
    ~VnValue();

    // References the new value before it releases the old one, so self-assignment is safe.
    VnValue& operator=(const VnValue& other) noexcept;
    VnValue& operator=(VnValue&& other) noexcept;
    VnValue& operator=(RValue* value) noexcept;

    RValue* get() const noexcept { return mValue; }
    RValue* operator->() const noexcept { return mValue; }
    RValue& operator*() const noexcept { return *mValue; }
    explicit operator bool() const noexcept { return mValue != nullptr; }
    bool isNull() const noexcept { return mValue == nullptr; }

    // Queries; a null handle counts as the shared empty scalar unless said otherwise.
    static bool IsScalar(const VnValue& value);
    static bool IsArray(const VnValue& value);
    // The value read as a logical is exactly true (1).
    static bool IsTrue(const VnValue& value);
    // False for a null handle and for a mixed scalar without content.
    static bool HasValue(const VnValue& value);
    static uint32_t ElementCount(const VnValue& value);
    // The element at a flat index; null for a null handle or an index past the end.
    static VnValue ElementAt(const VnValue& value, uint32_t index);
    // The first element of the value's contiguous storage (a scalar's single element).
    static void* ElementStorage(const VnValue& value);
    static const VnDimensions& Dimensions(const VnValue& value);
    // The value object; the shared empty error scalar for a null handle.
    static RValue& Representation(const VnValue& value);
    // A mixed scalar's content (possibly null), any other value itself.
    static VnValue Inner(const VnValue& value);
    // The value with every mixed wrapper removed; null stays null.
    static VnValue Unwrapped(const VnValue& value);
    static QString Text(const VnValue& value);
    // Null gives the empty real, or the fallback in the second form.
    static VnReal ToReal(const VnValue& value);
    static VnReal ToReal(const VnValue& value, VnReal fallback);
    static VnReal RealOf(const VnValue& value) { return ToReal(value); }
    // Null gives the empty integer.
    static VnInteger ToInteger(const VnValue& value);
    // The logical reading of the unwrapped value, the empty code for none.
    static void ToLogicalElement(const VnValue& value, VnLogical& element);

    // Copy on write: a shared value is replaced by its own copy.
    static void Detach(VnValue& value);
    // Replace the handle's value by its clone set from the datum; the handle must hold a
    // value, except that SetReal gives a null handle a new scalar of the built-in real type.
    static void SetInteger(VnValue& value, VnInteger integer);
    static void SetReal(VnValue& value, VnReal real);
    static void SetText(VnValue& value, const QString& text);
    static void SetError(VnValue& value, VnError code);
    static void CloneAndAdjust(VnValue& value, VnEnumeration code);
    // A mixed value's clone takes the shared value as its content; a handle holding any other
    // value (or none) takes the shared value itself.
    static void SetShared(VnValue& value, const VnValue& shared);
    // Sets element index of target (made private first) from the source's element index when
    // the source is an array of equal dimensions and a compatible type, from the source as a
    // whole when it is a scalar, and to empty otherwise.
    static void AssignElement(VnValue& target, uint32_t index, const VnValue& source);
    // Another reference to the value at the index (the caller keeps the index in range).
    static VnValue CopyFromVector(const QVector<VnValue>& values, int index);
    // The value wrapped as a mixed scalar of the built-in mixed type; a mixed value itself.
    static VnValue AsMixed(const VnValue& value);

    // Comparisons of two scalars as a new logical value of the shared logical type, or a new
    // error value of the shared error type holding the refusal code (2 #VALUE!, 7 #UNIT!).
    // A null operand is the empty value: the other operand is compared with zero; two null
    // operands give the empty logical.
    static VnValue EqualTo(const VnValue& a, const VnValue& b);
    static VnValue NotEqualTo(const VnValue& a, const VnValue& b);
    static VnValue LessThan(const VnValue& a, const VnValue& b);
    static VnValue LessOrEqualTo(const VnValue& a, const VnValue& b);
    static VnValue GreaterThan(const VnValue& a, const VnValue& b);
    static VnValue GreaterOrEqualTo(const VnValue& a, const VnValue& b);

    // Three-valued AND, OR and XOR as a new logical value, or a new error value holding the
    // refusal code; a null operand is the empty logical.
    static VnValue And(const VnValue& a, const VnValue& b);
    static VnValue Or(const VnValue& a, const VnValue& b);
    static VnValue Xor(const VnValue& a, const VnValue& b);
    // Element by element over whole values (scalars or arrays), through the element tables:
    // a comparison, AND/OR/XOR of two values, and the AND/OR/XOR of all elements of one.
    static VnValue CompareElements(const VnValue& a, const VnValue& b, Vn::Kernel::ComparisonOperator op);
    static VnValue LogicalOperation(const VnValue& a, const VnValue& b, Vn::Kernel::LogicalOperator op);
    static VnValue LogicalReduction(const VnValue& a, Vn::Kernel::LogicalOperator op);
    // The value read as a logical; errorValue receives the error value that explains an error
    // logical (the value itself for an error value, #VALUE! for a kind without a logical
    // reading), null otherwise. Null reads as the empty logical.
    static void ToLogical(const VnValue& value, VnLogical& logical, VnValue& errorValue);
    // Converting AND, OR and NOT: an operand's error value is passed on (the first operand's
    // wins); otherwise a new logical value. LogicalNot of null is null.
    static VnValue LogicalAnd(VnValue a, VnValue b);
    static VnValue LogicalOr(VnValue a, VnValue b);
    static VnValue LogicalNot(const VnValue& a);

    // The larger (smaller) of two scalars: a null operand yields the other one itself; a
    // mixed operand is unwrapped and the result wrapped again; kinds that do not compare give
    // the shared #VALUE!, reals whose units do not relate the shared #UNIT!.
    static VnValue Max(const VnValue& a, const VnValue& b);
    static VnValue Min(const VnValue& a, const VnValue& b);

    // The exponential: a new real of the shared real type for an integer or a real without
    // base units (IEEE exp; the empty and error reals stay as they are), the shared #UNIT!
    // for a real with base units, the shared #VALUE! for any other kind.
    static VnValue Exp(const VnValue& value);
    // The natural logarithm, by the same rules as Exp (IEEE log: ln 0 is minus infinity, a
    // negative argument the error real).
    static VnValue Log(const VnValue& value);
    // Element-wise logical NOT of the value (RValue::operator!); null for null. Not an
    // operator! on the handle, whose ! is its null test.
    static VnValue Not(const VnValue& a);
    // The source converted into the type (the type's CreateValue); null when it cannot be.
    static VnValue ConvertTo(const VnType& type, const VnValue& source);
    // The value may be written as one packed token: an array with dimensions but no key
    // index whose type is of the error, integer, real, logical or list kind; false for null.
    static bool IsPackedArray(const VnValue& value);

    // Products: null when either operand is null. The quick forms scale a scalar by a plain
    // number (null for a null value).
    friend VnValue operator*(const VnValue& a, const VnValue& b);
    static VnValue MultiplyByInteger(const VnValue& value, VnInteger n);
    static VnValue MultiplyByInteger(VnInteger n, const VnValue& value);
    static VnValue MultiplyByReal(const VnValue& value, VnReal r);
    // Divisions. A null divisor gives "#DIV/0!"; a null dividend counts as zero of the
    // divisor's kind (an error divisor is the result). What a division by zero gives: the
    // default value (null: the empty real; the real 0x7FF8000100000000: no default, IEEE
    // infinities), the error real for operator/ (whose null divisor is the empty error),
    // 0.0 and 1.0 for DivideOrZero and DivideOrOne.
    static VnValue Divide(const VnValue& a, const VnValue& b, const VnValue& defaultValue);
    friend VnValue operator/(const VnValue& a, const VnValue& b);
    static VnValue DivideOrZero(const VnValue& a, const VnValue& b);
    static VnValue DivideOrOne(const VnValue& a, const VnValue& b);
    static VnValue DivideByInteger(const VnValue& a, VnInteger n);
    static VnValue DivideByReal(const VnValue& a, double r);
    static VnValue DivideReal(double r, const VnValue& b);
    // The integer quotient, truncated toward zero; nulls as in Divide.
    static VnValue Quotient(const VnValue& a, const VnValue& b);
    // Sum and differences: a null operand is no value, so the sum is the other operand itself
    // and null minus b is -b; two nulls give null. The negation of null is null.
    static VnValue Add(const VnValue& a, const VnValue& b);
    friend VnValue operator-(const VnValue& a, const VnValue& b);
    friend VnValue operator-(const VnValue& a);
    // The three-valued OR: Or(a, b).
    friend VnValue operator|(const VnValue& a, const VnValue& b);

    // Plain comparisons for sorting and lookups (never three-valued, never throwing): values
    // of compatible types by the value class's IsEqual/IsLess/IsLessOrEqual, an integer
    // against a real as two reals, any other pair by kind code (error first … list last).
    // A null handle is the empty mixed value. Compare answers -1, 1, or 0 for equal or
    // unordered.
    friend bool operator==(const VnValue& a, const VnValue& b);
    friend bool operator<(const VnValue& a, const VnValue& b);
    friend bool operator<=(const VnValue& a, const VnValue& b);
    static int Compare(const VnValue& a, const VnValue& b);
    // Accumulation into this handle; a null operand changes nothing. A null handle takes b
    // (+=: only an error, integer, real or text b, any other kind gives #VALUE!), -b (-=),
    // or stays null (*=).
    VnValue& operator+=(const VnValue& b);
    VnValue& operator-=(const VnValue& b);
    VnValue& operator*=(const VnValue& b);

private:
    RValue* mValue = nullptr;
};

using VnValueElement = VnPtr<VnValue::RElement>;

// The shared value object: its virtual table, an atomic reference count (starting at 0; the
// creator takes the first reference) and a counted reference to its type. Scalars hold one
// element, arrays their elements over VnDimensions, row-major (the last dimension fastest).
// Element widths: 4 bytes for error, integer, logical and list elements; 8 for reals, texts
// and mixed elements (VnValue handles). Operations on "the element at an index" ignore the
// index on a scalar; callers keep array indexes in range.
class VnValue::RValue : public VnShared
{
public:
    explicit RValue(const VnType* type) noexcept;
    RValue(const RValue& other) noexcept;
    RValue& operator=(const RValue&) = delete;
    ~RValue() override;

    const VnType* Type() const { return mType.get(); }
    // The element kind code, as VnType::KindCode (0 error … 6 list element).
    virtual int ElementKind() const = 0;
    // Bytes of one element.
    virtual uint32_t ElementWidth() const = 0;

    // Shape.
    virtual int DimensionCount() const;
    virtual const VnDimension& Dimension(int position) const;
    // A scalar answers the shared empty dimension list.
    virtual const VnDimensions& Dimensions() const;
    virtual uint32_t ElementCount() const;
    // Bytes the value occupies: its type, the object, and an array's dimensions and elements.
    virtual uint32_t ByteSize() const;

    // Element storage; writing through these pointers changes the value in place, so only the
    // sole owner (or the creator of a new value) may do it.
    virtual void* ElementData() const = 0;
    void* Elements() const { return ElementData(); }
    // The first element, null when there is none.
    void* DataAddress() const { return ElementCount() ? ElementData() : nullptr; }
    void* ElementsEnd() const;
    // Null when the offset is not below the element count.
    void* ElementPointer(uint32_t offset) const;
    void* RawElementPointer(uint32_t offset) const;
    // The element at a flat index; a scalar's single element whatever the index.
    virtual void* ElementPointerAt(uint32_t index) const;
    void* ElementAddress(uint32_t index) const { return ElementPointerAt(index); }
    // The element at a key (one value per dimension); null when the key names no stored
    // element. A scalar answers its single element.
    virtual void* ElementPointerAtKey(const QVector<VnValue>& key) const;
    // The element at a flat index as a value (a scalar answers itself, a mixed array its
    // element handle).
    virtual VnValue ElementAt(uint32_t index) const = 0;
    // The value (a scalar) or one element of it as a counted element.
    virtual VnValueElement ValueElement() const;
    virtual VnValueElement ValueElement(uint32_t index) const;
    // A new scalar of this value's type holding the element at the address.
    virtual VnValue NewScalar(const void* element) const = 0;

    // Raw element-array operations of this value's element kind; index counts elements.
    virtual void CopyElement(void* destination, uint32_t index, const void* source) const = 0;
    // When copy is set: destination[index] = source, a mixed element then made private.
    virtual void CopyElementIf(void* destination, uint32_t index, const void* source, bool copy) const = 0;
    // Copies count elements in order; nothing for a count of 0 or less.
    virtual void CopyElements(void* destination, const void* source, int count) const = 0;
    // values[index] = the kind's empty (error) value; a mixed element is released to null.
    virtual void SetEmptyRaw(void* values, uint32_t index) const = 0;
    virtual void SetErrorRaw(void* values, uint32_t index) const = 0;
    void SetEmptyRawIf(void* values, uint32_t index, bool set) const
    {
        if (set)
            SetEmptyRaw(values, index);
    }
    void SetErrorRawIf(void* values, uint32_t index, bool set) const
    {
        if (set)
            SetErrorRaw(values, index);
    }
    // Element index = a copy of the element at the address (not null).
    virtual void SetElement(uint32_t index, const void* element) = 0;

    // Setters. Each acts only on values of its kind; the others ignore it. An array sets
    // every element.
    virtual void Set(const RElement& element) = 0;
    // Stored by reals only.
    virtual void Set(double number);
    // Reals store the number; integer, logical and error values store it as their code;
    // list elements store it when it is a member ordinal, else the error code.
    virtual void Set(int number);
    // Ordinary codes at or above the type's element count become the error code.
    virtual void Set(VnEnumeration code);
    virtual void Set(const QString& text);
    virtual void Set(VnLogical logical);
    virtual void Set(VnReal real);
    // Reals take the integer's special codes as the special reals.
    virtual void Set(VnInteger integer);
    virtual void Set(VnError code);
    // Every element to the kind's empty value; a mixed array drops its element values, a
    // mixed scalar empties a private copy of its content.
    virtual void SetEmpty() = 0;
    void SetAllEmpty() { SetEmpty(); }
    // As SetEmpty, but a mixed array empties a private copy of each element in its own kind.
    virtual void SetEmptyKeepingKinds();
    // Every element to the kind's error value (a text becomes empty).
    virtual void SetError() = 0;
    // Reals 0.0 and integers 0; nothing for the other kinds.
    virtual void SetZero();
    // A new unshared copy with the same type.
    virtual VnValue Clone() const = 0;
    // 1 above zero, -1 below (infinities included), 0 otherwise (enumerations: 1 above 0).
    virtual int Sign() const;
    // A new value holding the absolute value; the base gives an error scalar (empty when
    // this value is empty, else the undefined error).
    virtual VnValue Abs() const;

    // Predicates.
    virtual bool IsError() const;
    virtual bool IsProper() const;
    virtual bool IsUndefined() const;
    bool IsEmptyOrError() const { return IsUndefined(); }
    virtual bool IsFinite() const;
    virtual bool IsNormal() const;
    bool IsIndefinite() const { return IsError(); }
    // Neither empty, error nor infinite, for the numeric kinds.
    virtual bool IsNumber() const;
    virtual bool IsZero() const;
    virtual bool IsZeroOrEmpty() const;
    virtual bool IsMixed() const;
    virtual bool IsEmptyElement(uint32_t index) const;
    // An array is empty only when it has no elements.
    virtual bool IsEmpty() const = 0;
    virtual bool HasValue() const;

    // Logical negation: true for zero, false or empty, error for an error, else false.
    virtual VnLogical Not() const;

    // Readings as one kind: a value of that kind gives its element; reals and integers convert
    // into each other; any other reading gives the kind's empty value for an empty value and
    // its error value otherwise. The base (arrays) gives 0.
    virtual VnReal ToReal() const;
    virtual VnInteger ToInteger() const;
    virtual VnLogical ToLogical() const;
    virtual VnEnumeration ToEnumeration() const;
    VnEnumeration ToListElement() const { return ToEnumeration(); }
    virtual VnError ToError() const;
    // A text its string; other kinds "" when empty, else "?".
    virtual QString Text() const;
    VnReal NumericValue() const { return ToReal(); }
    // The value as an axis coordinate: list elements by ordinal, logicals 0, 1 or 2 (error);
    // texts empty or error; the base gives the error real.
    virtual VnReal AsReal() const;
    VnInteger AsInteger() const { return ToInteger(); }
    VnLogical AsLogical() const { return ToLogical(); }
    QString AsText() const { return Text(); }
    virtual QString FormatText(const VnLocaleInfo* locale, const VnNumberFormat& format) const;

    // Mixed content.
    virtual VnValue Inner() const;
    virtual VnValue Unwrapped() const;
    // The value as a mixed value of the same dimensions: a mixed value shares itself.
    virtual VnValue ToMixed() const;

    // Sorting comparisons with another value of the same class.
    virtual bool IsEqual(const RValue& other) const = 0;
    virtual bool IsLess(const RValue& other) const = 0;
    virtual bool IsLessOrEqual(const RValue& other) const = 0;
    // Compatible types and equal dimensions.
    bool IsCompatible(const RValue& other) const;

    // Three-valued comparisons with the empty value and with another value. A refusal writes
    // errorCode (2 #VALUE! for kinds, 7 #UNIT! for units; callers preset it to the empty
    // code) and gives the error logical. Arrays answer the error logical without a code,
    // except And, Or and Xor, which every value but a logical, error or mixed scalar refuses.
    virtual VnLogical LessZero() const;
    virtual VnLogical LessOrEqualZero() const;
    virtual VnLogical EqualZero() const;
    virtual VnLogical And(const RValue& other, int32_t& errorCode) const;
    virtual VnLogical Or(const RValue& other, int32_t& errorCode) const;
    virtual VnLogical Xor(const RValue& other, int32_t& errorCode) const;
    virtual VnLogical Less(const RValue& other, int32_t& errorCode) const;
    virtual VnLogical LessOrEqual(const RValue& other, int32_t& errorCode) const;
    virtual VnLogical Equal(const RValue& other, int32_t& errorCode) const;
    VnLogical GreaterOrEqual(const RValue& other, int32_t& errorCode) const;
    VnLogical Greater(const RValue& other, int32_t& errorCode) const;
    VnLogical NotEqual(const RValue& other, int32_t& errorCode) const;

    // This value's amount converted into the unit when the two units differ only in one
    // currency (same power); false, amount untouched, otherwise.
    bool ConvertToUnit(const VnUnit& unit, VnReal& amount) const;
    // This value against another, element by element (see VnValue::CompareElements).
    VnValue CompareElements(const RValue& other, Vn::Kernel::ComparisonOperator op) const;
    // Logical NOT element by element: logical and error values give logicals, mixed values
    // mixed ones.
    VnValue operator!() const;
    // The real content converted from the source into the target currency (zero-terminated
    // codes) at the rates of the model that owns this value's unit; unchanged for equal codes.
    VnReal ConvertedAmount(const char* sourceCode, const char* targetCode, int32_t power) const;

    // Products and quotients of value objects; they never throw for data: "#VALUE!" for
    // kinds, "#UNIT!" for units, "#DIM!" for arrays of different dimensions.
    static VnValue Multiply(const RValue& x, const RValue& y);
    // x times y converted from y's currency into x's (codes zero-terminated, power of y's
    // currency term), as reals of resultType.
    static VnValue MultiplyCurrency(const RValue& x, const RValue& y, const VnType* resultType, VnModel* model,
                                    const char* yCurrency, const char* xCurrency, int32_t power);
    static VnValue MultiplyByInteger(const RValue& value, VnInteger n);
    static VnValue MultiplyByReal(const RValue& value, VnReal r);
    // This value divided by the divisor; defaultValue (null: the empty real) is what a zero
    // divisor gives.
    VnValue Divide(const RValue& divisor, const VnValue& defaultValue) const;
    // This value divided by the divisor converted from its currency into this value's.
    VnValue DivideCurrency(const RValue& divisor, const VnType* resultType, VnModel* model, const char* divisorCurrency,
                           const char* ownCurrency, int32_t power, double defaultValue, double tolerance) const;
    VnValue Quotient(const RValue& divisor) const;
    // Sum, difference and negation of value objects; they never throw for data (as above).
    VnValue operator+(const RValue& other) const;
    VnValue operator-(const RValue& other) const;
    VnValue operator-() const;
    // This value plus (minus) other converted from other's currency into this value's (codes
    // zero-terminated, power of the currency term), as reals of resultType.
    VnValue AddCurrency(const RValue& other, const VnType* resultType, VnModel* model, const char* otherCurrency,
                        const char* ownCurrency, int32_t power) const;
    VnValue SubtractCurrency(const RValue& other, const VnType* resultType, VnModel* model, const char* otherCurrency,
                             const char* ownCurrency, int32_t power) const;

    // Element setters at a flat index.
    // Converts the value to the element kind; nothing on a mixed scalar.
    virtual void AssignAt(uint32_t index, const VnValue& value) = 0;
    virtual void SetAt(uint32_t index, VnEnumeration code);
    virtual void SetAt(uint32_t index, const QString& text);
    virtual void SetAt(uint32_t index, VnLogical logical);
    virtual void SetAt(uint32_t index, VnReal real);
    virtual void SetAt(uint32_t index, VnInteger integer);
    virtual void SetAt(uint32_t index, VnError code);
    // From an element of this value's kind (a mixed scalar takes its value as content).
    virtual void SetAt(uint32_t index, const RElement& element) = 0;
    virtual void SetEmptyAt(uint32_t index) = 0;
    // A mixed element takes the shared undefined-error value.
    virtual void SetErrorAt(uint32_t index) = 0;
    // The base empties the element; a mixed scalar empties its content in its own kind.
    virtual void ClearAt(uint32_t index);
    // Empties an element in place: a mixed element empties a private copy of its value.
    virtual void ClearElement(uint32_t index) = 0;
    void ClearElements();
    // Empties an element; a mixed element is released to null.
    void ReleaseElement(uint32_t index) { SetEmptyAt(index); }
    void ReleaseElements();
    // Accumulation into the element at a flat index: reals add with an empty operand neutral,
    // integers add saturating, logicals or, the other kinds store the operand; a mixed scalar
    // ignores it.
    virtual void AddAt(uint32_t index, const VnValue& value) = 0;
    void AddToElement(uint32_t index, const VnValue& value) { AddAt(index, value); }
    virtual void AddAt(uint32_t index, VnEnumeration code);
    virtual void AddAt(uint32_t index, const QString& text);
    virtual void AddAt(uint32_t index, VnLogical logical);
    virtual void AddAt(uint32_t index, VnReal real);
    virtual void AddAt(uint32_t index, VnInteger integer);
    virtual void AddAt(uint32_t index, VnError code);

    // Flow operations: receiver (op)= operand, element by element (a one-element operand
    // applies to every element). Each acts on the kinds its name gives; others ignore it.
    virtual void AddReal(const RValue& operand);
    virtual void AddRealScaled(const RValue& operand, double factor);
    virtual void SubtractReal(const RValue& operand);
    virtual void SubtractRealScaled(const RValue& operand, double factor);
    // Integer and list-element values.
    virtual void AddInteger(const RValue& operand);
    virtual void SubtractInteger(const RValue& operand);
    virtual void OrLogical(const RValue& operand);
    // A non-empty operand text replaces the receiver's.
    virtual void ReplaceText(const RValue& operand);
    // A scalar takes a non-empty operand; an array takes every operand element.
    virtual void ReplaceError(const RValue& operand);
    virtual void AddMixedScaled(const RValue& operand, const VnValue& scale);
    virtual void AddMixed(const RValue& operand);
    virtual void AndNotLogical(const RValue& operand);
    // A non-empty operand element empties the receiver's element.
    virtual void ClearText(const RValue& operand);
    virtual void ClearError(const RValue& operand);
    virtual void SubtractMixedScaled(const RValue& operand, const VnValue& scale);
    virtual void SubtractMixed(const RValue& operand);
    virtual void AssignReal(const RValue& operand);
    virtual void SetScaledDifference(const RValue& a, const RValue& b, double factor);
    virtual void SetDifference(const RValue& a, const RValue& b);
    virtual void AddDifference(const RValue& a, const RValue& b);
    virtual void AddScaledDifference(const RValue& a, const RValue& b, double factor);
    // Copies the content of another value of the same class and element count (a mixed
    // scalar shares the other's content).
    virtual void Assign(const RValue& other) = 0;
    virtual void Age(const void* context, double factor);
    virtual void AdvanceStage(const void* settings, double weight, uint32_t dimensionMask);

    // Storage changes of an array (a scalar raises): empty elements appended at the end,
    // elements removed, a range [first, last) rotated so that middle comes first, new
    // dimensions of the same element count.
    virtual void AppendElements(uint32_t count);
    virtual void RemoveElements(uint32_t position, uint32_t count);
    virtual void RotateElements(uint32_t first, uint32_t middle, uint32_t last);
    virtual void Reshape(const VnDimensions& dimensions);

    // Byte form of the elements: 32-bit kinds 4 bytes little-endian each, reals 8, texts in
    // QDataStream form. FromBytes reads into a value of this type and element count.
    virtual QByteArray ToBytes() const = 0;
    virtual void FromBytes(const QByteArray& bytes) = 0;

    // Token and text writing, conversions and term visits; their owners fill the bodies.
    void WriteTokens(VnTokenlist& tokens, int layout) const;
    // See VnValue::IsPackedArray.
    bool IsPackedArray() const;
    virtual void WriteElementRange(VnTokenlist& tokens, const void* context, uint32_t first, uint32_t last) const;
    virtual void WriteElementAt(VnTokenlist& tokens, const void* context, uint32_t index) const;
    virtual void WritePacked(VnTokenlist& tokens, const void* context, const VnUnit* unit) const;
    virtual VnValue ValueAtPosition(double position, uint32_t start, uint32_t stride, int mode) const;
    virtual VnValue ConvertTo(const VnType* type, int mode, bool flag) const;
    virtual VnValue Retype(const VnType* type, bool& changed);
    virtual void AcceptTermVisitor(VnValueTermVisitor& visitor) const;

    // Replaces the handle's value (which it must hold) by its clone set to the logical.
    static void DetachAndSet(VnValue& value, VnLogical logical);

protected:
    // Raises "Function … should never be called" naming VnValue::RValue::<function>.
    [[noreturn]] static void RaiseNeverCalled(const char* function);
    // The element kind and count of an operand of a flow operation, checked against this one.
    bool OperandFits(const RValue& operand) const;

    VnConstPtr<VnType> mType;
};

inline VnValue::VnValue(RValue* value) noexcept : mValue(value)
{
    AddShared(mValue);
}

inline VnValue::VnValue(const VnValue& other) noexcept : mValue(other.mValue)
{
    AddShared(mValue);
}

inline VnValue::~VnValue()
{
    ReleaseShared(mValue);
}

inline VnValue& VnValue::operator=(const VnValue& other) noexcept
{
    AssignShared(mValue, other.mValue);
    return *this;
}

inline VnValue& VnValue::operator=(VnValue&& other) noexcept
{
    if (this != &other)
        ReleaseShared(std::exchange(mValue, std::exchange(other.mValue, nullptr)));
    return *this;
}

inline VnValue& VnValue::operator=(RValue* value) noexcept
{
    AssignShared(mValue, value);
    return *this;
}

namespace Vn::Kernel {

// Stores at the position (the vector made private) the element of the value, or a null
// element when there is no value.
void SetElementFromValue(QVector<VnValueElement>& elements, int position, const VnValue& value);
// A new logical scalar of the type.
VnValue MakeLogicalValue(const VnType* type, VnLogical logical);

}  // namespace Vn::Kernel
