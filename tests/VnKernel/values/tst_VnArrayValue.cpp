#include "values/VnArrayValue.h"

#include "base/VnException.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Arrays over a 2 x 3 list (rows of list A, columns of list B).
class VnArrayValueTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestBuiltIns(); }

    VnValue RealArray() { return VnValue(new VnArrayValue<VnReal>(mReal.get(), mDimensions)); }
    VnValue Member(const VnPtr<VnType>& list, int32_t ordinal)
    {
        return VnValue(new VnScalarValue<VnEnumeration>(list.get(), VnEnumeration(ordinal)));
    }
    std::vector<double> Reals(const VnValue& value)
    {
        const auto* data = static_cast<const VnReal*>(value->ElementData());
        return std::vector<double>(data, data + value->ElementCount());
    }

    VnPtr<VnType> mReal{new ValueTestType(VnType::RealKind)};
    VnPtr<VnType> mInteger{new ValueTestType(VnType::IntegerKind)};
    VnPtr<VnType> mListA{new ValueTestType(VnType::ListKind, 2)};
    VnPtr<VnType> mListB{new ValueTestType(VnType::ListKind, 3)};
    VnDimensions mDimensions = ListDimensions({mListA, mListB});
};

}  // namespace

TEST_F(VnArrayValueTest, NewArraysHoldEmptyElementsOfTheirKind)
{
    const VnValue reals = RealArray();
    EXPECT_EQ(reals->ReferenceCount(), 1u);
    EXPECT_EQ(reals->DimensionCount(), 2);
    EXPECT_EQ(reals->ElementCount(), 6u);
    EXPECT_TRUE(VnValue::IsArray(reals));
    EXPECT_FALSE(VnValue::IsScalar(reals));
    EXPECT_EQ(reals->Dimension(1).Type(), mListB.get());
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(BitsOf(*static_cast<const VnReal*>(reals->ElementPointer(i))), VnReal::EmptyBits) << i;

    const VnValue integers(new VnArrayValue<VnInteger>(mInteger.get(), mDimensions));
    const VnValue texts(new VnArrayValue<QString>(mInteger.get(), mDimensions));
    const VnValue mixed(new VnArrayValue<VnValue>(mInteger.get(), mDimensions));
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(static_cast<const VnInteger*>(integers->ElementData())[i].code, E);
        EXPECT_TRUE(texts->IsEmptyElement(i));
        EXPECT_TRUE(mixed->IsEmptyElement(i));
    }
    // Widths: 4 bytes for 32-bit kinds, 8 for reals, texts and handles.
    EXPECT_EQ(static_cast<char*>(integers->ElementsEnd()) - static_cast<char*>(integers->ElementData()), 24);
    EXPECT_EQ(static_cast<char*>(reals->ElementsEnd()) - static_cast<char*>(reals->ElementData()), 48);
    EXPECT_EQ(static_cast<char*>(texts->ElementsEnd()) - static_cast<char*>(texts->ElementData()), 48);
    EXPECT_EQ(static_cast<char*>(mixed->ElementsEnd()) - static_cast<char*>(mixed->ElementData()), 48);

    // An array is empty only without elements.
    EXPECT_FALSE(reals->IsEmpty());
    const VnValue none(new VnArrayValue<VnReal>(mReal.get(), ListDimensions({VnPtr<VnType>(new ValueTestType(VnType::ListKind, 0))})));
    EXPECT_EQ(none->ElementCount(), 0u);
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_TRUE(none->IsZeroOrEmpty());
    EXPECT_EQ(none->DataAddress(), nullptr);
}

TEST_F(VnArrayValueTest, ElementsLieInRowMajorOrder)
{
    VnValue value = RealArray();
    for (uint32_t i = 0; i < 6; ++i)
        value->SetAt(i, VnReal(10.0 * i));
    EXPECT_EQ(Reals(value), (std::vector<double>{0, 10, 20, 30, 40, 50}));

    // Key (row 1, column 2) names flat index 1 * 3 + 2.
    const auto* cell = static_cast<const VnReal*>(value->ElementPointerAtKey({Member(mListA, 1), Member(mListB, 2)}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->value, 50.0);
    EXPECT_EQ(static_cast<const VnReal*>(value->ElementPointerAtKey({Member(mListA, 0), Member(mListB, 1)}))->value, 10.0);
    EXPECT_EQ(value->ElementPointerAtKey({Member(mListA, 2), Member(mListB, 0)}), nullptr);
    EXPECT_EQ(value->ElementPointerAtKey({Member(mListA, 0)}), nullptr);

    EXPECT_EQ(value->ElementPointer(6), nullptr);
    EXPECT_EQ(value->RawElementPointer(5), value->ElementPointer(5));
    EXPECT_EQ(value->Dimension(0).Stride(), 3u);
    EXPECT_EQ(value->Dimension(1).Stride(), 1u);

    const VnValue element = VnValue::ElementAt(value, 4);
    ASSERT_TRUE(element);
    EXPECT_TRUE(VnValue::IsScalar(element));
    EXPECT_EQ(element->Type(), mReal.get());
    EXPECT_EQ(element->ToReal().value, 40.0);
    EXPECT_TRUE(VnValue::ElementAt(value, 6).isNull());
    EXPECT_EQ(value->ValueElement(3)->ToReal().value, 30.0);
    EXPECT_TRUE(value->ValueElement(6)->IsEmpty());  // no storage there: the empty element
    EXPECT_EQ(value->NewScalar(value->ElementPointer(2))->ToReal().value, 20.0);
}

TEST_F(VnArrayValueTest, ToMixedWrapsEveryElementOverTheSameDimensions)
{
    VnValue value(new VnArrayValue<VnInteger>(mInteger.get(), mDimensions));
    for (uint32_t i = 0; i < 6; ++i)
        value->SetAt(i, VnInteger(int32_t(i) - 2));
    const VnValue mixed = value->ToMixed();
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->ElementKind(), VnType::MixedKind);
    EXPECT_EQ(mixed->Type(), VnType::BuiltIn(VnType::MixedKind));
    EXPECT_TRUE(VnDimensions::IsEqual(mixed->Dimensions(), value->Dimensions()));
    ASSERT_EQ(mixed->ElementCount(), 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        const VnValue element = mixed->ElementAt(i);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->ElementKind(), VnType::IntegerKind);
        EXPECT_EQ(element->Type(), mInteger.get());
        EXPECT_EQ(element->ToInteger().code, int32_t(i) - 2);
    }
    EXPECT_EQ(mixed->ToMixed().get(), mixed.get());
}

TEST_F(VnArrayValueTest, ClonesAreIndependent)
{
    VnValue original = RealArray();
    original->SetAt(0, VnReal(1.0));
    VnValue copy = original->Clone();
    EXPECT_EQ(copy->ReferenceCount(), 1u);
    EXPECT_NE(copy->ElementData(), original->ElementData());
    EXPECT_TRUE(copy->IsEqual(*original));
    copy->SetAt(0, VnReal(2.0));
    copy->Set(VnReal(3.0));  // every element
    EXPECT_EQ(Reals(copy), std::vector<double>(6, 3.0));
    EXPECT_EQ(Reals(original)[0], 1.0);
    EXPECT_FALSE(copy->IsEqual(*original));
    EXPECT_TRUE(original->IsLess(*copy));

    // Detaching a shared handle leaves the other handle's elements alone.
    VnValue shared = original;
    VnValue::Detach(shared);
    shared->SetEmpty();
    EXPECT_EQ(Reals(original)[0], 1.0);
    EXPECT_TRUE(shared->IsEmptyElement(0));

    // Mixed arrays share their element values and detach them before changing one.
    VnValue mixed = original->ToMixed();
    VnValue mixedCopy = mixed->Clone();
    mixedCopy->ClearElement(0);
    EXPECT_TRUE(mixedCopy->IsEmptyElement(0));
    EXPECT_EQ(mixed->ElementAt(0)->ToReal().value, 1.0);
    mixedCopy->ReleaseElements();
    EXPECT_TRUE(mixedCopy->ElementAt(1).isNull());
    EXPECT_FALSE(mixed->ElementAt(1).isNull());
}

TEST_F(VnArrayValueTest, AssignElementCopiesConvertsOrResets)
{
    VnValue target = RealArray();
    const VnValue keep = target;
    VnValue source = RealArray();
    source->SetAt(4, VnReal(8.0));
    VnValue::AssignElement(target, 4, source);
    EXPECT_NE(target.get(), keep.get());
    EXPECT_EQ(Reals(target)[4], 8.0);
    EXPECT_TRUE(keep->IsEmptyElement(4));

    VnValue integers(new VnArrayValue<VnInteger>(mInteger.get(), mDimensions));
    integers->SetAt(2, VnInteger(7));
    VnValue::AssignElement(target, 2, integers);
    EXPECT_EQ(Reals(target)[2], 7.0);

    VnValue::AssignElement(target, 1, VnValue(new VnScalarValue<VnInteger>(mInteger.get(), VnInteger(-3))));
    EXPECT_EQ(Reals(target)[1], -3.0);

    VnValue other(new VnArrayValue<VnReal>(mReal.get(), ListDimensions({mListB, mListA})));
    VnValue::AssignElement(target, 4, other);
    EXPECT_TRUE(target->IsEmptyElement(4));
    VnValue::AssignElement(target, 2, VnValue());
    EXPECT_TRUE(target->IsEmptyElement(2));
}

TEST_F(VnArrayValueTest, FlowOperationsApplyElementByElement)
{
    VnValue stock = RealArray();
    const double values[6] = {1, VnReal::Empty(), 3, 4, VnReal::Error(), 6};
    for (uint32_t i = 0; i < 6; ++i)
        stock->SetAt(i, VnReal(values[i]));
    VnValue flow = RealArray();
    for (uint32_t i = 0; i < 6; ++i)
        flow->SetAt(i, VnReal(i == 2 ? VnReal::Empty().value : 1.0));

    stock->AddReal(*flow);
    const std::vector<double> sums = Reals(stock);
    EXPECT_EQ(sums[0], 2.0);
    EXPECT_EQ(sums[1], 1.0);  // an empty receiver takes the operand
    EXPECT_EQ(sums[2], 3.0);  // an empty operand leaves the receiver
    EXPECT_EQ(BitsOf(sums[4]), VnReal::ErrorBits);

    // A one-element operand applies to every element.
    stock->SubtractRealScaled(*VnValue(new VnScalarValue<VnReal>(mReal.get(), VnReal(1.0))), 2.0);
    EXPECT_EQ(Reals(stock)[0], 0.0);
    EXPECT_EQ(Reals(stock)[5], 5.0);

    VnValue integers(new VnArrayValue<VnInteger>(mInteger.get(), mDimensions));
    integers->Set(VnInteger(VnCode32::MaxNormal));
    integers->AddInteger(*VnValue(new VnScalarValue<VnInteger>(mInteger.get(), VnInteger(5))));
    EXPECT_EQ(integers->ToBytes().left(4), QByteArray::fromHex("feffff7f"));
    stock->AddInteger(*integers);  // not a real flow: ignored
    EXPECT_EQ(Reals(stock)[0], 0.0);

    VnValue wrongSize(new VnArrayValue<VnReal>(mReal.get(), ListDimensions({mListB})));
    EXPECT_THROW(stock->AddReal(*wrongSize), VnSystemException);
    EXPECT_THROW(stock->ToMixed()->AddMixed(*stock), VnSystemException);
}

TEST_F(VnArrayValueTest, StorageChanges)
{
    VnValue value = RealArray();
    for (uint32_t i = 0; i < 6; ++i)
        value->SetAt(i, VnReal(i));
    value->RotateElements(1, 3, 5);
    EXPECT_EQ(Reals(value), (std::vector<double>{0, 3, 4, 1, 2, 5}));
    value->RemoveElements(1, 2);
    EXPECT_EQ(Reals(value), (std::vector<double>{0, 1, 2, 5}));
    value->AppendElements(2);
    ASSERT_EQ(value->ElementCount(), 6u);
    EXPECT_TRUE(value->IsEmptyElement(5));
    value->Reshape(ListDimensions({mListB, mListA}));
    EXPECT_EQ(value->Dimension(0).Type(), mListB.get());
    EXPECT_THROW(value->Reshape(ListDimensions({mListB})), VnSystemException);
    EXPECT_THROW(value->RemoveElements(5, 2), VnSystemException);
    EXPECT_THROW(VnValue(new VnScalarValue<VnReal>(mReal.get()))->AppendElements(1), VnSystemException);

    EXPECT_FALSE(value->IsFinite());
    value->SetZero();
    EXPECT_TRUE(value->IsFinite());
    EXPECT_EQ(Reals(value), std::vector<double>(6, 0.0));
    EXPECT_GE(value->ByteSize(), 6 * sizeof(double));
}
