#pragma once

#include "VnNamedObject.h"

// One-letter object kinds that the tables of built-in objects are written with.
namespace Vn::Kernel::KindLetters {

inline constexpr int K = VnNamedObject::KeywordKind;
inline constexpr int F = VnNamedObject::FunctionKind;
inline constexpr int T = VnNamedObject::TypeKind;
inline constexpr int V = VnNamedObject::VariableKind;
inline constexpr int E = VnNamedObject::ElementKind;

}  // namespace Vn::Kernel::KindLetters
