#pragma once

#include "values/VnDimensions.h"
#include "values/VnTypedValue.h"

#include <vector>

// A value of kind T over dimensions: its elements lie contiguously in row-major order (the
// last dimension fastest). The element count is the dimensions' count when made; appending or
// removing elements changes it without touching the dimensions.
template <class T>
class VnArrayValue : public VnTypedValue<T, VnArrayValue<T>>
{
    using Base = VnTypedValue<T, VnArrayValue<T>>;

public:
    using Traits = VnElementTraits<T>;
    static constexpr bool IsScalarValue = false;

    // An array of empty elements over the dimensions.
    VnArrayValue(const VnType* type, const VnDimensions& dimensions);
    VnArrayValue(const VnArrayValue& other) = default;

    T* Data() const { return const_cast<T*>(mElements.data()); }
    uint32_t Count() const { return static_cast<uint32_t>(mElements.size()); }

    int DimensionCount() const override { return mDimensions.Count(); }
    const VnDimension& Dimension(int position) const override { return mDimensions.At(position); }
    const VnDimensions& Dimensions() const override { return mDimensions; }
    uint32_t ElementCount() const override { return Count(); }
    uint32_t ByteSize() const override;
    void* ElementPointerAtKey(const QVector<VnValue>& key) const override;
    VnValue ElementAt(uint32_t index) const override;
    VnValue Clone() const override;

    // Empty only without elements; finite when every element is.
    bool IsEmpty() const override { return mElements.empty(); }
    bool IsZeroOrEmpty() const override { return mElements.empty(); }
    bool IsFinite() const override;

    void AppendElements(uint32_t count) override;
    void RemoveElements(uint32_t position, uint32_t count) override;
    void RotateElements(uint32_t first, uint32_t middle, uint32_t last) override;
    void Reshape(const VnDimensions& dimensions) override;

private:
    VnDimensions mDimensions;
    std::vector<T> mElements;
};

extern template class VnArrayValue<VnReal>;
extern template class VnArrayValue<VnInteger>;
extern template class VnArrayValue<VnLogical>;
extern template class VnArrayValue<VnEnumeration>;
extern template class VnArrayValue<VnError>;
extern template class VnArrayValue<QString>;
extern template class VnArrayValue<VnValue>;
