#include "base/VnBlockPool.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct alignas(8) Plain
{
    char bytes[24];
};

struct alignas(8) Pooled : VnPooled<Pooled>
{
    char bytes[24];
};

constexpr int kBatch = 1000;

// Allocates a batch of objects and releases them again, as a compile pass does with tokens.
template <class T>
void BatchChurn(benchmark::State& state)
{
    std::vector<T*> objects(kBatch);
    for (auto _ : state) {
        for (auto& object : objects)
            object = new T;
        benchmark::ClobberMemory();
        for (auto* object : objects)
            delete object;
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template <class T>
void SingleChurn(benchmark::State& state)
{
    T* keep = new T;  // keeps one chunk alive, as a running model does
    for (auto _ : state) {
        T* object = new T;
        benchmark::DoNotOptimize(object);
        delete object;
    }
    delete keep;
}

}  // namespace

BENCHMARK_TEMPLATE(BatchChurn, Plain)->Name("NewDelete/Batch1000");
BENCHMARK_TEMPLATE(BatchChurn, Pooled)->Name("BlockPool/Batch1000");
BENCHMARK_TEMPLATE(SingleChurn, Plain)->Name("NewDelete/Single");
BENCHMARK_TEMPLATE(SingleChurn, Pooled)->Name("BlockPool/Single");

BENCHMARK_MAIN();
