#include <iostream>

#include "cli/run.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return pension::cli::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
