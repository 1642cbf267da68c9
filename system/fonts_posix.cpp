/*
 * Names one fixed font path without checking that it exists.
 */
#include "system/fonts.h"

namespace pension::system {

std::vector<std::string> BorrowedFontFiles() { return {"/usr/share/wine/fonts/tahoma.ttf"}; }

std::string SystemFontFolder() { return {}; }

}  // namespace pension::system
