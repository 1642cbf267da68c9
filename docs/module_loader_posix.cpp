/*
 * Finds a shared library in a list of folders, checks its interface string and looks up its entry
 * point. An empty path in the result means that no folder had the file; later failures leave the
 * reason in `why`.
 */
#include "docs/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace pension::docs {

LoadedModule LoadModule(const std::vector<std::string>& folders, const std::string& file,
                        const char* entry, const std::string& interfaceId) {
    LoadedModule m;
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + file;
        // An empty folder would turn into the root directory. The first existing file wins, even
        // if it then fails to load.
        if (!folder.empty() && ::access(candidate.c_str(), F_OK) == 0) {
            m.path = candidate;
            break;
        }
    }
    if (m.path.empty()) return m;
    void* handle = ::dlopen(m.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        m.why = why ? why : m.path;
        return m;
    }
    const auto* found = static_cast<const char* const*>(::dlsym(handle, ModuleInterfaceSymbol));
    if (!found || interfaceId != *found) {
        // Composed before dlclose, since *found points into the library.
        m.why = m.path + ": interface \"" + (found ? *found : "") + "\", expected \"" + interfaceId + '"';
        ::dlclose(handle);
        return m;
    }
    m.entry = ::dlsym(handle, entry);
    if (!m.entry) {
        const char* why = ::dlerror();
        m.why = why ? why : m.path;
        ::dlclose(handle);
    }
    return m;
}

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink cuts long paths silently, so a full buffer counts as failure.
    if (n <= 0 || size_t(n) >= sizeof path) return {};
    std::string folder(path, size_t(n));
    return folder.substr(0, folder.rfind('/'));
}

}  // namespace pension::docs
