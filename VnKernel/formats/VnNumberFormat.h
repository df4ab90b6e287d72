#pragma once

#include <cstdint>

// How a value is written as text: seven small fields, then a flag word. Plain value record,
// copied freely; the formatting operations of VnLocaleInfo read it.
class VnNumberFormat
{
public:
    // Flag word bits.
    enum Flag : uint32_t {
        UseCust = 0x00000001,      // own regional fields, else the locale's
        UseSpec = 0x00000002,      // time units and currencies in their special form
        UseReg = 0x00000004,       // sign settings from the locale's default format
        UseLongName = 0x00000008,  // long day and month names
        FormMask = 0x00000030,     // 0 automatic, 1 fixed, 2 (and 3) exponential
        Lead0 = 0x00000040,
        DigGrp = 0x00000080,
        IntDigGrp = 0x00000100,
        NatDig = 0x00000200,
        SignSp = 0x00000400,
        PosSign = 0x00000800,
        SignForMask = 0x00003000,      // negative numbers: 0 parentheses, 1 leading, 2 trailing
        SignForCurrMask = 0x0000C000,  // the same for currency amounts
        LocCur = 0x00010000,
        Cur1st = 0x00020000,
        CurSp = 0x00040000,
        SignCur = 0x00080000,
        Clock24 = 0x00100000,
        InclSec = 0x00200000,
        InclDateMask = 0x00C00000,  // 0 automatic, 1 date only, 2 time only, 3 both
        MnthAsNum = 0x01000000,
        InclYr = 0x02000000,
        InclMth = 0x04000000,
        InclDay = 0x08000000,
        InclWkday = 0x10000000,
        ShrtYr = 0x20000000,
        InclHr = 0x40000000,
        InclMin = 0x80000000,
    };

    uint8_t decimalsDirty = 1;
    // Decimals worked out from the values shown; -1 when not worked out.
    int8_t autoDecimals = -1;
    uint8_t fullPrecision = 0;
    uint8_t MinSig = 1;
    int8_t MinDec = 2;
    int8_t MinDecCurr = 2;
    int8_t MinDecTime = 2;
    uint32_t flags = 0xCE2550C6u;

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    int Form() const { return static_cast<int>((flags & FormMask) >> 4); }
    int SignFor() const { return static_cast<int>((flags & SignForMask) >> 12); }
    int InclDate() const { return static_cast<int>((flags & InclDateMask) >> 22); }

    // The process-wide display default and the default for text meant for editing.
    static const VnNumberFormat& DefaultNumberFormat();
    static const VnNumberFormat& DefaultInputNumberFormat();
};
