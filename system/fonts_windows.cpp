/*
 * Asks the system for its font folder at run time.
 */
#include "system/fonts.h"

#include <windows.h>

#include "system/wide_text.h"

namespace pension::system {

std::vector<std::string> BorrowedFontFiles() { return {}; }

std::string SystemFontFolder() {
    wchar_t folder[MAX_PATH];
    const UINT size = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    // A size of MAX_PATH or more means the buffer was too small.
    if (size == 0 || size >= MAX_PATH) return {};
    return Utf8(std::wstring_view(folder, size)) + "\\Fonts";
}

}  // namespace pension::system
