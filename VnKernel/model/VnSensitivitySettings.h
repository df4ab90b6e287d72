#pragma once

#include "base/VnPtr.h"
#include "types/VnType.h"

// The model's sensitivity and uncertainty settings, as far as the type system sets them: the
// sample type (the type of the samples dimension).
class VnSensitivitySettings
{
public:
    const VnType* SampleType() const { return mSampleType.get(); }
    void SetSampleType(VnConstPtr<VnType> type) { mSampleType = std::move(type); }

private:
    VnConstPtr<VnType> mSampleType;
};
