#include "base/VnScopedTimer.h"

#include <chrono>

int64_t VnScopedTimer::Ticks()
{
    using Nanoseconds = std::chrono::duration<int64_t, std::nano>;
    static_assert(std::chrono::steady_clock::is_steady);
    return std::chrono::duration_cast<Nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
