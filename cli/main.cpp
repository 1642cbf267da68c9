#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "cli/run.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes as on Linux: no "\r\n" for "\n" on the way in or out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    // Its texts are UTF-8; a console shows them so.
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    std::ios::sync_with_stdio(false);
    return pension::cli::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
