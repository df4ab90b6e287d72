#include "objects/VnNameStyles.h"

#include "values/VnCode32.h"

#include <atomic>

namespace Vn::Kernel {

namespace {

std::atomic<int32_t> sLocaleSelector{0};

uint32_t ChoiceBits()
{
    return uint32_t(LocaleChoiceCode(LocaleSelector())) << 8;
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

int LocaleChoiceCode(int32_t selector)
{
    if (selector == VnCode32::Empty)
        return 3;
    if (selector == 0 || selector == 1)
        return selector;
    return 2;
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

}  // namespace Vn::Kernel
