#pragma once

#include <cstdint>

// Adds the monotonic ticks spent in its scope to a 64-bit accumulator when it leaves the scope,
// also through an exception. Takes no lock: an accumulator belongs to one thread.
class VnScopedTimer
{
public:
    explicit VnScopedTimer(int64_t& accumulator) : mAccumulator(&accumulator), mStart(Ticks()) {}
    ~VnScopedTimer() { *mAccumulator += Ticks() - mStart; }

    VnScopedTimer(const VnScopedTimer&) = delete;
    VnScopedTimer& operator=(const VnScopedTimer&) = delete;

    // The monotonic clock in ticks; TicksPerSecond of them make a second.
    static int64_t Ticks();
    static constexpr int64_t TicksPerSecond() { return 1000000000; }

private:
    int64_t* mAccumulator;
    int64_t mStart;
};
