#pragma once

// Qt's platform plugins keep allocations until process exit; LeakSanitizer builds ignore them.
// Include in one source file of a program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\nleak:libQt5Gui.so\nleak:libqoffscreen.so\nleak:libfontconfig.so\n"
           "leak:libglib-2.0.so\nleak:libdbus-1.so\n";
}
