#pragma once

#include <cstdint>

// The per-element work of the comparison and logical functions: constant, process-wide tables
// of callbacks chosen once per operation (when a function is compiled) and then called for
// every element pair. The callbacks keep no state and never throw, except that the mixed
// entries (which create values) can run out of memory.
//
// Results are three-valued VnLogical codes (0 false, 1 true, empty, error). In the mixed
// column and the mixed variants the operands and the result are VnValue handles; the callback
// stores a new handle into the result, releasing the value the result held before.
namespace Vn::Kernel {

// The row of ElementComparisonTable. Codes 2k and 2k+1 are each other's negation; the function
// engine stores the code as one byte.
enum ComparisonOperator : int {
    LessOperator = 0,
    GreaterOrEqualOperator = 1,
    EqualOperator = 2,
    NotEqualOperator = 3,
    GreaterOperator = 4,
    LessOrEqualOperator = 5,
};
constexpr int ComparisonOperatorCount = 6;

// The column of ElementComparisonTable: (left kind, right kind) of the operands' types.
// Pairs that are not listed (text against a number, logical against a list …) have no entry;
// the callers refuse them before they reach the table.
enum KindPair : int {
    MixedPair = 0,  // mixed on either side
    IntegerIntegerPair = 1,
    IntegerRealPair = 2,
    IntegerErrorPair = 3,
    RealIntegerPair = 4,
    RealRealPair = 5,
    RealErrorPair = 6,
    TextTextPair = 7,
    TextErrorPair = 8,
    ListListPair = 9,
    ListErrorPair = 10,
    LogicalLogicalPair = 11,
    LogicalErrorPair = 12,
    ErrorIntegerPair = 13,
    ErrorRealPair = 14,
    ErrorTextPair = 15,
    ErrorListPair = 16,
    ErrorLogicalPair = 17,
    ErrorErrorPair = 18,
};
constexpr int KindPairCount = 19;

// The row of ElementLogicalTable and ElementReductionTable.
enum LogicalOperator : int {
    AndOperator = 0,
    OrOperator = 1,
    XorOperator = 2,
};
constexpr int LogicalOperatorCount = 3;

// The column of ElementLogicalTable.
enum LogicalKindPair : int {
    MixedLogicalPair = 0,  // mixed on either side
    LogicalLogicalOperands = 1,
    LogicalErrorOperands = 2,
    ErrorLogicalOperands = 3,
    ErrorErrorOperands = 4,
};
constexpr int LogicalKindPairCount = 5;

// The column of ElementReductionTable: the element kind of the run.
enum ReductionVariant : int {
    ValueRun = 0,    // VnValue handles
    LogicalRun = 1,  // VnLogical codes
    ErrorRun = 2,    // VnError codes
};
constexpr int ReductionVariantCount = 3;

// (left element, right element, result element).
using ElementComparison = void (*)(const void* left, const void* right, void* result);
using ElementLogicalOperation = void (*)(const void* left, const void* right, void* result);
// (first element of a contiguous run, result element, element count); a null run or a count
// of 0 is an empty run.
using ElementReduction = void (*)(const void* first, void* result, int32_t count);
// Logical NOT of count elements; the pointers advance by their strides in bytes.
using ElementNegation = void (*)(const void* source, void* destination, uint32_t count, uint32_t sourceStride,
                                 uint32_t destinationStride);

// Entry op * KindPairCount + pair.
extern const ElementComparison ElementComparisonTable[ComparisonOperatorCount * KindPairCount];
// Entry op * LogicalKindPairCount + pair.
extern const ElementLogicalOperation ElementLogicalTable[LogicalOperatorCount * LogicalKindPairCount];
// Entry op * ReductionVariantCount + variant.
extern const ElementReduction ElementReductionTable[LogicalOperatorCount * ReductionVariantCount];

constexpr int ElementComparisonIndex(ComparisonOperator op, KindPair pair) { return op * KindPairCount + pair; }
constexpr int ElementLogicalIndex(LogicalOperator op, LogicalKindPair pair) { return op * LogicalKindPairCount + pair; }
constexpr int ElementReductionIndex(LogicalOperator op, ReductionVariant variant)
{
    return op * ReductionVariantCount + variant;
}

// The ElementNegation loops. Error sources are read as logicals first (empty stays empty, any
// other code is the error logical); value sources give VnValue::LogicalNot of each handle.
void NegateErrorElements(const void* source, void* destination, uint32_t count, uint32_t sourceStride,
                         uint32_t destinationStride);
void NegateLogicalElements(const void* source, void* destination, uint32_t count, uint32_t sourceStride,
                           uint32_t destinationStride);
void NegateValueElements(const void* source, void* destination, uint32_t count, uint32_t sourceStride,
                         uint32_t destinationStride);

}  // namespace Vn::Kernel
