/*
 * Opens the first matching file, compares its interface string and only then looks up the entry
 * point. A file that fails ends the search; later folders are not tried.
 */
#include "system/module_loader.h"

#include "system/dynamic_library.h"

namespace pension::system {

LoadedModule LoadModule(const std::vector<std::string>& folders, const std::string& file,
                        const char* entry, const std::string& interfaceId) {
    LoadedModule m;
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + file;
        if (!folder.empty() && library::Exists(candidate)) {
            m.path = candidate;
            break;
        }
    }
    // Both `path` and `why` stay empty here, which tells a missing module from a broken one.
    if (m.path.empty()) return m;
    void* handle = library::Open(m.path, m.why);
    if (!handle) return m;
    std::string ignored;
    const auto* found = static_cast<const char* const*>(library::Symbol(handle, m.path, ModuleInterfaceSymbol, ignored));
    if (!found || interfaceId != *found) {
        m.why = m.path + ": interface \"" + (found ? *found : "") + "\", expected \"" + interfaceId + '"';
        library::Close(handle);
        return m;
    }
    m.entry = library::Symbol(handle, m.path, entry, m.why);
    // On success the library stays open, because `entry` points into it.
    if (!m.entry) library::Close(handle);
    return m;
}

}  // namespace pension::system
