#pragma once

#include <cstdint>

class VnTokenlist;
class VnType;

namespace Vn::Kernel {

enum class SpecialValue { Empty, Error, PlusInfinity, MinusInfinity };

// Writes a special value of a type, the first token without layout. For display: nothing
// for empty, "?" for error, the infinity name (after the minus sign for minus infinity). In
// equation form: the empty, indefinite or infinity name, followed by the type in brackets
// unless the list omits types or writes typed elements (a list without owner has no name and
// gets none).
void AppendSpecialValue(VnTokenlist& tokens, const VnType& type, SpecialValue value);

// Writes a 32-bit code that is empty, an infinity or an error as above; false (nothing
// written) for any other code.
bool AppendSpecialCode(VnTokenlist& tokens, const VnType& type, int32_t code);

}  // namespace Vn::Kernel
