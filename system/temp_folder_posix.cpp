/*
 * Ties a private folder's lifetime to an object.
 */
#include <cstdlib>

#include "system/file_system.h"
#include "system/temp_folder.h"

namespace pension::system {

TempFolder::TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the base is never empty.
    path_ = platform::MakePrivateFolder(tmp && *tmp ? tmp : "/tmp", error_);
    narrow_ = path_;
}

TempFolder::~TempFolder() {
    if (!path_.empty()) platform::RemoveTree(path_);
}

}  // namespace pension::system
