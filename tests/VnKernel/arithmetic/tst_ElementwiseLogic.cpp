#include "VnElementTestSupport.h"
#include "VnScalarTestValues.h"
#include "VnTestSupport.h"

#include "arithmetic/VnElementwiseLogic.h"
#include "model/VnModel.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace ElementTest;
using namespace Vn::Kernel;

namespace {

VnValue RealValue(const VnType* type, double x)
{
    return VnRealType::CreateValue(type, x);
}

// The logical codes of a result of the shared logical type.
std::vector<int32_t> Logicals(const VnValue& value)
{
    EXPECT_TRUE(value);
    if (!value)
        return {};
    EXPECT_EQ(value->Type(), VnLogicalType::Instance());
    const auto* codes = static_cast<const int32_t*>(value->ElementData());
    return std::vector<int32_t>(codes, codes + value->ElementCount());
}

VnPtr<VnType> RealTypeIn(const VnUnit* unit)
{
    return VnRealType::Create(unit, VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), 0);
}

class ElementwiseLogic : public ::testing::Test
{
protected:
    const VnPtr<VnType> mThree{new TestListType(3)};
    const VnDimensions mDimensions = OneDimension(mThree);
};

TEST_F(ElementwiseLogic, ComparisonShapes)
{
    const VnValue array = ArrayOf<VnInteger>(VnIntegerType::Instance(), mDimensions, {1, 3, 5});
    const VnValue result = CompareElements(*IntegerValue(3), *array, LessOperator);
    EXPECT_EQ(Logicals(result), (std::vector<int32_t>{F, F, T}));
    EXPECT_TRUE(result->Dimensions().HasSameDimensions(mDimensions));
    // The array on the left, the scalar used for every element.
    EXPECT_EQ(Logicals(CompareElements(*array, *IntegerValue(3), GreaterOrEqualOperator)), (std::vector<int32_t>{F, T, T}));
    // Two arrays element by element; a scalar pair gives a scalar.
    const VnValue other = ArrayOf<VnInteger>(VnIntegerType::Instance(), mDimensions, {1, Err, 6});
    EXPECT_EQ(Logicals(CompareElements(*array, *other, EqualOperator)), (std::vector<int32_t>{T, Err, F}));
    const VnValue scalar = CompareElements(*IntegerValue(3), *IntegerValue(3), EqualOperator);
    EXPECT_EQ(scalar->DimensionCount(), 0);
    EXPECT_EQ(Logicals(scalar), (std::vector<int32_t>{T}));

    // Refusals are the shared error values.
    const VnValue elsewhere = ArrayOf<VnInteger>(VnIntegerType::Instance(), OneDimension(new TestListType(3)), {1, 3, 5});
    EXPECT_EQ(CompareElements(*array, *elsewhere, LessOperator).get(), VnErrorType::DimensionErrorValue().get());
    const VnValue text = VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("a"));
    EXPECT_EQ(CompareElements(*text, *RealValue(VnRealType::Instance(), 1.0), LessOperator).get(),
              VnErrorType::ValueErrorValue().get());
    EXPECT_EQ(CompareElements(*LogicalValue(T), *IntegerValue(1), EqualOperator).get(), VnErrorType::ValueErrorValue().get());
}

TEST_F(ElementwiseLogic, NullOperandsAreTheEmptyError)
{
    EXPECT_FALSE(CompareElements(VnValue(), VnValue(), EqualOperator));
    // The error-integer column for the empty code: empty counts as 0.
    EXPECT_EQ(Logicals(CompareElements(VnValue(), IntegerValue(5), LessOperator)), (std::vector<int32_t>{T}));
    EXPECT_EQ(Logicals(CompareElements(IntegerValue(0), VnValue(), EqualOperator)), (std::vector<int32_t>{T}));
    EXPECT_FALSE(LogicalOperation(VnValue(), VnValue(), AndOperator));
    EXPECT_EQ(Logicals(LogicalOperation(VnValue(), LogicalValue(T), AndOperator)), (std::vector<int32_t>{T}));
    EXPECT_FALSE(LogicalReduction(VnValue(), OrOperator));
}

TEST_F(ElementwiseLogic, MixedOperandsCompareAsHandles)
{
    const VnValue mixed = new VnScalarValue<VnValue>(VnMixedType::Instance(), IntegerValue(3));
    const VnValue array = ArrayOf<VnInteger>(VnIntegerType::Instance(), mDimensions, {1, 3, 5});
    const VnValue result = CompareElements(*mixed, *array, LessOperator);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Type(), VnMixedType::Instance());
    ASSERT_EQ(result->ElementCount(), 3u);
    const int32_t expected[] = {F, F, T};
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(VnValue::Unwrapped(result->ElementAt(i))->ToLogical().code, expected[i]) << "element " << i;
}

TEST_F(ElementwiseLogic, UnitsDecideWhetherRealsCompare)
{
    const VnConstPtr<VnBaseUnit> metre(new VnBaseUnit(-1));
    const VnConstPtr<VnUnit> metres(new VnUnit({{1, metre}}));
    const VnConstPtr<VnUnit> seconds(new VnUnit({{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}));
    const VnConstPtr<VnUnit> monthPoint(new VnUnit({{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Month())}}, 1.0, 0.0, VnUnit::Point));
    const VnConstPtr<VnUnit> secondPoint(new VnUnit({{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}, 1.0, 0.0, VnUnit::Point));
    const VnPtr<VnType> inMetres = RealTypeIn(metres.get());
    const VnPtr<VnType> inSeconds = RealTypeIn(seconds.get());
    const VnPtr<VnType> inMonthPoints = RealTypeIn(monthPoint.get());
    const VnPtr<VnType> inSecondPoints = RealTypeIn(secondPoint.get());
    const VnType* plain = VnRealType::Instance();
    const VnValue unitError = VnErrorType::UnitErrorValue();

    // A plain number compares with an amount only when it is zero or empty.
    EXPECT_EQ(Logicals(CompareElements(*IntegerValue(0), *RealValue(inMetres.get(), 5), LessOperator)), (std::vector<int32_t>{T}));
    EXPECT_EQ(CompareElements(*IntegerValue(1), *RealValue(inMetres.get(), 5), LessOperator).get(), unitError.get());
    EXPECT_EQ(Logicals(CompareElements(*RealValue(inMetres.get(), 5), *IntegerValue(Empty), GreaterOperator)),
              (std::vector<int32_t>{T}));
    EXPECT_EQ(CompareElements(*RealValue(inMetres.get(), 5), *RealValue(plain, 1), GreaterOperator).get(), unitError.get());
    EXPECT_EQ(CompareElements(*RealValue(plain, 1), *RealValue(inMetres.get(), 5), LessOperator).get(), unitError.get());
    EXPECT_EQ(Logicals(CompareElements(*RealValue(plain, 0), *RealValue(inMetres.get(), 5), LessOperator)),
              (std::vector<int32_t>{T}));
    // Amounts of different bases never compare; a point needs a point.
    EXPECT_EQ(CompareElements(*RealValue(inMetres.get(), 5), *RealValue(inSeconds.get(), 5), EqualOperator).get(),
              unitError.get());
    EXPECT_EQ(CompareElements(*RealValue(inSecondPoints.get(), 5), *RealValue(inSeconds.get(), 5), EqualOperator).get(),
              unitError.get());
    EXPECT_EQ(CompareElements(*RealValue(inSecondPoints.get(), 0), *IntegerValue(0), EqualOperator).get(), unitError.get());
    EXPECT_EQ(Logicals(CompareElements(*RealValue(inMetres.get(), 5), *RealValue(inMetres.get(), 7), LessOperator)),
              (std::vector<int32_t>{T}));

    // A month point against second points: the seconds become month counts first.
    const double february = VnCalendarMath::TimeFromMonths(1.0);
    const VnValue points = ArrayOf<VnReal>(inSecondPoints.get(), mDimensions, {0.0, february, 2 * february});
    EXPECT_EQ(Logicals(CompareElements(*RealValue(inMonthPoints.get(), 1.0), *points, EqualOperator)),
              (std::vector<int32_t>{F, T, F}));
    EXPECT_EQ(Logicals(CompareElements(*RealValue(inSecondPoints.get(), february), *RealValue(inMonthPoints.get(), 1.0),
                                       EqualOperator)),
              (std::vector<int32_t>{T}));
}

TEST_F(ElementwiseLogic, CurrenciesAreConvertedBeforeTheComparison)
{
    // Without exchange rates the conversion fails: the converted amount is the error real,
    // so the comparison gives the error logical, and the model records the failure.
    VnModel model;
    const VnConstPtr<VnBaseUnit> eur(new VnBaseUnit(21, "EUR", false, &model));
    const VnConstPtr<VnBaseUnit> usd(new VnBaseUnit(22, "USD", false, &model));
    const VnPtr<VnType> inEur = RealTypeIn(VnConstPtr<VnUnit>(new VnUnit({{1, eur}})).get());
    const VnPtr<VnType> inUsd = RealTypeIn(VnConstPtr<VnUnit>(new VnUnit({{1, usd}})).get());
    EXPECT_EQ(Logicals(CompareElements(*RealValue(inEur.get(), 10), *RealValue(inUsd.get(), 10), EqualOperator)),
              (std::vector<int32_t>{Err}));
    EXPECT_TRUE(model.CurrencyConversionFailed());
    // The same currency compares directly.
    EXPECT_EQ(Logicals(CompareElements(*RealValue(inEur.get(), 10), *RealValue(inEur.get(), 10), EqualOperator)),
              (std::vector<int32_t>{T}));
}

TEST_F(ElementwiseLogic, LogicalOperationsChooseTheirColumn)
{
    const VnValue logicals = ArrayOf<VnLogical>(VnLogicalType::Instance(), mDimensions, {F, T, Empty});
    // With an error scalar (the logical-error column) for every element.
    EXPECT_EQ(Logicals(LogicalOperation(logicals, ErrorValue(VnError::NotAvailable), AndOperator)),
              (std::vector<int32_t>{F, Err, Err}));
    EXPECT_EQ(Logicals(LogicalOperation(ErrorValue(Empty), logicals, OrOperator)), (std::vector<int32_t>{F, T, Empty}));
    EXPECT_EQ(Logicals(LogicalOperation(logicals, logicals, XorOperator)), (std::vector<int32_t>{F, F, Empty}));
    EXPECT_EQ(LogicalOperation(logicals, IntegerValue(1), AndOperator).get(), VnErrorType::ValueErrorValue().get());
    const VnValue elsewhere = ArrayOf<VnLogical>(VnLogicalType::Instance(), OneDimension(new TestListType(3)), {F, T, T});
    EXPECT_EQ(LogicalOperation(logicals, elsewhere, OrOperator).get(), VnErrorType::DimensionErrorValue().get());
}

TEST_F(ElementwiseLogic, ReductionsAndNegation)
{
    const VnValue emptyArray = ArrayOf<VnLogical>(VnLogicalType::Instance(), OneDimension(new TestListType(0)), {});
    EXPECT_EQ(Logicals(LogicalReduction(emptyArray, AndOperator)), (std::vector<int32_t>{Empty}));
    EXPECT_EQ(Logicals(LogicalReduction(emptyArray, XorOperator)), (std::vector<int32_t>{Err}));
    const VnValue logicals = ArrayOf<VnLogical>(VnLogicalType::Instance(), mDimensions, {T, F, Empty});
    EXPECT_EQ(Logicals(LogicalReduction(logicals, XorOperator)), (std::vector<int32_t>{T}));
    EXPECT_EQ(Logicals(LogicalReduction(logicals, AndOperator)), (std::vector<int32_t>{F}));
    EXPECT_EQ(Logicals(LogicalReduction(ErrorValue(Empty), OrOperator)), (std::vector<int32_t>{Empty}));
    EXPECT_EQ(LogicalReduction(IntegerValue(1), OrOperator).get(), VnErrorType::ValueErrorValue().get());

    const VnValue negated = LogicalNegation(*logicals);
    EXPECT_EQ(Logicals(negated), (std::vector<int32_t>{F, T, Empty}));
    EXPECT_TRUE(negated->Dimensions().HasSameDimensions(mDimensions));
    EXPECT_EQ(Logicals(LogicalNegation(*ErrorValue(VnError::NotAvailable))), (std::vector<int32_t>{Err}));
    EXPECT_EQ(Logicals(LogicalNegation(*ErrorValue(Empty))), (std::vector<int32_t>{Empty}));
    EXPECT_EQ(LogicalNegation(*IntegerValue(1)).get(), VnErrorType::ValueErrorValue().get());
}

TEST_F(ElementwiseLogic, AndOfValues)
{
    const std::pair<VnValue, VnValue> pairs[] = {
        {LogicalValue(T), ErrorValue(VnError::NotAvailable)},
        {LogicalValue(T), ErrorValue(Empty)},
        {LogicalValue(F), ErrorValue(VnError::Value)},
        {VnValue(), VnValue()},
    };
    const int32_t expected[] = {Err, T, F, Empty};
    for (size_t i = 0; i < std::size(pairs); ++i)
        EXPECT_EQ(Logicals(AndOfValues(pairs[i].first, pairs[i].second)), (std::vector<int32_t>{expected[i]})) << "pair " << i;
    // An integer cannot be combined: a new "#VALUE!" error value.
    const VnValue refused = AndOfValues(IntegerValue(1), LogicalValue(T));
    EXPECT_EQ(refused->Type()->Kind(), VnType::ErrorKind);
    EXPECT_EQ(refused->ToError().code, VnError::Value);
}

}  // namespace
