#include "types/VnType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"
#include "values/VnValue.h"
#include "VnTestType.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kCount = 1000000;

class BenchType : public VnTestType
{
public:
    explicit BenchType(int kind, int32_t count = 0) : mKind(kind), mCount(count) {}
    int Kind() const override { return mKind; }
    int32_t ElementCount() const override { return mCount; }

private:
    int mKind;
    int32_t mCount;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Sums a real array value through its element storage, as compiled code reads it, and the same
// numbers in a std::vector<double>. The reported time is the value's; "ratio" is value / plain.
void SumRealArray(benchmark::State& state)
{
    VnPtr<VnType> real(new BenchType(VnType::RealKind));
    VnDimensions dimensions;
    dimensions.Append(VnDimension(new BenchType(VnType::ListKind, kCount), nullptr, false));
    VnValue value(new VnArrayValue<VnReal>(real.get(), dimensions));
    std::vector<double> plain(kCount);
    for (int i = 0; i < kCount; ++i) {
        value->SetAt(i, VnReal(i * 0.5));
        plain[i] = i * 0.5;
    }

    double valueSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const VnValue::RValue& array = *value;
        const auto* elements = static_cast<const VnReal*>(array.ElementData());
        const uint32_t count = array.ElementCount();
        double sum = 0;
        for (uint32_t i = 0; i < count; ++i)
            sum += elements[i].value;
        benchmark::DoNotOptimize(sum);
        const Clock::time_point t1 = Clock::now();
        double plainSum = 0;
        for (double x : plain)
            plainSum += x;
        benchmark::DoNotOptimize(plainSum);
        const Clock::time_point t2 = Clock::now();
        valueSeconds += Seconds(t0, t1);
        plainSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["ratio"] = plainSeconds > 0 ? valueSeconds / plainSeconds : 0;
    state.SetItemsProcessed(state.iterations() * kCount);
}

struct alignas(8) SameSize
{
    char bytes[sizeof(VnScalarValue<VnReal>)];
};

// Creates and releases 1,000,000 real scalars, and news and deletes as many plain structs of
// the same size. The reported time is the scalars'; "ratio" is scalars / new-delete.
void CreateAndReleaseRealScalars(benchmark::State& state)
{
    // Values use the process-wide built-in types, which are permanent.
    VnPtr<VnType> real(new BenchType(VnType::RealKind));
    real->MakePermanent();
    std::vector<VnValue> values(kCount);
    std::vector<SameSize*> plain(kCount);
    double valueSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kCount; ++i)
            values[i] = new VnScalarValue<VnReal>(real.get(), VnReal(i));
        for (VnValue& value : values)
            value = VnValue();
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kCount; ++i) {
            plain[i] = new SameSize;
            plain[i]->bytes[0] = static_cast<char>(i);
        }
        benchmark::ClobberMemory();
        for (SameSize* object : plain)
            delete object;
        const Clock::time_point t2 = Clock::now();
        valueSeconds += Seconds(t0, t1);
        plainSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["ratio"] = plainSeconds > 0 ? valueSeconds / plainSeconds : 0;
    state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

BENCHMARK(SumRealArray)->Name("Values/SumRealArray1M_vs_vector")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CreateAndReleaseRealScalars)
    ->Name("Values/CreateReleaseRealScalars1M_vs_newdelete")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
