#pragma once
// Upper and lower case of the letters the program's texts are written in:
// Latin, and Cyrillic from U+0400 to U+045F (Russian with Ё, and the letters
// of the neighbouring alphabets in that block). Any other character, and a
// byte that is not UTF-8, stays as it is; a text keeps its length in bytes.

#include <string>
#include <string_view>

namespace pension::docs {

std::string UpperCase(std::string_view utf8);
std::string LowerCase(std::string_view utf8);
// The first character in upper case, the rest as it is.
std::string Capitalised(std::string_view utf8);

}  // namespace pension::docs
