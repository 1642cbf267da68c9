#pragma once
// The documents' code page, Windows-1251, both ways by one table on every
// system: neither the C library's converters nor Qt's (through ICU, which the
// Windows build of Qt lacks) are there everywhere the program runs.

#include <string>
#include <string_view>

namespace pension::system {

// UTF-8 to Windows-1251 bytes. Throws std::runtime_error on text that is not
// UTF-8 and on a character the code page lacks: never a '?' or a look-alike.
std::string ToWindows1251(std::string_view utf8);

// Windows-1251 bytes as UTF-16 text; 0x98, which has no character, as U+FFFD.
std::u16string FromWindows1251(std::string_view bytes);

// The same as UTF-8, appended to `out`: what a staff list read in this code page becomes.
void AppendUtf8FromWindows1251(std::string& out, std::string_view bytes);

}  // namespace pension::system
