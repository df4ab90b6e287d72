#pragma once

#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"
#include "values/VnValue.h"

#include <QString>
#include <QVector>

#include <cstdint>

// The orders in which element values of one kind are sorted:
// - 32-bit codes (error, integer, logical, list elements): signed order of the raw codes, the
//   special codes included as numbers;
// - reals: the empty real (a NaN with the sign bit clear) first, then the numbers, then the
//   error real (a NaN with the sign bit set); two NaNs are equal when their upper 13 bits agree;
// - texts: QString's operator< (UTF-16 code units);
// - mixed values: VnValue's operator<.
// The sorts are not stable: equal values may end in any order.
namespace Vn::Kernel {

bool RealOrderLess(VnReal a, VnReal b) noexcept;

// Sort n values ascending in place; nothing happens for n 0.
void SortElements(VnError* values, uint32_t n);
void SortElements(VnInteger* values, uint32_t n);
void SortElements(VnLogical* values, uint32_t n);
void SortElements(VnEnumeration* values, uint32_t n);
void SortElements(VnReal* values, uint32_t n);
void SortElements(QString* values, uint32_t n);
void SortElements(VnValue* values, uint32_t n);

// Reorder positions into values so that the values they index ascend (ascending set) or
// descend; every position must index a value.
void SortPositions(QVector<int>& positions, const VnError* values, bool ascending);
void SortPositions(QVector<int>& positions, const VnInteger* values, bool ascending);
void SortPositions(QVector<int>& positions, const VnLogical* values, bool ascending);
void SortPositions(QVector<int>& positions, const VnEnumeration* values, bool ascending);
void SortPositions(QVector<int>& positions, const VnReal* values, bool ascending);
void SortPositions(QVector<int>& positions, const QString* values, bool ascending);
void SortPositions(QVector<int>& positions, const VnValue* values, bool ascending);

}  // namespace Vn::Kernel
