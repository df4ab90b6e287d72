#include "values/VnValue.h"

#include "values/VnArrayValue.h"
#include "values/VnScalarValue.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

}  // namespace

TEST(ValueLogic, AndOrXorOfScalars)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        int32_t andResult, orResult, xorResult;
        int32_t code;
    };
    const VnPtr<VnType> list(new ValueTestType(VnType::ListKind, 3));
    const std::vector<Case> cases = {
        {"true, false", MakeLogical(T), MakeLogical(F), F, T, T, NoCode},
        {"true, error", MakeLogical(T), MakeLogical(X), X, T, X, NoCode},
        {"false, error", MakeLogical(F), MakeLogical(X), F, X, X, NoCode},
        {"empty, true", MakeLogical(E), MakeLogical(T), T, T, T, NoCode},
        {"true, empty", MakeLogical(T), MakeLogical(E), T, T, T, NoCode},
        {"empty, empty", MakeLogical(E), MakeLogical(E), E, E, E, NoCode},
        // Error values read as the empty logical (empty code) or the error logical.
        {"true, empty error", MakeLogical(T), MakeError(E), T, T, T, NoCode},
        {"true, error 2", MakeLogical(T), MakeError(2), X, T, X, NoCode},
        {"empty error, true", MakeError(E), MakeLogical(T), T, T, T, NoCode},
        {"error 5, false", MakeError(5), MakeLogical(F), F, X, X, NoCode},
        {"error 5, empty error", MakeError(5), MakeError(E), X, X, X, NoCode},
        {"empty error, empty error", MakeError(E), MakeError(E), E, E, E, NoCode},
        // Mixed operands: the content answers; no content is the empty logical.
        {"mixed true, false", MakeMixed(MakeLogical(T)), MakeLogical(F), F, T, T, NoCode},
        {"false, mixed true", MakeLogical(F), MakeMixed(MakeLogical(T)), F, T, T, NoCode},
        {"no content, true", MakeMixed(VnValue()), MakeLogical(T), T, T, T, NoCode},
        {"true, no content", MakeLogical(T), MakeMixed(VnValue()), T, T, T, NoCode},
        {"no content, error 3", MakeMixed(VnValue()), MakeError(3), X, X, X, NoCode},
        {"nested mixed", MakeMixed(MakeMixed(MakeLogical(F))), MakeLogical(T), F, T, T, NoCode},
        // Kinds without a logical meaning refuse.
        {"real, true", MakeReal(1.0), MakeLogical(T), X, X, X, VnError::Value},
        {"integer, true", MakeInteger(1), MakeLogical(T), X, X, X, VnError::Value},
        {"text, true", MakeText("true"), MakeLogical(T), X, X, X, VnError::Value},
        {"list, true", MakeListElement(1, list.get()), MakeLogical(T), X, X, X, VnError::Value},
        {"true, real", MakeLogical(T), MakeReal(1.0), X, X, X, VnError::Value},
        {"error, integer", MakeError(E), MakeInteger(0), X, X, X, VnError::Value},
        {"no content, real", MakeMixed(VnValue()), MakeReal(0.0), X, X, X, VnError::Value},
        {"mixed real, true", MakeMixed(MakeReal(0.0)), MakeLogical(T), X, X, X, VnError::Value},
    };
    for (const Case& c : cases) {
        int32_t andCode = NoCode;
        int32_t orCode = NoCode;
        int32_t xorCode = NoCode;
        EXPECT_EQ(c.a->And(*c.b, andCode).code, c.andResult) << c.name;
        EXPECT_EQ(c.a->Or(*c.b, orCode).code, c.orResult) << c.name;
        EXPECT_EQ(c.a->Xor(*c.b, xorCode).code, c.xorResult) << c.name;
        EXPECT_EQ(andCode, c.code) << c.name;
        EXPECT_EQ(orCode, c.code) << c.name;
        EXPECT_EQ(xorCode, c.code) << c.name;
    }
}

TEST(ValueLogic, ArraysRefuseTheConnectives)
{
    const VnPtr<VnType> list(new ValueTestType(VnType::ListKind, 2));
    const VnValue array(new VnArrayValue<VnLogical>(VnLogicalType::Instance(), ListDimensions({list})));
    int32_t code = NoCode;
    EXPECT_EQ(array->Or(*MakeLogical(T), code).code, X);
    EXPECT_EQ(code, VnError::Value);
    code = NoCode;
    EXPECT_EQ(MakeLogical(T)->Or(*array, code).code, X);
    EXPECT_EQ(code, VnError::Value);
}

TEST(ValueLogic, HandleOrAndXorGiveNewValues)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        bool isOr;
        int kind;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"null or null", VnValue(), VnValue(), true, VnType::LogicalKind, E},
        {"null xor true", VnValue(), MakeLogical(T), false, VnType::LogicalKind, T},
        {"false or null", MakeLogical(F), VnValue(), true, VnType::LogicalKind, F},
        {"true xor true", MakeLogical(T), MakeLogical(T), false, VnType::LogicalKind, F},
        {"true or error", MakeLogical(T), MakeError(4), true, VnType::LogicalKind, T},
        {"real or logical", MakeReal(1.0), MakeLogical(T), true, VnType::ErrorKind, VnError::Value},
        {"logical xor text", MakeLogical(T), MakeText("x"), false, VnType::ErrorKind, VnError::Value},
    };
    for (const Case& c : cases) {
        const VnValue result = c.isOr ? VnValue::Or(c.a, c.b) : VnValue::Xor(c.a, c.b);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->ElementKind(), c.kind) << c.name;
        if (c.kind == VnType::LogicalKind) {
            EXPECT_EQ(result->Type(), VnLogicalType::Instance()) << c.name;
            EXPECT_EQ(result->ToLogical().code, c.code) << c.name;
        } else {
            EXPECT_EQ(result->Type(), VnErrorType::Instance()) << c.name;
            EXPECT_EQ(result->ToError().code, c.code) << c.name;
        }
    }
}

TEST(ValueLogic, ToLogicalExplainsErrorsWithAnErrorValue)
{
    struct Case
    {
        std::string name;
        VnValue value;
        int32_t logical;
        VnValue error;  // expected error value itself, or null
        int32_t errorCode;  // when the error value is a shared one
    };
    const VnValue numberError = MakeError(VnError::Number);
    const VnValue mixedError = MakeError(VnError::Reference);
    const std::vector<Case> cases = {
        {"null", VnValue(), E, VnValue(), NoCode},
        {"true", MakeLogical(T), T, VnValue(), NoCode},
        {"logical error", MakeLogical(X), X, VnValue(), NoCode},
        {"empty error", MakeError(E), E, VnValue(), NoCode},
        {"#NUM!", numberError, X, numberError, VnError::Number},
        {"mixed false", MakeMixed(MakeLogical(F)), F, VnValue(), NoCode},
        {"mixed #REF!", MakeMixed(mixedError), X, mixedError, VnError::Reference},
        {"no content", MakeMixed(VnValue()), E, VnValue(), NoCode},
        {"real", MakeReal(1.0), X, VnValue(), VnError::Value},
        {"text", MakeText("true"), X, VnValue(), VnError::Value},
    };
    for (const Case& c : cases) {
        VnLogical logical = VnLogical::True;
        VnValue error = MakeInteger(1);  // replaced by every call
        VnValue::ToLogical(c.value, logical, error);
        EXPECT_EQ(logical.code, c.logical) << c.name;
        if (c.error) {
            EXPECT_EQ(error.get(), c.error.get()) << c.name;
        } else if (c.errorCode != NoCode) {
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(error.get(), VnErrorType::ValueErrorValue().get()) << c.name;
        } else {
            EXPECT_FALSE(error) << c.name;
        }
    }
}

TEST(ValueLogic, ConvertingAndOrPassTheFirstErrorValueOn)
{
    const VnValue divide = MakeError(VnError::DivideByZero);
    const VnValue number = MakeError(VnError::Number);
    EXPECT_EQ(VnValue::LogicalAnd(divide, number).get(), divide.get());
    EXPECT_EQ(VnValue::LogicalOr(MakeLogical(T), number).get(), number.get());
    EXPECT_EQ(VnValue::LogicalOr(MakeReal(1.0), number).get(), VnErrorType::ValueErrorValue().get());

    struct Case
    {
        std::string name;
        VnValue a, b;
        int32_t andResult, orResult;
    };
    const std::vector<Case> cases = {
        {"true, false", MakeLogical(T), MakeLogical(F), F, T},
        {"null, true", VnValue(), MakeLogical(T), T, T},
        {"empty error, false", MakeError(E), MakeLogical(F), F, F},
        {"mixed true, logical error", MakeMixed(MakeLogical(T)), MakeLogical(X), X, T},
        {"null, null", VnValue(), VnValue(), E, E},
    };
    for (const Case& c : cases) {
        const VnValue conjunction = VnValue::LogicalAnd(c.a, c.b);
        const VnValue disjunction = VnValue::LogicalOr(c.a, c.b);
        EXPECT_EQ(conjunction->ElementKind(), VnType::LogicalKind) << c.name;
        EXPECT_EQ(conjunction->ToLogical().code, c.andResult) << c.name;
        EXPECT_EQ(disjunction->ToLogical().code, c.orResult) << c.name;
    }
}

TEST(ValueLogic, ConvertingNot)
{
    EXPECT_FALSE(VnValue::LogicalNot(VnValue()));
    EXPECT_EQ(VnValue::LogicalNot(MakeLogical(T))->ToLogical().code, F);
    EXPECT_EQ(VnValue::LogicalNot(MakeLogical(E))->ToLogical().code, E);

    // An error value gives a logical, not the error value itself.
    const VnValue number = VnValue::LogicalNot(MakeError(VnError::Number));
    EXPECT_EQ(number->ElementKind(), VnType::LogicalKind);
    EXPECT_EQ(number->ToLogical().code, X);
    EXPECT_EQ(VnValue::LogicalNot(MakeError(E))->ToLogical().code, E);

    EXPECT_EQ(VnValue::LogicalNot(MakeText("x")).get(), VnErrorType::ValueErrorValue().get());
    EXPECT_EQ(VnValue::LogicalNot(MakeReal(0.0)).get(), VnErrorType::ValueErrorValue().get());

    // Mixed values stay mixed.
    const VnValue mixed = VnValue::LogicalNot(MakeMixed(MakeLogical(T)));
    ASSERT_TRUE(mixed);
    EXPECT_TRUE(mixed->IsMixed());
    EXPECT_EQ(mixed->Type(), VnMixedType::Instance());
    ASSERT_TRUE(mixed->Inner());
    EXPECT_EQ(mixed->Inner()->ToLogical().code, F);
    EXPECT_EQ(VnValue::LogicalNot(MakeMixed(VnValue())).get(), VnMixedType::EmptyValue().get());
}
