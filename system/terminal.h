#pragma once
// What the program's standard streams lead to.

namespace pension::system {

enum class StandardStream { Output, Error };

// Whether `stream` goes to a terminal (on Windows: a console).
bool IsTerminal(StandardStream stream);

// Lets the terminal behind `stream` act on escape codes (back to the line's
// start, erase it), which a Windows console must be told to; false where it
// cannot, and what is drawn there must do without them.
bool EnableEscapeCodes(StandardStream stream);

}  // namespace pension::system
