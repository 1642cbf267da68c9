#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/run.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes as on Linux: no "\r\n" for "\n" on the way in or out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    return pension::cli::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
