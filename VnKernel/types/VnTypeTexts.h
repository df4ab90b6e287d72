#pragma once

#include "types/VnType.h"

#include <QString>

namespace Vn::Kernel {

// A value written by the type's ToTokens of its kind into a token list for the context's owner
// and locale, special values as words with bit 18 of the options and untagged with bit 19, and
// the list's text. Made for the six element kinds (VnInteger, VnReal, VnLogical, VnEnumeration,
// VnError, QString).
template <class T>
QString TokenText(const VnType& type, const T& value, const VnType::DisplayContext& context);

}  // namespace Vn::Kernel
