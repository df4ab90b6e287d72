#include "objects/VnSinkBroadcast.h"

#include "VnNamedObject.h"

namespace {

// Broadcasts nest when a sink changes the model from inside a notification.
thread_local VnSinkBroadcast* tInnermost = nullptr;

}  // namespace

VnSinkBroadcast::VnSinkBroadcast(VnNamedObject* object)
    : mObject(object), mPending(object->Sinks()), mOuter(tInnermost)
{
    tInnermost = this;
}

VnSinkBroadcast::~VnSinkBroadcast()
{
    tInnermost = mOuter;
}

VnNamedObjectSink* VnSinkBroadcast::Next()
{
    mCurrent = nullptr;
    mCurrentLeft = false;
    if (mPending.isEmpty())
        return nullptr;
    const auto first = mPending.begin();
    mCurrent = *first;
    mPending.erase(first);
    return mCurrent;
}

void VnSinkBroadcast::SinkLeft(const VnNamedObject* object, const VnNamedObjectSink* sink)
{
    for (VnSinkBroadcast* broadcast = tInnermost; broadcast; broadcast = broadcast->mOuter) {
        if (broadcast->mObject != object)
            continue;
        broadcast->mPending.remove(const_cast<VnNamedObjectSink*>(sink));
        if (broadcast->mCurrent == sink)
            broadcast->mCurrentLeft = true;
    }
}

void VnSinkBroadcast::ObjectGone(const VnNamedObject* object)
{
    for (VnSinkBroadcast* broadcast = tInnermost; broadcast; broadcast = broadcast->mOuter) {
        if (broadcast->mObject == object) {
            broadcast->mPending.clear();
            broadcast->mCurrentLeft = true;
        }
    }
}
