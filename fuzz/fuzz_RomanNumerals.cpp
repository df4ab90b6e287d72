// Roman numerals of any text: a numeral read as n in 1..3999 writes back as a numeral of n.
#include "values/VnInteger.h"

#include "VnFuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const VnInteger value = VnInteger::FromRoman(FuzzText(data, size));
    const int32_t code = value;
    if (code >= 1 && code <= 3999) {
        const QString written = VnInteger::ToRoman(value);
        if (int32_t(VnInteger::FromRoman(written)) != code)
            std::abort();
    }
    return 0;
}
