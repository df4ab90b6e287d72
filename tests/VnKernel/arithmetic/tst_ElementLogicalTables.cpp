#include "VnElementTestSupport.h"
#include "VnScalarTestValues.h"
#include "VnTestSupport.h"

#include "arithmetic/VnElementTables.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace ElementTest;
using namespace Vn::Kernel;

namespace {

// The AND, OR and XOR of one operand pair, in row order.
struct LogicalCase
{
    LogicalKindPair pair;
    int32_t left;
    int32_t right;
    std::array<int32_t, LogicalOperatorCount> expected;
};

TEST(ElementLogicalTable, TypedColumns)
{
    const LogicalCase cases[] = {
        {LogicalLogicalOperands, F, F, {F, F, F}},
        {LogicalLogicalOperands, F, T, {F, T, T}},
        {LogicalLogicalOperands, T, T, {T, T, F}},
        // An empty operand yields the other one.
        {LogicalLogicalOperands, Empty, T, {T, T, T}},
        {LogicalLogicalOperands, F, Empty, {F, F, F}},
        {LogicalLogicalOperands, Empty, Empty, {Empty, Empty, Empty}},
        // Error: false wins in AND, true in OR; XOR gives error.
        {LogicalLogicalOperands, F, Err, {F, Err, Err}},
        {LogicalLogicalOperands, T, Err, {Err, T, Err}},
        {LogicalLogicalOperands, Err, Err, {Err, Err, Err}},
        // Error operands read as logicals: empty stays empty, any other code is the error.
        {LogicalErrorOperands, F, VnError::NotAvailable, {F, Err, Err}},
        {LogicalErrorOperands, T, VnError::NotAvailable, {Err, T, Err}},
        {LogicalErrorOperands, T, Empty, {T, T, T}},
        {LogicalErrorOperands, F, VnError::Null, {F, Err, Err}},
        {ErrorLogicalOperands, VnError::Value, F, {F, Err, Err}},
        {ErrorLogicalOperands, Empty, F, {F, F, F}},
        {ErrorLogicalOperands, VnError::DivideByZero, T, {Err, T, Err}},
        {ErrorErrorOperands, Empty, Empty, {Empty, Empty, Empty}},
        {ErrorErrorOperands, Empty, VnError::NotAvailable, {Err, Err, Err}},
        {ErrorErrorOperands, VnError::DivideByZero, VnError::Number, {Err, Err, Err}},
    };
    for (const LogicalCase& c : cases) {
        for (int op = 0; op < LogicalOperatorCount; ++op) {
            int32_t result = 0x55;
            ElementLogicalTable[ElementLogicalIndex(LogicalOperator(op), c.pair)](&c.left, &c.right, &result);
            EXPECT_EQ(result, c.expected[op]) << "column " << c.pair << ", operator " << op << ": " << c.left << " with "
                                              << c.right;
        }
    }
}

// Kind and code of a logical or error value.
std::pair<int, int32_t> Reading(const VnValue& value)
{
    const int kind = value->Type()->Kind();
    return {kind, kind == VnType::ErrorKind ? value->ToError().code : value->ToLogical().code};
}

TEST(ElementLogicalTable, MixedColumnCombinesHandles)
{
    const VnValue none;
    struct MixedCase
    {
        LogicalOperator op;
        VnValue left;
        VnValue right;
        std::pair<int, int32_t> expected;
    };
    const MixedCase cases[] = {
        {AndOperator, LogicalValue(T), LogicalValue(F), {VnType::LogicalKind, F}},
        {AndOperator, LogicalValue(T), ErrorValue(VnError::NotAvailable), {VnType::LogicalKind, Err}},
        {AndOperator, LogicalValue(T), ErrorValue(Empty), {VnType::LogicalKind, T}},
        {AndOperator, LogicalValue(F), ErrorValue(VnError::Value), {VnType::LogicalKind, F}},
        {AndOperator, none, none, {VnType::LogicalKind, Empty}},
        {AndOperator, none, LogicalValue(T), {VnType::LogicalKind, T}},
        // A kind without a logical reading is refused with "#VALUE!".
        {AndOperator, IntegerValue(1), LogicalValue(T), {VnType::ErrorKind, VnError::Value}},
        {OrOperator, LogicalValue(T), ErrorValue(VnError::Reference), {VnType::LogicalKind, T}},
        {OrOperator, LogicalValue(F), LogicalValue(F), {VnType::LogicalKind, F}},
        {XorOperator, LogicalValue(T), LogicalValue(F), {VnType::LogicalKind, T}},
        {XorOperator, LogicalValue(T), ErrorValue(VnError::Reference), {VnType::LogicalKind, Err}},
        {XorOperator, LogicalValue(T), IntegerValue(1), {VnType::ErrorKind, VnError::Value}},
    };
    for (const MixedCase& c : cases) {
        VnValue result = LogicalValue(Err);
        ElementLogicalTable[ElementLogicalIndex(c.op, MixedLogicalPair)](&c.left, &c.right, &result);
        ASSERT_TRUE(result) << "operator " << c.op;
        EXPECT_EQ(Reading(result), c.expected) << "operator " << c.op;
    }
}

struct ReductionCase
{
    LogicalOperator op;
    ReductionVariant variant;
    std::vector<int32_t> run;
    int32_t expected;
};

TEST(ElementReductionTable, RunsOfCodes)
{
    const ReductionCase cases[] = {
        // Empty runs: AND and OR give empty, XOR the error.
        {AndOperator, LogicalRun, {}, Empty},
        {OrOperator, LogicalRun, {}, Empty},
        {XorOperator, LogicalRun, {}, Err},
        {AndOperator, ErrorRun, {}, Empty},
        {XorOperator, ErrorRun, {}, Err},
        // Folds, left to right.
        {AndOperator, LogicalRun, {T, F, T}, F},
        {AndOperator, LogicalRun, {T, Empty}, T},
        {AndOperator, LogicalRun, {F, Err}, F},
        {AndOperator, LogicalRun, {T, Err, T}, Err},
        {OrOperator, LogicalRun, {F, F}, F},
        {OrOperator, LogicalRun, {Err, T}, T},
        {OrOperator, LogicalRun, {Empty, Empty}, Empty},
        // XOR: exactly one true.
        {XorOperator, LogicalRun, {T, F, Empty}, T},
        {XorOperator, LogicalRun, {T, T}, F},
        {XorOperator, LogicalRun, {Empty, Empty}, Empty},
        {XorOperator, LogicalRun, {Empty, F}, F},
        {XorOperator, LogicalRun, {F}, F},
        {XorOperator, LogicalRun, {T, Err}, Err},
        {XorOperator, LogicalRun, {T, 7}, Err},
        // Error codes read as logicals first.
        {AndOperator, ErrorRun, {Empty, Empty}, Empty},
        {AndOperator, ErrorRun, {Empty, VnError::NotAvailable}, Err},
        {OrOperator, ErrorRun, {Empty}, Empty},
        {XorOperator, ErrorRun, {Empty, Empty}, Empty},
        {XorOperator, ErrorRun, {VnError::DivideByZero}, Err},
    };
    for (const ReductionCase& c : cases) {
        int32_t result = 0x55;
        ElementReductionTable[ElementReductionIndex(c.op, c.variant)](c.run.empty() ? nullptr : c.run.data(), &result,
                                                                      int32_t(c.run.size()));
        EXPECT_EQ(result, c.expected) << "operator " << c.op << ", variant " << c.variant << ", " << c.run.size() << " codes";
    }
    // A run pointer with a count of 0 is empty as well.
    const int32_t one = T;
    for (int op = 0; op < LogicalOperatorCount; ++op) {
        int32_t result = 0x55;
        ElementReductionTable[ElementReductionIndex(LogicalOperator(op), LogicalRun)](&one, &result, 0);
        EXPECT_EQ(result, op == XorOperator ? Err : Empty) << "operator " << op;
    }
}

TEST(ElementReductionTable, RunsOfValues)
{
    const auto reduce = [](LogicalOperator op, const std::vector<VnValue>& run) {
        VnValue result = LogicalValue(Err);
        ElementReductionTable[ElementReductionIndex(op, ValueRun)](run.empty() ? nullptr : run.data(), &result,
                                                                   int32_t(run.size()));
        return result;
    };

    // AND and OR of an empty run: the empty scalar of the shared mixed type.
    for (LogicalOperator op : {AndOperator, OrOperator}) {
        const VnValue empty = reduce(op, {});
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->Type(), VnMixedType::Instance());
        EXPECT_FALSE(empty->HasValue());
    }
    EXPECT_EQ(Reading(reduce(AndOperator, {LogicalValue(T), LogicalValue(F)})), std::make_pair(int(VnType::LogicalKind), F));
    EXPECT_EQ(Reading(reduce(OrOperator, {LogicalValue(F), VnValue(), LogicalValue(T)})),
              std::make_pair(int(VnType::LogicalKind), T));
    // A single handle is the result itself.
    const VnValue single = LogicalValue(T);
    EXPECT_EQ(reduce(AndOperator, {single}).get(), single.get());
    // An error value is passed on as it is.
    const VnValue notAvailable = ErrorValue(VnError::NotAvailable);
    EXPECT_EQ(reduce(AndOperator, {LogicalValue(T), notAvailable}).get(), notAvailable.get());

    // XOR counts the logical readings into a new logical scalar of the shared logical type.
    const VnValue one = reduce(XorOperator, {LogicalValue(T), LogicalValue(F), VnValue(), ErrorValue(Empty)});
    EXPECT_EQ(one->Type(), VnLogicalType::Instance());
    EXPECT_EQ(one->ToLogical().code, T);
    EXPECT_EQ(Reading(reduce(XorOperator, {LogicalValue(T), LogicalValue(T)})), std::make_pair(int(VnType::LogicalKind), F));
    EXPECT_EQ(Reading(reduce(XorOperator, {VnValue(), ErrorValue(Empty)})), std::make_pair(int(VnType::LogicalKind), Empty));
    EXPECT_EQ(Reading(reduce(XorOperator, {})), std::make_pair(int(VnType::LogicalKind), Err));
    EXPECT_EQ(Reading(reduce(XorOperator, {LogicalValue(T), LogicalValue(Err)})), std::make_pair(int(VnType::LogicalKind), Err));
    // An error reading stops the count: the error value itself, or "#VALUE!" for another kind.
    const VnValue reference = ErrorValue(VnError::Reference);
    EXPECT_EQ(reduce(XorOperator, {LogicalValue(T), reference, LogicalValue(T)}).get(), reference.get());
    EXPECT_EQ(Reading(reduce(XorOperator, {IntegerValue(3)})), std::make_pair(int(VnType::ErrorKind), int32_t(VnError::Value)));
}

TEST(ElementNegation, CodeLoopsFollowTheirStrides)
{
    // Sources interleaved with fillers that must not be read as elements of the run.
    const int32_t logicals[] = {F, 0x11, T, 0x11, Empty, 0x11, Err, 0x11};
    int32_t destination[12];
    std::fill(std::begin(destination), std::end(destination), 0x22);
    NegateLogicalElements(logicals, destination, 4, 2 * sizeof(int32_t), 3 * sizeof(int32_t));
    EXPECT_EQ(std::vector<int32_t>(std::begin(destination), std::end(destination)),
              (std::vector<int32_t>{T, 0x22, 0x22, F, 0x22, 0x22, Empty, 0x22, 0x22, Err, 0x22, 0x22}));

    // Error codes read as logicals first: the empty code gives empty, every other code error.
    const int32_t errors[] = {Empty, VnError::Value, VnError::Null, Err};
    int32_t negated[4] = {};
    NegateErrorElements(errors, negated, 4, sizeof(int32_t), sizeof(int32_t));
    EXPECT_EQ(std::vector<int32_t>(std::begin(negated), std::end(negated)), (std::vector<int32_t>{Empty, Err, Err, Err}));

    // A count of 0 touches nothing.
    int32_t untouched = 0x33;
    NegateLogicalElements(nullptr, &untouched, 0, 4, 4);
    EXPECT_EQ(untouched, 0x33);
}

TEST(ElementNegation, ValueLoopReplacesEachHandle)
{
    const VnValue source[] = {LogicalValue(T), VnValue(), ErrorValue(VnError::NotAvailable), IntegerValue(1)};
    VnValue destination[4] = {LogicalValue(T), LogicalValue(T), LogicalValue(T), LogicalValue(T)};
    NegateValueElements(source, destination, 4, sizeof(VnValue), sizeof(VnValue));
    EXPECT_EQ(Reading(destination[0]), std::make_pair(int(VnType::LogicalKind), F));
    EXPECT_FALSE(destination[1]);
    EXPECT_EQ(Reading(destination[2]), std::make_pair(int(VnType::LogicalKind), Err));
    EXPECT_EQ(Reading(destination[3]), std::make_pair(int(VnType::ErrorKind), int32_t(VnError::Value)));
    // The sources are unchanged.
    EXPECT_EQ(source[0]->ToLogical().code, T);
}

}  // namespace
