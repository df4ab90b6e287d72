#include "storage/VnBinRecordReader.h"

#include "base/VnException.h"

#include "VnTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes that read like a stream (the decompressor's ring buffer): no size, no seeking.
class StreamDevice : public QIODevice
{
public:
    explicit StreamDevice(const QByteArray& bytes) : mBytes(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, mBytes.size() - mAt);
        std::copy(mBytes.constData() + mAt, mBytes.constData() + mAt + n, data);
        mAt += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray mBytes;
    qint64 mAt = 0;
};

QByteArray ToBytes(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Reads records until an error or the end of the document; the error's text or "(end)".
QString ReadAll(const Bytes& bytes, bool stream = false)
{
    QByteArray data = ToBytes(bytes);
    StreamDevice streamDevice(data);
    QBuffer plainBuffer(&data);
    plainBuffer.open(QIODevice::ReadOnly);
    QIODevice& buffer = stream ? static_cast<QIODevice&>(streamDevice) : plainBuffer;
    VnBinRecordReader reader(&buffer);
    try {
        while (reader.Next() != VnBinRecordReader::EndDocument) {
        }
    } catch (const VnUserException& e) {
        return e.Message();
    }
    return QStringLiteral("(end)");
}

TEST(VnBinRecordReader, WalksRecordsWithTheirKindsAndPayloads)
{
    QByteArray data = ToBytes({0x87, 0x66, 0x01, 0x01, 0x02, 0x01, 0x05, 0x00, 0x04, 0x82, 0x2C, 0x07, 0x7F,
                               0x50, 0x02, 0xAB, 0xCD, 0x03, 0x01, 0x09, 0x01, 0x87, 0x67, 0x00});
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    VnBinRecordReader reader(&buffer);
    EXPECT_EQ(reader.Next(), VnBinRecordReader::BeginDocument);
    EXPECT_EQ(reader.FormatNumber(), 1u);
    EXPECT_EQ(reader.Next(), VnBinRecordReader::EmptyElement);
    EXPECT_EQ(reader.ElementId(), 5);
    EXPECT_EQ(reader.Depth(), 1);
    EXPECT_EQ(reader.Next(), VnBinRecordReader::BeginElement);
    EXPECT_EQ(reader.ElementId(), 300);
    EXPECT_EQ(reader.Position(), 2);
    EXPECT_EQ(reader.Payload(), ToBytes({0x82, 0x2C, 0x07, 0x7F}));
    EXPECT_EQ(reader.Depth(), 2);
    EXPECT_EQ(reader.Next(), VnBinRecordReader::Attribute);
    EXPECT_EQ(reader.Code(), 80);
    EXPECT_EQ(reader.Payload(), ToBytes({0xAB, 0xCD}));
    EXPECT_EQ(reader.Next(), VnBinRecordReader::Data);
    EXPECT_EQ(reader.Payload(), ToBytes({0x09}));
    EXPECT_EQ(reader.Next(), VnBinRecordReader::EndElement);
    EXPECT_TRUE(reader.Payload().isEmpty());
    EXPECT_EQ(reader.Next(), VnBinRecordReader::EndDocument);
    EXPECT_EQ(reader.Depth(), 0);
}

struct BadPart
{
    const char* what;
    Bytes bytes;
    const char* message;
};

TEST(VnBinRecordReader, RefusesMisplacedAndMalformedRecords)
{
    const BadPart cases[] = {
        {"attribute before any element", {0x87, 0x66, 0x01, 0x01, 0x50, 0x00}, "Misplaced attribute"},
        {"data at document level", {0x87, 0x66, 0x01, 0x01, 0x03, 0x00}, "Misplaced data"},
        {"second begin document", {0x87, 0x66, 0x01, 0x01, 0x87, 0x66, 0x01, 0x01}, "Misplaced begin document"},
        {"end element at document level", {0x87, 0x66, 0x01, 0x01, 0x01}, "Misplaced end element"},
        {"element before the document", {0x00, 0x01, 0x05}, "Misplaced begin element"},
        {"end document inside an element", {0x87, 0x66, 0x01, 0x01, 0x00, 0x01, 0x05, 0x87, 0x67, 0x00},
         "Misplaced end document"},
        {"end document with data", {0x87, 0x66, 0x01, 0x01, 0x87, 0x67, 0x01, 0x00}, "Unexpected data for end document"},
        {"element without id", {0x87, 0x66, 0x01, 0x01, 0x00, 0x00}, "Unexpected end of packed uint16"},
        {"code of four bytes", {0x81, 0x81, 0x81, 0x00}, "Invalid packed uint16"},
        {"code beyond 16 bits", {0x84, 0x80, 0x00, 0x00}, "Invalid packed uint16"},
        {"length of six bytes", {0x50, 0x81, 0x81, 0x81, 0x81, 0x81, 0x00}, "Invalid packed uint32"},
        {"length beyond 32 bits", {0x50, 0x90, 0x80, 0x80, 0x80, 0x00}, "Invalid packed uint32"},
        {"nothing at all", {}, "Unexpected end of data"},
        {"end inside a code", {0x87}, "Unexpected end of data"},
        {"end inside a length", {0x87, 0x66}, "Unexpected end of data"},
        {"end inside a payload", {0x87, 0x66, 0x05, 0x01}, "Unexpected end of data"},
        {"no end document", {0x87, 0x66, 0x01, 0x01}, "Unexpected end of data"},
    };
    for (const BadPart& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadAll(c.bytes), QString::fromLatin1(c.message));
        EXPECT_EQ(ReadAll(c.bytes, true), QString::fromLatin1(c.message));
    }
}

TEST(VnBinRecordReader, HostileLengthsFailWithoutWaitingForTheirBytes)
{
    // Record lengths of 4 GiB - 1, 1 GiB + 1 and 1 GiB - 1 over a few bytes of input: refused
    // at once or after the bytes that are there, without a buffer of the announced size.
    const Bytes heads[] = {{0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, {0x84, 0x80, 0x80, 0x80, 0x01}, {0x83, 0xFF, 0xFF, 0xFF, 0x7F}};
    for (const Bytes& head : heads) {
        Bytes part{0x87, 0x66, 0x01, 0x01, 0x00, 0x01, 0x05, 0x50};
        part.insert(part.end(), head.begin(), head.end());
        part.insert(part.end(), 1000, 0x41);
        EXPECT_EQ(ReadAll(part), QStringLiteral("Unexpected end of data"));
        EXPECT_EQ(ReadAll(part, true), QStringLiteral("Unexpected end of data"));
    }
}

}  // namespace
