#include "types/VnElementListType.h"
#include "values/VnArrayValue.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Lookup mode bytes: inside rule in bits 0-2, below rule in bits 4-5, above rule in bits 6-7.
constexpr int kInterpolate = 1;
constexpr int kExtrapolateBelow = 0x10 | kInterpolate;
constexpr int kExtrapolateAbove = 0x40 | kInterpolate;
constexpr int kClampAbove = 0x80 | kInterpolate;

// Arrays of 3 x 3 elements, row-major: element (r, c) at flat index 3r + c.
class ValueAtPositionTest : public ::testing::Test
{
protected:
    template <class T>
    VnValue Array(const VnType* type, const std::function<T(int)>& element)
    {
        auto* array = new VnArrayValue<T>(type, ListDimensions({mThree, mThree}));
        for (int i = 0; i < 9; ++i)
            array->Data()[i] = element(i);
        return VnValue(array);
    }

    VnPtr<VnType> mThree{new ValueTestType(VnType::ListKind, 3)};
    VnPtr<VnType> mList{new VnElementListType(9, nullptr)};
};

}  // namespace

// The column axis of column 1 holds the elements at 1, 4 and 7.
TEST_F(ValueAtPositionTest, EveryKindSamplesAColumnIntoANewScalarOfItsType)
{
    const VnValue reals = Array<VnReal>(VnRealType::Instance(), [](int i) { return VnReal(10.0 * i); });
    const VnValue integers = Array<VnInteger>(VnIntegerType::Instance(), [](int i) { return VnInteger(10 * i); });
    const VnValue texts = Array<QString>(VnStringType::Instance(), [](int i) { return QStringLiteral("t%1").arg(i); });
    const VnValue logicals = Array<VnLogical>(VnLogicalType::Instance(), [](int i) { return VnLogical(i == 4); });
    const VnValue errors = Array<VnError>(VnErrorType::Instance(), [](int i) { return VnError(i); });
    const VnValue members = Array<VnEnumeration>(mList.get(), [](int i) { return VnEnumeration(8 - i); });
    const VnValue mixed = Array<VnValue>(VnMixedType::Instance(), [](int i) { return MakeInteger(10 * i); });

    struct Case {
        const char* name;
        const VnValue& array;
        double position;
        int mode;
        const char* text;  // the result's Text(), for texts
        double number;     // the result as a real (mixed: its content), for the other kinds
    };
    const Case cases[] = {
        {"real inside", reals, 0.5, kInterpolate, nullptr, 25.0},
        {"real at an element", reals, 2.0, kInterpolate, nullptr, 70.0},
        {"real below", reals, -1.0, kExtrapolateBelow, nullptr, -20.0},
        {"real above", reals, 3.5, kExtrapolateAbove, nullptr, 115.0},
        {"real clamped above", reals, 3.5, kClampAbove, nullptr, 70.0},
        {"integer inside", integers, 0.25, kInterpolate, nullptr, 17.0},  // 17.5 truncated
        {"integer above", integers, 3.0, kExtrapolateAbove, nullptr, 100.0},
        {"text nearest", texts, 0.6, kInterpolate, "t4", 0.0},
        {"text clamped", texts, 9.0, kInterpolate, "t7", 0.0},
        {"logical", logicals, 1.2, kInterpolate, nullptr, 1.0},
        {"error", errors, 1.6, kInterpolate, nullptr, 7.0},
        {"list member", members, 1.0, kInterpolate, nullptr, 4.0},
        {"mixed inside", mixed, 0.5, kInterpolate, nullptr, 25.0},
        {"mixed at an element", mixed, 1.0, kInterpolate, nullptr, 40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue sample = c.array->ValueAtPosition(c.position, 1, 3, c.mode);
        ASSERT_TRUE(sample);
        EXPECT_EQ(sample->DimensionCount(), 0);
        EXPECT_EQ(sample->Type(), c.array->Type());
        EXPECT_EQ(sample->ElementKind(), c.array->ElementKind());
        if (c.text) {
            EXPECT_EQ(sample->Text(), QString::fromLatin1(c.text));
        } else if (sample->IsMixed()) {
            ASSERT_TRUE(sample->Inner());
            EXPECT_EQ(sample->Inner()->ToReal().value, c.number);
        } else if (sample->ElementKind() == VnType::ErrorKind) {
            EXPECT_EQ(sample->ToError().code, static_cast<int32_t>(c.number));
        } else if (sample->ElementKind() == VnType::LogicalKind) {
            EXPECT_EQ(sample->ToLogical().code, static_cast<int32_t>(c.number));
        } else if (sample->ElementKind() == VnType::ListKind) {
            EXPECT_EQ(sample->ToEnumeration().code, static_cast<int32_t>(c.number));
        } else {
            EXPECT_EQ(sample->ToReal().value, c.number);
        }
    }
    // The array is left as it was.
    EXPECT_EQ(static_cast<const VnReal*>(reals->ElementData())[4].value, 40.0);
}

TEST_F(ValueAtPositionTest, TheAxisEndsWhereTheElementsEnd)
{
    const VnValue reals = Array<VnReal>(VnRealType::Instance(), [](int i) { return VnReal(10.0 * i); });
    // The row axis of the last row: the elements at 6, 7 and 8, however far the position lies.
    EXPECT_EQ(reals->ValueAtPosition(5.0, 6, 1, kClampAbove)->ToReal().value, 80.0);
    EXPECT_EQ(reals->ValueAtPosition(2.0, 6, 1, kInterpolate)->ToReal().value, 80.0);
    EXPECT_EQ(reals->ValueAtPosition(1.0, 8, 1, kExtrapolateAbove)->ToReal().value, 80.0);
    // A start past the elements, and a stride of 0, make an empty axis.
    EXPECT_TRUE(reals->ValueAtPosition(0.0, 9, 1, kInterpolate)->IsEmpty());
    EXPECT_TRUE(reals->ValueAtPosition(0.0, 0, 0, kInterpolate)->IsEmpty());
    const VnValue texts = Array<QString>(VnStringType::Instance(), [](int i) { return QStringLiteral("t%1").arg(i); });
    EXPECT_EQ(texts->ValueAtPosition(7.0, 7, 1, kInterpolate)->Text(), QStringLiteral("t8"));
}

TEST_F(ValueAtPositionTest, AScalarIsAnAxisOfOneElement)
{
    const VnValue scalar = MakeReal(7.5);
    for (const double position : {-2.0, 0.0, 0.4, 3.0}) {
        const VnValue sample = scalar->ValueAtPosition(position, 0, 1, kExtrapolateAbove | kExtrapolateBelow);
        EXPECT_NE(sample.get(), scalar.get());
        EXPECT_EQ(sample->ToReal().value, 7.5) << position;
    }
    EXPECT_TRUE(MakeText(QStringLiteral("x"))->ValueAtPosition(0.0, 0, 0, kInterpolate)->IsEmpty());
}

TEST_F(ValueAtPositionTest, AnEmptyMixedAxisGivesAMixedScalarWithoutContent)
{
    const VnValue mixed = Array<VnValue>(VnMixedType::Instance(), [](int i) { return MakeInteger(i); });
    for (const double position : {0.0, std::numeric_limits<double>::infinity()}) {
        const VnValue sample = mixed->ValueAtPosition(position, position == 0.0 ? 9 : 0, 3, kInterpolate);
        ASSERT_TRUE(sample);
        EXPECT_TRUE(sample->IsMixed());
        EXPECT_FALSE(sample->Inner()) << position;
    }
}
