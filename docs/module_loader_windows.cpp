/*
 * Loads a DLL from the first folder that holds it, accepts it only if its exported interface
 * string matches, and resolves the entry point. A module that fails either check is unloaded
 * again, while a good one stays loaded. Paths are UTF-8 with forward slashes here and become wide
 * strings only for system calls.
 */
#include "docs/module_loader.h"
#include "docs/wide_text.h"

#include <windows.h>

namespace pension::docs {
namespace {

// The system's words for the last failure, after the file it concerns.
std::string LastError(const std::string& path) {
    // Read first, because later system calls may replace the thread's error code.
    const DWORD error = ::GetLastError();
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Falls back to the bare error number when the system has no message for it.
    std::string why = path + ": " + (n ? Utf8(std::wstring_view(text, n)) : "error " + std::to_string(error));
    if (text) ::LocalFree(text);
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' ')) why.pop_back();
    return why;
}

}  // namespace

LoadedModule LoadModule(const std::vector<std::string>& folders, const std::string& file,
                        const char* entry, const std::string& interfaceId) {
    LoadedModule m;
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + file;
        if (!folder.empty() && ::GetFileAttributesW(Wide(candidate).c_str()) != INVALID_FILE_ATTRIBUTES) {
            m.path = candidate;
            break;
        }
    }
    if (m.path.empty()) return m;
    // The libraries it needs are looked for beside it first, as beside the program.
    const HMODULE handle = ::LoadLibraryExW(Wide(m.path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!handle) {
        m.why = LastError(m.path);
        return m;
    }
    // The export is a pointer variable, so GetProcAddress yields its address and one dereference
    // gives the string.
    const auto* found =
        reinterpret_cast<const char* const*>(::GetProcAddress(handle, ModuleInterfaceSymbol));
    if (!found || interfaceId != *found) {
        m.why = m.path + ": interface \"" + (found ? *found : "") + "\", expected \"" + interfaceId + '"';
        ::FreeLibrary(handle);
        return m;
    }
    m.entry = reinterpret_cast<void*>(::GetProcAddress(handle, entry));
    if (!m.entry) {
        // LastError has to run before FreeLibrary, which may change the error code.
        m.why = LastError(m.path) + " (" + entry + ")";
        ::FreeLibrary(handle);
    }
    return m;
}

std::string ProgramFolder() {
    // The system's record of the executable, as on Linux nothing a user can point elsewhere.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        // A result equal to the buffer size means the path was cut, so the buffer doubles and the
        // call is repeated.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string folder = Utf8(path);
    for (char& c : folder)
        if (c == '\\') c = '/';
    return folder.substr(0, folder.rfind('/'));
}

}  // namespace pension::docs
