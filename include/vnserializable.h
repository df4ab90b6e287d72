#pragma once

#include <atomic>

// The writing side of the persistence protocol. So far only its process-wide current context:
// the object that the user-interface event handlers set while they work on the model (and
// save, clear and restore around nested work). While one is set, rebuilt list levels are
// compared with the old ones so that types already handed out stay valid.
class VnSerializable
{
public:
    VnSerializable() = default;
    VnSerializable(const VnSerializable&) = delete;
    VnSerializable& operator=(const VnSerializable&) = delete;
    virtual ~VnSerializable();

    static VnSerializable* CurrentContext() { return sCurrentContext.load(std::memory_order_acquire); }
    // Returns the previous context, for the caller to restore.
    static VnSerializable* SetCurrentContext(VnSerializable* context)
    {
        return sCurrentContext.exchange(context, std::memory_order_acq_rel);
    }

private:
    static std::atomic<VnSerializable*> sCurrentContext;
};
