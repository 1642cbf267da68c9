#include <windows.h>

#include <cerrno>

#include "system/file_system.h"
#include "system/temp_folder.h"
#include "system/wide_text.h"

namespace pension::system {
namespace {

// `wide` in the ANSI code page, empty when a character of it has no place there.
std::string Ansi(const std::wstring& wide) {
    BOOL lossy = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), int(wide.size()), nullptr, 0,
                                        nullptr, &lossy);
    if (n <= 0 || lossy) return {};
    std::string ansi(std::size_t(n), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), int(wide.size()), ansi.data(), n, nullptr,
                          &lossy);
    return lossy ? std::string() : ansi;
}

}  // namespace

TempFolder::TempFolder() {
    path_ = platform::MakePrivateFolder({}, error_);
    if (path_.empty()) return;
    const std::wstring wide = Wide(path_);
    narrow_ = Ansi(wide);
    if (narrow_.empty()) {
        // A user name outside the code page: the 8.3 form, where the volume keeps one.
        wchar_t buffer[MAX_PATH + 1];
        const DWORD n = ::GetShortPathNameW(wide.c_str(), buffer, MAX_PATH + 1);
        if (n > 0 && n <= MAX_PATH) narrow_ = Ansi(std::wstring(buffer, n));
    }
    if (narrow_.empty()) error_ = ENAMETOOLONG;
}

TempFolder::~TempFolder() {
    if (!path_.empty()) platform::RemoveTree(path_);
}

}  // namespace pension::system
