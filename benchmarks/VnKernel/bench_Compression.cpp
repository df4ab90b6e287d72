// A 50 MB model part (a binary dump of simulated doubles) deflated and inflated through the
// compressor and decompressor threads, against zlib's compress2/uncompress on the same bytes.
// The counter vs_zlib is the ratio of the thread pipeline's time to zlib's.
#include "files/VnCompressor.h"
#include "files/VnContainerEntry.h"
#include "files/VnContainerReader.h"
#include "files/VnDecompressor.h"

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

const std::vector<Bytef>& ZlibCompressed()
{
    static const std::vector<Bytef> compressed = [] {
        std::vector<Bytef> out(compressBound(kPartSize));
        uLongf length = uLongf(out.size());
        compress2(out.data(), &length, reinterpret_cast<const Bytef*>(Part().constData()), kPartSize, 6);
        out.resize(length);
        return out;
    }();
    return compressed;
}

double ZlibCompressSeconds()
{
    static const double seconds = BestOfThree([] {
        std::vector<Bytef> out(compressBound(kPartSize));
        uLongf length = uLongf(out.size());
        compress2(out.data(), &length, reinterpret_cast<const Bytef*>(Part().constData()), kPartSize, 6);
        benchmark::DoNotOptimize(out.data());
    });
    return seconds;
}

double ZlibUncompressSeconds()
{
    static const double seconds = BestOfThree([] {
        std::vector<Bytef> out(kPartSize);
        uLongf length = kPartSize;
        uncompress(out.data(), &length, ZlibCompressed().data(), uLong(ZlibCompressed().size()));
        benchmark::DoNotOptimize(out.data());
    });
    return seconds;
}

void ZlibCompress2(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(ZlibCompressSeconds());
    state.counters["ratio"] = double(ZlibCompressed().size()) / kPartSize;
    state.SetBytesProcessed(state.iterations() * int64_t(kPartSize));
}

void ZlibUncompress(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(ZlibUncompressSeconds());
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
    state.counters["vs_zlib"] = total / double(state.iterations()) / ZlibCompressSeconds();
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
    state.counters["vs_zlib"] = total / double(state.iterations()) / ZlibUncompressSeconds();
    state.SetBytesProcessed(state.iterations() * int64_t(kPartSize));
}

}  // namespace

BENCHMARK(ZlibCompress2)->Name("Deflate50MB/zlib_compress2")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CompressorThread)->Name("Deflate50MB/VnCompressor")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ZlibUncompress)->Name("Inflate50MB/zlib_uncompress")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DecompressorThread)->Name("Inflate50MB/VnDecompressor")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
