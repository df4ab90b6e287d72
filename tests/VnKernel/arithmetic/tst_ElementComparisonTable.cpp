#include "VnElementTestSupport.h"
#include "VnScalarTestValues.h"
#include "VnTestSupport.h"

#include "arithmetic/VnElementTables.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnStringType.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace ElementTest;
using namespace Vn::Kernel;

namespace {

// One operand pair of a column with the answers of the six operators, in row order:
// less, greater or equal, equal, not equal, greater, less or equal.
struct ComparisonCase
{
    KindPair pair;
    Element left;
    Element right;
    std::array<int32_t, ComparisonOperatorCount> expected;
};

constexpr std::array<int32_t, 6> Below{T, F, F, T, F, T};
constexpr std::array<int32_t, 6> Same{F, T, T, F, F, T};
constexpr std::array<int32_t, 6> Above{F, T, F, T, T, F};
constexpr std::array<int32_t, 6> AllError{Err, Err, Err, Err, Err, Err};
// Exact comparisons of empty with another code: no order, and not equal.
constexpr std::array<int32_t, 6> Unordered{Err, Err, F, T, Err, Err};

const double Nan2 = VnReal::FromBits(0x7FF8000000000123ull);  // another positive quiet NaN: empty

std::vector<ComparisonCase> ComparisonCases()
{
    return {
        // Integers, empty counted as 0.
        {IntegerIntegerPair, Int(5), Int(7), Below},
        {IntegerIntegerPair, Int(7), Int(7), Same},
        {IntegerIntegerPair, Int(VnCode32::MaxNormal), Int(VnCode32::MinNormal), Above},
        {IntegerIntegerPair, Int(PlusInf), Int(PlusInf), AllError},
        {IntegerIntegerPair, Int(MinusInf), Int(MinusInf), AllError},
        {IntegerIntegerPair, Int(MinusInf), Int(3), Below},
        {IntegerIntegerPair, Int(3), Int(PlusInf), Below},
        {IntegerIntegerPair, Int(Empty), Int(0), Same},
        {IntegerIntegerPair, Int(Empty), Int(3), Below},
        {IntegerIntegerPair, Int(Empty), Int(Empty), Same},
        {IntegerIntegerPair, Int(Err), Int(3), AllError},
        {IntegerIntegerPair, Int(3), Int(Err), AllError},
        {IntegerIntegerPair, Int(Err), Int(Err), AllError},
        // Integer with real: the integer as a real.
        {IntegerRealPair, Int(3), Real(3.5), Below},
        {IntegerRealPair, Int(Empty), Real(0.0), Same},
        {IntegerRealPair, Int(2), Real(EmptyReal()), Above},
        {IntegerRealPair, Int(PlusInf), Real(PlusInfReal()), AllError},
        {IntegerRealPair, Int(MinusInf), Real(-1e300), Below},
        {IntegerRealPair, Int(Err), Real(1.0), AllError},
        // Integer with error: 1 and 5 are +infinity, the empty code counts as 0.
        {IntegerErrorPair, Int(3), Error(VnError::DivideByZero), Below},
        {IntegerErrorPair, Int(3), Error(Empty), Above},
        {IntegerErrorPair, Int(0), Error(Empty), Same},
        {IntegerErrorPair, Int(3), Error(VnError::Value), AllError},
        {IntegerErrorPair, Int(PlusInf), Error(VnError::Number), AllError},
        // Real with integer.
        {RealIntegerPair, Real(2.5), Int(2), Above},
        {RealIntegerPair, Real(EmptyReal()), Int(Empty), Same},
        {RealIntegerPair, Real(MinusInfReal()), Int(MinusInf), AllError},
        {RealIntegerPair, Real(1.0), Int(Err), AllError},
        // Reals: every positive quiet NaN is empty and counts as 0.
        {RealRealPair, Real(1.0), Real(2.0), Below},
        {RealRealPair, Real(1.0), Real(EmptyReal()), Above},
        {RealRealPair, Real(0.0), Real(EmptyReal()), Same},
        {RealRealPair, Real(-0.0), Real(0.0), Same},
        {RealRealPair, Real(Nan2), Real(0.0), Same},
        {RealRealPair, Real(EmptyReal()), Real(EmptyReal()), Same},
        {RealRealPair, Real(PlusInfReal()), Real(PlusInfReal()), AllError},
        {RealRealPair, Real(MinusInfReal()), Real(1.0), Below},
        {RealRealPair, Real(ErrorReal()), Real(1.0), AllError},
        {RealRealPair, Real(EmptyReal()), Real(ErrorReal()), AllError},
        // Real with error.
        {RealErrorPair, Real(1.0), Error(VnError::DivideByZero), Below},
        {RealErrorPair, Real(0.0), Error(Empty), Same},
        {RealErrorPair, Real(1.0), Error(VnError::NotAvailable), AllError},
        {RealErrorPair, Real(PlusInfReal()), Error(VnError::Number), AllError},
        // Texts by UTF-16 code units, case-sensitive; never empty or error.
        {TextTextPair, Text("a"), Text("b"), Below},
        {TextTextPair, Text("B"), Text("a"), Below},
        {TextTextPair, Text("a"), Text("A"), Above},
        {TextTextPair, Text("a"), Text("a"), Same},
        {TextTextPair, Text(""), Text(""), Same},
        {TextTextPair, Text("ab"), Text("a"), Above},
        {TextTextPair, Text(QString(QChar(0xFFFF))), Text(QString::fromUcs4(U"\U0001F600")), Above},
        // Text with error: only the empty code compares, as the empty text.
        {TextErrorPair, Text(""), Error(Empty), Same},
        {TextErrorPair, Text("x"), Error(Empty), Above},
        {TextErrorPair, Text("x"), Error(VnError::Value), AllError},
        {TextErrorPair, Text(""), Error(VnError::Null), AllError},
        // Lists, logicals and errors: exact, empty a code of its own.
        {ListListPair, List(2), List(2), Same},
        {ListListPair, List(1), List(3), Below},
        {ListListPair, List(Empty), List(1), Unordered},
        {ListListPair, List(Empty), List(Empty), Same},
        {ListListPair, List(Err), List(1), AllError},
        {ListErrorPair, List(1), Error(Empty), Unordered},
        {ListErrorPair, List(Empty), Error(Empty), Same},
        {ListErrorPair, List(1), Error(VnError::DivideByZero), AllError},
        {LogicalLogicalPair, Logical(F), Logical(T), Below},
        {LogicalLogicalPair, Logical(T), Logical(T), Same},
        {LogicalLogicalPair, Logical(Empty), Logical(F), Unordered},
        {LogicalLogicalPair, Logical(Empty), Logical(T), Unordered},
        {LogicalLogicalPair, Logical(Empty), Logical(Empty), Same},
        {LogicalLogicalPair, Logical(Err), Logical(Err), AllError},
        {LogicalErrorPair, Logical(T), Error(Empty), Unordered},
        {LogicalErrorPair, Logical(Empty), Error(Empty), Same},
        {LogicalErrorPair, Logical(F), Error(VnError::Value), AllError},
        // Error with integer or real: 1 and 5 are +infinity.
        {ErrorIntegerPair, Error(VnError::DivideByZero), Int(3), Above},
        {ErrorIntegerPair, Error(Empty), Int(0), Same},
        {ErrorIntegerPair, Error(Empty), Int(3), Below},
        {ErrorIntegerPair, Error(VnError::Reference), Int(3), AllError},
        {ErrorRealPair, Error(VnError::Number), Real(1.0), Above},
        {ErrorRealPair, Error(Empty), Real(-1.0), Above},
        {ErrorRealPair, Error(VnError::Name), Real(1.0), AllError},
        {ErrorTextPair, Error(Empty), Text(""), Same},
        {ErrorTextPair, Error(Empty), Text("x"), Below},
        {ErrorTextPair, Error(VnError::Value), Text("x"), AllError},
        {ErrorListPair, Error(Empty), List(Empty), Same},
        {ErrorListPair, Error(Empty), List(0), Unordered},
        {ErrorListPair, Error(VnError::DivideByZero), List(0), AllError},
        {ErrorLogicalPair, Error(Empty), Logical(T), Unordered},
        {ErrorLogicalPair, Error(VnError::NotAvailable), Logical(T), AllError},
        // Two errors are ordered by their codes.
        {ErrorErrorPair, Error(VnError::Null), Error(VnError::DivideByZero), Below},
        {ErrorErrorPair, Error(VnError::DivideByZero), Error(VnError::DivideByZero), Same},
        {ErrorErrorPair, Error(Empty), Error(VnError::DivideByZero), Unordered},
        {ErrorErrorPair, Error(Empty), Error(Empty), Same},
        {ErrorErrorPair, Error(Err), Error(Err), AllError},
    };
}

TEST(ElementComparisonTable, EveryOperatorOfEveryTypedColumn)
{
    std::array<bool, KindPairCount> covered{};
    for (const ComparisonCase& c : ComparisonCases()) {
        covered[c.pair] = true;
        for (int op = 0; op < ComparisonOperatorCount; ++op) {
            int32_t result = 0x55;
            ElementComparisonTable[ElementComparisonIndex(ComparisonOperator(op), c.pair)](c.left.Address(), c.right.Address(),
                                                                                         &result);
            EXPECT_EQ(result, c.expected[op]) << "column " << c.pair << ", operator " << op << ": "
                                              << Describe(c.left) << " with " << Describe(c.right);
        }
    }
    for (int pair = 1; pair < KindPairCount; ++pair)
        EXPECT_TRUE(covered[pair]) << "column " << pair << " has no case";
}

// Rows 2k and 2k+1 negate each other for every operand pair, special codes included.
TEST(ElementComparisonTable, NegatedRowsAgreeOnEveryTypedColumn)
{
    const std::vector<int32_t> codes{0, 1, 2, -7, 8, VnCode32::MaxNormal, VnCode32::MinNormal, PlusInf, MinusInf, Empty, Err,
                                     VnCode32::Invalid};
    const std::vector<double> reals{0.0, -0.0, 1.5, -3.0, EmptyReal(), ErrorReal(), PlusInfReal(), MinusInfReal(), Nan2};
    const std::vector<QString> texts{QString(), QStringLiteral("a"), QStringLiteral("B")};
    const auto operands = [&](int kind) {
        std::vector<Element> list;
        if (kind == VnType::RealKind)
            for (double r : reals)
                list.push_back(Real(r));
        else if (kind == VnType::TextKind)
            for (const QString& t : texts)
                list.push_back(Text(t));
        else
            for (int32_t c : codes)
                list.push_back(Element{kind, c, 0, {}});
        return list;
    };
    const std::array<std::pair<int, int>, KindPairCount> kinds{{
        {VnType::MixedKind, VnType::MixedKind},   {VnType::IntegerKind, VnType::IntegerKind}, {VnType::IntegerKind, VnType::RealKind},
        {VnType::IntegerKind, VnType::ErrorKind}, {VnType::RealKind, VnType::IntegerKind},    {VnType::RealKind, VnType::RealKind},
        {VnType::RealKind, VnType::ErrorKind},    {VnType::TextKind, VnType::TextKind},       {VnType::TextKind, VnType::ErrorKind},
        {VnType::ListKind, VnType::ListKind},     {VnType::ListKind, VnType::ErrorKind},      {VnType::LogicalKind, VnType::LogicalKind},
        {VnType::LogicalKind, VnType::ErrorKind}, {VnType::ErrorKind, VnType::IntegerKind},   {VnType::ErrorKind, VnType::RealKind},
        {VnType::ErrorKind, VnType::TextKind},    {VnType::ErrorKind, VnType::ListKind},      {VnType::ErrorKind, VnType::LogicalKind},
        {VnType::ErrorKind, VnType::ErrorKind},
    }};
    for (int pair = 1; pair < KindPairCount; ++pair) {
        for (const Element& left : operands(kinds[pair].first)) {
            for (const Element& right : operands(kinds[pair].second)) {
                for (int k = 0; k < 3; ++k) {
                    int32_t asked = 0;
                    int32_t negated = 0;
                    ElementComparisonTable[2 * k * KindPairCount + pair](left.Address(), right.Address(), &asked);
                    ElementComparisonTable[(2 * k + 1) * KindPairCount + pair](left.Address(), right.Address(), &negated);
                    EXPECT_EQ(negated, VnLogical::Not(asked).code)
                        << "column " << pair << ", rows " << 2 * k << "/" << 2 * k + 1 << ": " << Describe(left) << " with "
                        << Describe(right);
                    EXPECT_TRUE(asked == F || asked == T || asked == Err) << "column " << pair << " gave " << asked;
                }
            }
        }
    }
}

// The mixed column compares handles as values and stores a new logical (or error) value.
TEST(ElementComparisonTable, MixedColumnComparesHandles)
{
    const VnValue three = IntegerValue(3);
    const VnValue five = IntegerValue(5);
    const VnValue text = VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("x"));
    const VnValue zero = IntegerValue(0);
    const VnValue none;

    struct MixedCase
    {
        ComparisonOperator op;
        const VnValue& left;
        const VnValue& right;
        int kind;
        int32_t code;
    };
    const MixedCase cases[] = {
        {LessOperator, three, five, VnType::LogicalKind, T},
        {GreaterOrEqualOperator, three, five, VnType::LogicalKind, F},
        {EqualOperator, five, five, VnType::LogicalKind, T},
        {NotEqualOperator, five, five, VnType::LogicalKind, F},
        {GreaterOperator, five, three, VnType::LogicalKind, T},
        {LessOrEqualOperator, five, three, VnType::LogicalKind, F},
        // A text against a number is refused: a new "#VALUE!" error value.
        {LessOperator, text, three, VnType::ErrorKind, VnError::Value},
        // A null handle is the empty value; two null handles give the empty logical.
        {EqualOperator, none, zero, VnType::LogicalKind, T},
        {NotEqualOperator, three, none, VnType::LogicalKind, T},
        {EqualOperator, none, none, VnType::LogicalKind, Empty},
    };
    for (const MixedCase& c : cases) {
        VnValue result = IntegerValue(99);  // replaced, not changed
        const VnValue before = result;
        ElementComparisonTable[ElementComparisonIndex(c.op, MixedPair)](&c.left, &c.right, &result);
        ASSERT_TRUE(result) << "operator " << c.op;
        EXPECT_EQ(result->Type()->Kind(), c.kind) << "operator " << c.op;
        const int32_t code = c.kind == VnType::ErrorKind ? result->ToError().code : result->ToLogical().code;
        EXPECT_EQ(code, c.code) << "operator " << c.op;
        EXPECT_EQ(before->ToInteger().code, 99);
        EXPECT_NE(result.get(), before.get());
    }
}

}  // namespace
