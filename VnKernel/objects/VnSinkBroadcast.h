#pragma once

#include <QSet>

class VnNamedObject;
class VnNamedObjectSink;

// One running broadcast to the sinks of an object: the sinks still to be called. A sink that
// leaves its object while broadcasts to that object run is taken out of all of them, so a
// sink removed (even destroyed) by another is never called, and a sink that comes later at the
// same address is not mistaken for it.
class VnSinkBroadcast
{
public:
    explicit VnSinkBroadcast(VnNamedObject* object);
    VnSinkBroadcast(const VnSinkBroadcast&) = delete;
    VnSinkBroadcast& operator=(const VnSinkBroadcast&) = delete;
    ~VnSinkBroadcast();

    // The next sink to call, or null at the end.
    VnNamedObjectSink* Next();
    // Whether the sink last returned by Next has left the object since.
    bool CurrentLeft() const { return mCurrentLeft; }

    // Called when a sink leaves the object's sink set.
    static void SinkLeft(const VnNamedObject* object, const VnNamedObjectSink* sink);
    // Called when the object goes away: its running broadcasts end.
    static void ObjectGone(const VnNamedObject* object);

private:
    const VnNamedObject* mObject;
    QSet<VnNamedObjectSink*> mPending;
    VnNamedObjectSink* mCurrent = nullptr;
    bool mCurrentLeft = false;
    VnSinkBroadcast* mOuter;
};
