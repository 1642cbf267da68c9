#include "system/command_line.h"

namespace pension::system {

std::vector<std::string> Arguments(int argc, char** argv) { return {argv, argv + argc}; }

// Bytes pass unchanged here, and a terminal takes the locale's encoding as it is.
void UseStandardStreamsAsBytes() {}

}  // namespace pension::system
