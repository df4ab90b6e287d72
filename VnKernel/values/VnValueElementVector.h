#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "values/VnElementTraits.h"
#include "values/VnValue.h"

#include <QByteArray>
#include <QVector>

#include <cstdint>
#include <vector>

class VnDimension;
class VnDimensions;

// Counted handle to typed element storage: a vector of elements of one kind (0 error, 1 mixed,
// 2 integer, 3 real, 4 text, 5 logical, 6 list element), each starting empty. Changes detach
// a shared vector first. Inconsistent arguments raise VnSystemException.
class VnValueElementVector
{
public:
    class RElements;
    template <class T>
    class Elements;

    VnValueElementVector() noexcept = default;
    VnValueElementVector(RElements* elements) noexcept;
    // count empty elements of the type's element kind.
    VnValueElementVector(const VnType* type, uint32_t count);
    // A copy of every element of the value.
    explicit VnValueElementVector(const VnValue& value);

    RElements* get() const noexcept { return mElements.get(); }
    RElements* operator->() const noexcept { return mElements.get(); }
    bool isNull() const noexcept { return mElements.isNull(); }

    // The length; 0 for a null handle.
    uint32_t Count() const;
    int Kind() const;
    void* ElementAddress(uint32_t position) const;
    void* DataAddress() const;
    // Element position = a copy of the element at the address.
    void SetElement(uint32_t position, const void* element);
    // Element position = the value converted to the vector's kind.
    void Set(uint32_t position, const VnValue& value);
    // Integers add saturating (empty neutral), reals add (empty neutral), logicals or; the other
    // kinds take the value.
    void Accumulate(uint32_t position, const VnValue& value);
    // Integer and real vectors: every element 0.
    void SetZero();
    // Element position as a scalar of the vector's type.
    VnValue ElementAt(uint32_t position) const;
    // 32-bit kinds as 4-byte little-endian entries, reals 8 bytes, texts in QDataStream form.
    QByteArray ToBytes() const;
    void FromBytes(const QByteArray& bytes);
    // Makes the storage private (a copy when shared).
    RElements& Detach();

    // The product of the dimensions' element counts: 1 for none, 0 when a count is 0,
    // 0xFFFFFFFF when it does not fit in 32 bits.
    static uint32_t ElementCount(const QVector<VnDimension>& dimensions);
    static uint32_t ElementCount(const VnDimensions& dimensions);

    // Replaces the handle's storage by new storage holding a copy of count elements.
    template <class T>
    static VnValueElementVector& NewElements(VnValueElementVector& handle, const T* elements, uint32_t count);

private:
    VnPtr<RElements> mElements;
};

// The storage behind the handle: counted, with the type its elements belong to (may be null).
class VnValueElementVector::RElements : public VnShared
{
public:
    explicit RElements(const VnType* type = nullptr) : mType(type) {}
    ~RElements() override;

    const VnType* Type() const { return mType.get(); }
    virtual int Kind() const = 0;
    virtual uint32_t Count() const = 0;
    virtual void* Data() const = 0;
    virtual void* ElementAddress(uint32_t position) const = 0;
    virtual void SetElement(uint32_t position, const void* element) = 0;
    virtual void Set(uint32_t position, const VnValue& value) = 0;
    virtual void Accumulate(uint32_t position, const VnValue& value) = 0;
    virtual void SetZero() = 0;
    virtual VnValue ElementAt(uint32_t position) const = 0;
    virtual QByteArray ToBytes() const = 0;
    // When the byte count gives another entry count, the storage is first remade with that
    // many empty entries; trailing bytes of a partial entry are ignored.
    virtual void FromBytes(const QByteArray& bytes) = 0;
    virtual RElements* Clone() const = 0;

protected:
    // Raises for a position at or past the end.
    void CheckPosition(uint32_t position) const;

    VnConstPtr<VnType> mType;
};

template <class T>
class VnValueElementVector::Elements : public VnValueElementVector::RElements
{
public:
    using Traits = VnElementTraits<T>;

    explicit Elements(uint32_t count, const VnType* type = nullptr);
    // count empty entries, then the given ones copied in.
    Elements(const T* elements, uint32_t count, const VnType* type = nullptr);

    const T& At(uint32_t position) const { return mElements[position]; }
    // Entry position = element.
    void SetAt(uint32_t position, const T& element);

    int Kind() const override { return Traits::Kind; }
    uint32_t Count() const override { return static_cast<uint32_t>(mElements.size()); }
    void* Data() const override { return const_cast<T*>(mElements.data()); }
    void* ElementAddress(uint32_t position) const override;
    void SetElement(uint32_t position, const void* element) override;
    void Set(uint32_t position, const VnValue& value) override;
    void Accumulate(uint32_t position, const VnValue& value) override;
    void SetZero() override;
    VnValue ElementAt(uint32_t position) const override;
    QByteArray ToBytes() const override;
    void FromBytes(const QByteArray& bytes) override;
    RElements* Clone() const override { return new Elements(*this); }

private:
    std::vector<T> mElements;
};

// n error elements, each the empty code.
using VnErrorElementVector = QVector<VnError>;

extern template class VnValueElementVector::Elements<VnReal>;
extern template class VnValueElementVector::Elements<VnInteger>;
extern template class VnValueElementVector::Elements<VnLogical>;
extern template class VnValueElementVector::Elements<VnEnumeration>;
extern template class VnValueElementVector::Elements<VnError>;
extern template class VnValueElementVector::Elements<QString>;
extern template class VnValueElementVector::Elements<VnValue>;
