#include "files/VnEntryCompressor.h"
#include "files/VnEntryDecompressor.h"

#include "VnFilesTestSupport.h"
#include "VnTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

const QString kDataError = QStringLiteral("Error in compressed data");

VnEntryCompressor::Result CompressBytes(const QByteArray& bytes)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    VnEntryCompressor compressor;
    return compressor.CompressDevice(&device);
}

TEST(VnEntryCompression, EmptyInputIsStoredWithCrcAndSizeZero)
{
    const auto result = CompressBytes(QByteArray());
    EXPECT_EQ(result.method, 0u);
    EXPECT_EQ(result.crc, 0u);
    EXPECT_EQ(result.size, 0u);
    EXPECT_TRUE(result.data.isEmpty());
    uint32_t method = 99;
    EXPECT_TRUE(VnEntryCompressor::CompressData(QByteArray(), method).isEmpty());
    EXPECT_EQ(method, 0u);
}

TEST(VnEntryCompression, SmallIncompressibleInputIsStoredUnchanged)
{
    for (const QByteArray& bytes : {QByteArray("ab"), NoiseBytes(300), NoiseBytes(VnEntryCompressor::kFirstBlockSize)}) {
        const auto result = CompressBytes(bytes);
        EXPECT_EQ(result.method, 0u);
        EXPECT_EQ(result.data, bytes);
        EXPECT_EQ(result.size, uint32_t(bytes.size()));
        EXPECT_EQ(result.crc, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size())));
        uint32_t method = 99;
        EXPECT_EQ(VnEntryCompressor::CompressData(bytes, method), bytes);
        EXPECT_EQ(method, 0u);
    }
}

TEST(VnEntryCompression, LargeNoiseBeyondTheFirstBlockIsDeflated)
{
    const QByteArray bytes = NoiseBytes(100000);
    const auto result = CompressBytes(bytes);
    EXPECT_EQ(result.method, 8u);
    uint32_t crc = 0;
    EXPECT_EQ(VnEntryDecompressor::Inflate(result.data, result.size, crc), bytes);
    EXPECT_EQ(crc, result.crc);
}

TEST(VnEntryCompression, XmlPartRoundTripsThroughMemoryAndDevice)
{
    const QByteArray xml = SampleXmlPart(20000);
    const auto result = CompressBytes(xml);
    ASSERT_EQ(result.method, 8u);
    EXPECT_LT(result.data.size(), xml.size() / 4);
    EXPECT_EQ(result.size, uint32_t(xml.size()));
    EXPECT_EQ(result.data.capacity(), result.data.size());  // trimmed

    uint32_t crc = 0;
    EXPECT_EQ(VnEntryDecompressor::Inflate(result.data, result.size, crc), xml);
    EXPECT_EQ(crc, result.crc);

    uint32_t method = 0;
    const QByteArray inMemory = VnEntryCompressor::CompressData(xml, method);
    EXPECT_EQ(method, 8u);
    EXPECT_EQ(VnEntryDecompressor::Inflate(inMemory, result.size, crc), xml);

    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    EXPECT_EQ(VnEntryDecompressor::InflateTo(result.data, &sink), result.crc);
    EXPECT_FALSE(sink.isOpen());
    EXPECT_EQ(sink.data(), xml);
}

TEST(VnEntryCompression, OneCompressorServesSeveralInputs)
{
    VnEntryCompressor compressor;
    for (const QByteArray& bytes : {SampleXmlPart(3000), SampleXmlPart(10), SampleXmlPart(5000)}) {
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        const auto result = compressor.CompressDevice(&device);
        uint32_t crc = 0;
        EXPECT_EQ(VnEntryDecompressor::Inflate(result.data, result.size, crc), bytes);
    }
}

TEST(VnEntryCompression, BadDataRaisesTheDataError)
{
    const QByteArray xml = SampleXmlPart(2000);
    const QByteArray good = CompressBytes(xml).data;
    QByteArray flipped = good;
    flipped[10] = static_cast<char>(flipped[10] ^ 0x55);
    const struct
    {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() / 2)},
        {"last byte missing", good.left(good.size() - 1)},
        {"garbage", QByteArray("\xff\xff\xff\xff\xff\xff", 6)},
        {"flipped", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t crc = 0;
        const QString memoryError =
            UserErrorOf([&] { VnEntryDecompressor::Inflate(c.data, uint32_t(xml.size()), crc); });
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        const QString deviceError = UserErrorOf([&] { VnEntryDecompressor::InflateTo(c.data, &sink); });
        if (std::string(c.what) == "flipped" && memoryError == NoUserError()) {
            // A flip may still give valid DEFLATE; the bytes must differ then.
            EXPECT_NE(sink.data(), xml);
            continue;
        }
        EXPECT_EQ(memoryError, kDataError);
        EXPECT_EQ(deviceError, kDataError);
    }
}

TEST(VnEntryCompression, OutputBeyondTheStatedSizeIsRefused)
{
    const QByteArray xml = SampleXmlPart(2000);
    const auto result = CompressBytes(xml);
    uint32_t crc = 0;
    EXPECT_EQ(UserErrorOf([&] { VnEntryDecompressor::Inflate(result.data, result.size - 1, crc); }), kDataError);
    EXPECT_EQ(UserErrorOf([&] { VnEntryDecompressor::Inflate(result.data, 0, crc); }), kDataError);
    // A hostile size reserves only what the data can give and fails where the data ends.
    EXPECT_EQ(VnEntryDecompressor::Inflate(result.data, 0x40000000u, crc), xml);
    EXPECT_EQ(UserErrorOf([&] { VnEntryDecompressor::Inflate(result.data, 0xffffffffu, crc); }), kDataError);
}

TEST(VnEntryCompression, DeviceTakingFewerBytesRaisesTheDataError)
{
    const QByteArray xml = SampleXmlPart(2000);
    const auto result = CompressBytes(xml);
    LimitedDevice device(1000);
    EXPECT_EQ(UserErrorOf([&] { VnEntryDecompressor::InflateTo(result.data, &device); }), kDataError);
}

}  // namespace
