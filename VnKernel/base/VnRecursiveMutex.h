#pragma once

#include <atomic>
#include <thread>

// A recursive mutex for short critical sections: an owner thread and a depth count over a
// lock word that waiters spin on, yielding their time slice while it stays taken. Re-entry by
// the owner costs no atomic read-modify-write.
class VnRecursiveMutex
{
public:
    void lock()
    {
        const void* self = ThreadTag();
        if (mOwner.load(std::memory_order_relaxed) == self) {
            ++mDepth;
            return;
        }
        LockWord();
        mOwner.store(self, std::memory_order_relaxed);
        mDepth = 1;
    }

    bool try_lock()
    {
        const void* self = ThreadTag();
        if (mOwner.load(std::memory_order_relaxed) == self) {
            ++mDepth;
            return true;
        }
        if (mLocked.exchange(true, std::memory_order_acquire))
            return false;
        mOwner.store(self, std::memory_order_relaxed);
        mDepth = 1;
        return true;
    }

    void unlock()
    {
        if (--mDepth == 0) {
            mOwner.store(nullptr, std::memory_order_relaxed);
            mLocked.store(false, std::memory_order_release);
        }
    }

    bool IsLockedByThisThread() const { return mOwner.load(std::memory_order_relaxed) == ThreadTag(); }
    int Depth() const { return IsLockedByThisThread() ? mDepth : 0; }

private:
    // A distinct address per thread.
    static const void* ThreadTag()
    {
        static thread_local char tag;
        return &tag;
    }

    void LockWord()
    {
        for (int spins = 0; mLocked.exchange(true, std::memory_order_acquire);) {
            while (mLocked.load(std::memory_order_relaxed)) {
                if (++spins > 64)
                    std::this_thread::yield();
            }
        }
    }

    std::atomic<bool> mLocked{false};
    std::atomic<const void*> mOwner{nullptr};
    int mDepth = 0;
};
