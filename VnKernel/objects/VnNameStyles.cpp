#include "objects/VnNameStyles.h"

#include "values/VnCode32.h"

#include <atomic>

namespace Vn::Kernel {

namespace {

std::atomic<int32_t> sLocaleSelector{0};

uint32_t ChoiceBits()
{
    return uint32_t(LogicalCode(LocaleSelector())) << 8;
}

}  // namespace

int32_t LocaleSelector()
{
    return sLocaleSelector.load(std::memory_order_acquire);
}

void SetLocaleSelector(int32_t selector)
{
    sLocaleSelector.store(selector, std::memory_order_release);
}

int LogicalCode(int32_t logical)
{
    if (logical == VnCode32::Empty)
        return 3;
    if (logical == 0 || logical == 1)
        return logical;
    return 2;
}

int32_t LogicalFromCode(int code)
{
    switch (code & 3) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return VnCode32::Error;
    default:
        return VnCode32::Empty;
    }
}

uint32_t NameStylePlain()
{
    static const uint32_t word = ChoiceBits();
    return word;
}

uint32_t TextNameStyle()
{
    static const uint32_t word = 0x22 + ChoiceBits();
    return word;
}

uint32_t NameStyleWide()
{
    static const uint32_t word = 0x20000 + ChoiceBits();
    return word;
}

uint32_t NameStyleTable()
{
    static const uint32_t word = NameStylePlain() + 0x200000;
    return word;
}

uint32_t TextNameStyle2()
{
    // Automatic forms: the code of the error logical.
    static const uint32_t word = 0x22 | (uint32_t(LogicalCode(VnCode32::Error)) << 8);
    return word;
}

}  // namespace Vn::Kernel
