#include "base/VnScopedTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

constexpr int64_t kMillisecond = VnScopedTimer::TicksPerSecond() / 1000;

void SleepMilliseconds(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

TEST(VnScopedTimer, AddsTheElapsedTicksOfEachScope)
{
    int64_t total = 0;
    {
        VnScopedTimer timer(total);
        SleepMilliseconds(20);
        EXPECT_EQ(total, 0);  // nothing is added before the scope ends
    }
    const int64_t first = total;
    EXPECT_GE(first, 20 * kMillisecond);
    EXPECT_LT(first, 20 * VnScopedTimer::TicksPerSecond());

    {
        VnScopedTimer timer(total);
        SleepMilliseconds(10);
    }
    EXPECT_GE(total - first, 10 * kMillisecond);

    // Nested timers on two accumulators: the outer one includes the inner one.
    int64_t outer = 0;
    int64_t inner = 0;
    {
        VnScopedTimer outerTimer(outer);
        SleepMilliseconds(5);
        VnScopedTimer innerTimer(inner);
        SleepMilliseconds(5);
    }
    EXPECT_GE(inner, 5 * kMillisecond);
    EXPECT_GE(outer, inner + 5 * kMillisecond);
}

TEST(VnScopedTimer, AddsWhenAnExceptionLeavesTheScope)
{
    int64_t total = 1000;  // the accumulator keeps its earlier sum
    try {
        VnScopedTimer timer(total);
        SleepMilliseconds(10);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_GE(total, 1000 + 10 * kMillisecond);
}

TEST(VnScopedTimer, TicksAreMonotonic)
{
    int64_t previous = VnScopedTimer::Ticks();
    for (int i = 0; i < 10000; ++i) {
        const int64_t now = VnScopedTimer::Ticks();
        ASSERT_GE(now, previous);
        previous = now;
    }
}
