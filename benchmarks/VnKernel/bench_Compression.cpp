// A 50 MB model part (a binary dump of simulated doubles) deflated and inflated through the
// compressor and decompressor threads, against zlib's compress2/uncompress on the same bytes;
// then the same doubles as a binary part: written through the binary output storage into the
// compressor thread and the container sink, and loaded through the decompressor thread and the
// binary input storage. The counter vs_zlib is the ratio of the pipeline's time to zlib's.
#include "files/VnCompressor.h"
#include "files/VnContainerEntry.h"
#include "files/VnContainerReader.h"
#include "files/VnDecompressor.h"
#include "storage/VnBinInputStorage.h"
#include "storage/VnBinOutputStorage.h"
#include "storage/VnBinRecordReader.h"
#include "storage/VnBinRecordWriter.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnOutputStorage.h"
#include "storage/VnTagTable.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace {

constexpr int kPartSize = 50 * 1000 * 1000;
constexpr int kPiece = 64 * 1024;

// Results of a simulation: smooth series stored with two decimals, as a model dump holds them.
const QByteArray& Part()
{
    static const QByteArray part = [] {
        QByteArray bytes(kPartSize, Qt::Uninitialized);
        const int count = kPartSize / int(sizeof(double));
        for (int i = 0; i < count; ++i) {
            const int series = i % 40;
            const int step = i / 40;
            const double value = std::round(100.0 * (series * 10.0 + std::sin(step * 0.01 * (series + 1)) * 50.0)) / 100.0;
            std::memcpy(bytes.data() + i * int(sizeof(double)), &value, sizeof value);
        }
        return bytes;
    }();
    return part;
}

template <class F>
double Seconds(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of three runs of the reference.
template <class F>
double BestOfThree(F&& work)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, Seconds(work));
    return best;
}

// zlib on a given text of bytes: its level-6 output and the best times of compress2 and uncompress.
struct ZlibReference
{
    explicit ZlibReference(const QByteArray& input) : size(input.size())
    {
        const auto* source = reinterpret_cast<const Bytef*>(input.constData());
        compressed.resize(compressBound(uLong(size)));
        uLongf length = uLongf(compressed.size());
        compress2(compressed.data(), &length, source, uLong(size), 6);
        compressed.resize(length);
        compressSeconds = BestOfThree([&] {
            std::vector<Bytef> out(compressBound(uLong(size)));
            uLongf outLength = uLongf(out.size());
            compress2(out.data(), &outLength, source, uLong(size), 6);
            benchmark::DoNotOptimize(out.data());
        });
        uncompressSeconds = BestOfThree([&] {
            std::vector<Bytef> out(static_cast<size_t>(size));
            uLongf outLength = uLongf(size);
            uncompress(out.data(), &outLength, compressed.data(), uLong(compressed.size()));
            benchmark::DoNotOptimize(out.data());
        });
    }

    int size;
    std::vector<Bytef> compressed;
    double compressSeconds = 0;
    double uncompressSeconds = 0;
};

const ZlibReference& RawZlib()
{
    static const ZlibReference reference(Part());
    return reference;
}

void ZlibCompress2(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(RawZlib().compressSeconds);
    state.counters["ratio"] = double(RawZlib().compressed.size()) / kPartSize;
    state.SetBytesProcessed(state.iterations() * int64_t(kPartSize));
}

void ZlibUncompress(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(RawZlib().uncompressSeconds);
    state.SetBytesProcessed(state.iterations() * int64_t(kPartSize));
}

void CompressorThread(benchmark::State& state)
{
    const QByteArray& part = Part();
    double total = 0;
    uint32_t size = 0;
    for (auto _ : state) {
        const double seconds = Seconds([&] {
            VnCompressor compressor;
            for (int at = 0; at < part.size(); at += kPiece)
                compressor.write(part.constData() + at, std::min(kPiece, part.size() - at));
            compressor.close();
            size = uint32_t(compressor.Thread().data.size());
        });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["ratio"] = double(size) / kPartSize;
    state.counters["vs_zlib"] = total / double(state.iterations()) / RawZlib().compressSeconds;
    state.SetBytesProcessed(state.iterations() * int64_t(kPartSize));
}

void DecompressorThread(benchmark::State& state)
{
    VnContainerReader container{VnContainerSettings()};
    {
        VnCompressor compressor;
        compressor.write(Part());
        compressor.close();
        const VnCompressorThread& thread = compressor.Thread();
        container.AddCompressedEntry(QStringLiteral("vn/model.bin"), false, thread.size, thread.data, thread.method,
                                     thread.crc);
    }
    VnContainerEntry* entry = container.FindEntry(QStringLiteral("vn/model.bin"));
    QByteArray out(kPartSize, Qt::Uninitialized);
    double total = 0;
    for (auto _ : state) {
        const double seconds = Seconds([&] {
            VnDecompressor decompressor(entry);
            int at = 0;
            for (;;) {
                const qint64 n = decompressor.read(out.data() + at, std::min(kPiece, kPartSize - at));
                if (n <= 0)
                    break;
                at += int(n);
            }
            decompressor.close();
            if (at != kPartSize || out != Part())
                state.SkipWithError("inflated bytes differ");
        });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["vs_zlib"] = total / double(state.iterations()) / RawZlib().uncompressSeconds;
    state.SetBytesProcessed(state.iterations() * int64_t(kPartSize));
}

// The binary part: one element per series block, the block's doubles as the element's data.
enum : uint16_t { kModelElement = 30, kSeriesElement = 31, kFirstAttribute = 90 };
constexpr int kBlockBytes = 1000 * int(sizeof(double));
const QString kModelPart = QStringLiteral("vn/model.bin");

void WriteBinaryPart(QIODevice* device)
{
    const QByteArray& doubles = Part();
    VnBinRecordWriter writer(device);
    VnBinOutputStorage storage(nullptr, nullptr, &writer);
    storage.StartDocument(QString(), true, false);
    storage.StartElement(kModelElement);
    for (int at = 0; at < doubles.size(); at += kBlockBytes) {
        storage.StartElement(kSeriesElement);
        storage.WriteInt32Attribute(kFirstAttribute, at / int(sizeof(double)));
        storage.WriteBytesData(QByteArray::fromRawData(doubles.constData() + at, std::min(kBlockBytes, doubles.size() - at)));
        storage.FinishElement();
    }
    storage.FinishElement();
    storage.FinishDocument();
}

// Loads the part as a loader does: every series block into its place in out; false when the
// blocks do not fill it exactly.
bool ReadBinaryPart(QIODevice* device, QByteArray& out)
{
    VnTagTable tags;
    VnBinRecordReader reader(device);
    VnObjectIdTable objects;
    QStringList warnings;
    VnBinInputStorage storage(tags, reader, objects, nullptr, nullptr, warnings, 135);
    int first = 0;
    int64_t filled = 0;
    for (VnInputStorage::Token token = storage.CurrentToken(); token != VnInputStorage::EndDocument;
         token = storage.ReadToken()) {
        if (token == VnInputStorage::BeginElement && storage.CurrentElementId() == kSeriesElement) {
            first = storage.ReadInt32Required(kFirstAttribute);
        } else if (token == VnInputStorage::Data) {
            const QByteArray& block = storage.CurrentElement()->Bytes();
            const int64_t at = int64_t(first) * int64_t(sizeof(double));
            if (at < 0 || at + block.size() > out.size())
                return false;
            std::memcpy(out.data() + at, block.constData(), size_t(block.size()));
            filled += block.size();
        }
    }
    return filled == out.size() && warnings.isEmpty();
}

const QByteArray& BinaryPartBytes()
{
    static const QByteArray bytes = [] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteBinaryPart(&buffer);
        return buffer.data();
    }();
    return bytes;
}

const ZlibReference& BinaryZlib()
{
    static const ZlibReference reference(BinaryPartBytes());
    return reference;
}

void BinaryZlibCompress2(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(BinaryZlib().compressSeconds);
    state.counters["ratio"] = double(BinaryZlib().compressed.size()) / BinaryZlib().size;
    state.SetBytesProcessed(state.iterations() * int64_t(BinaryZlib().size));
}

void BinaryZlibUncompress(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(BinaryZlib().uncompressSeconds);
    state.SetBytesProcessed(state.iterations() * int64_t(BinaryZlib().size));
}

// Saving: the part written through the binary storage into the compressor thread, the entry
// stored through the container sink and the container written out.
void BinaryPartSave(benchmark::State& state)
{
    double total = 0;
    QByteArray file;
    for (auto _ : state) {
        const double seconds = Seconds([&] {
            VnContainerReader container{VnContainerSettings()};
            VnOutputStorage::StorePartInZip sink(&container);
            VnCompressor compressor;
            WriteBinaryPart(&compressor);
            compressor.close();
            const VnCompressorThread& thread = compressor.Thread();
            sink.StoreCompressed(kModelPart, true, thread.size, thread.data, thread.method, thread.crc);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            container.Write(&buffer);
            file = buffer.data();
        });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    VnContainerReader read(&device);
    if (read.EntryData(kModelPart) != BinaryPartBytes())
        state.SkipWithError("stored part differs");
    state.counters["ratio"] = double(read.FindEntry(kModelPart)->data.size()) / BinaryZlib().size;
    state.counters["vs_zlib"] = total / double(state.iterations()) / BinaryZlib().compressSeconds;
    state.SetBytesProcessed(state.iterations() * int64_t(BinaryZlib().size));
}

// Loading: the container read from its bytes beforehand; the part inflated on the decompressor
// thread while the binary storage reads it.
void BinaryPartLoad(benchmark::State& state)
{
    VnContainerReader written{VnContainerSettings()};
    written.AddEntryFromData(kModelPart, true, BinaryPartBytes());
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    written.Write(&file);
    file.seek(0);
    VnContainerReader container(&file);
    VnContainerEntry* entry = container.FindEntry(kModelPart);
    QByteArray out(Part().size(), Qt::Uninitialized);
    double total = 0;
    for (auto _ : state) {
        bool complete = false;
        const double seconds = Seconds([&] {
            VnDecompressor decompressor(entry);
            complete = ReadBinaryPart(&decompressor, out);
            decompressor.close();
        });
        if (!complete || out != Part())
            state.SkipWithError("loaded doubles differ");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["vs_zlib"] = total / double(state.iterations()) / BinaryZlib().uncompressSeconds;
    state.SetBytesProcessed(state.iterations() * int64_t(BinaryZlib().size));
}

}  // namespace

BENCHMARK(ZlibCompress2)->Name("Deflate50MB/zlib_compress2")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CompressorThread)->Name("Deflate50MB/VnCompressor")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ZlibUncompress)->Name("Inflate50MB/zlib_uncompress")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DecompressorThread)->Name("Inflate50MB/VnDecompressor")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BinaryZlibCompress2)->Name("SaveBinaryPart50MB/zlib_compress2")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BinaryPartSave)->Name("SaveBinaryPart50MB/VnBinOutputStorage_VnCompressor_StorePartInZip")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BinaryZlibUncompress)->Name("LoadBinaryPart50MB/zlib_uncompress")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BinaryPartLoad)->Name("LoadBinaryPart50MB/VnDecompressor_VnBinInputStorage")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
