#include "system/dynamic_library.h"
#include "system/module_loader.h"
#include "system/wide_text.h"

#include <windows.h>

namespace pension::system {

namespace library {
namespace {

// The system's words for the last failure, after the file it concerns.
std::string LastError(const std::string& path) {
    const DWORD error = ::GetLastError();
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string why = path + ": " + (n ? Utf8(std::wstring_view(text, n)) : "error " + std::to_string(error));
    if (text) ::LocalFree(text);
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' ')) why.pop_back();
    return why;
}

}  // namespace

bool Exists(const std::string& path) { return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

void* Open(const std::string& path, std::string& why) {
    // The libraries it needs are looked for beside it first, as beside the program.
    const HMODULE handle = ::LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!handle) why = LastError(path);
    return reinterpret_cast<void*>(handle);
}

void* Symbol(void* handle, const std::string& path, const char* name, std::string& why) {
    void* address = reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
    if (!address) why = LastError(path) + " (" + name + ")";
    return address;
}

void Close(void* handle) { ::FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace library

std::string ProgramFolder() {
    // The system's record of the executable, as on Linux nothing a user can point elsewhere.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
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

}  // namespace pension::system
