#pragma once

#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"
#include "values/VnValue.h"

#include <QString>

#include <cstdint>

// Values of one-dimensional tables and array axes at real positions, by the lookup mode byte
// (see VnElementSearch.h). A position that is not finite, and a position with no value by the
// mode, gives the kind's empty value; nothing outside the elements given is read.
namespace Vn::Kernel {

// Element round(x) (x + 0.5 truncated toward zero) of the n elements; the mode is not used.
VnEnumeration TableValueAt(const VnEnumeration* elements, int n, VnReal x, int mode);
VnError TableValueAt(const VnError* elements, int n, VnReal x, int mode);
VnLogical TableValueAt(const VnLogical* elements, int n, VnReal x, int mode);
QString TableValueAt(const QString* elements, int n, VnReal x, int mode);
// Interpolated and extrapolated by all three rules of the mode; an empty element drops out
// of a weighted sum (the other term stands alone, not rescaled).
VnReal TableValueAt(const VnReal* elements, int n, VnReal x, int mode);
// As for reals, but always extrapolated linearly beyond both ends; the inside rules other than
// interpolation take element round(x).
VnInteger TableValueAt(const VnInteger* elements, int n, VnReal x, int mode);

// The value at x along an axis holding the elements at start, start + stride, … (total /
// stride of them). Codes and texts take element round(x), clamped to the axis. Integers, reals
// and mixed values interpolate with inside rule 1 and extrapolate with below or above rule 1
// (other end rules give the end element); mixed values use value arithmetic and answer another
// reference to a selected element. A stride of 0 makes an empty axis.
VnEnumeration AxisValueAt(const VnEnumeration* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode);
VnError AxisValueAt(const VnError* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode);
VnLogical AxisValueAt(const VnLogical* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode);
QString AxisValueAt(const QString* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode);
VnInteger AxisValueAt(const VnInteger* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode);
VnReal AxisValueAt(const VnReal* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode);
VnValue AxisValueAt(const VnValue* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode);

}  // namespace Vn::Kernel
