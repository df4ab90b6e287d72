#include "types/VnIntegerType.h"
#include "types/VnRealType.h"
#include "values/VnDimension.h"
#include "values/VnDimensions.h"
#include "values/VnValue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int32_t kCount = 1000000;

// Two real arrays over one axis of kCount elements, every 97th element empty, and the same
// numbers as plain vectors.
struct Operands
{
    Operands()
    {
        axis = VnIntegerType::Create(VnInteger(1), VnInteger(1), VnInteger(kCount));
        VnDimensions dimensions;
        dimensions.Append(VnDimension(axis.get(), nullptr, false));
        a = VnRealType::Instance()->CreateValue(dimensions);
        b = VnRealType::Instance()->CreateValue(dimensions);
        plainA.resize(kCount);
        plainB.resize(kCount);
        auto* x = static_cast<VnReal*>(a->ElementData());
        auto* y = static_cast<VnReal*>(b->ElementData());
        for (int32_t i = 0; i < kCount; ++i) {
            plainA[i] = i % 97 == 0 ? double(VnReal::Empty()) : 0.5 + i;
            plainB[i] = i % 89 == 0 ? double(VnReal::Empty()) : 2.0 - 1e-6 * i;
            x[i] = plainA[i];
            y[i] = plainB[i];
        }
    }

    VnPtr<VnType> axis;
    VnValue a;
    VnValue b;
    std::vector<double> plainA;
    std::vector<double> plainB;
};

const Operands& SharedOperands()
{
    static const Operands operands;
    return operands;
}

// An empty element makes the product empty.
void PlainProduct(const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& out)
{
    for (size_t i = 0; i < a.size(); ++i)
        out[i] = VnReal::IsEmpty(a[i]) || VnReal::IsEmpty(b[i]) ? double(VnReal::Empty()) : a[i] * b[i];
}

// An empty element is neutral in the sum.
void PlainSum(const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& out)
{
    for (size_t i = 0; i < a.size(); ++i)
        out[i] = VnReal::IsEmpty(a[i]) ? b[i] : VnReal::IsEmpty(b[i]) ? a[i] : a[i] + b[i];
}

// Times the operation through VnValue against the plain loop in every iteration; the counter
// "ratio" is the value path's time over the plain loop's.
template <class ValueOperation, class PlainOperation>
void Compare(benchmark::State& state, ValueOperation valueOperation, PlainOperation plainOperation)
{
    using Clock = std::chrono::steady_clock;
    const Operands& operands = SharedOperands();
    std::vector<double> out(kCount);
    double valueSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        VnValue result = valueOperation(operands.a, operands.b);
        benchmark::DoNotOptimize(result->ElementData());
        const auto middle = Clock::now();
        plainOperation(operands.plainA, operands.plainB, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        const double value = std::chrono::duration<double>(middle - start).count();
        valueSeconds += value;
        plainSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(value);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ratio"] = plainSeconds > 0 ? valueSeconds / plainSeconds : 0.0;
}

void MultiplyRealArrays(benchmark::State& state)
{
    Compare(
        state, [](const VnValue& a, const VnValue& b) { return a * b; }, PlainProduct);
}

void AddRealArrays(benchmark::State& state)
{
    Compare(
        state, [](const VnValue& a, const VnValue& b) { return VnValue::Add(a, b); }, PlainSum);
}

}  // namespace

BENCHMARK(MultiplyRealArrays)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AddRealArrays)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
