/*
 * Passes a whole-file write to platform::WriteAt, whose Identity argument is not used afterwards.
 */
#include "system/whole_file.h"

#include "system/file_system.h"

namespace pension::system {

int WriteWholeFile(const std::string& path, std::string_view bytes, bool replace) {
    platform::Identity id;
    return platform::WriteAt(path, bytes, replace, id);
}

}  // namespace pension::system
