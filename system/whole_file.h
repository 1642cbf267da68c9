#pragma once
// Files written whole, even when the run is interrupted: the one place that
// knows the system's signals.

#include <string>
#include <string_view>

namespace pension::system {

// Writes `bytes` to a temporary file beside `path` (its name plus ".tmp" and a
// number) and renames it to `path`; with `replace` false only where nothing of
// that name exists (else EEXIST). A link at `path` is replaced, never followed;
// no reader sees part of the file. Returns 0 or an errno value.
int WriteWholeFile(const std::string& path, std::string_view bytes, bool replace);

// While it lives, an interrupt (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl+C,
// Ctrl+Break or the console closed) that comes while a file is being written
// ends the program only once that file is whole and in place; one that comes
// at any other time ends it at once, as before. Made and used on the main
// thread, one at a time.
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

}  // namespace pension::system
