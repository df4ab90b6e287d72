#include "storage/VnPackedNumber.h"

#include "base/VnException.h"
#include "values/VnReal.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kPackedUInt16 = "packed uint16";
constexpr const char* kPackedUInt32 = "packed uint32";
constexpr const char* kPackedUInt64 = "packed uint64";
constexpr const char* kPackedInt16 = "packed int16";
constexpr const char* kPackedInt32 = "packed int32";
constexpr const char* kPackedInt64 = "packed int64";
constexpr const char* kPackedDouble = "packed double";

[[noreturn]] void PackedUnexpectedEnd(const char* word)
{
    throw VnUserException(Vn::Kernel::ExceptionText("Unexpected end of %1").arg(QLatin1String(word)));
}

[[noreturn]] void PackedInvalid(const char* word)
{
    throw VnUserException(Vn::Kernel::ExceptionText("Invalid %1").arg(QLatin1String(word)));
}

[[noreturn]] void PackedInvalidSizeOf(int size, const char* word)
{
    throw VnUserException(
        Vn::Kernel::ExceptionText("Invalid size %1 of %2").arg(QString::number(size), QLatin1String(word)));
}

[[noreturn]] void PackedInvalidSize(const char* word)
{
    throw VnUserException(Vn::Kernel::ExceptionText("Invalid size of %1").arg(QLatin1String(word)));
}

inline uint8_t PackedByte(const char* data, int at)
{
    return static_cast<uint8_t>(data[at]);
}

// Groups after the first of an inline integer: bit 7 set on all but the last byte. `value`
// holds the first group; the whole form takes at most maxBytes bytes and must fit [min, max].
int64_t PackedFollowingGroups(const char* data, int size, int64_t value, int& used, int maxBytes, int64_t min,
                              int64_t max, const char* word)
{
    while (true) {
        if (used >= maxBytes || value > (std::numeric_limits<int64_t>::max() >> 7) ||
            value < (std::numeric_limits<int64_t>::min() >> 7))
            PackedInvalid(word);
        if (used >= size)
            PackedUnexpectedEnd(word);
        const uint8_t byte = PackedByte(data, used++);
        value = value * 128 + (byte & 0x7F);
        if (!(byte & 0x80))
            break;
    }
    if (value < min || value > max)
        PackedInvalid(word);
    return value;
}

template <class T>
VnUnpacked<T> PackedDecodeUnsigned(const char* data, int size, int maxBytes, const char* word)
{
    constexpr uint64_t max = std::numeric_limits<T>::max();
    uint64_t value = 0;
    for (int used = 0; used < size; ++used) {
        const uint8_t byte = PackedByte(data, used);
        if (value > (max >> 7))
            PackedInvalid(word);
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80))
            return {static_cast<T>(value), used + 1};
        if (used + 1 >= maxBytes)
            PackedInvalid(word);
    }
    PackedUnexpectedEnd(word);
}

template <class T>
VnUnpacked<T> PackedDecodeSigned(const char* data, int size, int maxBytes, const char* word)
{
    if (size < 1)
        PackedUnexpectedEnd(word);
    const uint8_t first = PackedByte(data, 0);
    int64_t value = (first & 0x3F) - ((first & 0x40) ? 64 : 0);
    int used = 1;
    if (first & 0x80)
        value = PackedFollowingGroups(data, size, value, used, maxBytes, std::numeric_limits<T>::min(),
                                      std::numeric_limits<T>::max(), word);
    return {static_cast<T>(value), used};
}

// Big-endian two's complement of the low `length` bytes.
VnPackedBytes PackedBigEndian(uint64_t bits, int length)
{
    VnPackedBytes out;
    for (int k = length - 1; k >= 0; --k)
        out.Append(static_cast<uint8_t>(bits >> (8 * k)));
    return out;
}

int64_t PackedDecodeWholeSigned(const char* data, int size, int maxSize, const char* word)
{
    if (size > maxSize)
        PackedInvalidSizeOf(size, word);
    if (size == 0)
        return 0;
    uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(data[0])));
    for (int k = 1; k < size; ++k)
        bits = bits << 8 | PackedByte(data, k);
    return static_cast<int64_t>(bits);
}

uint64_t PackedDecodeWholeUnsigned(const char* data, int size, int maxSize, const char* word)
{
    if (size > maxSize)
        PackedInvalidSize(word);
    uint64_t value = 0;
    for (int k = 0; k < size; ++k)
        value = value << 8 | PackedByte(data, k);
    return value;
}

// The little-endian bytes b0 … b7 of a double.
struct PackedDoubleBytes
{
    uint8_t b[8];

    explicit PackedDoubleBytes(double value)
    {
        const uint64_t bits = VnReal::Bits(value);
        for (int k = 0; k < 8; ++k)
            b[k] = static_cast<uint8_t>(bits >> (8 * k));
    }
    PackedDoubleBytes() : b{} {}
    double Value() const
    {
        uint64_t bits = 0;
        for (int k = 7; k >= 0; --k)
            bits = bits << 8 | b[k];
        return VnReal::FromBits(bits);
    }
};

// The canonical bits of a double whose exponent is all ones: an infinity stays, a positive
// quiet NaN is the empty real and every other NaN the error real.
uint64_t PackedSpecialBits(double value)
{
    const uint64_t bits = VnReal::Bits(value);
    if ((bits & 0x000FFFFFFFFFFFFFull) == 0)
        return bits;
    return VnReal::IsEmpty(value) ? VnReal::EmptyBits : VnReal::ErrorBits;
}

bool PackedIsIntegral(double value)
{
    return std::trunc(value) == value;
}

// Rebuilds b(from) … b0 from the bits 20 positions higher (the repeat form).
void PackedRepeatDown(uint8_t* b, int from)
{
    for (int k = from; k >= 0; --k)
        b[k] = static_cast<uint8_t>((b[k + 2] >> 4) | ((b[k + 3] << 4) & 0xF0));
}

// The run of low bytes equal to m = n·0x11 with n the low nibble of b1, b0 allowed one more
// (`round`); 0 when b0 is neither.
int PackedNibbleRun(const uint8_t* b, bool& round, uint8_t& nibble)
{
    nibble = b[1] & 0x0F;
    const uint8_t m = static_cast<uint8_t>(nibble * 0x11);
    round = b[0] != m && static_cast<uint8_t>(b[0] - m) == 1;
    if (b[0] != m && !round)
        return 0;
    int j = 1;
    while (j < 6 && b[j] == m)
        ++j;
    return j;
}

int PackedZeroRun(const uint8_t* b)
{
    int i = 0;
    while (i < 6 && b[i] == 0)
        ++i;
    return i;
}

}  // namespace

VnPackedBytes VnPackedNumber::EncodeInlineUInt(uint64_t value)
{
    int groups = 1;
    while (groups < 10 && (value >> (7 * groups)) != 0)
        ++groups;
    VnPackedBytes out;
    for (int k = groups - 1; k >= 0; --k)
        out.Append(static_cast<uint8_t>(((value >> (7 * k)) & 0x7F) | (k ? 0x80 : 0)));
    return out;
}

VnUnpacked<uint16_t> VnPackedNumber::DecodeInlineUInt16(const char* data, int size)
{
    return PackedDecodeUnsigned<uint16_t>(data, size, 3, kPackedUInt16);
}

VnUnpacked<uint32_t> VnPackedNumber::DecodeInlineUInt32(const char* data, int size)
{
    return PackedDecodeUnsigned<uint32_t>(data, size, 5, kPackedUInt32);
}

VnUnpacked<uint64_t> VnPackedNumber::DecodeInlineUInt64(const char* data, int size)
{
    return PackedDecodeUnsigned<uint64_t>(data, size, 10, kPackedUInt64);
}

VnPackedBytes VnPackedNumber::EncodeInlineInt(int64_t value)
{
    // Following groups as needed for the first to hold -64 … 63.
    int following = 0;
    while (following < 9 && ((value >> (7 * following)) < -64 || (value >> (7 * following)) > 63))
        ++following;
    VnPackedBytes out;
    for (int k = following; k >= 0; --k)
        out.Append(static_cast<uint8_t>(((value >> (7 * k)) & 0x7F) | (k ? 0x80 : 0)));
    return out;
}

VnUnpacked<int16_t> VnPackedNumber::DecodeInlineInt16(const char* data, int size)
{
    return PackedDecodeSigned<int16_t>(data, size, 3, kPackedInt16);
}

VnUnpacked<int32_t> VnPackedNumber::DecodeInlineInt32(const char* data, int size)
{
    return PackedDecodeSigned<int32_t>(data, size, 5, kPackedInt32);
}

VnUnpacked<int64_t> VnPackedNumber::DecodeInlineInt64(const char* data, int size)
{
    return PackedDecodeSigned<int64_t>(data, size, 10, kPackedInt64);
}

VnPackedBytes VnPackedNumber::EncodeInlineSpecialInt32(int32_t value)
{
    VnPackedBytes out;
    if (value >= -64 && value <= 63) {
        out.Append(static_cast<uint8_t>(value & 0x7F));
    } else if (value >= 0x7FFFFFE0) {
        out.Append(static_cast<uint8_t>(0xA0 | (value - 0x7FFFFFE0)));
    } else if (value < -0x7FFFFFE0) {
        out.Append(static_cast<uint8_t>(0xE0 | (int64_t(value) - std::numeric_limits<int32_t>::min())));
    } else {
        const int64_t wide = value;
        int following = 1;
        while ((wide >> (7 * following)) < -32 || (wide >> (7 * following)) > 31)
            ++following;
        const int64_t top = wide >> (7 * following);
        out.Append(static_cast<uint8_t>(0x80 | (top < 0 ? 0x40 : 0) | (top & 0x1F)));
        for (int k = following - 1; k >= 0; --k)
            out.Append(static_cast<uint8_t>(((wide >> (7 * k)) & 0x7F) | (k ? 0x80 : 0)));
    }
    return out;
}

VnUnpacked<int32_t> VnPackedNumber::DecodeInlineSpecialInt32(const char* data, int size)
{
    if (size < 1)
        PackedUnexpectedEnd(kPackedInt32);
    const uint8_t first = PackedByte(data, 0);
    if (!(first & 0x80))
        return {(first & 0x3F) - ((first & 0x40) ? 64 : 0), 1};
    switch (first & 0xE0) {
    case 0xA0:
        return {0x7FFFFFE0 + (first & 0x1F), 1};
    case 0xE0:
        return {std::numeric_limits<int32_t>::min() + (first & 0x1F), 1};
    default:
        break;
    }
    int used = 1;
    const int64_t top = (first & 0x1F) - ((first & 0x40) ? 32 : 0);
    const int64_t value = PackedFollowingGroups(data, size, top, used, 5, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max(), kPackedInt32);
    return {static_cast<int32_t>(value), used};
}

VnPackedBytes VnPackedNumber::EncodeInlineDouble(double value)
{
    VnPackedBytes out;
    if (VnReal::IsSpecial(value)) {
        const uint64_t bits = PackedSpecialBits(value);
        out.Append(static_cast<uint8_t>(bits >> 56));
        out.Append(static_cast<uint8_t>((bits >> 48) & 0xF8));
        return out;
    }
    // 0x0000 is the zero marker: +0.0 and positive subnormals below 2^-1026 are written as zero.
    if ((VnReal::Bits(value) >> 48) == 0) {
        out.Append(0);
        out.Append(0);
        return out;
    }
    if (PackedIsIntegral(value) && value > -16777216.0 && value < 16777216.0) {
        const bool negative = value < 0;
        const uint32_t magnitude = static_cast<uint32_t>(negative ? -value : value);
        const int length = magnitude < 256 ? 1 : magnitude < 65536 ? 2 : 3;
        out.Append(negative ? 0xFF : 0x7F);
        out.Append(static_cast<uint8_t>(0xF0 + length));
        for (int k = length - 1; k >= 0; --k)
            out.Append(static_cast<uint8_t>(magnitude >> (8 * k)));
        return out;
    }
    const PackedDoubleBytes x(value);
    const uint8_t* b = x.b;
    const int i = PackedZeroRun(b);
    bool nibbleRound = false;
    uint8_t nibble = 0;
    int j = PackedNibbleRun(b, nibbleRound, nibble);
    // The decoder takes the nibble from the lowest kept byte.
    if (j > 0 && (b[j] & 0x0F) != nibble)
        --j;
    int l = 0;
    bool repeatRound = false;
    for (int d = 4; d >= 3 && l == 0; --d) {
        PackedDoubleBytes rebuilt = x;
        PackedRepeatDown(rebuilt.b, d - 1);
        bool same = std::memcmp(rebuilt.b + 1, b + 1, d - 1) == 0;
        const bool round = b[0] != rebuilt.b[0] && static_cast<uint8_t>(b[0] - rebuilt.b[0]) == 1;
        if (same && (b[0] == rebuilt.b[0] || round)) {
            l = d;
            repeatRound = round;
        }
    }
    int drop = 0;
    uint8_t marker = 0x7F;
    uint8_t form = 0;
    if (i >= 3 && i >= j && i >= l) {
        drop = i;
        form = static_cast<uint8_t>(i - 15);
    } else if (j >= 3 && j >= i && j >= l) {
        drop = j;
        form = static_cast<uint8_t>(j - 8);
        marker = nibbleRound ? 0xFF : 0x7F;
    } else if (l >= 3 && l >= i && l >= j) {
        drop = l;
        form = static_cast<uint8_t>(l - 10);
        marker = repeatRound ? 0xFF : 0x7F;
    }
    if (drop > 0) {
        out.Append(marker);
        out.Append(form);
    }
    for (int k = 7; k >= drop; --k)
        out.Append(b[k]);
    return out;
}

VnUnpacked<double> VnPackedNumber::DecodeInlineDouble(const char* data, int size)
{
    if (size < 2)
        PackedUnexpectedEnd(kPackedDouble);
    const uint8_t low = PackedByte(data, 0);
    const uint8_t high = PackedByte(data, 1);
    if (low == 0 && high == 0)
        return {0.0, 2};
    PackedDoubleBytes x;
    if ((low & 0x7F) != 0x7F || (high & 0xF0) != 0xF0) {
        if (size < 8)
            PackedUnexpectedEnd(kPackedDouble);
        for (int k = 0; k < 8; ++k)
            x.b[7 - k] = PackedByte(data, k);
        return {x.Value(), 8};
    }
    const bool negative = low == 0xFF;
    const auto kept = [&](int drop) {
        if (size < 2 + 8 - drop)
            PackedUnexpectedEnd(kPackedDouble);
        for (int k = 7; k >= drop; --k)
            x.b[k] = PackedByte(data, 2 + 7 - k);
        return 2 + 8 - drop;
    };
    switch (high) {
    case 0xF0:
        return {negative ? VnReal::MinusInfinity() : VnReal::PlusInfinity(), 2};
    case 0xF8:
        return {negative ? VnReal::Error() : VnReal::Empty(), 2};
    case 0xF1:
    case 0xF2:
    case 0xF3: {
        const int length = high - 0xF0;
        if (size < 2 + length)
            PackedUnexpectedEnd(kPackedDouble);
        uint32_t magnitude = 0;
        for (int k = 0; k < length; ++k)
            magnitude = magnitude << 8 | PackedByte(data, 2 + k);
        return {negative ? -double(magnitude) : double(magnitude), 2 + length};
    }
    case 0xF4:
    case 0xF5:
    case 0xF6:
    case 0xF7: {
        if (negative)
            PackedInvalid(kPackedDouble);
        const int used = kept(high - 0xF4 + 3);
        return {x.Value(), used};
    }
    case 0xFB:
    case 0xFC:
    case 0xFD:
    case 0xFE: {
        const int drop = high - 0xFB + 3;
        const int used = kept(drop);
        const uint8_t m = static_cast<uint8_t>((x.b[drop] & 0x0F) * 0x11);
        for (int k = 0; k < drop; ++k)
            x.b[k] = m;
        if (negative)
            ++x.b[0];
        return {x.Value(), used};
    }
    case 0xF9:
    case 0xFA: {
        const int drop = high - 0xF9 + 3;
        const int used = kept(drop);
        PackedRepeatDown(x.b, drop - 1);
        if (negative)
            ++x.b[0];
        return {x.Value(), used};
    }
    default:
        PackedInvalid(kPackedDouble);
    }
}

VnPackedBytes VnPackedNumber::EncodeWholeInt16(int16_t value)
{
    return PackedBigEndian(static_cast<uint64_t>(value), value == 0 ? 0 : value >= -128 && value <= 127 ? 1 : 2);
}

VnPackedBytes VnPackedNumber::EncodeWholeInt32(int32_t value)
{
    int length = 4;
    if (value == 0)
        length = 0;
    else if (value >= -0x80 && value <= 0x7F)
        length = 1;
    else if (value >= -0x8000 && value <= 0x7FFF)
        length = 2;
    else if (value >= -0x800000 && value <= 0x7FFFFF)
        length = 3;
    return PackedBigEndian(static_cast<uint64_t>(static_cast<int64_t>(value)), length);
}

VnPackedBytes VnPackedNumber::EncodeWholeInt64(int64_t value)
{
    // Beyond 24 bits a negative value takes one byte more than it needs: the stored form.
    int length = 8;
    if (value == 0)
        length = 0;
    else if (value >= -0x80 && value <= 0x7F)
        length = 1;
    else if (value >= -0x8000 && value <= 0x7FFF)
        length = 2;
    else if (value >= -0x800000 && value <= 0x7FFFFF)
        length = 3;
    else if (value > 0 && value <= 0x7FFFFFFF)
        length = 4;
    else if (value >= -0x80000000ll && value <= 0x7FFFFFFFFFll)
        length = 5;
    else if (value >= -0x8000000000ll && value <= 0x7FFFFFFFFFFFll)
        length = 6;
    else if (value >= -0x800000000000ll && value <= 0x7FFFFFFFFFFFFFll)
        length = 7;
    return PackedBigEndian(static_cast<uint64_t>(value), length);
}

int16_t VnPackedNumber::DecodeWholeInt16(const char* data, int size)
{
    return static_cast<int16_t>(PackedDecodeWholeSigned(data, size, 2, kPackedInt16));
}

int32_t VnPackedNumber::DecodeWholeInt32(const char* data, int size)
{
    return static_cast<int32_t>(PackedDecodeWholeSigned(data, size, 4, kPackedInt32));
}

int64_t VnPackedNumber::DecodeWholeInt64(const char* data, int size)
{
    return PackedDecodeWholeSigned(data, size, 8, kPackedInt64);
}

VnPackedBytes VnPackedNumber::EncodeWholeUInt(uint64_t value)
{
    int length = 0;
    while (length < 8 && (value >> (8 * length)) != 0)
        ++length;
    return PackedBigEndian(value, length);
}

uint16_t VnPackedNumber::DecodeWholeUInt16(const char* data, int size)
{
    return static_cast<uint16_t>(PackedDecodeWholeUnsigned(data, size, 2, kPackedUInt16));
}

uint32_t VnPackedNumber::DecodeWholeUInt32(const char* data, int size)
{
    // The stored messages name this form "packed int32".
    return static_cast<uint32_t>(PackedDecodeWholeUnsigned(data, size, 4, kPackedInt32));
}

uint64_t VnPackedNumber::DecodeWholeUInt64(const char* data, int size)
{
    return PackedDecodeWholeUnsigned(data, size, 8, kPackedUInt64);
}

VnPackedBytes VnPackedNumber::EncodeWholeSpecialInt32(int32_t value)
{
    VnPackedBytes out;
    const int64_t wide = value;
    if (value == 0)
        return out;
    if (value >= 1 && value <= 63) {
        out.Append(static_cast<uint8_t>(value));
    } else if (value >= 0x7FFFFFC0) {
        out.Append(static_cast<uint8_t>(0x40 | (value - 0x7FFFFFC0)));
    } else if (value >= -64 && value <= -1) {
        out.Append(static_cast<uint8_t>(0x80 | (value + 64)));
    } else if (value < -0x7FFFFFC0) {
        out.Append(static_cast<uint8_t>(0xC0 | (wide - std::numeric_limits<int32_t>::min())));
    } else {
        const int length = (value >= 64 && value <= 0x3FFE) || (value >= -0x4000 && value <= -65) ? 2
                           : (value >= -0x400000 && value <= 0x3FFFFE)                           ? 3
                                                                                                   : 4;
        out = PackedBigEndian(static_cast<uint64_t>(wide), length);
    }
    return out;
}

int32_t VnPackedNumber::DecodeWholeSpecialInt32(const char* data, int size)
{
    if (size > 4)
        PackedInvalidSize(kPackedInt32);
    if (size == 0)
        return 0;
    if (size == 1) {
        const uint8_t byte = PackedByte(data, 0);
        const int32_t low = byte & 0x3F;
        switch (byte & 0xC0) {
        case 0x00:
            return low;
        case 0x80:
            return -64 + low;
        case 0x40:
            return 0x7FFFFFC0 + low;
        default:
            return std::numeric_limits<int32_t>::min() + low;
        }
    }
    return static_cast<int32_t>(PackedDecodeWholeSigned(data, size, 4, kPackedInt32));
}

VnPackedBytes VnPackedNumber::EncodeWholeDouble(double value)
{
    VnPackedBytes out;
    if (VnReal::IsSpecial(value)) {
        const uint64_t bits = PackedSpecialBits(value);
        if (bits == VnReal::PlusInfinityBits)
            out.Append(0x7F);
        else if (bits == VnReal::MinusInfinityBits)
            out.Append(0x81);
        else if (bits == VnReal::ErrorBits)
            out.Append(0x80);
        return out;
    }
    if (PackedIsIntegral(value) && std::fabs(value) < 32768.0) {
        const int16_t whole = static_cast<int16_t>(value);
        out.Append(static_cast<uint8_t>(whole));
        if (std::fabs(value) > 126.0)
            out.Append(static_cast<uint8_t>(static_cast<uint16_t>(whole) >> 8));
        return out;
    }
    const PackedDoubleBytes x(value);
    const uint8_t* b = x.b;
    const int i = PackedZeroRun(b);
    bool nibbleRound = false;
    uint8_t nibble = 0;
    const int j = PackedNibbleRun(b, nibbleRound, nibble);
    int l = 0;
    uint8_t repeatNibble = 0;
    const PackedDoubleBytes shifted(VnReal::FromBits(VnReal::Bits(value) >> 4));
    const uint8_t* w = shifted.b;
    if (static_cast<uint8_t>(b[0] - w[2]) == 1 && b[1] == w[3]) {
        l = 2;
        repeatNibble = b[1] >> 4;
        if (b[2] == w[4]) {
            l = 3;
            repeatNibble = b[2] >> 4;
            if (b[5] == w[2]) {
                l = 4;
                repeatNibble = b[1] & 0x0F;
            }
        }
    }
    int drop = 0;
    uint8_t format = 0;
    if (i >= 2 && i >= j && i >= l) {
        drop = i;
    } else if (j >= 2 && j >= i && j >= l) {
        drop = j;
        format = static_cast<uint8_t>((nibbleRound ? 0x90 : 0x10) + nibble);
    } else if (l >= 2 && l >= i && l >= j) {
        drop = l;
        format = static_cast<uint8_t>(0xA0 + repeatNibble);
    }
    if (drop > 0)
        out.Append(format);
    for (int k = drop; k < 8; ++k)
        out.Append(b[k]);
    return out;
}

double VnPackedNumber::DecodeWholeDouble(const char* data, int size)
{
    switch (size) {
    case 0:
        return VnReal::Empty();
    case 1: {
        const int8_t byte = static_cast<int8_t>(data[0]);
        if (byte == 127)
            return VnReal::PlusInfinity();
        if (byte == -127)
            return VnReal::MinusInfinity();
        if (byte == -128)
            return VnReal::Error();
        return byte;
    }
    case 2:
        return static_cast<int16_t>(PackedByte(data, 0) | PackedByte(data, 1) << 8);
    case 8: {
        PackedDoubleBytes x;
        std::memcpy(x.b, data, 8);
        return x.Value();
    }
    default:
        break;
    }
    if (size > 8)
        PackedInvalidSizeOf(size, kPackedDouble);
    const int drop = 9 - size;
    PackedDoubleBytes x;
    std::memcpy(x.b + drop, data + 1, static_cast<size_t>(size - 1));
    const uint8_t format = PackedByte(data, 0);
    if (format == 0)
        return x.Value();
    switch (format & 0x30) {
    case 0x10: {
        const uint8_t m = static_cast<uint8_t>((format & 0x0F) * 0x11);
        for (int k = 0; k < drop; ++k)
            x.b[k] = m;
        break;
    }
    case 0x20:
        x.b[drop - 1] = static_cast<uint8_t>(((format & 0x0F) << 4) | (x.b[drop + 1] >> 4));
        PackedRepeatDown(x.b, drop - 2);
        break;
    default:
        PackedInvalid(kPackedDouble);
    }
    if (format & 0x80)
        ++x.b[0];
    return x.Value();
}
