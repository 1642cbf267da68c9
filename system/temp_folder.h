#pragma once
// A folder of this user's own for a run's temporary files, for libraries that
// open files by narrow names through the C library (fopen).

#include <string>

namespace pension::system {

class TempFolder {
public:
    // Made under TMPDIR (else /tmp) on POSIX, in the user's temporary folder on
    // Windows; Path() is empty, with Error() an errno value, when it cannot be made.
    TempFolder();
    // Removes the folder with everything in it.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // UTF-8, as the program's own file calls take it.
    const std::string& Path() const { return path_; }
    // As the C library's narrow calls take it: Path() itself on POSIX; on Windows
    // in the ANSI code page, or the short form where that lacks a character of
    // it. Empty when neither names it.
    const std::string& NarrowPath() const { return narrow_; }
    int Error() const { return error_; }

private:
    std::string path_, narrow_;
    int error_ = 0;
};

}  // namespace pension::system
