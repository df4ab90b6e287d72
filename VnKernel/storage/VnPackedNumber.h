#pragma once

#include <QByteArray>

#include <cstdint>

// The bytes of one packed number, at most 10, held on the stack.
struct VnPackedBytes
{
    static constexpr int Capacity = 10;

    uint8_t bytes[Capacity] = {};
    int size = 0;

    void Append(uint8_t byte) { bytes[size++] = byte; }
    const char* Data() const { return reinterpret_cast<const char*>(bytes); }
    QByteArray ToByteArray() const { return QByteArray(Data(), size); }
    void AppendTo(QByteArray& target) const { target.append(Data(), size); }
};

// An inline value with the number of bytes it took.
template <class T>
struct VnUnpacked
{
    T value;
    int size;
};

// The packed number forms of binary parts. Inline forms announce their own length and are read
// from a position inside a byte sequence; whole forms fill a record payload whose length the
// record gives (zero is mostly the empty payload). Decoders read only the bytes they are given
// and raise VnUserException on malformed input; encoders cannot fail.
class VnPackedNumber
{
public:
    // Inline unsigned: 7-bit groups, most significant first, bit 7 set on every byte but the
    // last. At most 3 (uint16), 5 (uint32) or 10 (uint64) bytes.
    static VnPackedBytes EncodeInlineUInt(uint64_t value);
    static VnUnpacked<uint16_t> DecodeInlineUInt16(const char* data, int size);
    static VnUnpacked<uint32_t> DecodeInlineUInt32(const char* data, int size);
    static VnUnpacked<uint64_t> DecodeInlineUInt64(const char* data, int size);

    // Inline signed: as unsigned, the first group in 7-bit two's complement.
    static VnPackedBytes EncodeInlineInt(int64_t value);
    static VnUnpacked<int16_t> DecodeInlineInt16(const char* data, int size);
    static VnUnpacked<int32_t> DecodeInlineInt32(const char* data, int size);
    static VnUnpacked<int64_t> DecodeInlineInt64(const char* data, int size);

    // Inline 32-bit integer whose range ends hold the special values: single bytes for
    // -64 … 63, 0x7FFFFFE0 … 0x7FFFFFFF and 0x80000000 … 0x8000001F.
    static VnPackedBytes EncodeInlineSpecialInt32(int32_t value);
    static VnUnpacked<int32_t> DecodeInlineSpecialInt32(const char* data, int size);

    // Inline double: 2 to 8 bytes, led by a marker word when not a plain big-endian double.
    static VnPackedBytes EncodeInlineDouble(double value);
    static VnUnpacked<double> DecodeInlineDouble(const char* data, int size);

    // Whole signed: big-endian two's complement of the lengths the writers have always used.
    static VnPackedBytes EncodeWholeInt16(int16_t value);
    static VnPackedBytes EncodeWholeInt32(int32_t value);
    static VnPackedBytes EncodeWholeInt64(int64_t value);
    static int16_t DecodeWholeInt16(const char* data, int size);
    static int32_t DecodeWholeInt32(const char* data, int size);
    static int64_t DecodeWholeInt64(const char* data, int size);

    // Whole unsigned: big-endian, fewest bytes.
    static VnPackedBytes EncodeWholeUInt(uint64_t value);
    static uint16_t DecodeWholeUInt16(const char* data, int size);
    static uint32_t DecodeWholeUInt32(const char* data, int size);
    static uint64_t DecodeWholeUInt64(const char* data, int size);

    // Whole 32-bit integer with special values in single bytes.
    static VnPackedBytes EncodeWholeSpecialInt32(int32_t value);
    static int32_t DecodeWholeSpecialInt32(const char* data, int size);

    // Whole double: empty for the empty real, one byte for small integers and the other
    // special values, two for 16-bit integers, eight plain, or a format byte and the high bytes.
    static VnPackedBytes EncodeWholeDouble(double value);
    static double DecodeWholeDouble(const char* data, int size);
};
