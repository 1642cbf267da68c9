#pragma once
// What the scratch documents and the whole-file writes need from the file
// system; one half per system (file_system_posix.cpp, file_system_windows.cpp).
// Paths are UTF-8; failures are errno values.

#include <string>
#include <string_view>

#include "system/scratch_file.h"

namespace pension::system::platform {

using Identity = ScratchDocuments::Identity;

enum class Entry { Absent, File, Directory, Other, Unknown };

// What is at `path` itself (a link is Other, never followed); `id` is filled for a File.
Entry Look(const std::string& path, Identity* id = nullptr);

// Writes the document at `path` through a temporary file beside it, then
// renames it into place: over whatever is there with `replace`, else only where
// nothing of that name exists. Returns 0 or an errno value.
int WriteAt(const std::string& path, std::string_view bytes, bool replace, Identity& id);

// A new folder that only this user can enter, under `base` (empty: the
// system's place for them). Empty, with `err` set, when it cannot be made.
std::string MakePrivateFolder(const std::string& base, int& err);

void RemoveFile(const std::string& path);
// Everything below `folder` and the folder itself; links are removed, not followed.
void RemoveTree(const std::string& folder);

}  // namespace pension::system::platform
