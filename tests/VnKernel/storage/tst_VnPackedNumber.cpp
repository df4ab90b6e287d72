#include "storage/VnPackedNumber.h"

#include "base/VnException.h"
#include "values/VnReal.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Packed(const VnPackedBytes& packed)
{
    return Bytes(packed.bytes, packed.bytes + packed.size);
}

const char* Chars(const Bytes& bytes)
{
    return reinterpret_cast<const char*>(bytes.data());
}

int Size(const Bytes& bytes)
{
    return static_cast<int>(bytes.size());
}

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

double Double(uint64_t bits)
{
    return VnReal::FromBits(bits);
}

// A double whose low 44 bits repeat every 20 bits, plus one in the lowest byte.
constexpr uint64_t kRepeatRounded = 0x3FFCDEABCDEABCDFull;

struct UIntCase
{
    uint64_t value;
    Bytes bytes;
};

TEST(VnPackedNumber, InlineUnsignedBytes)
{
    const UIntCase cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {998, {0x87, 0x66}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x81, 0x80, 0x00}},
        {0xFFFF, {0x83, 0xFF, 0x7F}},
        {0xFFFFFFFF, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
        {std::numeric_limits<uint64_t>::max(), {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const UIntCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeInlineUInt(c.value)), c.bytes);
        const auto wide = VnPackedNumber::DecodeInlineUInt64(Chars(c.bytes), Size(c.bytes));
        EXPECT_EQ(wide.value, c.value);
        EXPECT_EQ(wide.size, Size(c.bytes));
        if (c.value <= 0xFFFFFFFF) {
            EXPECT_EQ(VnPackedNumber::DecodeInlineUInt32(Chars(c.bytes), Size(c.bytes)).value, c.value);
        }
        if (c.value <= 0xFFFF) {
            EXPECT_EQ(VnPackedNumber::DecodeInlineUInt16(Chars(c.bytes), Size(c.bytes)).value, c.value);
        }
    }
}

struct IntCase
{
    int64_t value;
    Bytes bytes;
};

TEST(VnPackedNumber, InlineSignedBytes)
{
    const IntCase cases[] = {
        {0, {0x00}},
        {63, {0x3F}},
        {-1, {0x7F}},
        {-64, {0x40}},
        {64, {0x80, 0x40}},
        {-65, {0xFF, 0x3F}},
        {8191, {0xBF, 0x7F}},
        {-8192, {0xC0, 0x00}},
        {8192, {0x80, 0xC0, 0x00}},
        {32767, {0x81, 0xFF, 0x7F}},
        {-32768, {0xFE, 0x80, 0x00}},
        {kInt32Max, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}},
        {kInt32Min, {0xF8, 0x80, 0x80, 0x80, 0x00}},
        {kInt64Min, {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeInlineInt(c.value)), c.bytes);
        const auto wide = VnPackedNumber::DecodeInlineInt64(Chars(c.bytes), Size(c.bytes));
        EXPECT_EQ(wide.value, c.value);
        EXPECT_EQ(wide.size, Size(c.bytes));
        if (c.value >= kInt32Min && c.value <= kInt32Max) {
            EXPECT_EQ(VnPackedNumber::DecodeInlineInt32(Chars(c.bytes), Size(c.bytes)).value, c.value);
        }
        if (c.value >= -32768 && c.value <= 32767) {
            EXPECT_EQ(VnPackedNumber::DecodeInlineInt16(Chars(c.bytes), Size(c.bytes)).value, c.value);
        }
    }
}

TEST(VnPackedNumber, InlineSpecialIntegerBytes)
{
    const IntCase cases[] = {
        {0, {0x00}},
        {63, {0x3F}},
        {-64, {0x40}},
        {64, {0x80, 0x40}},
        {100, {0x80, 0x64}},
        {-65, {0xDF, 0x3F}},
        {-100, {0xDF, 0x1C}},
        {4095, {0x9F, 0x7F}},
        {4096, {0x80, 0xA0, 0x00}},
        {-4096, {0xC0, 0x00}},
        {-4097, {0xDF, 0xDF, 0x7F}},
        {0x7FFFFFDF, {0x87, 0xFF, 0xFF, 0xFF, 0x5F}},
        {0x7FFFFFE0, {0xA0}},
        {0x7FFFFFFE, {0xBE}},  // positive infinity
        {0x7FFFFFFF, {0xBF}},  // error
        {kInt32Min, {0xE0}},
        {kInt32Min + 1, {0xE1}},  // empty
        {kInt32Min + 2, {0xE2}},  // negative infinity
        {kInt32Min + 0x1F, {0xFF}},
        {-0x7FFFFFE0, {0xD8, 0x80, 0x80, 0x80, 0x20}},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeInlineSpecialInt32(static_cast<int32_t>(c.value))), c.bytes);
        const auto decoded = VnPackedNumber::DecodeInlineSpecialInt32(Chars(c.bytes), Size(c.bytes));
        EXPECT_EQ(decoded.value, c.value);
        EXPECT_EQ(decoded.size, Size(c.bytes));
    }
}

TEST(VnPackedNumber, WholeSignedBytes)
{
    const IntCase int16Cases[] = {{0, {}}, {-1, {0xFF}}, {127, {0x7F}}, {128, {0x00, 0x80}}, {-32768, {0x80, 0x00}}};
    for (const IntCase& c : int16Cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeWholeInt16(static_cast<int16_t>(c.value))), c.bytes);
        EXPECT_EQ(VnPackedNumber::DecodeWholeInt16(Chars(c.bytes), Size(c.bytes)), c.value);
    }
    const IntCase int32Cases[] = {
        {0, {}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x00, 0x80}},
        {-128, {0x80}},
        {-129, {0xFF, 0x7F}},
        {0x7FFF, {0x7F, 0xFF}},
        {0x8000, {0x00, 0x80, 0x00}},
        {-0x8000, {0x80, 0x00}},
        {-0x8001, {0xFF, 0x7F, 0xFF}},
        {0x7FFFFF, {0x7F, 0xFF, 0xFF}},
        {0x800000, {0x00, 0x80, 0x00, 0x00}},
        {-0x800001, {0xFF, 0x7F, 0xFF, 0xFF}},
        {kInt32Min, {0x80, 0x00, 0x00, 0x00}},
        {kInt32Max, {0x7F, 0xFF, 0xFF, 0xFF}},
    };
    for (const IntCase& c : int32Cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeWholeInt32(static_cast<int32_t>(c.value))), c.bytes);
        EXPECT_EQ(VnPackedNumber::DecodeWholeInt32(Chars(c.bytes), Size(c.bytes)), c.value);
    }
    // The 64-bit writer gives negative values beyond 24 bits one byte more than they need.
    const IntCase int64Cases[] = {
        {0, {}},
        {-1, {0xFF}},
        {-0x800000, {0x80, 0x00, 0x00}},
        {-0x800001, {0xFF, 0xFF, 0x7F, 0xFF, 0xFF}},
        {kInt32Max, {0x7F, 0xFF, 0xFF, 0xFF}},
        {0x80000000ll, {0x00, 0x80, 0x00, 0x00, 0x00}},
        {kInt32Min, {0xFF, 0x80, 0x00, 0x00, 0x00}},
        {-0x80000001ll, {0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}},
        {0x7FFFFFFFFFll, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x8000000000ll, {0x00, 0x80, 0x00, 0x00, 0x00, 0x00}},
        {-0x8000000000ll, {0xFF, 0x80, 0x00, 0x00, 0x00, 0x00}},
        {-0x800000000000ll, {0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {-0x800000000001ll, {0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x7FFFFFFFFFFFFFll, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x80000000000000ll, {0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {kInt64Min, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const IntCase& c : int64Cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeWholeInt64(c.value)), c.bytes);
        EXPECT_EQ(VnPackedNumber::DecodeWholeInt64(Chars(c.bytes), Size(c.bytes)), c.value);
    }
}

TEST(VnPackedNumber, WholeUnsignedBytes)
{
    const UIntCase cases[] = {
        {0, {}},
        {0xFF, {0xFF}},
        {0x100, {0x01, 0x00}},
        {0xFFFF, {0xFF, 0xFF}},
        {0x10000, {0x01, 0x00, 0x00}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x100000000ull, {0x01, 0x00, 0x00, 0x00, 0x00}},
        {std::numeric_limits<uint64_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const UIntCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeWholeUInt(c.value)), c.bytes);
        EXPECT_EQ(VnPackedNumber::DecodeWholeUInt64(Chars(c.bytes), Size(c.bytes)), c.value);
        if (c.value <= 0xFFFFFFFF) {
            EXPECT_EQ(VnPackedNumber::DecodeWholeUInt32(Chars(c.bytes), Size(c.bytes)), c.value);
        }
        if (c.value <= 0xFFFF) {
            EXPECT_EQ(VnPackedNumber::DecodeWholeUInt16(Chars(c.bytes), Size(c.bytes)), c.value);
        }
    }
}

TEST(VnPackedNumber, WholeSpecialIntegerBytes)
{
    const IntCase cases[] = {
        {0, {}},
        {63, {0x3F}},
        {64, {0x00, 0x40}},
        {0x3FFE, {0x3F, 0xFE}},
        {0x3FFF, {0x00, 0x3F, 0xFF}},
        {0x3FFFFE, {0x3F, 0xFF, 0xFE}},
        {0x3FFFFF, {0x00, 0x3F, 0xFF, 0xFF}},
        {0x7FFFFFBF, {0x7F, 0xFF, 0xFF, 0xBF}},
        {0x7FFFFFC0, {0x40}},
        {0x7FFFFFFE, {0x7E}},
        {0x7FFFFFFF, {0x7F}},
        {-1, {0xBF}},
        {-64, {0x80}},
        {-65, {0xFF, 0xBF}},
        {-0x4000, {0xC0, 0x00}},
        {-0x4001, {0xFF, 0xBF, 0xFF}},
        {-0x400000, {0xC0, 0x00, 0x00}},
        {-0x400001, {0xFF, 0xBF, 0xFF, 0xFF}},
        {-0x7FFFFFC0, {0x80, 0x00, 0x00, 0x40}},
        {-0x7FFFFFC1, {0xFF}},
        {kInt32Min + 2, {0xC2}},
        {kInt32Min + 1, {0xC1}},
        {kInt32Min, {0xC0}},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeWholeSpecialInt32(static_cast<int32_t>(c.value))), c.bytes);
        EXPECT_EQ(VnPackedNumber::DecodeWholeSpecialInt32(Chars(c.bytes), Size(c.bytes)), c.value);
    }
}

struct DoubleCase
{
    uint64_t bits;
    Bytes bytes;
    const char* what;
};

TEST(VnPackedNumber, WholeDoubleBytes)
{
    const DoubleCase cases[] = {
        {0x0000000000000000ull, {0x00}, "0"},
        {VnReal::Bits(126.0), {0x7E}, "126"},
        {VnReal::Bits(-126.0), {0x82}, "-126"},
        {VnReal::Bits(127.0), {0x7F, 0x00}, "127"},
        {VnReal::Bits(-127.0), {0x81, 0xFF}, "-127"},
        {VnReal::Bits(32767.0), {0xFF, 0x7F}, "32767"},
        {VnReal::Bits(-32767.0), {0x01, 0x80}, "-32767"},
        {VnReal::Bits(-32768.0), {0x00, 0xE0, 0xC0}, "-32768: zero form"},
        {VnReal::Bits(32768.0), {0x00, 0xE0, 0x40}, "32768: zero form"},
        {VnReal::Bits(0.5), {0x00, 0xE0, 0x3F}, "0.5: zero form"},
        {VnReal::Bits(0.1), {0x99, 0xB9, 0x3F}, "0.1: nibble form, rounded"},
        {0x3FD5555555555555ull, {0x15, 0xD5, 0x3F}, "1/3: nibble form"},
        {0x0000000000000001ull, {0x90, 0x00, 0x00}, "smallest subnormal"},
        {kRepeatRounded, {0xAC, 0xAB, 0xDE, 0xFC, 0x3F}, "repeat form"},
        {0x400921FB54442D18ull, {0x18, 0x2D, 0x44, 0x54, 0xFB, 0x21, 0x09, 0x40}, "pi: plain"},
        {VnReal::PlusInfinityBits, {0x7F}, "+infinity"},
        {VnReal::MinusInfinityBits, {0x81}, "-infinity"},
        {VnReal::ErrorBits, {0x80}, "error real"},
        {VnReal::EmptyBits, {}, "empty real"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeWholeDouble(Double(c.bits))), c.bytes);
        EXPECT_EQ(VnReal::Bits(VnPackedNumber::DecodeWholeDouble(Chars(c.bytes), Size(c.bytes))), c.bits);
    }
}

TEST(VnPackedNumber, InlineDoubleBytes)
{
    const DoubleCase cases[] = {
        {0x0000000000000000ull, {0x00, 0x00}, "0"},
        {VnReal::Bits(1.0), {0x7F, 0xF1, 0x01}, "1"},
        {VnReal::Bits(255.0), {0x7F, 0xF1, 0xFF}, "255"},
        {VnReal::Bits(256.0), {0x7F, 0xF2, 0x01, 0x00}, "256"},
        {VnReal::Bits(-300.0), {0xFF, 0xF2, 0x01, 0x2C}, "-300"},
        {VnReal::Bits(16777215.0), {0x7F, 0xF3, 0xFF, 0xFF, 0xFF}, "2^24 - 1"},
        {VnReal::Bits(-16777215.0), {0xFF, 0xF3, 0xFF, 0xFF, 0xFF}, "1 - 2^24"},
        {VnReal::Bits(16777216.0), {0x7F, 0xF7, 0x41, 0x70}, "2^24: zero form"},
        {VnReal::Bits(0.5), {0x7F, 0xF7, 0x3F, 0xE0}, "0.5: zero form"},
        {0x3FE0001000000000ull, {0x7F, 0xF5, 0x3F, 0xE0, 0x00, 0x10}, "zero form dropping 4"},
        {VnReal::Bits(0.1), {0xFF, 0xFE, 0x3F, 0xB9}, "0.1: nibble form, rounded"},
        {0x3FD5555555555555ull, {0x7F, 0xFE, 0x3F, 0xD5}, "1/3: nibble form"},
        {0x8000000000000001ull, {0xFF, 0xFE, 0x80, 0x00}, "negative smallest subnormal"},
        {kRepeatRounded, {0xFF, 0xFA, 0x3F, 0xFC, 0xDE, 0xAB}, "repeat form, rounded"},
        {kRepeatRounded - 1, {0x7F, 0xFA, 0x3F, 0xFC, 0xDE, 0xAB}, "repeat form"},
        {0x3FD5555555553555ull, {0x3F, 0xD5, 0x55, 0x55, 0x55, 0x55, 0x35, 0x55}, "b1 breaks the nibble run"},
        {0x400921FB54442D18ull, {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}, "pi: plain"},
        {VnReal::PlusInfinityBits, {0x7F, 0xF0}, "+infinity"},
        {VnReal::MinusInfinityBits, {0xFF, 0xF0}, "-infinity"},
        {VnReal::EmptyBits, {0x7F, 0xF8}, "empty real"},
        {VnReal::ErrorBits, {0xFF, 0xF8}, "error real"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Packed(VnPackedNumber::EncodeInlineDouble(Double(c.bits))), c.bytes);
        Bytes followed = c.bytes;
        followed.push_back(0x5A);  // a following value is left alone
        const auto decoded = VnPackedNumber::DecodeInlineDouble(Chars(followed), Size(followed));
        EXPECT_EQ(VnReal::Bits(decoded.value), c.bits);
        EXPECT_EQ(decoded.size, Size(c.bytes));
    }
}

TEST(VnPackedNumber, SignOfZeroAndTinyPositivesFollowTheStoredForms)
{
    // -0.0 has no form of its own; the inline zero marker also takes positive subnormals
    // below 2^-1026, which the whole form keeps.
    const Bytes minusZero = Packed(VnPackedNumber::EncodeInlineDouble(-0.0));
    EXPECT_EQ(minusZero, (Bytes{0x7F, 0xF1, 0x00}));
    EXPECT_EQ(VnReal::Bits(VnPackedNumber::DecodeInlineDouble(Chars(minusZero), Size(minusZero)).value), 0u);
    EXPECT_EQ(Packed(VnPackedNumber::EncodeWholeDouble(-0.0)), Bytes{0x00});
    EXPECT_EQ(Packed(VnPackedNumber::EncodeInlineDouble(Double(1))), (Bytes{0x00, 0x00}));
}

TEST(VnPackedNumber, NonCanonicalNaNsKeepTheirClass)
{
    // A NaN that is not the empty real is an error, never an infinity.
    const struct
    {
        uint64_t bits;
        uint64_t stored;
    } cases[] = {
        {0x7FF0000000000001ull, VnReal::ErrorBits},
        {0x7FF4000000000000ull, VnReal::ErrorBits},
        {0xFFF0000000000001ull, VnReal::ErrorBits},
        {0xFFFC000000000000ull, VnReal::ErrorBits},
        {0x7FFC000000000123ull, VnReal::EmptyBits},
        {0x7FF8000000000001ull, VnReal::EmptyBits},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const Bytes whole = Packed(VnPackedNumber::EncodeWholeDouble(Double(c.bits)));
        EXPECT_EQ(VnReal::Bits(VnPackedNumber::DecodeWholeDouble(Chars(whole), Size(whole))), c.stored);
        const Bytes inlined = Packed(VnPackedNumber::EncodeInlineDouble(Double(c.bits)));
        EXPECT_EQ(VnReal::Bits(VnPackedNumber::DecodeInlineDouble(Chars(inlined), Size(inlined)).value), c.stored);
    }
}

TEST(VnPackedNumber, RandomValuesRoundTripBitExact)
{
    std::mt19937_64 random(20240517);
    for (int n = 0; n < 200000; ++n) {
        uint64_t bits = random();
        // Every width of mantissa tail: clear a random number of low bytes or nibbles.
        const int clear = static_cast<int>(random() % 8);
        if (n % 3 == 1)
            bits &= ~0ull << (8 * clear);
        else if (n % 3 == 2)
            bits = (bits & (~0ull << (8 * clear))) | (0x1111111111111111ull * (bits & 0xF) & ~(~0ull << (8 * clear)));
        const double x = Double(bits);
        if (VnReal::IsSpecial(x))
            continue;
        SCOPED_TRACE(bits);
        const VnPackedBytes whole = VnPackedNumber::EncodeWholeDouble(x);
        ASSERT_LE(whole.size, 8);
        const uint64_t wholeExpected = bits == 0x8000000000000000ull ? 0 : bits;
        ASSERT_EQ(VnReal::Bits(VnPackedNumber::DecodeWholeDouble(whole.Data(), whole.size)), wholeExpected);
        const VnPackedBytes inlined = VnPackedNumber::EncodeInlineDouble(x);
        ASSERT_LE(inlined.size, 8);
        const auto back = VnPackedNumber::DecodeInlineDouble(inlined.Data(), inlined.size);
        ASSERT_EQ(back.size, inlined.size);
        const uint64_t inlineExpected = (bits >> 48) == 0 || bits == 0x8000000000000000ull ? 0 : bits;
        ASSERT_EQ(VnReal::Bits(back.value), inlineExpected);

        const int64_t wide = static_cast<int64_t>(bits) >> (random() % 64);
        const VnPackedBytes signedBytes = VnPackedNumber::EncodeInlineInt(wide);
        ASSERT_EQ(VnPackedNumber::DecodeInlineInt64(signedBytes.Data(), signedBytes.size).value, wide);
        const VnPackedBytes wholeSigned = VnPackedNumber::EncodeWholeInt64(wide);
        ASSERT_EQ(VnPackedNumber::DecodeWholeInt64(wholeSigned.Data(), wholeSigned.size), wide);
        const int32_t narrow = static_cast<int32_t>(wide);
        const VnPackedBytes special = VnPackedNumber::EncodeInlineSpecialInt32(narrow);
        ASSERT_LE(special.size, 5);
        ASSERT_EQ(VnPackedNumber::DecodeInlineSpecialInt32(special.Data(), special.size).value, narrow);
        const VnPackedBytes wholeSpecial = VnPackedNumber::EncodeWholeSpecialInt32(narrow);
        ASSERT_EQ(VnPackedNumber::DecodeWholeSpecialInt32(wholeSpecial.Data(), wholeSpecial.size), narrow);
        const uint64_t unsignedValue = bits >> (random() % 64);
        const VnPackedBytes unsignedBytes = VnPackedNumber::EncodeInlineUInt(unsignedValue);
        ASSERT_EQ(VnPackedNumber::DecodeInlineUInt64(unsignedBytes.Data(), unsignedBytes.size).value, unsignedValue);
    }
}

struct ErrorCase
{
    const char* what;
    std::function<void(const char*, int)> decode;
    Bytes bytes;
    const char* message;
};

TEST(VnPackedNumber, DecoderErrors)
{
    using P = VnPackedNumber;
    const ErrorCase cases[] = {
        {"uint32 truncated", [](const char* d, int n) { P::DecodeInlineUInt32(d, n); }, {0x81}, "Unexpected end of packed uint32"},
        {"uint32 empty", [](const char* d, int n) { P::DecodeInlineUInt32(d, n); }, {}, "Unexpected end of packed uint32"},
        {"uint16 truncated", [](const char* d, int n) { P::DecodeInlineUInt16(d, n); }, {0x81, 0x80}, "Unexpected end of packed uint16"},
        {"uint16 too long", [](const char* d, int n) { P::DecodeInlineUInt16(d, n); }, {0x80, 0x80, 0x80, 0x01}, "Invalid packed uint16"},
        {"uint16 too large", [](const char* d, int n) { P::DecodeInlineUInt16(d, n); }, {0x84, 0x80, 0x00}, "Invalid packed uint16"},
        {"uint32 too large", [](const char* d, int n) { P::DecodeInlineUInt32(d, n); }, {0x90, 0x80, 0x80, 0x80, 0x00}, "Invalid packed uint32"},
        {"uint64 too long", [](const char* d, int n) { P::DecodeInlineUInt64(d, n); }, Bytes(11, 0x81), "Invalid packed uint64"},
        {"int16 truncated", [](const char* d, int n) { P::DecodeInlineInt16(d, n); }, {0x80}, "Unexpected end of packed int16"},
        {"int16 too large", [](const char* d, int n) { P::DecodeInlineInt16(d, n); }, {0x82, 0x80, 0x00}, "Invalid packed int16"},
        {"int64 truncated", [](const char* d, int n) { P::DecodeInlineInt64(d, n); }, {0xFF, 0xFF}, "Unexpected end of packed int64"},
        {"special truncated", [](const char* d, int n) { P::DecodeInlineSpecialInt32(d, n); }, {0xDF}, "Unexpected end of packed int32"},
        {"special too long", [](const char* d, int n) { P::DecodeInlineSpecialInt32(d, n); }, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, "Invalid packed int32"},
        {"double truncated", [](const char* d, int n) { P::DecodeInlineDouble(d, n); }, {0x7F}, "Unexpected end of packed double"},
        {"double plain truncated", [](const char* d, int n) { P::DecodeInlineDouble(d, n); }, {0x40, 0x09, 0x21}, "Unexpected end of packed double"},
        {"double integer truncated", [](const char* d, int n) { P::DecodeInlineDouble(d, n); }, {0x7F, 0xF3, 0x01, 0x02}, "Unexpected end of packed double"},
        {"double nibble truncated", [](const char* d, int n) { P::DecodeInlineDouble(d, n); }, {0xFF, 0xFE, 0x3F}, "Unexpected end of packed double"},
        {"double marker", [](const char* d, int n) { P::DecodeInlineDouble(d, n); }, {0x7F, 0xFF, 0, 0, 0, 0, 0, 0}, "Invalid packed double"},
        {"double rounded zero form", [](const char* d, int n) { P::DecodeInlineDouble(d, n); }, {0xFF, 0xF4, 0, 0, 0, 0, 0}, "Invalid packed double"},
        {"whole int16 size", [](const char* d, int n) { P::DecodeWholeInt16(d, n); }, {1, 2, 3}, "Invalid size 3 of packed int16"},
        {"whole int32 size", [](const char* d, int n) { P::DecodeWholeInt32(d, n); }, {1, 2, 3, 4, 5}, "Invalid size 5 of packed int32"},
        {"whole int64 size", [](const char* d, int n) { P::DecodeWholeInt64(d, n); }, Bytes(9, 1), "Invalid size 9 of packed int64"},
        {"whole uint16 size", [](const char* d, int n) { P::DecodeWholeUInt16(d, n); }, {1, 2, 3}, "Invalid size of packed uint16"},
        {"whole uint32 size", [](const char* d, int n) { P::DecodeWholeUInt32(d, n); }, {1, 2, 3, 4, 5}, "Invalid size of packed int32"},
        {"whole special size", [](const char* d, int n) { P::DecodeWholeSpecialInt32(d, n); }, {1, 2, 3, 4, 5}, "Invalid size of packed int32"},
        {"whole double size", [](const char* d, int n) { P::DecodeWholeDouble(d, n); }, Bytes(9, 1), "Invalid size 9 of packed double"},
        {"whole double format 0x30", [](const char* d, int n) { P::DecodeWholeDouble(d, n); }, {0x30, 1, 2}, "Invalid packed double"},
        {"whole double format 0x05", [](const char* d, int n) { P::DecodeWholeDouble(d, n); }, {0x05, 1, 2, 3}, "Invalid packed double"},
        {"whole double format 0x80", [](const char* d, int n) { P::DecodeWholeDouble(d, n); }, {0x80, 1, 2, 3, 4, 5, 6}, "Invalid packed double"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UserError([&] { c.decode(Chars(c.bytes), Size(c.bytes)); }), QString::fromLatin1(c.message));
    }
}

TEST(VnPackedNumber, WholeDoubleRepeatFormWithoutRoundingBit)
{
    // Format byte 0x2C: repeat form with nibble C and no increment of the lowest byte.
    const Bytes bytes{0x2C, 0xAB, 0xDE, 0xFC, 0x3F};
    EXPECT_EQ(VnReal::Bits(VnPackedNumber::DecodeWholeDouble(Chars(bytes), Size(bytes))), kRepeatRounded - 1);
}

}  // namespace
