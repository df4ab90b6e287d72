#pragma once

#include "values/VnCode32.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <cstdint>

// Shorthands of the value tests' tables: the special codes, the logical codes and the special
// reals.
namespace {

constexpr int32_t E = VnCode32::Empty;
constexpr int32_t X = VnCode32::Error;
constexpr int32_t P = VnCode32::PlusInfinity;
constexpr int32_t PI = VnCode32::PlusInfinity;
constexpr int32_t MI = VnCode32::MinusInfinity;
// The code of a refusal that gives none.
constexpr int32_t NoCode = VnCode32::Empty;
constexpr int32_t F = VnLogical::False;
constexpr int32_t T = VnLogical::True;
const double ER = VnReal::Empty();
const double XR = VnReal::Error();

}  // namespace
