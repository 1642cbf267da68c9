#include "system/terminal.h"

#include <unistd.h>

namespace pension::system {

bool IsTerminal(StandardStream stream) {
    return ::isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO);
}

// A terminal here takes them as it is.
bool EnableEscapeCodes(StandardStream) { return true; }

}  // namespace pension::system
