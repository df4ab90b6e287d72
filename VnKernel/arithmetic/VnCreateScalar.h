#pragma once

#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnReal.h"
#include "values/VnValue.h"

#include <QString>

class VnType;

namespace Vn::Kernel {

// A new scalar of the type holding the element unchanged (special codes included), for the
// value operations' scalar results; the type is any type of values of that element kind, and
// the scalar takes a reference to it. The handle holds the one reference.
VnValue CreateScalar(const VnType* type, VnEnumeration element);
VnValue CreateScalar(const VnType* type, VnError element);
VnValue CreateScalar(const VnType* type, VnReal element);
VnValue CreateScalar(const VnType* type, const QString& element);

}  // namespace Vn::Kernel
