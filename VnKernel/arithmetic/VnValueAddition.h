#pragma once

#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnReal.h"

#include <QString>

// Element operations of sums and differences across kinds. They live apart from the kinds'
// headers: visible everywhere, they would make plain arithmetic on a kind's number (a real
// plus an int) ambiguous.

// x + n with the empty real neutral; an error operand gives the error real.
VnReal operator+(VnReal x, VnInteger n) noexcept;
// n - y: an empty y gives n as a real, an empty n gives -y (a NaN y kept as it is); otherwise
// IEEE, so an error operand and infinities of equal sign give the error real.
VnReal operator-(VnInteger n, VnReal y) noexcept;
// A text with an error: the empty code adds nothing, every other code "?".
QString operator+(const QString& text, VnError error);
QString operator+(VnError error, const QString& text);
