#pragma once
// A command-line program's start: its arguments and standard streams the same
// on every system.

#include <string>
#include <vector>

namespace pension::system {

// The arguments in UTF-8, the program's own encoding. On Windows they are read
// from the command line the system keeps in UTF-16: the ANSI ones main() is
// given lose what the code page lacks.
std::vector<std::string> Arguments(int argc, char** argv);

// The standard streams carry the program's bytes unchanged (no "\r\n" for "\n"
// on Windows), and a console shows its UTF-8 texts as such.
void UseStandardStreamsAsBytes();

}  // namespace pension::system
