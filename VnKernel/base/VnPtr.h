#pragma once

#include "base/VnShared.h"

#include <cstddef>
#include <utility>

// Counted handle to a VnShared object; a null handle is empty.
template <class T>
class VnPtr
{
public:
    VnPtr() noexcept = default;
    VnPtr(std::nullptr_t) noexcept {}
    VnPtr(T* object) noexcept : mObject(object) { AddShared(mObject); }
    VnPtr(const VnPtr& other) noexcept : mObject(other.mObject) { AddShared(mObject); }
    VnPtr(VnPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    template <class U>
    VnPtr(const VnPtr<U>& other) noexcept : mObject(other.get())
    {
        AddShared(mObject);
    }
    ~VnPtr() { ReleaseShared(mObject); }

    VnPtr& operator=(const VnPtr& other) noexcept
    {
        AssignShared(mObject, other.mObject);
        return *this;
    }
    VnPtr& operator=(VnPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(mObject, std::exchange(other.mObject, nullptr));
            ReleaseShared(old);
        }
        return *this;
    }
    VnPtr& operator=(T* object) noexcept
    {
        AssignShared(mObject, object);
        return *this;
    }

    T* get() const noexcept { return mObject; }
    T* operator->() const noexcept { return mObject; }
    T& operator*() const noexcept { return *mObject; }
    explicit operator bool() const noexcept { return mObject != nullptr; }
    bool isNull() const noexcept { return mObject == nullptr; }

    // Gives up the reference without releasing it.
    T* Detach() noexcept { return std::exchange(mObject, nullptr); }
    void Reset() noexcept { *this = nullptr; }

    friend bool operator==(const VnPtr& a, const VnPtr& b) noexcept { return a.mObject == b.mObject; }
    friend bool operator!=(const VnPtr& a, const VnPtr& b) noexcept { return a.mObject != b.mObject; }
    friend bool operator==(const VnPtr& a, std::nullptr_t) noexcept { return !a.mObject; }
    friend bool operator!=(const VnPtr& a, std::nullptr_t) noexcept { return a.mObject; }

private:
    T* mObject = nullptr;
};

// Counted handle to a constant VnShared object.
template <class T>
using VnConstPtr = VnPtr<const T>;
