/*
 * Does the file work of the scratch documents through the wide Win32 calls, with errors turned
 * into errno values by ErrnoOf. WriteAt fills a new file beside the target, takes its identity
 * while it is still open and moves it into place last, so the target is never seen half written.
 * Look reads the same identity from a path later, which lets a caller tell whether the file there
 * is still the one it wrote.
 */
#include "system/file_system.h"
#include "system/wide_text.h"

#include <windows.h>

#include <atomic>
#include <cerrno>

namespace pension::system {

namespace {

// The system's reason as the errno value the shared messages know.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED: return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EBUSY;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE: return ENOENT;
        case ERROR_DIRECTORY: return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        default: return EIO;
    }
}

}  // namespace

namespace platform {
namespace {

// Volume, file index, size and last write time together tell one state of one file from another.
// The high halves are widened before the shift, which would overflow 32 bits: high 1 and low 5
// give 4294967301.
Identity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
            (std::int64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
            (std::int64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime};
}

// In process 1234 "a.csv" becomes "a.csv.tmp1234-0", then "-1": the process id keeps programs
// apart and the atomic counter keeps threads apart.
std::wstring TempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return Wide(path + ".tmp" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++));
}

}  // namespace

// Asking for attributes only, with full sharing, lets it look at files others hold open;
// FILE_FLAG_BACKUP_SEMANTICS is what allows a directory to be opened.
Entry Look(const std::string& path, Identity* id) {
    // The entry itself: a link (a reparse point) is opened, not followed.
    const HANDLE h = ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Only a "not found" error means the name is free; a refusal of access, for one, gives
        // Unknown.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Entry::Absent : Entry::Unknown;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!known) return Entry::Unknown;
    // Tested before the directory attribute, because a junction carries both and would otherwise
    // pass for a plain directory.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return Entry::Other;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Entry::Directory;
    if (id) *id = IdentityOf(info);
    return Entry::File;
}

int WriteAt(const std::string& path, std::string_view bytes, bool replace, Identity& id) {
    if (Look(path) == Entry::Directory) return EISDIR;

    // A new temporary file beside the target (CREATE_NEW: nothing planted there is
    // opened), renamed into place.
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = TempNameFor(path);
        h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name already taken is worth another try; any other error would meet the next name
        // too.
        if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return ErrnoOf(::GetLastError());
    }
    if (h == INVALID_HANDLE_VALUE) return EEXIST;

    DWORD error = 0;
    for (std::string_view rest = bytes; error == 0 && !rest.empty();) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so 2.5 GiB goes out as 1, 1 and 0.5 GiB.
        const DWORD chunk = rest.size() > (1u << 30) ? (1u << 30) : DWORD(rest.size());
        if (!::WriteFile(h, rest.data(), chunk, &written, nullptr)) error = ::GetLastError();
        rest.remove_prefix(written);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (error == 0 && !::GetFileInformationByHandle(h, &info)) error = ::GetLastError();
    // The handle shares nothing, so it must be closed before the move can succeed. A failed close
    // counts as a failed write, but does not hide an earlier error.
    if (!::CloseHandle(h) && error == 0) error = ::GetLastError();
    // The rename replaces a link at the name itself, never its target; without
    // MOVEFILE_REPLACE_EXISTING it fails where anything of that name exists.
    if (error == 0 && !::MoveFileExW(temp.c_str(), Wide(path).c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0))
        error = ::GetLastError();
    // The cause is already held in `error`, so the deletion cannot overwrite it. `id` is left
    // untouched on failure.
    if (error != 0) {
        ::DeleteFileW(temp.c_str());
        return ErrnoOf(error);
    }
    id = IdentityOf(info);
    return 0;
}

std::string MakePrivateFolder(const std::string& base, int& err) {
    // The user's temporary folder is theirs alone; the new folder inherits that.
    std::wstring parent;
    if (base.empty()) {
        wchar_t buffer[MAX_PATH + 1];
        const DWORD n = ::GetTempPathW(MAX_PATH + 1, buffer);
        // When the buffer is too small, GetTempPathW returns the size it needs, which is above
        // MAX_PATH.
        if (n == 0 || n > MAX_PATH) {
            err = ENOENT;
            return {};
        }
        // This path already ends in a backslash; the other branch has to add one.
        parent.assign(buffer, n);
    } else {
        parent = Wide(base) + L"\\";
    }
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Process 1234 at tick 56789 with counter 0 gives "pension-calculator-1234-567890".
        const std::wstring name = parent + L"pension-calculator-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(::GetTickCount64() % 100000) + std::to_wstring(counter++);
        // CreateDirectoryW fails on an existing name, so a folder returned from here is always
        // new.
        if (::CreateDirectoryW(name.c_str(), nullptr)) {
            std::string folder = Utf8(name);
            // Callers join names to the folder with "/".
            for (char& c : folder)
                if (c == '\\') c = '/';
            return folder;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    err = ErrnoOf(::GetLastError());
    return {};
}

void RemoveFile(const std::string& path) { ::DeleteFileW(Wide(path).c_str()); }

// Works depth first, since RemoveDirectoryW takes only empty folders. Failures are not reported,
// and what cannot be deleted stays along with the folders above it.
void RemoveTree(const std::string& folder) {
    const std::wstring root = Wide(folder);
    WIN32_FIND_DATAW found;
    const HANDLE find = ::FindFirstFileW((root + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two entries would recurse into the same folder without end, or climb
            // out of it.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = root + L"\\" + name;
            const DWORD attributes = found.dwFileAttributes;
            if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                // The link itself, whichever kind.
                if (!::DeleteFileW(path.c_str())) ::RemoveDirectoryW(path.c_str());
            } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(Utf8(path));
            } else {
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(root.c_str());
}

}  // namespace platform

}  // namespace pension::system
