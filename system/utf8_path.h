#pragma once
// File names travel through the program as UTF-8 (on Windows its command line
// is read as UTF-16 and turned into UTF-8), while a narrow std::filesystem::path
// on Windows would read them in the ANSI code page.

#include <filesystem>
#include <string>
#include <string_view>

namespace pension::system {

inline std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace pension::system
