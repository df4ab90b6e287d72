#include "values/VnValue.h"

#include "model/VnModel.h"
#include "values/VnArrayValue.h"
#include "values/VnCalendarMath.h"
#include "values/VnScalarValue.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int32_t ValueCode = VnError::Value;
constexpr int32_t UnitCode = VnError::Unit;

enum Op { Less, LessOrEqual, Equal, Greater, GreaterOrEqual, NotEqual };

const char* OpName(Op op)
{
    static const char* const names[] = {"<", "<=", "=", ">", ">=", "<>"};
    return names[op];
}

VnLogical Apply(const VnValue& a, const VnValue& b, Op op, int32_t& code)
{
    switch (op) {
    case Less: return a->Less(*b, code);
    case LessOrEqual: return a->LessOrEqual(*b, code);
    case Equal: return a->Equal(*b, code);
    case Greater: return a->Greater(*b, code);
    case GreaterOrEqual: return a->GreaterOrEqual(*b, code);
    case NotEqual: return a->NotEqual(*b, code);
    }
    return VnLogical::Error;
}

VnValue ApplyToHandles(const VnValue& a, const VnValue& b, Op op)
{
    switch (op) {
    case Less: return VnValue::LessThan(a, b);
    case LessOrEqual: return VnValue::LessOrEqualTo(a, b);
    case Equal: return VnValue::EqualTo(a, b);
    case Greater: return VnValue::GreaterThan(a, b);
    case GreaterOrEqual: return VnValue::GreaterOrEqualTo(a, b);
    case NotEqual: return VnValue::NotEqualTo(a, b);
    }
    return VnValue();
}

// Units and types shared by the cases: metres and kilometres (one model base unit), seconds,
// and points in time in seconds and in months.
class ValueComparisonsTest : public ::testing::Test
{
public:
    VnValue Metres(double x) const { return MakeReal(x, mMetreType.get()); }
    VnValue Kilometres(double x) const { return MakeReal(x, mKilometreType.get()); }
    VnValue Seconds(double x) const { return MakeReal(x, mSecondType.get()); }
    VnValue DateInSeconds(double x) const { return MakeReal(x, mSecondsPointType.get()); }
    VnValue DateInMonths(double x) const { return MakeReal(x, mMonthsPointType.get()); }
    VnValue List(int32_t x) const { return MakeListElement(x, mList.get()); }
    VnValue OtherList(int32_t x) const { return MakeListElement(x, mOtherList.get()); }

    VnConstPtr<VnBaseUnit> mMetreBase{new VnBaseUnit(1)};
    VnConstPtr<VnUnit> mMetre = BaseUnitOf(mMetreBase.get());
    VnConstPtr<VnUnit> mKilometre = BaseUnitOf(mMetreBase.get(), VnUnit::Ordinary, 1000.0);
    VnConstPtr<VnUnit> mSecond = BaseUnitOf(VnBaseUnit::Second());
    VnConstPtr<VnUnit> mSecondsPoint = BaseUnitOf(VnBaseUnit::Second(), VnUnit::Point);
    VnConstPtr<VnUnit> mMonthsPoint = BaseUnitOf(VnBaseUnit::Month(), VnUnit::Point);
    VnPtr<VnType> mMetreType = RealTypeOf(mMetre.get());
    VnPtr<VnType> mKilometreType = RealTypeOf(mKilometre.get());
    VnPtr<VnType> mSecondType = RealTypeOf(mSecond.get());
    VnPtr<VnType> mSecondsPointType = RealTypeOf(mSecondsPoint.get());
    VnPtr<VnType> mMonthsPointType = RealTypeOf(mMonthsPoint.get());
    VnPtr<VnType> mList{new ValueTestType(VnType::ListKind, 3)};
    VnPtr<VnType> mOtherList{new ValueTestType(VnType::ListKind, 5)};
};

}  // namespace

TEST_F(ValueComparisonsTest, ScalarComparisonsOfEveryKindPair)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        Op op;
        int32_t expected;
        int32_t code;  // NoCode: the comparison leaves the code alone
    };
    const double inf = std::numeric_limits<double>::infinity();
    const VnValue emptyError = MakeError(E);
    const std::vector<Case> cases = {
        // Integers count empty as 0; an error operand or equal infinities give the error.
        {"int 3 < 5", MakeInteger(3), MakeInteger(5), Less, T, NoCode},
        {"int empty <= 0", MakeInteger(E), MakeInteger(0), LessOrEqual, T, NoCode},
        {"int error < 3", MakeInteger(X), MakeInteger(3), Less, X, NoCode},
        {"int +inf = +inf", MakeInteger(PI), MakeInteger(PI), Equal, X, NoCode},
        {"int -inf < 5", MakeInteger(MI), MakeInteger(5), Less, T, NoCode},
        {"int 0 = empty error", MakeInteger(0), emptyError, Equal, T, NoCode},
        {"int 2 < error 3", MakeInteger(2), MakeError(3), Less, X, NoCode},
        {"int against text", MakeInteger(1), MakeText("1"), Equal, X, ValueCode},
        {"int against logical", MakeInteger(1), MakeLogical(T), Equal, X, ValueCode},
        {"int against list", MakeInteger(1), List(1), Less, X, ValueCode},
        {"int 2 < real 2.5", MakeInteger(2), MakeReal(2.5), Less, T, NoCode},
        {"int empty = real 0", MakeInteger(E), MakeReal(0.0), Equal, T, NoCode},
        // Reals: empty counts as 0, infinities order, error NaNs give the error.
        {"real 1.5 < int 2", MakeReal(1.5), MakeInteger(2), Less, T, NoCode},
        {"real empty = int 0", MakeReal(VnReal::Empty()), MakeInteger(0), Equal, T, NoCode},
        {"real +inf > 1e308", MakeReal(inf), MakeReal(1e308), Greater, T, NoCode},
        {"real error = 1", MakeReal(VnReal::Error()), MakeReal(1.0), Equal, X, NoCode},
        {"real 0 = empty error", MakeReal(0.0), emptyError, Equal, T, NoCode},
        {"real 0 <= error 3", MakeReal(0.0), MakeError(3), LessOrEqual, X, NoCode},
        {"real against text", MakeReal(1.0), MakeText("a"), Less, X, ValueCode},
        // Texts: case-sensitive, code-unit order; only the empty error value meets a text.
        {"text differs in case", MakeText("a"), MakeText("A"), Equal, F, NoCode},
        {"text upper before lower", MakeText("A"), MakeText("a"), Less, T, NoCode},
        {"text <= itself", MakeText("ab"), MakeText("ab"), LessOrEqual, T, NoCode},
        {"empty text = empty error", MakeText(""), emptyError, Equal, T, NoCode},
        {"text < empty error", MakeText("x"), emptyError, Less, F, NoCode},
        {"text <= empty error", MakeText("x"), emptyError, LessOrEqual, F, NoCode},
        {"empty text <= empty error", MakeText(""), emptyError, LessOrEqual, T, NoCode},
        {"text against error 2", MakeText(""), MakeError(2), Equal, X, ValueCode},
        {"text against integer", MakeText("1"), MakeInteger(1), Equal, X, ValueCode},
        // Logicals and list elements compare their exact codes.
        {"false < true", MakeLogical(F), MakeLogical(T), Less, T, NoCode},
        {"logical empty < false", MakeLogical(E), MakeLogical(F), Less, X, NoCode},
        {"logical true = empty error", MakeLogical(T), emptyError, Equal, F, NoCode},
        {"logical empty = empty error", MakeLogical(E), emptyError, Equal, T, NoCode},
        {"logical against integer", MakeLogical(T), MakeInteger(1), Equal, X, ValueCode},
        {"logical against list", MakeLogical(T), List(1), Equal, X, ValueCode},
        {"list 1 < 2", List(1), List(2), Less, T, NoCode},
        {"list 0 = empty error", List(0), emptyError, Equal, F, NoCode},
        {"list empty = empty error", List(E), emptyError, Equal, T, NoCode},
        {"list against an incompatible list", List(1), OtherList(1), Equal, X, ValueCode},
        {"list against logical", List(1), MakeLogical(T), Equal, X, ValueCode},
        // Error values: = and <= meet every kind, < only errors.
        {"error 2 = 2", MakeError(2), MakeError(2), Equal, T, NoCode},
        {"error 2 < 3", MakeError(2), MakeError(3), Less, T, NoCode},
        {"error empty = int 0", emptyError, MakeInteger(0), Equal, T, NoCode},
        {"error empty <= real 0", emptyError, MakeReal(0.0), LessOrEqual, T, NoCode},
        {"error empty = empty text", emptyError, MakeText(""), Equal, T, NoCode},
        {"error empty = text", emptyError, MakeText("a"), Equal, F, NoCode},
        {"error 3 = text", MakeError(3), MakeText(""), Equal, X, ValueCode},
        {"error empty = logical empty", emptyError, MakeLogical(E), Equal, T, NoCode},
        {"error empty = list 1", emptyError, List(1), Equal, F, NoCode},
        {"error empty < int 1", emptyError, MakeInteger(1), Less, X, ValueCode},
        // Mixed operands: the content answers; no content is the empty value.
        {"mixed 2 = real 2.0", MakeMixed(MakeInteger(2)), MakeReal(2.0), Equal, T, NoCode},
        {"int 2 = mixed real 2.0", MakeInteger(2), MakeMixed(MakeReal(2.0)), Equal, T, NoCode},
        {"no content = int 0", MakeMixed(VnValue()), MakeInteger(0), Equal, T, NoCode},
        {"no content < int 1", MakeMixed(VnValue()), MakeInteger(1), Less, T, NoCode},
        {"no content < int 0", MakeMixed(VnValue()), MakeInteger(0), Less, F, NoCode},
        {"no content <= int -1", MakeMixed(VnValue()), MakeInteger(-1), LessOrEqual, F, NoCode},
        {"int 0 = no content", MakeInteger(0), MakeMixed(VnValue()), Equal, T, NoCode},
        {"text = no content", MakeText(""), MakeMixed(VnValue()), Equal, T, NoCode},
        {"nested mixed 1 < 2", MakeMixed(MakeMixed(MakeInteger(1))), MakeInteger(2), Less, T, NoCode},
        {"mixed text against int", MakeMixed(MakeText("a")), MakeInteger(1), Less, X, ValueCode},
        // The negations keep empty, error and the refusal code.
        {"refused >", Metres(5), MakeInteger(3), Greater, X, UnitCode},
        {"error <>", MakeInteger(X), MakeInteger(1), NotEqual, X, NoCode},
    };
    for (const Case& c : cases) {
        int32_t code = NoCode;
        const VnLogical result = Apply(c.a, c.b, c.op, code);
        EXPECT_EQ(result.code, c.expected) << c.name << " (" << OpName(c.op) << ")";
        EXPECT_EQ(code, c.code) << c.name << " (" << OpName(c.op) << ")";
    }
}

TEST_F(ValueComparisonsTest, UnitsMustFitUnlessAnOperandIsZero)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        Op op;
        int32_t expected;
        int32_t code;
    };
    const double march = 2.0;  // months since January 2000
    const double marchInSeconds = VnCalendarMath::TimeFromMonths(march);
    const std::vector<Case> cases = {
        {"5 m = int 3", Metres(5), MakeInteger(3), Equal, X, UnitCode},
        {"0 m = int 0", Metres(0), MakeInteger(0), Equal, T, NoCode},
        {"5 m = int 0", Metres(5), MakeInteger(0), Equal, F, NoCode},
        {"empty m = int 0", Metres(VnReal::Empty()), MakeInteger(0), Equal, T, NoCode},
        {"error m = int 0", Metres(VnReal::Error()), MakeInteger(0), Equal, X, UnitCode},
        {"int 0 < 5 m", MakeInteger(0), Metres(5), Less, T, NoCode},
        {"int 2 < 0 m", MakeInteger(2), Metres(0), Less, X, UnitCode},
        {"int 2 <= 0 m", MakeInteger(2), Metres(0), LessOrEqual, F, NoCode},
        {"int empty <= -1 m", MakeInteger(E), Metres(-1), LessOrEqual, F, NoCode},
        {"int 3 = 5 m", MakeInteger(3), Metres(5), Equal, X, UnitCode},
        {"int 0 = 5 m", MakeInteger(0), Metres(5), Equal, F, NoCode},
        {"-2 m < int 0", Metres(-2), MakeInteger(0), Less, T, NoCode},
        {"0 m < int -3", Metres(0), MakeInteger(-3), Less, F, NoCode},
        {"2 m < int 3", Metres(2), MakeInteger(3), Less, X, UnitCode},
        {"0 m <= int empty", Metres(0), MakeInteger(E), LessOrEqual, F, NoCode},
        {"0 m <= int 4", Metres(0), MakeInteger(4), LessOrEqual, T, NoCode},
        {"2 m <= int 0", Metres(2), MakeInteger(0), LessOrEqual, F, NoCode},
        // Same base units: the stored numbers compare as they are.
        {"2 m = 2 km", Metres(2), Kilometres(2), Equal, T, NoCode},
        {"1 m < 2 km", Metres(1), Kilometres(2), Less, T, NoCode},
        {"3 m = 3 s", Metres(3), Seconds(3), Equal, X, UnitCode},
        {"3 m < 4 s", Metres(3), Seconds(4), Less, X, UnitCode},
        {"0 m < 4 s", Metres(0), Seconds(4), Less, T, NoCode},
        {"-3 m <= empty s", Metres(-3), Seconds(VnReal::Empty()), LessOrEqual, T, NoCode},
        {"0 m = 0 s", Metres(0), Seconds(0), Equal, T, NoCode},
        // Points in time: months are converted to seconds and back.
        {"seconds = months", DateInSeconds(marchInSeconds), DateInMonths(march), Equal, T, NoCode},
        {"months = seconds", DateInMonths(march), DateInSeconds(marchInSeconds), Equal, T, NoCode},
        {"seconds < later months", DateInSeconds(marchInSeconds), DateInMonths(march + 1), Less, T, NoCode},
        {"date = metres", DateInSeconds(0), Metres(0), Equal, X, UnitCode},
        {"date < metres", DateInSeconds(0), Metres(5), Less, T, NoCode},
        {"date = int 0", DateInSeconds(0), MakeInteger(0), Equal, X, UnitCode},
        {"int 0 = date", MakeInteger(0), DateInSeconds(0), Equal, X, UnitCode},
        {"int 0 < date", MakeInteger(0), DateInSeconds(5), Less, T, NoCode},
        // A point unit refuses to be ordered against an error value but answers equality.
        {"date < error", DateInSeconds(5), MakeError(3), Less, X, ValueCode},
        {"date = empty error", DateInSeconds(5), MakeError(E), Equal, F, NoCode},
        {"date 0 = empty error", DateInSeconds(0), MakeError(E), Equal, T, NoCode},
        {"5 m < error", Metres(5), MakeError(3), Less, X, NoCode},
    };
    for (const Case& c : cases) {
        int32_t code = NoCode;
        const VnLogical result = Apply(c.a, c.b, c.op, code);
        EXPECT_EQ(result.code, c.expected) << c.name << " (" << OpName(c.op) << ")";
        EXPECT_EQ(code, c.code) << c.name << " (" << OpName(c.op) << ")";
    }
}

TEST_F(ValueComparisonsTest, ComparisonsWithTheEmptyValue)
{
    struct Case
    {
        std::string name;
        VnValue value;
        int32_t lessZero, lessOrEqualZero, equalZero;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"int -2", MakeInteger(-2), T, T, F},
        {"int 0", MakeInteger(0), F, T, T},
        {"int empty", MakeInteger(E), F, T, T},
        {"int 3", MakeInteger(3), F, F, F},
        {"int -inf", MakeInteger(MI), T, T, F},
        {"int +inf", MakeInteger(PI), F, F, F},
        {"int error", MakeInteger(X), X, X, X},
        {"real -0.5", MakeReal(-0.5), T, T, F},
        {"real -0", MakeReal(-0.0), F, T, T},
        {"real empty", MakeReal(VnReal::Empty()), F, T, T},
        {"real error", MakeReal(VnReal::Error()), X, X, X},
        {"real +inf", MakeReal(inf), F, F, F},
        {"real 1 m", Metres(1), F, F, F},
        {"text", MakeText("a"), F, F, F},
        {"empty text", MakeText(""), F, T, T},
        {"logical empty", MakeLogical(E), F, T, T},
        {"logical true", MakeLogical(T), X, X, F},
        {"logical error", MakeLogical(X), X, X, X},
        {"list 1", List(1), X, X, F},
        {"error empty", MakeError(E), F, T, T},
        {"error 2", MakeError(2), X, X, F},
        {"error undefined", MakeError(X), X, X, X},
        {"no content", MakeMixed(VnValue()), F, T, T},
        {"mixed -1", MakeMixed(MakeInteger(-1)), T, T, F},
        {"mixed of no content", MakeMixed(MakeMixed(VnValue())), F, T, T},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value->LessZero().code, c.lessZero) << c.name;
        EXPECT_EQ(c.value->LessOrEqualZero().code, c.lessOrEqualZero) << c.name;
        EXPECT_EQ(c.value->EqualZero().code, c.equalZero) << c.name;
    }
}

TEST_F(ValueComparisonsTest, ArraysAreNotComparedAsScalars)
{
    VnDimensions dimensions = ListDimensions({mList});
    const VnValue array(new VnArrayValue<VnReal>(VnRealType::Instance(), dimensions));
    for (Op op : {Less, LessOrEqual, Equal, Greater, GreaterOrEqual, NotEqual}) {
        int32_t code = NoCode;
        EXPECT_EQ(Apply(array, MakeReal(1.0), op, code).code, X) << OpName(op);
        EXPECT_EQ(code, NoCode) << OpName(op);
        EXPECT_EQ(Apply(MakeReal(1.0), array, op, code).code, X) << OpName(op);
        EXPECT_EQ(code, ValueCode) << OpName(op);
    }
    EXPECT_EQ(array->LessZero().code, X);
    EXPECT_EQ(array->EqualZero().code, X);
}

TEST_F(ValueComparisonsTest, HandleComparisonsGiveNewLogicalOrErrorValues)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        Op op;
        int kind;  // of the result
        int32_t code;
    };
    const VnValue none;
    const std::vector<Case> cases = {
        {"both null =", none, none, Equal, VnType::LogicalKind, E},
        {"both null <", none, none, Less, VnType::LogicalKind, E},
        {"both null <>", none, none, NotEqual, VnType::LogicalKind, E},
        {"null < int 0", none, MakeInteger(0), Less, VnType::LogicalKind, F},
        {"null <= int 0", none, MakeInteger(0), LessOrEqual, VnType::LogicalKind, T},
        {"null > int 0", none, MakeInteger(0), Greater, VnType::LogicalKind, F},
        {"null >= int 0", none, MakeInteger(0), GreaterOrEqual, VnType::LogicalKind, T},
        {"null < int 1", none, MakeInteger(1), Less, VnType::LogicalKind, T},
        {"null > int -1", none, MakeInteger(-1), Greater, VnType::LogicalKind, T},
        {"null = int 0", none, MakeInteger(0), Equal, VnType::LogicalKind, T},
        {"null <> int 0", none, MakeInteger(0), NotEqual, VnType::LogicalKind, F},
        {"int 0 < null", MakeInteger(0), none, Less, VnType::LogicalKind, F},
        {"int 0 <= null", MakeInteger(0), none, LessOrEqual, VnType::LogicalKind, T},
        {"int -1 < null", MakeInteger(-1), none, Less, VnType::LogicalKind, T},
        {"int 1 > null", MakeInteger(1), none, Greater, VnType::LogicalKind, T},
        {"text <> null", MakeText("a"), none, NotEqual, VnType::LogicalKind, T},
        {"null = error value", none, MakeError(X), Equal, VnType::LogicalKind, X},
        {"int 1 < real 2", MakeInteger(1), MakeReal(2.0), Less, VnType::LogicalKind, T},
        {"text = int", MakeText("a"), MakeInteger(1), Equal, VnType::ErrorKind, ValueCode},
        {"5 m > int 3", Metres(5), MakeInteger(3), Greater, VnType::ErrorKind, UnitCode},
        {"5 m >= int 3", Metres(5), MakeInteger(3), GreaterOrEqual, VnType::ErrorKind, UnitCode},
        {"5 m <> int 3", Metres(5), MakeInteger(3), NotEqual, VnType::ErrorKind, UnitCode},
    };
    for (const Case& c : cases) {
        const VnValue result = ApplyToHandles(c.a, c.b, c.op);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->ElementKind(), c.kind) << c.name;
        if (c.kind == VnType::LogicalKind) {
            EXPECT_EQ(result->Type(), VnLogicalType::Instance()) << c.name;
            EXPECT_EQ(result->ToLogical().code, c.code) << c.name;
        } else {
            EXPECT_EQ(result->Type(), VnErrorType::Instance()) << c.name;
            EXPECT_EQ(result->ToError().code, c.code) << c.name;
        }
        EXPECT_NE(result.get(), c.a.get()) << c.name;
        EXPECT_NE(result.get(), c.b.get()) << c.name;
    }
}

// A null operand is the empty value on either side: asking (null, x) gives the mirrored answer
// of (x, null), and the same answer as a mixed scalar without content.
TEST_F(ValueComparisonsTest, NullOperandsAnswerTheSameOnEitherSide)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<VnValue> values = {
        MakeInteger(-1), MakeInteger(0), MakeInteger(2), MakeInteger(E), MakeInteger(X), MakeInteger(MI),
        MakeReal(-0.5), MakeReal(0.0), MakeReal(3.0), MakeReal(inf), MakeReal(VnReal::Empty()),
        MakeReal(VnReal::Error()), MakeText(""), MakeText("b"), MakeLogical(E), MakeError(E),
    };
    const struct
    {
        Op op, mirror;
    } pairs[] = {{Less, Greater}, {LessOrEqual, GreaterOrEqual}, {Greater, Less}, {GreaterOrEqual, LessOrEqual},
                 {Equal, Equal}, {NotEqual, NotEqual}};
    const VnValue noContent = MakeMixed(VnValue());
    for (const VnValue& x : values) {
        const std::string name = QString("%1 %2").arg(x->ElementKind()).arg(x->Text()).toStdString();
        for (const auto& pair : pairs) {
            const VnValue leftNull = ApplyToHandles(VnValue(), x, pair.op);
            const VnValue mirrored = ApplyToHandles(x, VnValue(), pair.mirror);
            EXPECT_EQ(leftNull->ToLogical().code, mirrored->ToLogical().code) << name << " " << OpName(pair.op);
            int32_t code = NoCode;
            EXPECT_EQ(leftNull->ToLogical().code, Apply(noContent, x, pair.op, code).code) << name << " " << OpName(pair.op);
        }
    }
}

namespace {

// A list of currency codes: the first dimension of a model's exchange rates.
class CurrencyListType : public ValueTestType
{
public:
    explicit CurrencyListType(QStringList codes) : ValueTestType(VnType::ListKind, codes.size()), mCodes(codes) {}
    bool HasNamedElements() const override { return true; }
    int FindElement(const QString& name) const override
    {
        const int ordinal = mCodes.indexOf(name);
        return ordinal < 0 ? VnCode32::Error : ordinal;
    }
    VnValue operator[](int ordinal) const override { return MakeListElement(ordinal, this); }

private:
    QStringList mCodes;
};

}  // namespace

TEST_F(ValueComparisonsTest, AmountsInOtherCurrenciesAreConvertedIntoThisOnesCurrency)
{
    VnModel model;
    const VnPtr<VnType> currencies(new CurrencyListType({"EUR", "USD"}));
    const VnValue rates(new VnArrayValue<VnReal>(VnRealType::Instance(), ListDimensions({currencies})));
    rates->SetAt(0, VnReal(1.0));  // units of the currency per unit of the reference
    rates->SetAt(1, VnReal(2.0));
    model.SetExchangeRates(rates);

    const VnConstPtr<VnBaseUnit> euroBase(new VnBaseUnit(10, "EUR", false, &model));
    const VnConstPtr<VnBaseUnit> dollarBase(new VnBaseUnit(11, "USD", false, &model));
    const VnConstPtr<VnUnit> euro = BaseUnitOf(euroBase.get());
    const VnConstPtr<VnUnit> dollar = BaseUnitOf(dollarBase.get());
    const VnPtr<VnType> euroType = RealTypeOf(euro.get());
    const VnPtr<VnType> dollarType = RealTypeOf(dollar.get());

    struct Case
    {
        std::string name;
        VnValue a, b;
        Op op;
        int32_t expected;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"10 EUR = 20 USD", MakeReal(10, euroType.get()), MakeReal(20, dollarType.get()), Equal, T, NoCode},
        {"20 USD = 10 EUR", MakeReal(20, dollarType.get()), MakeReal(10, euroType.get()), Equal, T, NoCode},
        {"10 EUR < 25 USD", MakeReal(10, euroType.get()), MakeReal(25, dollarType.get()), Less, T, NoCode},
        {"25 USD <= 10 EUR", MakeReal(25, dollarType.get()), MakeReal(10, euroType.get()), LessOrEqual, F, NoCode},
        {"10 EUR = 10 m", MakeReal(10, euroType.get()), Metres(10), Equal, X, UnitCode},
    };
    for (const Case& c : cases) {
        int32_t code = NoCode;
        const VnLogical result = Apply(c.a, c.b, c.op, code);
        EXPECT_EQ(result.code, c.expected) << c.name << " (" << OpName(c.op) << ")";
        EXPECT_EQ(code, c.code) << c.name << " (" << OpName(c.op) << ")";
    }

    VnReal amount = 7.0;
    EXPECT_FALSE(Metres(3)->ConvertToUnit(*euro, amount));
    EXPECT_EQ(amount.value, 7.0);
    EXPECT_TRUE(MakeReal(4, dollarType.get())->ConvertToUnit(*euro, amount));
    EXPECT_EQ(amount.value, 2.0);
}
