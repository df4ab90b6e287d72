#pragma once

#include <cstdint>

// The process-wide name-style words handed to the token-list writers. Bits 8 and 9 hold the
// locale choice code of the locale selector as it was when the word was first asked for.
namespace Vn::Kernel {

// The process-wide locale selector.
int32_t LocaleSelector();
void SetLocaleSelector(int32_t selector);
// The two-bit code of a three-valued logical: 0 false, 1 true, 3 empty (0x80000001), 2 any
// other value (error).
int LogicalCode(int32_t logical);
// The logical of a code: 0, 1, the error 0x7FFFFFFF and the empty 0x80000001.
int32_t LogicalFromCode(int code);

uint32_t NameStylePlain();
uint32_t TextNameStyle();
uint32_t NameStyleWide();
uint32_t NameStyleTable();
// The second text name style, 0x222: qualification as needed, automatic name forms.
uint32_t TextNameStyle2();

}  // namespace Vn::Kernel
