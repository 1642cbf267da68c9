#include "system/file_system.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pension::system {

namespace platform {
namespace {

std::string TempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Puts `temp` at `path` only if nothing is there; otherwise EEXIST.
int MoveIntoPlaceIfAbsent(const std::string& temp, const std::string& path) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system or C library without the no-replace rename: a hard link
    // never replaces either.
    if (::link(temp.c_str(), path.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
}

Identity IdentityOf(const struct stat& st) {
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// A folder only this user can enter, under `base`; empty when it cannot be made.
std::string MakeFolderIn(const char* base) {
    if (!base || !*base) return {};
    std::string name = std::string(base) + "/pension-calculator-XXXXXX";
    if (!::mkdtemp(name.data())) return {};
    return name;
}

std::string TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

Entry Look(const std::string& path, Identity* id) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Entry::Absent : Entry::Unknown;
    if (S_ISDIR(st.st_mode)) return Entry::Directory;
    if (!S_ISREG(st.st_mode)) return Entry::Other;
    if (id) *id = IdentityOf(st);
    return Entry::File;
}

int WriteAt(const std::string& path, std::string_view bytes, bool replace, Identity& id) {
    if (Look(path) == Entry::Directory) return EISDIR;

    // The temporary file sits beside the target so the rename stays in one file
    // system; O_EXCL | O_NOFOLLOW keeps a planted link from redirecting the write.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempNameFor(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    int err = 0;
    struct stat st {};
    if (!WriteAll(fd, bytes)) err = errno;
    if (err == 0 && ::fstat(fd, &st) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    // rename() replaces a link at the name itself, never its target.
    if (err == 0) err = replace ? (::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno)
                                : MoveIntoPlaceIfAbsent(temp, path);
    if (err != 0) {
        ::unlink(temp.c_str());
        return err;
    }
    id = IdentityOf(st);
    return 0;
}

std::string MakePrivateFolder(const std::string& base, int& err) {
    errno = 0;
    std::string folder;
    if (!base.empty()) {
        folder = MakeFolderIn(base.c_str());
    } else {
        // The user's runtime folder, or the temporary folder when that fails.
        folder = MakeFolderIn(std::getenv("XDG_RUNTIME_DIR"));
        if (folder.empty()) folder = MakeFolderIn(TempFolder().c_str());
    }
    if (folder.empty()) err = errno ? errno : EACCES;
    return folder;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

void RemoveTree(const std::string& folder) {
    ::nftw(
        folder.c_str(),
        [](const char* path, const struct stat*, int type, FTW*) {
            if (type == FTW_DP) ::rmdir(path);
            else ::unlink(path);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace platform

}  // namespace pension::system
