/*
 * Fetches the arguments as UTF-8 and hands them to RunCli with the standard streams; its result is
 * the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "system/command_line.h"

int main(int argc, char** argv) {
    pension::system::UseStandardStreamsAsBytes();
    const std::vector<std::string> utf8 = pension::system::Arguments(argc, argv);
    std::vector<const char*> args;
    // These pointers lead into `utf8`, which must outlive the call.
    for (const std::string& arg : utf8) args.push_back(arg.c_str());
    std::ios::sync_with_stdio(false);
    return pension::cli::RunCli(int(args.size()), args.data(), std::cin, std::cout, std::cerr);
}
