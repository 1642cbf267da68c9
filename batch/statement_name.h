#pragma once
// File names of statements, made from what a user's column holds.

#include <string>
#include <string_view>
#include <unordered_set>

namespace pension::batch {

// The longest file name given, in bytes, ".pdf" and a repeat's " (N)" included.
inline constexpr std::size_t MaxStatementNameBytes = 100;

// `value` as the stem of a file name on any common system: no path separator,
// control character or character Windows forbids (each becomes '_', as does
// every byte that is not UTF-8), no leading dot, no trailing dot or blank, no
// name of a Windows device, never empty.
std::string SafeStem(std::string_view value);

// Gives each statement its file name, in the order asked: the safe stem and
// ".pdf", within MaxStatementNameBytes, never cut inside a character; a name
// given before gets " (2)", " (3)"... Remembers every name given. Windows takes
// a letter's upper and lower case for the same, so names that differ only in
// the case of Latin or Cyrillic letters count as the same name.
class StatementNames {
public:
    std::string Next(std::string_view value);

private:
    std::unordered_set<std::string> given_;  // in upper case
};

}  // namespace pension::batch
