#pragma once

#include <atomic>
#include <cstdint>

// Base of every counted kernel object (values, types, elements, dimensions, tokens, parameter
// nodes): the virtual table first, then a 32-bit atomic reference count that starts at 0.
// The last release deletes the object through its virtual destructor, which gives its block
// back to the object's pool where it has one.
//
// A count of 0 or 1 means one owner at most, so taking the first reference and dropping the
// last need no atomic read-modify-write. A permanent object (a process-wide singleton) is never
// counted or deleted, so threads sharing it do not contend for its count.
class VnShared
{
public:
    VnShared() = default;
    // A copy is a new object: it starts unshared.
    VnShared(const VnShared&) noexcept {}
    VnShared& operator=(const VnShared&) noexcept { return *this; }
    virtual ~VnShared();

    uint32_t ReferenceCount() const { return mReferenceCount.load(std::memory_order_relaxed); }
    bool IsShared() const { return mReferenceCount.load(std::memory_order_acquire) > 1; }

    // Makes the object live for the rest of the process: handles no longer count it.
    void MakePermanent() const { mReferenceCount.store(Permanent, std::memory_order_release); }
    bool IsPermanent() const { return mReferenceCount.load(std::memory_order_relaxed) >= Permanent; }

private:
    friend void AddShared(const VnShared* object) noexcept;
    friend void ReleaseShared(const VnShared* object) noexcept;

    static constexpr uint32_t Permanent = 0x80000000u;

    mutable std::atomic<uint32_t> mReferenceCount{0};
};

inline void AddShared(const VnShared* object) noexcept
{
    if (!object)
        return;
    const uint32_t count = object->mReferenceCount.load(std::memory_order_relaxed);
    if (count == 0)  // not yet shared: no other thread can hold it
        object->mReferenceCount.store(1, std::memory_order_relaxed);
    else if (count < VnShared::Permanent)
        object->mReferenceCount.fetch_add(1, std::memory_order_relaxed);
}

// Drops one reference; at zero the object is deleted through its virtual destructor.
inline void ReleaseShared(const VnShared* object) noexcept
{
    if (!object)
        return;
    const uint32_t count = object->mReferenceCount.load(std::memory_order_acquire);
    if (count >= VnShared::Permanent)
        return;
    // A count of 1 is the caller's own reference: nobody else can take one meanwhile.
    if (count == 1 || object->mReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete object;
}

// Points slot at object: references the new object first, so self-assignment is safe.
template <class T>
inline void AssignShared(T*& slot, T* object) noexcept
{
    AddShared(object);
    T* old = slot;
    slot = object;
    ReleaseShared(old);
}
