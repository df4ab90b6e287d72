// Stored value sets: any bytes either read or raise the reader's documented exceptions.
#include "types/VnValueSet.h"

#include "base/VnException.h"

#include "VnFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VnValueSet set;
    try {
        set.FromBytes(FuzzBytes(data, size));
    } catch (const VnUserException&) {
        return 0;
    } catch (const VnSystemException&) {
        // An unknown kind code.
        return 0;
    }
    // What was read writes again (a list set without objects writes its ids).
    if (set.kind != VnValueSet::NoSet && set.kind != 1)
        set.ToBytes();
    return 0;
}
