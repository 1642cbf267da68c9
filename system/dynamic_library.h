#pragma once
// The system's dynamic loader, as the module loader uses it; one half per
// system (module_loader_posix.cpp, module_loader_windows.cpp). Paths are UTF-8.

#include <string>

namespace pension::system::library {

bool Exists(const std::string& path);
// The library's handle, or null with the system's words in `why`.
void* Open(const std::string& path, std::string& why);
// The address of `name` in it, or null with the system's words in `why`.
void* Symbol(void* handle, const std::string& path, const char* name, std::string& why);
void Close(void* handle);

}  // namespace pension::system::library
