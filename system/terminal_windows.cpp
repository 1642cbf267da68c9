#include "system/terminal.h"

#include <windows.h>

#include <cstdlib>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace pension::system {
namespace {

HANDLE HandleOf(StandardStream stream) {
    return ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// The console's mode before the program changed it, given back as it ends:
// the console outlives the program.
HANDLE changedConsole = nullptr;
DWORD modeBefore = 0;

void RestoreMode() { ::SetConsoleMode(changedConsole, modeBefore); }

}  // namespace

// A console, not a file, pipe or the NUL device (which the C library's isatty counts).
bool IsTerminal(StandardStream stream) {
    DWORD mode = 0;
    return ::GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool EnableEscapeCodes(StandardStream stream) {
    const HANDLE console = HandleOf(stream);
    DWORD mode = 0;
    if (!::GetConsoleMode(console, &mode)) return false;
    if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) return true;
    // Consoles before Windows 10 refuse it.
    if (!::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return false;
    if (!changedConsole) {
        changedConsole = console;
        modeBefore = mode;
        std::atexit(&RestoreMode);
    }
    return true;
}

}  // namespace pension::system
