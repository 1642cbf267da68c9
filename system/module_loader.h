#pragma once
// A program's loadable modules (pension-calc's PDF renderer): found only where
// the program put them, loaded once and kept until the process ends, checked
// for the interface the program was built against before anything in them is called.

#include <string>
#include <vector>

namespace pension::system {

// The symbol every module exports: a string naming its interface and the
// version of the build, compared in full with what the loader expects.
inline constexpr const char* ModuleInterfaceSymbol = "pension_module_interface";

// Marks what a module exports to the loader.
#ifdef _WIN32
#define PENSION_MODULE_EXPORT __declspec(dllexport)
#else
#define PENSION_MODULE_EXPORT __attribute__((visibility("default")))
#endif

struct LoadedModule {
    void* entry = nullptr;  // the entry point; null on failure
    std::string path;       // the file tried; empty when no folder holds it
    std::string why;        // on failure: the dynamic loader's words, or the interface found
};

// Loads `file` from the first of `folders` that holds it and returns the address
// of its symbol `entry`, once the module's interface is `interfaceId`.
LoadedModule LoadModule(const std::vector<std::string>& folders, const std::string& file,
                        const char* entry, const std::string& interfaceId);

// The folder of the running program, from the kernel: neither argv[0], the
// current directory nor the environment, which a user could point at a library
// of their own. Empty when it cannot be read.
std::string ProgramFolder();

}  // namespace pension::system
