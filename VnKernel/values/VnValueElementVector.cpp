#include "values/VnValueElementVector.h"

#include "base/VnException.h"
#include "types/VnType.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"
#include "values/VnValueReading.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

using RElements = VnValueElementVector::RElements;

using Vn::Kernel::RaiseInvalidCase;
using Vn::Kernel::Reading;

const char kElementVectorSourceFile[] = "VnKernel/VnValueElementVector";

template <class T>
RElements* NewStorage(const VnType* type, uint32_t count)
{
    return new VnValueElementVector::Elements<T>(count, type);
}

RElements* NewStorageOfKind(int kind, const VnType* type, uint32_t count)
{
    switch (kind) {
    case VnType::ErrorKind: return NewStorage<VnError>(type, count);
    case VnType::MixedKind: return NewStorage<VnValue>(type, count);
    case VnType::IntegerKind: return NewStorage<VnInteger>(type, count);
    case VnType::RealKind: return NewStorage<VnReal>(type, count);
    case VnType::TextKind: return NewStorage<QString>(type, count);
    case VnType::LogicalKind: return NewStorage<VnLogical>(type, count);
    case VnType::ListKind: return NewStorage<VnEnumeration>(type, count);
    default:
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("VnValueElementVector kind %1").arg(kind));
    }
}

}  // namespace

// ---- handle

VnValueElementVector::VnValueElementVector(RElements* elements) noexcept : mElements(elements) {}

VnValueElementVector::VnValueElementVector(const VnType* type, uint32_t count)
{
    if (!type)
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("VnValueElementVector(null type)"));
    mElements = NewStorageOfKind(type->Kind(), type, count);
}

VnValueElementVector::VnValueElementVector(const VnValue& value)
{
    if (!value)
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("VnValueElementVector(null value)"));
    const uint32_t count = value->ElementCount();
    mElements = NewStorageOfKind(value->ElementKind(), value->Type(), count);
    value->CopyElements(mElements->Data(), value->ElementData(), static_cast<int>(count));
}

uint32_t VnValueElementVector::Count() const
{
    return mElements ? mElements->Count() : 0;
}

int VnValueElementVector::Kind() const
{
    if (!mElements)
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("VnValueElementVector::Kind"));
    return mElements->Kind();
}

void* VnValueElementVector::ElementAddress(uint32_t position) const
{
    return mElements ? mElements->ElementAddress(position) : nullptr;
}

void* VnValueElementVector::DataAddress() const
{
    return mElements && mElements->Count() ? mElements->Data() : nullptr;
}

void VnValueElementVector::SetElement(uint32_t position, const void* element)
{
    if (!element)
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("VnValueElementVector::SetElement(null)"));
    Detach().SetElement(position, element);
}

void VnValueElementVector::Set(uint32_t position, const VnValue& value)
{
    Detach().Set(position, value);
}

void VnValueElementVector::Accumulate(uint32_t position, const VnValue& value)
{
    Detach().Accumulate(position, value);
}

void VnValueElementVector::SetZero()
{
    if (mElements)
        Detach().SetZero();
}

VnValue VnValueElementVector::ElementAt(uint32_t position) const
{
    if (!mElements)
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("VnValueElementVector::ElementAt"));
    return mElements->ElementAt(position);
}

QByteArray VnValueElementVector::ToBytes() const
{
    return mElements ? mElements->ToBytes() : QByteArray();
}

void VnValueElementVector::FromBytes(const QByteArray& bytes)
{
    Detach().FromBytes(bytes);
}

VnValueElementVector::RElements& VnValueElementVector::Detach()
{
    if (!mElements)
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("VnValueElementVector::Detach"));
    if (mElements->IsShared())
        mElements = mElements->Clone();
    return *mElements;
}

uint32_t VnValueElementVector::ElementCount(const QVector<VnDimension>& dimensions)
{
    return VnDimensions::RDimensions::ElementCount(dimensions);
}

uint32_t VnValueElementVector::ElementCount(const VnDimensions& dimensions)
{
    return dimensions.ElementCount();
}

template <class T>
VnValueElementVector& VnValueElementVector::NewElements(VnValueElementVector& handle, const T* elements, uint32_t count)
{
    handle.mElements = new Elements<T>(elements, count);
    return handle;
}

// ---- storage

VnValueElementVector::RElements::~RElements() = default;

void VnValueElementVector::RElements::CheckPosition(uint32_t position) const
{
    if (position >= Count())
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile,
                         QStringLiteral("VnValueElementVector position %1 of %2").arg(position).arg(Count()));
}

template <class T>
VnValueElementVector::Elements<T>::Elements(uint32_t count, const VnType* type)
    : RElements(type), mElements(count, Traits::Empty())
{
}

template <class T>
VnValueElementVector::Elements<T>::Elements(const T* elements, uint32_t count, const VnType* type)
    : Elements(count, type)
{
    if (count && !elements)
        RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("Elements(null, %1)").arg(count));
    std::copy(elements, elements + count, mElements.begin());
}

template <class T>
void VnValueElementVector::Elements<T>::SetAt(uint32_t position, const T& element)
{
    CheckPosition(position);
    mElements[position] = element;
}

template <class T>
void* VnValueElementVector::Elements<T>::ElementAddress(uint32_t position) const
{
    CheckPosition(position);
    return const_cast<T*>(&mElements[position]);
}

template <class T>
void VnValueElementVector::Elements<T>::SetElement(uint32_t position, const void* element)
{
    SetAt(position, *static_cast<const T*>(element));
}

template <class T>
void VnValueElementVector::Elements<T>::Set(uint32_t position, const VnValue& value)
{
    SetAt(position, Reading<T>(value));
}

template <class T>
void VnValueElementVector::Elements<T>::Accumulate(uint32_t position, const VnValue& value)
{
    CheckPosition(position);
    T& x = mElements[position];
    if constexpr (std::is_same_v<T, VnInteger>)
        x = VnInteger::Add(x, Reading<T>(value));
    else if constexpr (std::is_same_v<T, VnReal>)
        x = VnReal::Add(x, Reading<T>(value));
    else if constexpr (std::is_same_v<T, VnLogical>)
        x = VnLogical::Or(x, Reading<T>(value));
    else
        x = Reading<T>(value);
}

template <class T>
void VnValueElementVector::Elements<T>::SetZero()
{
    if constexpr (std::is_same_v<T, VnInteger>)
        std::fill(mElements.begin(), mElements.end(), VnInteger(0));
    else if constexpr (std::is_same_v<T, VnReal>)
        std::fill(mElements.begin(), mElements.end(), VnReal(0.0));
}

template <class T>
VnValue VnValueElementVector::Elements<T>::ElementAt(uint32_t position) const
{
    CheckPosition(position);
    if constexpr (std::is_same_v<T, VnValue>)
        return mElements[position];
    else
        return VnValue(new VnScalarValue<T>(Type(), mElements[position]));
}

template <class T>
QByteArray VnValueElementVector::Elements<T>::ToBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::LittleEndian);
    for (const T& x : mElements)
        Traits::Write(stream, x);
    return bytes;
}

template <class T>
void VnValueElementVector::Elements<T>::FromBytes(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::LittleEndian);
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, VnValue>) {
        std::vector<T> read;
        while (!stream.atEnd()) {
            T x = Traits::Empty();
            Traits::Read(stream, x);
            if (stream.status() != QDataStream::Ok)
                RaiseInvalidCase(__LINE__, kElementVectorSourceFile, QStringLiteral("Elements::FromBytes"));
            read.push_back(std::move(x));
        }
        mElements = std::move(read);
    } else {
        const uint32_t count = static_cast<uint32_t>(bytes.size()) / Traits::Width;
        if (count != mElements.size())
            mElements.assign(count, Traits::Empty());
        for (T& x : mElements)
            Traits::Read(stream, x);
    }
}

#define VN_ELEMENTS_INSTANCES(T)                                                                       \
    template class VnValueElementVector::Elements<T>;                                                \
    template VnValueElementVector& VnValueElementVector::NewElements<T>(VnValueElementVector&, const T*, \
                                                                        uint32_t);

VN_ELEMENTS_INSTANCES(VnReal)
VN_ELEMENTS_INSTANCES(VnInteger)
VN_ELEMENTS_INSTANCES(VnLogical)
VN_ELEMENTS_INSTANCES(VnEnumeration)
VN_ELEMENTS_INSTANCES(VnError)
VN_ELEMENTS_INSTANCES(QString)
VN_ELEMENTS_INSTANCES(VnValue)
