#include "storage/VnOutputStorage.h"

#include "files/VnCompressor.h"
#include "files/VnContainerEntry.h"
#include "files/VnContainerReader.h"
#include "files/VnDecompressor.h"
#include "files/VnEntryCompressor.h"
#include "storage/VnBinInputStorage.h"
#include "storage/VnBinOutputStorage.h"
#include "storage/VnBinRecordReader.h"
#include "storage/VnBinRecordWriter.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"

#include "VnTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

const QString kPassword = QStringLiteral("Zip-Sink 7");
const QString kModelPart = QStringLiteral("vn/model.bin");

enum : uint16_t { kModelElement = 30, kSeriesElement = 31, kCountAttribute = 90 };

// A model part as the package writer streams it: series of doubles as element data.
void WriteSeriesPart(VnOutputStorage& storage, int seriesCount, int valuesPerSeries)
{
    storage.StartDocument(QString(), true, false);
    storage.StartElement(kModelElement);
    storage.WriteInt32Attribute(kCountAttribute, seriesCount);
    for (int s = 0; s < seriesCount; ++s) {
        QByteArray values(valuesPerSeries * int(sizeof(double)), Qt::Uninitialized);
        for (int i = 0; i < valuesPerSeries; ++i) {
            const double value = std::round(100.0 * (s + std::sin(i * 0.01))) / 100.0;
            std::memcpy(values.data() + i * int(sizeof(double)), &value, sizeof value);
        }
        storage.StartElement(kSeriesElement);
        storage.WriteBytesData(values);
        storage.FinishElement();
    }
    storage.FinishElement();
    storage.FinishDocument();
}

QByteArray SeriesPartBytes(int seriesCount, int valuesPerSeries)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VnBinRecordWriter writer(&buffer);
    VnBinOutputStorage storage(nullptr, nullptr, &writer);
    WriteSeriesPart(storage, seriesCount, valuesPerSeries);
    return buffer.data();
}

// What a loader sees of a series part: the count, then each series' data.
QList<QByteArray> ReadSeriesPart(QIODevice* device, int& count)
{
    VnTagTable tags;
    VnBinRecordReader reader(device);
    VnObjectIdTable objects;
    QStringList warnings;
    VnBinInputStorage storage(tags, reader, objects, nullptr, nullptr, warnings, 135);
    QList<QByteArray> series;
    for (VnInputStorage::Token token = storage.CurrentToken(); token != VnInputStorage::EndDocument;
         token = storage.ReadToken()) {
        if (token == VnInputStorage::BeginElement && storage.CurrentElementId() == kModelElement)
            count = storage.ReadInt32Attribute(kCountAttribute, -1);
        else if (token == VnInputStorage::Data)
            series.append(storage.ElementBytes());
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    return series;
}

class StorePartInZipTest : public ::testing::Test
{
protected:
    static VnContainerSettings Protection(int32_t type)
    {
        VnContainerSettings settings;
        settings.type = type;
        settings.password = kPassword;
        return settings;
    }

    static QByteArray WrittenBytes(VnContainerReader& container)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        container.Write(&buffer);
        return buffer.data();
    }

    static std::unique_ptr<VnContainerReader> ReadBack(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return std::make_unique<VnContainerReader>(&buffer);
    }

    // Streams the part through a compressor thread into the sink, as the package writer does.
    static void StoreThroughCompressor(VnOutputStorage::StorePart& sink, const QString& name, bool encrypt,
                                       int seriesCount, int valuesPerSeries)
    {
        VnCompressor compressor;
        {
            VnBinRecordWriter writer(&compressor);
            VnBinOutputStorage storage(nullptr, nullptr, &writer);
            WriteSeriesPart(storage, seriesCount, valuesPerSeries);
        }
        compressor.close();
        const VnCompressorThread& thread = compressor.Thread();
        EXPECT_TRUE(sink.StoreCompressed(name, encrypt, thread.size, thread.data, thread.method, thread.crc));
    }
};

TEST_F(StorePartInZipTest, PartsInEveryFormReadBackFromTheContainer)
{
    VnContainerReader container{VnContainerSettings()};
    VnOutputStorage::StorePartInZip sink(&container);
    EXPECT_TRUE(sink.IsContainer());
    EXPECT_EQ(sink.Container(), &container);

    const QByteArray small("<Relationships/>");
    QByteArray xml = "<VnModel>";
    for (int i = 0; i < 2000; ++i)
        xml += "<VnVariable Name=\"v" + QByteArray::number(i % 50) + "\"/>";
    xml += "</VnModel>";
    sink.Store(QStringLiteral("_rels/.rels"), false, small);
    sink.Store(QStringLiteral("vn/view.xml"), false, xml);
    QBuffer device;
    device.setData(xml);
    device.open(QIODevice::ReadOnly);
    device.read(9);  // a device is stored from where it stands
    EXPECT_TRUE(sink.StoreFromDevice(QStringLiteral("vn/gallery.xml"), false, &device));
    StoreThroughCompressor(sink, kModelPart, false, 40, 2000);

    const auto read = ReadBack(WrittenBytes(container));
    EXPECT_EQ(read->EntryNames(), QStringList({QStringLiteral("_rels/.rels"), QStringLiteral("vn/gallery.xml"),
                                               kModelPart, QStringLiteral("vn/view.xml")}));
    struct Expected {
        QString name;
        uint32_t method;
        QByteArray bytes;
    };
    const Expected expected[] = {
        {QStringLiteral("_rels/.rels"), 0, small},
        {QStringLiteral("vn/view.xml"), 8, xml},
        {QStringLiteral("vn/gallery.xml"), 8, xml.mid(9)},
        {kModelPart, 8, SeriesPartBytes(40, 2000)},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name.toStdString());
        VnContainerEntry* entry = read->FindEntry(e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->method, e.method);
        EXPECT_EQ(entry->crc, VnEntryCompressor::Crc32(e.bytes));
        EXPECT_EQ(entry->size, uint32_t(e.bytes.size()));
        EXPECT_EQ(read->EntryData(e.name), e.bytes);  // CRC checked on the way
    }
}

TEST_F(StorePartInZipTest, StreamedBinaryPartLoadsThroughTheDecompressorThread)
{
    VnContainerReader container{VnContainerSettings()};
    VnOutputStorage::StorePartInZip sink(&container);
    // Larger than the ring, so both threads wait on each other on the way.
    StoreThroughCompressor(sink, kModelPart, false, 25, 3000);
    // A part small enough to be stored by the compressor thread.
    StoreThroughCompressor(sink, QStringLiteral("vn/scenario1.bin"), false, 0, 0);

    const auto read = ReadBack(WrittenBytes(container));
    const QByteArray expected[] = {SeriesPartBytes(25, 3000), SeriesPartBytes(0, 0)};
    const QString names[] = {kModelPart, QStringLiteral("vn/scenario1.bin")};
    const uint32_t methods[] = {8, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i].toStdString());
        VnContainerEntry* entry = read->FindEntry(names[i]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->method, methods[i]);
        VnDecompressor decompressor(entry);
        int count = 0;
        const QList<QByteArray> series = ReadSeriesPart(&decompressor, count);
        decompressor.close();

        QBuffer direct;
        direct.setData(expected[i]);
        direct.open(QIODevice::ReadOnly);
        int expectedCount = 0;
        EXPECT_EQ(series, ReadSeriesPart(&direct, expectedCount));
        EXPECT_EQ(count, expectedCount);
        EXPECT_EQ(series.size(), expectedCount);
    }
}

TEST_F(StorePartInZipTest, PartsMarkedForEncryptionAreSealedInAPasswordContainer)
{
    VnContainerReader container(Protection(VnContainerSettings::Password));
    VnOutputStorage::StorePartInZip sink(&container);
    const QByteArray props("<Properties/>");
    sink.Store(QStringLiteral("docProps/app.xml"), false, props);
    StoreThroughCompressor(sink, kModelPart, true, 10, 500);
    QBuffer device;
    device.setData(SeriesPartBytes(2, 100));
    device.open(QIODevice::ReadOnly);
    sink.StoreFromDevice(QStringLiteral("vn/scenario1.bin"), true, &device);

    const auto read = ReadBack(WrittenBytes(container));
    EXPECT_EQ(read->Settings().type, VnContainerSettings::Password);
    EXPECT_EQ(read->FindEntry(QStringLiteral("docProps/app.xml"))->encryption, 0u);
    EXPECT_EQ(read->EntryData(QStringLiteral("docProps/app.xml")), props);
    const std::pair<QString, QByteArray> sealed[] = {{kModelPart, SeriesPartBytes(10, 500)},
                                                     {QStringLiteral("vn/scenario1.bin"), SeriesPartBytes(2, 100)}};
    for (const auto& part : sealed) {
        SCOPED_TRACE(part.first.toStdString());
        VnContainerEntry* entry = read->FindEntry(part.first);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->method, 99u);
        EXPECT_EQ(entry->crc, 0u);
        EXPECT_EQ(entry->Data(kPassword), part.second);
    }
}

TEST_F(StorePartInZipTest, AStoredPartReplacesOneOfTheSameName)
{
    VnContainerReader container{VnContainerSettings()};
    VnOutputStorage::StorePartInZip sink(&container);
    sink.Store(QStringLiteral("docProps/core.xml"), false, QByteArray("first, the longer one"));
    StoreThroughCompressor(sink, QStringLiteral("docProps/core.xml"), false, 1, 2);
    sink.Store(QStringLiteral("docProps/core.xml"), false, QByteArray("last"));
    const auto read = ReadBack(WrittenBytes(container));
    EXPECT_EQ(read->EntryNames(), QStringList({QStringLiteral("docProps/core.xml")}));
    EXPECT_EQ(read->EntryData(QStringLiteral("docProps/core.xml")), QByteArray("last"));
}

}  // namespace
