#pragma once

#include "types/VnType.h"
#include "values/VnDimensions.h"

// Writes the elements of a sparse array as the key visit of its dimensions reaches them: per
// element "|", its keys separated by ",", "=>" and the element itself.
class VnType::SparseArrayElementVisitor : public VnDimensions::KeyVisitor
{
public:
    // The array is not counted: the caller holds it while the visit runs.
    SparseArrayElementVisitor(const VnValue::RValue& array, VnTokenlist& list) : mArray(&array), mList(&list) {}

    void operator()(const VnDimensions::Key& keys, uint32_t index) override;

private:
    const VnValue::RValue* mArray;
    VnTokenlist* mList;
};
