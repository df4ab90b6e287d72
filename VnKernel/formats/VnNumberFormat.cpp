#include "formats/VnNumberFormat.h"

const VnNumberFormat& VnNumberFormat::DefaultNumberFormat()
{
    static const VnNumberFormat format;
    return format;
}

const VnNumberFormat& VnNumberFormat::DefaultInputNumberFormat()
{
    static const VnNumberFormat format = [] {
        VnNumberFormat f;
        f.fullPrecision = 1;
        f.MinSig = 17;
        f.MinDec = 0;
        f.MinDecCurr = 0;
        f.MinDecTime = 0;
        f.flags = 0xCE355041u;
        return f;
    }();
    return format;
}
