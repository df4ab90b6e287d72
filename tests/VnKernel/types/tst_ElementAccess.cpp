#include "types/VnType.h"

#include "base/VnException.h"
#include "base/VnText.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnCalendarMath.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <functional>
#include <limits>

namespace {

void ExpectNeverCalledOnType(const char* operation, const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << operation << " did not raise";
    } catch (const VnSystemException& e) {
        const QString expected = QStringLiteral("System error %1 occured on line ")
                                     .arg(Vn::Kernel::NeverCalledText(QString::fromLatin1(operation)));
        EXPECT_TRUE(e.Message().startsWith(expected)) << e.what();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" in file \"VnKernel/VnType\""))) << e.what();
    }
}

}  // namespace

TEST(ElementAccess, IntegerValuesAndSteps)
{
    const VnPtr<VnIntegerType> points(new VnIntegerType(10, 5, 4));  // 10 15 20 25
    VnInteger value;
    points->ValueAt(3, value);
    EXPECT_EQ(value.code, 25);
    VnInteger step;
    for (int index : {0, 2, 7}) {
        points->StepAt(index, step);
        EXPECT_EQ(step.code, 5) << index;
    }
    // Past the range the sum saturates to the infinities.
    const VnPtr<VnIntegerType> high(new VnIntegerType(2147483640, 10, 3));
    const VnPtr<VnIntegerType> low(new VnIntegerType(-2147483640, -10, 3));
    high->ValueAt(1, value);
    EXPECT_EQ(value.code, kPlus);
    low->ValueAt(1, value);
    EXPECT_EQ(value.code, kMinus);

    // The value form copies a shared value before setting it.
    const VnValue original = VnIntegerType::CreateValue(points.get(), 0);
    VnValue mine = original;
    points->ValueAt(2, mine);
    EXPECT_EQ(mine->ToInteger().code, 20);
    EXPECT_EQ(original->ToInteger().code, 0);
    points->StepAt(1, mine);
    EXPECT_EQ(mine->ToInteger().code, 5);
    // The representation form sets in place; a real representation converts the integer.
    const VnValue integer = VnIntegerType::CreateValue(points.get(), 0);
    points->ValueAt(1, *integer);
    EXPECT_EQ(integer->ToInteger().code, 15);
    const VnValue real = VnRealType::CreateValue(VnRealType::Instance(), 0.0);
    points->StepAt(0, *real);
    EXPECT_EQ(real->ToReal().value, 5.0);
    high->ValueAt(1, *real);
    EXPECT_EQ(real->ToReal().value, std::numeric_limits<double>::infinity());

    // The value-returning step is a value of the difference type.
    const VnValue made = points->StepAt(3);
    EXPECT_EQ(made->Type(), VnIntegerType::Instance());
    EXPECT_EQ(made->ToInteger().code, 5);

    const VnValue stop = points->StopValue();
    EXPECT_EQ(stop->Type(), points.get());
    EXPECT_EQ(stop->ToInteger().code, 25);

    EXPECT_TRUE(points->HasUniformStep(VnIntegerType::CreateValue(points.get(), 5)));
    EXPECT_FALSE(points->HasUniformStep(VnIntegerType::CreateValue(points.get(), 4)));
    EXPECT_FALSE(points->HasUniformStep(VnValue()));
    // A null handle is the empty integer, which equals a step of 0.
    const VnPtr<VnIntegerType> zeroStep(new VnIntegerType(5, 0, 3));
    EXPECT_TRUE(zeroStep->HasUniformStep(VnValue()));
}

TEST(ElementAccess, RealValuesAndSteps)
{
    const VnConstPtr<VnUnit> quarter = Plain(0.25);
    const VnPtr<VnRealType> reals(new VnRealType(VnUnit::One(), 0.5, quarter.get(), 10, VnType::Fixpoints));
    VnReal value;
    reals->ValueAt(4, value);
    EXPECT_EQ(value.value, 1.5);
    VnReal step;
    reals->StepAt(4, step);
    EXPECT_EQ(step.value, 0.25);
    // An empty lower bound counts as 0.
    const VnPtr<VnRealType> fromEmpty(new VnRealType(VnUnit::One(), kEmptyReal, quarter.get(), 10, VnType::Fixpoints));
    fromEmpty->ValueAt(4, value);
    EXPECT_EQ(value.value, 1.0);
    fromEmpty->StepAt(0, step);
    EXPECT_EQ(step.value, 0.25);

    const VnValue original = VnRealType::CreateValue(reals.get(), 0.0);
    VnValue mine = original;
    reals->ValueAt(2, mine);
    EXPECT_EQ(mine->ToReal().value, 1.0);
    EXPECT_EQ(original->ToReal().value, 0.0);
    reals->StepAt(2, *mine);
    EXPECT_EQ(mine->ToReal().value, 0.25);
    const VnValue made = reals->StepAt(0);
    EXPECT_EQ(made->ToReal().value, 0.25);
    EXPECT_EQ(made->Type()->Kind(), VnType::RealKind);

    EXPECT_EQ(reals->StopValue()->ToReal().value, 2.75);
    EXPECT_TRUE(reals->HasUniformStep(VnRealType::CreateValue(VnRealType::Instance(), 0.25)));
    EXPECT_FALSE(reals->HasUniformStep(VnRealType::CreateValue(VnRealType::Instance(), 0.5)));
    EXPECT_FALSE(reals->HasUniformStep(VnIntegerType::CreateValue(VnIntegerType::Instance(), 1)));
    EXPECT_FALSE(reals->HasUniformStep(VnValue()));
}

// Month steps over points in time follow the calendar: each step is its month's length.
TEST(ElementAccess, CalendarStepsAndStepType)
{
    const VnConstPtr<VnUnit> secondPoints = Of(VnBaseUnit::Second(), VnUnit::Point);
    const VnConstPtr<VnUnit> monthStep = Of(VnBaseUnit::Month(), VnUnit::Ordinary);
    const double january = VnCalendarMath::MakeTime(QDate(2024, 1, 1));
    const VnPtr<VnRealType> months(new VnRealType(secondPoints.get(), january, monthStep.get(), 4, 0));
    VnReal value;
    months->ValueAt(2, value);
    EXPECT_EQ(value.value, VnCalendarMath::MakeTime(QDate(2024, 3, 1)));
    const int daysInMonth[] = {31, 29, 31};  // 2024 is a leap year
    for (int index = 0; index < 3; ++index) {
        VnReal step;
        months->StepAt(index, step);
        EXPECT_EQ(step.value, daysInMonth[index] * 86400.0) << index;
    }
    // A step of three months steps in months.
    const VnConstPtr<VnUnit> quarterStep = Of(VnBaseUnit::Month(), VnUnit::Ordinary, 3.0);
    const VnPtr<VnRealType> quarters(new VnRealType(secondPoints.get(), january, quarterStep.get(), 4, 0));
    const VnPtr<VnType> stepType = quarters->StepType();
    ASSERT_TRUE(stepType);
    EXPECT_EQ(stepType->Kind(), VnType::RealKind);
    EXPECT_TRUE(VnUnit::IsBaseUnitOfKind(*stepType->Unit(), VnBaseUnit::MonthId, VnUnit::Ordinary));
    EXPECT_EQ(stepType->Unit()->Scale(), 1.0);
    EXPECT_FALSE(stepType->Countable());
    EXPECT_FALSE(stepType->HasLowerBound());
    // Every other type answers its difference type.
    const VnPtr<VnIntegerType> integers(new VnIntegerType(10, 5, 4));
    EXPECT_EQ(integers->StepType().get(), VnIntegerType::Instance());
}

TEST(ElementAccess, RealValueAtRealPositions)
{
    const VnConstPtr<VnUnit> ten = Plain(10.0);
    const VnPtr<VnRealType> reals(new VnRealType(VnUnit::One(), 0.0, ten.get(), 3, VnType::Fixpoints));  // 0 10 20
    const double e = kEmptyReal;
    const double nan = std::nan("");
    const struct
    {
        const char* name;
        double position;
        int mode;
        double expected;
    } cases[] = {
        {"a whole position whatever the mode", 1.0, Mode(0), 10.0},
        {"interpolated", 0.5, Mode(1), 5.0},
        {"the lower element", 0.5, Mode(2), 0.0},
        {"the next element", 0.5, Mode(3), 10.0},
        {"whole positions only", 0.5, Mode(0), e},
        {"the lower element at the last element", 2.5, Mode(2), 20.0},
        {"extrapolated above", 2.5, Mode(1, 0, 1), 25.0},
        {"clamped above", 2.5, Mode(1, 0, 2), 20.0},
        {"no value above", 2.5, Mode(1, 0, 3), e},
        {"default above", 2.5, Mode(1), e},
        {"the next element past the last", 2.5, Mode(3, 0, 2), 20.0},
        {"a whole step past the last, extrapolated", 3.0, Mode(1, 0, 1), 30.0},
        {"between -1 and 0 is inside", -0.5, Mode(1), -5.0},
        {"between -1 and 0 is inside, clamped below", -0.5, Mode(1, 2), -5.0},
        {"extrapolated below in whole steps", -1.5, Mode(1, 1), -10.0},
        {"clamped below", -1.5, Mode(1, 2), 0.0},
        {"no value below", -1.5, Mode(1, 3), e},
        {"default below", -1.5, Mode(1), e},
        {"not a number, clamped above", nan, Mode(1, 2, 2), 20.0},
        {"not a number, default", nan, Mode(1, 2), e},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue value = reals->ValueAt(c.position, c.mode);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Type(), reals.get());
        if (VnReal::IsEmpty(c.expected)) {
            EXPECT_TRUE(VnReal::IsEmpty(value->ToReal().value)) << value->ToReal().value;
        } else {
            EXPECT_DOUBLE_EQ(value->ToReal().value, c.expected);
        }
    }
    // A type with one element extrapolates by clamping.
    const VnPtr<VnRealType> single(new VnRealType(VnUnit::One(), 4.0, ten.get(), 1, VnType::Fixpoints));
    EXPECT_EQ(single->ValueAt(-2.0, Mode(1, 1))->ToReal().value, 4.0);
    EXPECT_EQ(single->ValueAt(3.0, Mode(1, 0, 1))->ToReal().value, 4.0);
}

TEST(ElementAccess, ListValuesAndSteps)
{
    const VnPtr<VnElementListType> list(new VnElementListType(4, nullptr));
    VnEnumeration value;
    list->ValueAt(2, value);
    EXPECT_EQ(value.code, 2);
    VnInteger step;
    list->StepAt(3, step);
    EXPECT_EQ(step.code, 1);
    const VnValue original(new VnScalarValue<VnEnumeration>(list.get(), 0));
    VnValue mine = original;
    list->ValueAt(3, mine);
    EXPECT_EQ(mine->ToEnumeration().code, 3);
    EXPECT_EQ(original->ToEnumeration().code, 0);
    list->ValueAt(1, *mine);
    EXPECT_EQ(mine->ToEnumeration().code, 1);
    const VnValue made = list->StepAt(0);
    EXPECT_EQ(made->ToInteger().code, 1);
    EXPECT_EQ(made->Type(), VnIntegerType::Instance());
    EXPECT_EQ(list->StopValue()->ToEnumeration().code, 3);
    EXPECT_EQ(list->StopValue()->Type(), list.get());
    const VnPtr<VnElementListType> empty(new VnElementListType(0, nullptr));
    EXPECT_EQ(empty->StopValue()->ToEnumeration().code, -1);
    // The real position is truncated, whatever the mode.
    for (int mode : {Mode(0), Mode(1, 1, 1), Mode(3, 2, 2)})
        EXPECT_EQ(list->ValueAt(2.7, mode)->ToEnumeration().code, 2) << mode;
    EXPECT_TRUE(list->HasUniformStep(VnIntegerType::CreateValue(VnIntegerType::Instance(), 1)));
    EXPECT_FALSE(list->HasUniformStep(VnIntegerType::CreateValue(VnIntegerType::Instance(), 2)));
    EXPECT_FALSE(list->HasUniformStep(VnValue()));
}

TEST(ElementAccess, LogicalTextAndMixedValues)
{
    const VnLogicalType* logical = VnLogicalType::Instance();
    const int32_t codes[] = {VnLogical::False, VnLogical::True, VnLogical::Error};
    for (int position = 0; position < 3; ++position) {
        VnLogical code;
        logical->ValueAt(position, code);
        EXPECT_EQ(code.code, codes[position]) << position;
    }
    VnValue truth = VnLogicalType::CreateValue(logical, VnLogical::False);
    const VnValue kept = truth;
    logical->ValueAt(1, truth);
    EXPECT_EQ(truth->ToLogical().code, VnLogical::True);
    EXPECT_EQ(kept->ToLogical().code, VnLogical::False);
    logical->StepAt(0, truth);
    EXPECT_EQ(truth->ToLogical().code, VnLogical::Error);
    EXPECT_EQ(logical->StopValue()->ToLogical().code, VnLogical::Error);
    EXPECT_FALSE(logical->HasUniformStep(VnLogicalType::CreateValue(logical, VnLogical::True)));

    const VnStringType* text = VnStringType::Instance();
    QString word = QStringLiteral("word");
    text->ValueAt(5, word);
    EXPECT_TRUE(word.isEmpty());
    VnValue written = VnStringType::CreateValue(text, QStringLiteral("abc"));
    const VnValue keptText = written;
    text->ValueAt(0, written);
    EXPECT_EQ(VnValue::Text(written), QString());
    EXPECT_EQ(VnValue::Text(keptText), QStringLiteral("abc"));
    const VnValue inPlace = VnStringType::CreateValue(text, QStringLiteral("xyz"));
    text->StepAt(2, *inPlace);
    EXPECT_EQ(VnValue::Text(inPlace), QString());
    EXPECT_FALSE(text->StopValue());

    const VnMixedType* mixed = VnMixedType::Instance();
    EXPECT_FALSE(mixed->StopValue());
    VnValue none;
    mixed->ValueAt(0, none);
    mixed->StepAt(0, none);
    EXPECT_FALSE(none);
    // A value that others hold keeps its content: the caller's handle gets an emptied copy.
    VnValue held = VnValue::AsMixed(VnIntegerType::CreateValue(VnIntegerType::Instance(), 7));
    const VnValue other = held;
    mixed->ValueAt(0, held);
    EXPECT_NE(held.get(), other.get());
    EXPECT_EQ(VnValue::Inner(other)->ToInteger().code, 7);
    EXPECT_TRUE(VnValue::Inner(held)->IsEmpty());
    VnValue sharedError = VnMixedType::ErrorValue();
    mixed->StepAt(0, sharedError);
    EXPECT_NE(sharedError.get(), VnMixedType::ErrorValue().get());
    EXPECT_TRUE(VnValue::Inner(sharedError)->IsEmpty());
    EXPECT_FALSE(VnValue::Inner(VnMixedType::ErrorValue())->IsEmpty());
    // The representation forms empty in place.
    const VnValue alone = VnValue::AsMixed(VnIntegerType::CreateValue(VnIntegerType::Instance(), 8));
    mixed->ValueAt(0, *alone);
    EXPECT_EQ(VnValue::Inner(alone)->ElementKind(), VnType::IntegerKind);
    EXPECT_TRUE(VnValue::Inner(alone)->IsEmpty());
}

TEST(ElementAccess, UnsupportedFormsRaise)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnPtr<VnRealType> reals(new VnRealType(VnUnit::One(), 0.0, half.get(), 3, VnType::Fixpoints));
    const VnPtr<VnIntegerType> integers(new VnIntegerType(10, 5, 4));
    const VnPtr<VnElementListType> list(new VnElementListType(3, nullptr));
    VnInteger integer;
    VnReal real;
    VnEnumeration enumeration;
    QString text;
    ExpectNeverCalledOnType("VnRealType::ValueAt(VnInteger)", [&] { reals->ValueAt(0, integer); });
    ExpectNeverCalledOnType("VnListType::ValueAt(VnReal)", [&] { list->ValueAt(0, real); });
    ExpectNeverCalledOnType("VnIntegerType::ValueAt(QString)", [&] { integers->ValueAt(0, text); });
    ExpectNeverCalledOnType("VnListType::StepAt(VnEnumeration)", [&] { list->StepAt(0, enumeration); });
    ExpectNeverCalledOnType("VnIntegerType::StepAt(VnReal)", [&] { integers->StepAt(0, real); });
    ExpectNeverCalledOnType("VnRealType::StepAt(VnInteger)", [&] { reals->StepAt(0, integer); });
    ExpectNeverCalledOnType("VnLogicalType::StepAt(VnInteger)", [&] { VnLogicalType::Instance()->StepAt(0, integer); });
    ExpectNeverCalledOnType("VnMixedType::ValueAt(VnReal)", [&] { VnMixedType::Instance()->ValueAt(0, real); });
    // StringAt names no argument kind.
    ExpectNeverCalledOnType("VnTextType::StringAt()", [&] { VnStringType::Instance()->StringAt(0); });
    ExpectNeverCalledOnType("VnListType::StringAt()", [&] { list->StringAt(0); });
}
