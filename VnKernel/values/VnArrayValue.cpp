#include "values/VnArrayValue.h"

#include "base/VnException.h"
#include "types/VnType.h"
#include "values/VnScalarValue.h"

#include <algorithm>

template <class T>
VnArrayValue<T>::VnArrayValue(const VnType* type, const VnDimensions& dimensions)
    : Base(type), mDimensions(dimensions), mElements(dimensions.ElementCount(), Traits::Empty())
{
}

template <class T>
uint32_t VnArrayValue<T>::ByteSize() const
{
    uint64_t size = (this->Type() ? this->Type()->ByteSize() : 0) + sizeof(*this)
                    + mDimensions.Representation().ByteSize() + uint64_t(Count()) * Traits::Width;
    if constexpr (std::is_same_v<T, QString>) {
        for (const QString& text : mElements)
            size += uint64_t(text.capacity()) * 2;
    } else if constexpr (std::is_same_v<T, VnValue>) {
        for (const VnValue& value : mElements)
            size += value ? value->ByteSize() : 0;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
}

template <class T>
void* VnArrayValue<T>::ElementPointerAtKey(const QVector<VnValue>& key) const
{
    const VnDimensions::RDimensions& list = mDimensions.Representation();
    int64_t offset = -1;
    if (list.KeyDimensionCount() == 0) {
        offset = mDimensions.OffsetOf(key);
    } else if (key.size() == list.Count()) {
        // The key dimensions find their stored chunk; the others add ordinal times stride.
        VnDimensions::Key keyParts;
        for (int position : list.KeyDimensions())
            keyParts.append(key[position]);
        offset = list.KeyOffset(keyParts);
        for (int i = 0; i < list.Count() && offset >= 0; ++i) {
            const VnDimension& dimension = list.At(i);
            if (dimension.IsKeyDimension())
                continue;
            const int32_t position = dimension.PositionOf(key[i]);
            offset = position < 0 ? -1 : offset + int64_t(position) * dimension.Stride();
        }
    }
    if (offset < 0 || offset >= int64_t(Count()))
        return nullptr;
    return Data() + offset;
}

template <class T>
VnValue VnArrayValue<T>::ElementAt(uint32_t index) const
{
    if (index >= Count())
        return VnValue();
    if constexpr (std::is_same_v<T, VnValue>)
        return mElements[index];
    else
        return VnValue(new VnScalarValue<T>(this->Type(), mElements[index]));
}

template <class T>
VnValue VnArrayValue<T>::Clone() const
{
    return VnValue(new VnArrayValue(*this));
}

template <class T>
bool VnArrayValue<T>::IsFinite() const
{
    return !mElements.empty()
           && std::all_of(mElements.begin(), mElements.end(), [](const T& x) { return Traits::IsFinite(x); });
}

template <class T>
void VnArrayValue<T>::AppendElements(uint32_t count)
{
    mElements.resize(mElements.size() + count, Traits::Empty());
}

template <class T>
void VnArrayValue<T>::RemoveElements(uint32_t position, uint32_t count)
{
    if (uint64_t(position) + count > Count())
        Vn::Kernel::RaiseInvalidCase(__LINE__, "VnKernel/VnArrayValue",
                                     QStringLiteral("RemoveElements(%1, %2)").arg(position).arg(count));
    mElements.erase(mElements.begin() + position, mElements.begin() + position + count);
}

template <class T>
void VnArrayValue<T>::RotateElements(uint32_t first, uint32_t middle, uint32_t last)
{
    if (first > middle || middle > last || last > Count())
        Vn::Kernel::RaiseInvalidCase(__LINE__, "VnKernel/VnArrayValue",
                                     QStringLiteral("RotateElements(%1, %2, %3)").arg(first).arg(middle).arg(last));
    std::rotate(mElements.begin() + first, mElements.begin() + middle, mElements.begin() + last);
}

template <class T>
void VnArrayValue<T>::Reshape(const VnDimensions& dimensions)
{
    if (dimensions.ElementCount() != Count())
        Vn::Kernel::RaiseInvalidCase(__LINE__, "VnKernel/VnArrayValue",
                                     QStringLiteral("Reshape(%1)").arg(dimensions.ElementCount()));
    mDimensions = dimensions;
}

template class VnArrayValue<VnReal>;
template class VnArrayValue<VnInteger>;
template class VnArrayValue<VnLogical>;
template class VnArrayValue<VnEnumeration>;
template class VnArrayValue<VnError>;
template class VnArrayValue<QString>;
template class VnArrayValue<VnValue>;
