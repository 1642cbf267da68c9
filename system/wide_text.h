#pragma once
// Windows only: the UTF-8 the program keeps its texts and file names in, as
// the UTF-16 the system's wide calls take and give.

#include <string>
#include <string_view>

namespace pension::system {

// Throws std::runtime_error on bytes that are not UTF-8.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace pension::system
