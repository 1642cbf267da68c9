#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#endif

#include "cli/run.h"
#include "cli/utf8_path.h"

#ifdef _WIN32
// The command line as Windows keeps it, UTF-16, in the UTF-8 the program reads
// everywhere: the ANSI arguments main() is given lose what the code page lacks.
static std::vector<std::string> Utf8Arguments() {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; wide && i < count; ++i) args.push_back(pension::cli::Utf8Name(wide[i]));
    ::LocalFree(wide);
    return args;
}
#endif

int main(int argc, char** argv) {
    std::vector<const char*> args(argv, argv + argc);
#ifdef _WIN32
    // The same bytes as on Linux: no "\r\n" for "\n" on the way in or out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    // Its texts are UTF-8; a console shows them so.
    ::SetConsoleOutputCP(CP_UTF8);
    const std::vector<std::string> utf8 = Utf8Arguments();
    if (!utf8.empty()) {
        args.clear();
        for (const std::string& arg : utf8) args.push_back(arg.c_str());
    }
#endif
    std::ios::sync_with_stdio(false);
    return pension::cli::RunCli(int(args.size()), args.data(), std::cin, std::cout, std::cerr);
}
