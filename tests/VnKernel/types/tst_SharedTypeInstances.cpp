#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

TEST(SharedTypeInstances, OneObjectPerKindAcrossThreads)
{
    const std::function<const void*()> instances[] = {
        [] { return static_cast<const void*>(VnIntegerType::Instance()); },
        [] { return static_cast<const void*>(VnRealType::Instance()); },
        [] { return static_cast<const void*>(VnLogicalType::Instance()); },
        [] { return static_cast<const void*>(VnStringType::Instance()); },
        [] { return static_cast<const void*>(VnMixedType::Instance()); },
        [] { return static_cast<const void*>(VnErrorType::Instance()); },
        [] { return static_cast<const void*>(VnMixedType::EmptyValue().get()); },
        [] { return static_cast<const void*>(VnErrorType::DimensionErrorValue().get()); },
        [] { return static_cast<const void*>(VnRealType::ErrorValue().get()); },
        [] { return static_cast<const void*>(VnIntegerType::MinusInfinityValue().get()); },
    };
    constexpr size_t threadCount = 8;
    std::vector<std::vector<const void*>> seen(threadCount, std::vector<const void*>(std::size(instances)));
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (size_t i = 0; i < std::size(instances); ++i)
                seen[t][i] = instances[i]();
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < std::size(instances); ++i) {
        ASSERT_NE(seen[0][i], nullptr) << i;
        for (size_t t = 1; t < threadCount; ++t)
            EXPECT_EQ(seen[t][i], seen[0][i]) << "instance " << i << " thread " << t;
        EXPECT_EQ(instances[i](), seen[0][i]) << i;
    }
}

TEST(SharedTypeInstances, ContentsOfTheSharedTypes)
{
    const VnIntegerType& integer = *VnIntegerType::Instance();
    EXPECT_EQ(integer.Lower().code, VnCode32::MinusInfinity);
    EXPECT_EQ(integer.Step().code, 1);
    EXPECT_EQ(integer.Cardinality(), VnCode32::PlusInfinity);
    EXPECT_TRUE(integer.IsPermanent());

    const VnRealType& real = *VnRealType::Instance();
    EXPECT_EQ(real.Unit().get(), VnUnit::One());
    EXPECT_EQ(VnReal::Bits(real.Lower()), VnReal::MinusInfinityBits);
    EXPECT_EQ(VnReal::Bits(real.Upper()), VnReal::PlusInfinityBits);
    EXPECT_EQ(real.Count().code, VnCode32::PlusInfinity);
    EXPECT_EQ(real.TypeMode(), VnType::Fixpoints);
    EXPECT_TRUE(real.Continuous());

    // A shared value holds its code and its shared type; every call hands out the same object.
    const struct
    {
        VnValue value;
        const VnType* type;
        uint64_t bits;
    } cases[] = {
        {VnIntegerType::MinusInfinityValue(), &integer, uint32_t(VnCode32::MinusInfinity)},
        {VnIntegerType::PlusInfinityValue(), &integer, uint32_t(VnCode32::PlusInfinity)},
        {VnIntegerType::ZeroValue(), &integer, 0},
        {VnRealType::ErrorValue(), &real, VnReal::ErrorBits},
        {VnRealType::ZeroValue(), &real, VnReal::Bits(0.0)},
        {VnRealType::OneValue(), &real, VnReal::Bits(1.0)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].value->Type(), cases[i].type) << "case " << i;
        const uint64_t bits = cases[i].type == &real ? VnReal::Bits(cases[i].value->ToReal().value)
                                                     : uint32_t(cases[i].value->ToInteger().code);
        EXPECT_EQ(bits, cases[i].bits) << "case " << i;
        EXPECT_TRUE(cases[i].value->IsPermanent()) << "case " << i;
    }
    EXPECT_EQ(VnRealType::OneValue().get(), VnRealType::OneValue().get());
}

TEST(SharedTypeInstances, SharedErrorValuesByCode)
{
    const VnErrorType& error = *VnErrorType::Instance();
    const struct
    {
        VnValue value;
        int32_t code;
    } cases[] = {
        {VnErrorType::ValueErrorValue(), VnError::Value},
        {VnErrorType::UnitErrorValue(), VnError::Unit},
        {VnErrorType::DimensionErrorValue(), VnError::Dimension},
        {VnErrorType::DivisionErrorValue(), VnError::DivideByZero},
        {VnErrorType::EmptyValue(), VnCode32::Empty},
        {VnErrorType::UndefinedValue(), VnCode32::Error},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].value->ToError().code, cases[i].code) << "case " << i;
        EXPECT_EQ(cases[i].value->Type(), &error) << "case " << i;
        EXPECT_EQ(VnErrorType::ValueOfCode(cases[i].code).get(), cases[i].value.get()) << "case " << i;
    }
    for (int32_t code = 0; code < VnError::CodeCount; ++code) {
        EXPECT_EQ(error[code]->ToError().code, code);
        EXPECT_EQ(error[code].get(), VnErrorType::ValueOfCode(code).get());
    }
    // Any other code hands out the undefined error.
    EXPECT_EQ(VnErrorType::ValueOfCode(42).get(), VnErrorType::UndefinedValue().get());
    EXPECT_EQ(error.Kind(), VnType::ErrorKind);
    EXPECT_EQ(error.Cardinality(), 9);
    EXPECT_EQ(error.BaseType().get(), &error);
}

TEST(SharedTypeInstances, StaticValueCreationKeepsTheDatumAndTheType)
{
    const VnPtr<VnType> range = VnIntegerType::Create(1, 1, 5);
    const VnValue empty = VnIntegerType::CreateValue(VnIntegerType::Instance(), VnCode32::Empty);
    EXPECT_EQ(empty->ToInteger().code, VnCode32::Empty);
    EXPECT_EQ(empty->Type(), VnIntegerType::Instance());
    const VnValue outside = VnIntegerType::CreateValue(range.get(), 99);
    EXPECT_EQ(outside->ToInteger().code, 99);
    EXPECT_EQ(outside->Type(), range.get());
    EXPECT_EQ(VnReal::Bits(VnRealType::CreateValue(VnRealType::Instance(), VnReal::Error())->ToReal().value),
              VnReal::ErrorBits);
    EXPECT_EQ(VnLogicalType::CreateValue(VnLogicalType::Instance(), VnCode32::Error)->ToLogical().code, VnCode32::Error);
    const VnValue text = VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("+?"));
    EXPECT_EQ(text->Text(), QStringLiteral("+?"));
    EXPECT_EQ(text->ReferenceCount(), 1u);
    // A new value counts a reference to its type.
    const uint32_t before = range->ReferenceCount();
    {
        const VnValue another = VnIntegerType::CreateValue(range.get(), 2);
        EXPECT_EQ(range->ReferenceCount(), before + 1);
    }
    EXPECT_EQ(range->ReferenceCount(), before);
}
