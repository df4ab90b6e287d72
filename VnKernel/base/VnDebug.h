#pragma once

#include <QString>

namespace Vn::Kernel {

// True when a debugger is attached to the process.
bool IsDebuggerAttached();

// Stops in an attached debugger; does nothing without one.
void DebuggerBreak();

// Appends the calling code's location to out: one line "%1 in %2: line: %3\n" per stack frame
// (function, file, line), skipping the two innermost frames, at most frameCount (<= 1024) frames.
// Unknown parts read "<Unresolved function>", "<Unresolved file>" or "<Unresolved line>".
void ErrorLocationText(QString& out, int frameCount);

}  // namespace Vn::Kernel
