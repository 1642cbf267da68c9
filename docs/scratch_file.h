#pragma once
// Scratch documents under fixed names in the current directory.

#include <string>
#include <string_view>

namespace pension::docs {

struct WriteResult {
    bool ok = false;
    std::string error;  // why it failed, in Russian, for the user; empty on success
};

// Writes `bytes` to a temporary file beside `name` and renames it over `name`,
// so a symbolic link at `name` is replaced, never followed, and no reader sees
// half a document. A directory of that name is left alone (failure).
WriteResult WriteScratchFile(const std::string& name, std::string_view bytes);

// Deletes `name` only when it is a regular file (not a directory, not a link).
// Failures are ignored.
void RemoveScratchFile(const std::string& name);

// UTF-8 to Windows-1251 bytes.
std::string ToWindows1251(std::string_view utf8);

}  // namespace pension::docs
