#include "VnNamedObject.h"

#include "tokens/VnTokens.h"

// Read-write marks, references by definitions and the pass counter of walks.

namespace {

// Process-wide, for the thread that changes models.
uint32_t sPassCounter = 0;

}  // namespace

void VnNamedObject::ComputeReadWriteMark()
{
    if (mFlags & (ReadWriteMark | ReadWriteComputing | ReadWriteComputed))
        return;
    mFlags = (mFlags & ~uint32_t(ReadWriteComputed)) | ReadWriteComputing;
    bool found = IsReadWrite();
    if (!found) {
        HasReadWriteTermVisitor visitor;
        VisitSinks(visitor);
        found = visitor.Found();
    }
    if (found)
        mFlags |= ReadWriteMark;
    MarkReadWriteComputed();
}

bool VnNamedObject::IsReferenced()
{
    CountTermsVisitor visitor;
    VisitSinks(visitor);
    return visitor.Count() > 0;
}

bool VnNamedObject::CountTermsVisitor::Visit(VnNamedObjectSink* sink)
{
    if (dynamic_cast<VnTokens::RTokens::Term*>(sink))
        ++mCount;
    return false;
}

bool VnNamedObject::HasReadWriteTermVisitor::Visit(VnNamedObjectSink* sink)
{
    if (mFound)
        return false;
    if (const auto* term = dynamic_cast<VnTokens::RTokens::Term*>(sink)) {
        VnNamedObject* owner = term->Owner();
        owner->ComputeReadWriteMark();
        mFound = owner->HasFlag(ReadWriteMark);
    }
    return false;
}

uint32_t VnNamedObject::StartPass()
{
    return ++sPassCounter;
}

bool VnNamedObject::ReachInPass()
{
    if (mPassStamp == sPassCounter)
        return false;
    mPassStamp = sPassCounter;
    return true;
}
