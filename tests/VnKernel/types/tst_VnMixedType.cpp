#include "types/VnMixedType.h"

#include "base/VnException.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

TEST(VnMixedType, SharedValues)
{
    const VnMixedType& t = *VnMixedType::Instance();
    const VnValue& empty = VnMixedType::EmptyValue();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Type(), &t);
    EXPECT_TRUE(empty->Inner().isNull());
    EXPECT_EQ(VnMixedType::ErrorValue()->Inner().get(), VnErrorType::UndefinedValue().get());
    EXPECT_EQ(VnMixedType::PlusInfinityValue()->Inner().get(), VnIntegerType::PlusInfinityValue().get());
    EXPECT_EQ(VnMixedType::MinusInfinityValue()->Inner().get(), VnIntegerType::MinusInfinityValue().get());
    for (const VnValue* value : {&VnMixedType::EmptyValue(), &VnMixedType::ErrorValue(), &VnMixedType::PlusInfinityValue(),
                                 &VnMixedType::MinusInfinityValue()}) {
        EXPECT_TRUE((*value)->IsPermanent());
        EXPECT_EQ((*value)->Type(), &t);
    }
    EXPECT_EQ(t.CreateEmptyValue().get(), empty.get());
    EXPECT_EQ(t.CreateErrorValue().get(), VnMixedType::ErrorValue().get());
    EXPECT_EQ(t.CreatePlusInfinityValue().get(), VnMixedType::PlusInfinityValue().get());
    EXPECT_EQ(t.CreateMinusInfinityValue().get(), VnMixedType::MinusInfinityValue().get());
    const VnValue fromReal = t.CreateValueFromReal(2.5);
    EXPECT_EQ(fromReal->Type(), &t);
    EXPECT_EQ(fromReal->Inner()->Type(), VnRealType::Instance());
    EXPECT_EQ(fromReal->Inner()->ToReal().value, 2.5);
}

TEST(VnMixedType, ConversionWrapsTheUnwrappedSource)
{
    const VnMixedType& t = *VnMixedType::Instance();
    const VnValue seven = VnIntegerType::CreateValue(VnIntegerType::Instance(), 7);
    // A null source is the shared empty value, whatever the target.
    EXPECT_EQ(t.CreateValue(VnValue()).get(), VnMixedType::EmptyValue().get());
    EXPECT_EQ(t.CreateValue(*VnLogicalType::Instance(), VnValue()).get(), VnMixedType::EmptyValue().get());

    const VnValue wrapped = t.CreateValue(seven);
    EXPECT_EQ(wrapped->Type(), &t);
    EXPECT_EQ(wrapped->Inner().get(), seven.get());
    // A value of the target type comes back as it is; wrappers of another type are removed.
    EXPECT_EQ(t.CreateValue(wrapped).get(), wrapped.get());
    const VnPtr<VnType> range = VnIntegerType::Create(1, 1, 3);
    const VnValue rewrapped = t.CreateValue(*range, wrapped);
    EXPECT_EQ(rewrapped->Type(), range.get());
    EXPECT_EQ(rewrapped->Inner().get(), seven.get());
    EXPECT_EQ(t.Convert(seven)->Inner().get(), seven.get());

    EXPECT_TRUE(t.CreateValue()->Inner().isNull());
    EXPECT_NE(t.CreateValue().get(), VnMixedType::EmptyValue().get());
    EXPECT_TRUE(t.CreateValue(VnDimensions())->Inner().isNull());
    EXPECT_EQ(t.CreateValue(VnElement<VnValue>(seven))->Inner().get(), seven.get());
    EXPECT_EQ(t.CreateValueElement(seven)->Value().get(), seven.get());
    EXPECT_EQ(t.CreateValueElements(3).Kind(), VnType::MixedKind);
}

TEST(VnMixedType, UnwrapNestedMixed)
{
    const VnMixedType& t = *VnMixedType::Instance();
    const VnValue seven = VnIntegerType::CreateValue(VnIntegerType::Instance(), 7);
    const VnValue once(new VnScalarValue<VnValue>(&t, seven));
    const VnValue twice(new VnScalarValue<VnValue>(&t, once));
    EXPECT_EQ(VnMixedType::UnwrapNestedMixed(twice).get(), once.get());
    EXPECT_EQ(VnMixedType::UnwrapNestedMixed(once).get(), once.get());
    EXPECT_EQ(VnMixedType::UnwrapNestedMixed(seven).get(), seven.get());
    EXPECT_TRUE(VnMixedType::UnwrapNestedMixed(VnValue()).isNull());
    EXPECT_EQ(VnMixedType::UnwrapNestedMixed(VnMixedType::EmptyValue()).get(), VnMixedType::EmptyValue().get());
}

TEST(VnMixedType, ConstantAnswers)
{
    const VnMixedType& t = *VnMixedType::Instance();
    EXPECT_EQ(t.Kind(), VnType::MixedKind);
    EXPECT_EQ(t.Cardinality(), 0);
    EXPECT_FALSE(t.Countable());
    EXPECT_TRUE(t.Contains(VnValue()));
    EXPECT_TRUE(t.ConformsTo(*VnRealType::Instance()));
    EXPECT_FALSE(t.CompatibleWith(*VnRealType::Instance()));
    EXPECT_TRUE(t.CompatibleWith(t));
    const int32_t codes[] = {1, 2};
    EXPECT_EQ(t.MatchExact(VnValue(), codes, 2), -1);
    EXPECT_TRUE(t.NotContained(codes, 2).isEmpty());
    EXPECT_TRUE(t[0].isNull());
    EXPECT_EQ(t.CastToMixed(), &t);
    EXPECT_EQ(t.ValueText(VnValue(), VnType::DisplayContext()), QString());
    EXPECT_THROW(t.CreateElement(0), VnSystemException);
    EXPECT_THROW(t.CreateEmptyElement(), VnSystemException);
    const VnPtr<VnType> none = t.CreateSubset();
    EXPECT_TRUE(none->IsSubset());
    EXPECT_EQ(none->Kind(), VnType::MixedKind);
    EXPECT_EQ(none->Cardinality(), 0);
}
