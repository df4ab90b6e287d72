#include "files/VnCircularBuffer.h"
#include "files/VnCompressor.h"
#include "files/VnContainerEntry.h"
#include "files/VnContainerReader.h"
#include "files/VnDecompressor.h"
#include "files/VnEntryDecompressor.h"

#include "VnFilesTestSupport.h"
#include "VnTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace {


// Runs the body on another thread; a body still running after five seconds is a hang, which
// ends the program with a failure instead of blocking the test run.
void WithinFiveSeconds(const std::function<void()>& body)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([body, done] {
        try {
            body();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    }).detach();
    if (finished.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        std::fprintf(stderr, "%s: hung for five seconds\n",
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::fflush(stderr);
        std::_Exit(1);
    }
    finished.get();
}

QByteArray ReadAll(QIODevice& device, int piece = 7000)
{
    QByteArray all;
    QByteArray buffer(piece, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device.read(buffer.data(), piece);
        if (n <= 0)
            break;
        all.append(buffer.constData(), int(n));
    }
    return all;
}

TEST(VnCircularBuffer, ReadsEndAtTheClose)
{
    WithinFiveSeconds([] {
        VnCircularBuffer ring(16);
        char bytes[32];
        ring.close();
        EXPECT_EQ(ring.read(bytes, 4), -1);
        EXPECT_TRUE(ring.atEnd());

        VnCircularBuffer partial(16);
        ASSERT_EQ(partial.write("abcde", 5), 5);
        EXPECT_EQ(partial.bytesAvailable(), 5);
        partial.close();
        EXPECT_EQ(partial.read(bytes, 10), 5);
        EXPECT_EQ(QByteArray(bytes, 5), QByteArray("abcde"));
        EXPECT_EQ(partial.read(bytes, 10), -1);

        // Reopening empties the ring.
        VnCircularBuffer reopened(16);
        reopened.write("xyz", 3);
        reopened.open(QIODevice::ReadWrite);
        reopened.close();
        EXPECT_EQ(reopened.read(bytes, 3), -1);
    });
}

TEST(VnCircularBuffer, WriterBlocksWhileFullAndReadsSpanTheWrap)
{
    WithinFiveSeconds([] {
        VnCircularBuffer ring(32768);
        const QByteArray payload = NoiseBytes(100 * 1024);
        std::atomic<int> written{0};
        std::thread producer([&] {
            for (int at = 0; at < payload.size(); at += 1000) {
                const int n = qMin(1000, payload.size() - at);
                ASSERT_EQ(ring.write(payload.constData() + at, n), n);
                written += n;
            }
            ring.close();
        });
        // Slow reader: the writer can get at most a ring ahead.
        QByteArray got;
        char piece[5000];
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_LE(written.load(), got.size() + 32768 + 1000);
            const qint64 n = ring.read(piece, sizeof piece);
            if (n < 0)
                break;
            got.append(piece, int(n));
        }
        producer.join();
        EXPECT_EQ(got, payload);
    });
}

TEST(VnCircularBuffer, ReadLargerThanTheRingCompletes)
{
    WithinFiveSeconds([] {
        VnCircularBuffer ring(1024);
        const QByteArray payload = NoiseBytes(10000);
        std::thread producer([&] { ring.write(payload); });
        QByteArray got(payload.size(), Qt::Uninitialized);
        EXPECT_EQ(ring.read(got.data(), got.size()), payload.size());
        EXPECT_EQ(got, payload);
        producer.join();
    });
}

TEST(VnCircularBuffer, AbortReleasesBothSides)
{
    WithinFiveSeconds([] {
        // A consumer that fails stops draining: the blocked producer returns with a failure.
        VnCircularBuffer full(64);
        std::thread consumer([&] {
            char byte;
            full.read(&byte, 1);
            full.Abort();
        });
        EXPECT_EQ(full.write(NoiseBytes(1000)), -1);
        consumer.join();
        EXPECT_EQ(full.write("x", 1), -1);

        // A producer that fails: the blocked consumer returns with what there was.
        VnCircularBuffer empty(64);
        std::thread producer([&] {
            empty.write("ab", 2);
            empty.Abort();
        });
        char bytes[10];
        const qint64 n = empty.read(bytes, 10);
        producer.join();
        EXPECT_TRUE(n == 2 || n == -1);
    });
}

TEST(VnCompressor, CompressesWhatIsWrittenAndReportsOnClose)
{
    WithinFiveSeconds([] {
        const QByteArray xml = SampleXmlPart(20000);
        VnCompressor compressor;
        for (int at = 0; at < xml.size(); at += 4096)
            ASSERT_EQ(compressor.write(xml.mid(at, 4096)), qMin(4096, xml.size() - at));
        compressor.close();
        VnCompressorThread& thread = compressor.Thread();
        EXPECT_TRUE(thread.error.isEmpty());
        EXPECT_EQ(thread.method, 8u);
        EXPECT_EQ(thread.size, uint32_t(xml.size()));
        uint32_t crc = 0;
        EXPECT_EQ(VnEntryDecompressor::Inflate(thread.data, thread.size, crc), xml);
        EXPECT_EQ(crc, thread.crc);
        EXPECT_EQ(thread.objectName(), QStringLiteral("VnCompressorThread"));
    });
}

TEST(VnCompressor, SmallPartIsStored)
{
    WithinFiveSeconds([] {
        VnCompressor compressor;
        compressor.write("tiny", 4);
        compressor.close();
        EXPECT_EQ(compressor.Thread().method, 0u);
        EXPECT_EQ(compressor.Thread().data, QByteArray("tiny"));
    });
}

TEST(VnCompressor, WriterThatGivesUpDoesNotLeaveTheWorkerBlocked)
{
    WithinFiveSeconds([] {
        // The part writer fails half-way and the device is destroyed without close.
        try {
            VnCompressor compressor;
            compressor.write(SampleXmlPart(2000));
            throw VnUserException(QStringLiteral("storing failed"));
        } catch (const VnUserException&) {
        }
        // And one that never wrote anything.
        { VnCompressor idle; }
    });
}

// A container holding one entry to load through a decompressor.
struct LoadedEntry
{
    VnContainerReader container{VnContainerSettings()};
    VnContainerEntry* entry = nullptr;

    explicit LoadedEntry(const QByteArray& part, const QString& password = QString())
        : container([&] {
              VnContainerSettings settings;
              settings.type = password.isEmpty() ? VnContainerSettings::None : VnContainerSettings::Password;
              settings.password = password;
              return settings;
          }())
    {
        container.AddEntryFromData(QStringLiteral("vn/model.xml"), true, part);
        QBuffer ignored;
        ignored.open(QIODevice::WriteOnly);
        container.Write(&ignored);  // encrypts the entry in place when there is a password
        entry = container.FindEntry(QStringLiteral("vn/model.xml"));
    }
};

TEST(VnDecompressor, LoadsDeflatedStoredAndEncryptedParts)
{
    WithinFiveSeconds([] {
        const struct
        {
            const char* what;
            QByteArray part;
            QString password;
            uint32_t method;
        } cases[] = {
            {"deflated", SampleXmlPart(20000), QString(), 8},
            {"stored", QByteArray("<VnModel/>"), QString(), 0},
            {"empty", QByteArray(), QString(), 0},
            {"encrypted", SampleXmlPart(5000), QStringLiteral("pw"), 99},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            LoadedEntry loaded(c.part, c.password);
            EXPECT_EQ(loaded.entry->method, c.method);
            VnDecompressor decompressor(loaded.entry);
            EXPECT_EQ(ReadAll(decompressor), c.part);
            EXPECT_EQ(UserErrorOf([&] { decompressor.close(); }), NoUserError());
            EXPECT_EQ(decompressor.Thread().objectName(), QStringLiteral("VnDecompressorThread"));
        }
    });
}

TEST(VnDecompressor, FailingWorkerEndsTheStreamAndCloseRaises)
{
    WithinFiveSeconds([] {
        const QByteArray xml = SampleXmlPart(20000);
        // Corrupt data after the first 100 KB of output: the reader gets the good bytes, then
        // the end, then the error.
        LoadedEntry corrupt(xml);
        QByteArray& data = corrupt.entry->data;
        data[data.size() * 3 / 4] = char(data[data.size() * 3 / 4] ^ 0xFF);
        data.truncate(data.size() * 7 / 8);
        VnDecompressor decompressor(corrupt.entry);
        const QByteArray got = ReadAll(decompressor);
        EXPECT_LT(got.size(), xml.size());
        EXPECT_EQ(UserErrorOf([&] { decompressor.close(); }), QStringLiteral("Error in compressed data"));

        // A wrong password fails before any byte is written.
        LoadedEntry sealed(xml, QStringLiteral("right"));
        VnContainerReader other{[] {
            VnContainerSettings settings;
            settings.type = VnContainerSettings::Password;
            settings.password = QStringLiteral("wrong");
            return settings;
        }()};
        sealed.entry->container = &other;
        VnDecompressor refused(sealed.entry);
        EXPECT_EQ(ReadAll(refused), QByteArray());
        EXPECT_EQ(UserErrorOf([&] { refused.close(); }), QStringLiteral("Incorrect password given to decrypt file"));
    });
}

TEST(VnDecompressor, ReaderThatQuitsEarlyDoesNotLeaveTheWorkerBlocked)
{
    WithinFiveSeconds([] {
        const QByteArray xml = SampleXmlPart(50000);  // many rings full
        {
            LoadedEntry loaded(xml);
            VnDecompressor decompressor(loaded.entry);
            char piece[100];
            ASSERT_EQ(decompressor.read(piece, sizeof piece), qint64(sizeof piece));
            // A parse error: the reader closes before the end; its reason is its own.
            EXPECT_EQ(UserErrorOf([&] { decompressor.close(); }), NoUserError());
        }
        {
            LoadedEntry loaded(xml);
            VnDecompressor decompressor(loaded.entry);
            char piece[100];
            decompressor.read(piece, sizeof piece);
            // Destroyed without close.
        }
        {
            LoadedEntry loaded(xml);
            VnDecompressor untouched(loaded.entry);
        }
    });
}

}  // namespace
