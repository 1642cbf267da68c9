#pragma once
// The length of UTF-8 text in characters, as a terminal or a spreadsheet's
// column lines it up.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace pension::staff {

// The bytes that start a character: never fails, whatever the bytes.
inline std::size_t Characters(std::string_view utf8) {
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace pension::staff
