#pragma once
// pension-calc as a function of its arguments and streams.

#include <istream>
#include <ostream>

namespace pension::cli {

// Runs the command line and returns the exit status: 0 done, 1 a batch row was
// bad or no document could be made, 2 a bad option. `in` serves "--batch -".
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace pension::cli
