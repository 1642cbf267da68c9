/*
 * Takes the arguments from the system's UTF-16 command line and puts standard input and output in
 * binary mode.
 */
#include "system/command_line.h"
#include "system/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>
#include <shellapi.h>

namespace pension::system {

std::vector<std::string> Arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; wide && i < count; ++i) args.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    // Nothing was read, as when CommandLineToArgvW fails and returns null, so main()'s own
    // arguments serve.
    if (args.empty()) args.assign(argv, argv + argc);
    return args;
}

void UseStandardStreamsAsBytes() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace pension::system
