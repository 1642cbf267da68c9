#pragma once
// Files written whole even when the run is interrupted: the one place that
// knows the system's signals.

#include <string>
#include <string_view>

namespace pension::cli {

// While it lives, an interrupt (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl+C,
// Ctrl+Break or the console closed) that comes while a
// file is being written ends the program only once that file is whole and in
// place; one that comes at any other time ends it at once, as before. Made
// and used on the main thread, one at a time.
class WholeFileWriter {
public:
    WholeFileWriter();
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Writes `bytes` to `path` through a temporary file beside it, replacing
    // what is there only when `replace`. Returns 0 or an errno value (EEXIST
    // when something of that name is there and `replace` is false).
    int Write(const std::string& path, std::string_view bytes, bool replace);
};

}  // namespace pension::cli
