#pragma once

#include <cstdint>

// The process-wide name-style words handed to the token-list writers. Bits 8 and 9 hold the
// locale choice code of the locale selector as it was when the word was first asked for.
namespace Vn::Kernel {

// The process-wide locale selector.
int32_t LocaleSelector();
void SetLocaleSelector(int32_t selector);
// 3 for the empty code 0x80000001, 0 for 0, 1 for 1, 2 for any other value.
int LocaleChoiceCode(int32_t selector);

uint32_t NameStylePlain();
uint32_t TextNameStyle();
uint32_t NameStyleWide();
uint32_t NameStyleTable();

}  // namespace Vn::Kernel
