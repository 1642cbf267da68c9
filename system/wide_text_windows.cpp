/*
 * Converts with two system calls each way: the first, given no buffer, returns the length, and the
 * second fills a string of that size.
 */
#include "system/wide_text.h"

#include <windows.h>

#include <stdexcept>

namespace pension::system {

std::wstring Wide(std::string_view utf8) {
    // The system call rejects a length of zero, which would be mistaken for malformed text below.
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (n <= 0) throw std::runtime_error("text is not UTF-8");
    std::wstring wide(size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    // The length is passed explicitly, so no terminator is counted or written.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

}  // namespace pension::system
