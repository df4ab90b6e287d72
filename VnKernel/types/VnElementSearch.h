#pragma once

#include "values/VnEnumeration.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <QString>

#include <cstdint>

// Searches and position lookups on plain element arrays of one kind. A count of 0 or less is
// an empty array; nothing outside the n elements given is read.
//
// Element order: 32-bit codes as signed numbers (empty lowest, error highest); reals
// numerically, with the empty real below everything and any other comparison with a NaN
// "not less"; two reals are equal when IEEE-equal or NaNs of one class; texts by UTF-16 code
// units, case-sensitive.
//
// The lookup mode byte: bits 0-2 the inside rule (1 interpolate, 2 previous element, 3 next
// element, other values exact positions only), bits 4-5 the below rule and bits 6-7 the above
// rule (0 none, 1 extrapolate, 2 the end element, 3 none).
namespace Vn::Kernel {

inline int InsideRule(int mode) noexcept { return mode & 7; }
inline int BelowRule(int mode) noexcept { return (mode >> 4) & 3; }
inline int AboveRule(int mode) noexcept { return (mode >> 6) & 3; }

// A wildcard key whose pattern ("*" written as ".*") is longer than this matches nothing:
// matching costs time in proportion to pattern length times text length.
constexpr int MaxWildcardPatternLength = 1000;

// The first index whose element equals the key; -1 when there is none.
// The text variant reads "*" (any run), "?" (any character) and "~x" (x literally) in the key;
// with any of these the key is a case-insensitive regular expression found anywhere in an
// element, otherwise the element must equal the key. An invalid pattern matches nothing;
// back-references and look-ahead, which would need backtracking, count as invalid, as do
// repeats whose counts multiply beyond what compiling and matching may cost.
int FindExact(int32_t key, const int32_t* elements, int n);
int FindExact(VnReal key, const VnReal* elements, int n);
int FindExact(const QString& key, const QString* elements, int n);

// In an ascending array, the last index whose element is not greater than the key.
int FindLower(int32_t key, const int32_t* elements, int n);
int FindLower(VnReal key, const VnReal* elements, int n);
int FindLower(const QString& key, const QString* elements, int n);

// In a descending array, the last index whose element is not less than the key.
int FindUpper(int32_t key, const int32_t* elements, int n);
int FindUpper(const QString& key, const QString* elements, int n);

// Where the key lies among ascending members, by the mode: a whole position at a member, a
// fraction between two (numeric members only), a negative fraction below the first member;
// the empty real for no position. Logical and text members never interpolate: rule 1 gives
// the nearest member at or below the key.
VnReal FractionalPosition(const VnEnumeration* members, int n, VnEnumeration key, int mode);
VnReal FractionalPosition(const VnLogical* members, int n, VnLogical key, int mode);
VnReal FractionalPosition(const VnInteger* members, int n, VnInteger key, int mode);
VnReal FractionalPosition(const VnInteger* members, int n, VnReal key, int mode);
VnReal FractionalPosition(const VnReal* members, int n, VnReal key, int mode);
VnReal FractionalPosition(const QString* members, int n, const QString& key, int mode);

}  // namespace Vn::Kernel
