#pragma once
// The fixed help page "phelp.html": one line of HTML in Windows-1251, then CR LF.

#include <string>

#include "system/scratch_file.h"

namespace pension::docs {

inline constexpr const char* HelpPageFileName = "phelp.html";

// The page as UTF-8 text, one line, ending in "</body></html> ".
extern const char* const HelpPageText;

// The file's text: HelpPageText plus CR LF.
std::string HelpPageFileText();

// The file's bytes: HelpPageFileText in Windows-1251.
std::string HelpPageBytes();

// Writes the page to "phelp.html" in the current directory.
system::WriteResult WriteHelpPage();

}  // namespace pension::docs
