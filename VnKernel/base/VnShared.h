#pragma once

#include <atomic>
#include <cstdint>

// Base of every counted kernel object (values, types, elements, dimensions, tokens, parameter
// nodes): the virtual table first, then a 32-bit atomic reference count that starts at 0.
// The last release deletes the object through its virtual destructor, which gives its block
// back to the object's pool where it has one.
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

private:
    friend void AddShared(const VnShared* object) noexcept;
    friend void ReleaseShared(const VnShared* object) noexcept;

    mutable std::atomic<uint32_t> mReferenceCount{0};
};

inline void AddShared(const VnShared* object) noexcept
{
    if (object)
        object->mReferenceCount.fetch_add(1, std::memory_order_relaxed);
}

// Drops one reference; at zero the object is deleted through its virtual destructor.
inline void ReleaseShared(const VnShared* object) noexcept
{
    if (object && object->mReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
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
