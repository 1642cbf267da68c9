/*
 * Returns an empty list, so there is nothing to add.
 */
#include "system/fonts.h"

namespace pension::system {

std::vector<std::string> BorrowedFontFiles() { return {}; }

}  // namespace pension::system
