#pragma once

#include <QString>

#include <cstdint>

class VnTokenlist;
class VnType;

namespace Vn::Kernel {

enum class SpecialValue { Empty, Error, PlusInfinity, MinusInfinity };

// Writes a special value of a type, the first token without layout. Words off (a display
// list): nothing for empty, the second error token for error, the infinity token (after the
// negation token for minus infinity). Words on (EquationForm): the empty, error or infinity
// token, followed by the type tag unless the list omits types or writes typed elements (a
// list without owner has no name and gets none).
void AppendSpecialValue(VnTokenlist& tokens, const VnType& type, SpecialValue value);

// Writes a 32-bit code that is empty, an infinity or an error as above; false (nothing
// written) for any other code.
bool AppendSpecialCode(VnTokenlist& tokens, const VnType& type, int32_t code);

// The type tag after a special value: an opening parenthesis, the type-name token (a list's
// named type), a closing parenthesis, and for a real type with a unit that is not plain the
// unit. Nothing for a list without a named type.
void AppendTypeTag(VnTokenlist& tokens, const VnType& type);

// The number format's text of a value ("+?", "-?", "?" or empty for special values) in the
// list's locale.
QString NumberFormatText(const VnTokenlist& tokens, int32_t value);
QString NumberFormatText(const VnTokenlist& tokens, double value);

}  // namespace Vn::Kernel
