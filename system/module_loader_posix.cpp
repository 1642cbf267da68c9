/*
 * Wraps the dlopen family for the module loader and finds the program's folder through /proc.
 */
#include "system/dynamic_library.h"
#include "system/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace pension::system {

namespace library {
namespace {

std::string LastError(const std::string& path) {
    // dlerror clears the error it returns, so it is called once.
    const char* why = ::dlerror();
    return why ? why : path;
}

}  // namespace

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

void* Open(const std::string& path, std::string& why) {
    // RTLD_NOW makes an unresolved function fail here, not at its first call.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) why = LastError(path);
    return handle;
}

void* Symbol(void* handle, const std::string& path, const char* name, std::string& why) {
    void* address = ::dlsym(handle, name);
    if (!address) why = LastError(path);
    return address;
}

void Close(void* handle) { ::dlclose(handle); }

}  // namespace library

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink cuts a long path without an error, so a full buffer counts as failure.
    if (n <= 0 || size_t(n) >= sizeof path) return {};
    std::string folder(path, size_t(n));
    return folder.substr(0, folder.rfind('/'));
}

}  // namespace pension::system
