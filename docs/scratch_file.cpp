#include "docs/scratch_file.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <iconv.h>
#include <stdio.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace pension::docs {

namespace {

// The reason in the user's words; the C library's texts would be English.
std::string Reason(int err) {
    switch (err) {
        case EACCES:
        case EPERM: return "нет доступа к каталогу или файлу";
        case EROFS: return "файловая система доступна только для чтения";
        case ENOSPC: return "нет места на диске";
        case EDQUOT: return "превышена дисковая квота";
        case EISDIR: return "под этим именем находится каталог";
        case ENOENT: return "каталог не найден";
        case ENOTDIR: return "часть пути не является каталогом";
        case ENAMETOOLONG: return "слишком длинное имя файла";
        case EMFILE:
        case ENFILE: return "открыто слишком много файлов";
        case EBUSY:
        case ETXTBSY: return "файл занят другой программой";
        case EIO: return "ошибка ввода-вывода";
        default: return "системная ошибка " + std::to_string(err);
    }
}

WriteResult Failure(const std::string& name, int err) {
    return {false, "Не удалось записать файл «" + name + "»: " + Reason(err) + ".", {}};
}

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

// Writes the document at `path` through a temporary file beside it; with
// `replace` false, only where nothing of that name exists. Returns an errno.
int WriteAt(const std::string& path, std::string_view bytes, bool replace, ScratchDocuments::Identity& id) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;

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
    id = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return 0;
}

bool Same(const ScratchDocuments::Identity& a, const ScratchDocuments::Identity& b) {
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mtime.tv_sec == b.mtime.tv_sec &&
           a.mtime.tv_nsec == b.mtime.tv_nsec;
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

// Everything below `folder` and the folder itself; links are removed, not followed.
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

}  // namespace

int WriteWholeFile(const std::string& path, std::string_view bytes, bool replace) {
    ScratchDocuments::Identity id;
    return WriteAt(path, bytes, replace, id);
}

WriteResult WriteScratchFile(const std::string& path, std::string_view bytes) {
    ScratchDocuments::Identity id;
    if (int err = WriteAt(path, bytes, true, id)) return Failure(path, err);
    return {true, {}, path};
}

ScratchDocuments::ScratchDocuments(std::string privateBase) : privateBase_(std::move(privateBase)) {}

ScratchDocuments::~ScratchDocuments() {
    if (!folder_.empty()) RemoveTree(folder_);
}

bool ScratchDocuments::StillOurs(const std::string& path) const {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    for (const auto& [name, doc] : written_)
        if (doc.path == path) return Same(doc.id, {st.st_dev, st.st_ino, st.st_size, st.st_mtim});
    return false;
}

std::string ScratchDocuments::EnsurePrivateFolder(int& err) {
    if (folder_.empty()) {
        errno = 0;
        if (!privateBase_.empty()) {
            folder_ = MakeFolderIn(privateBase_.c_str());
        } else {
            folder_ = MakeFolderIn(std::getenv("XDG_RUNTIME_DIR"));
            if (folder_.empty()) folder_ = MakeFolderIn(TempFolder().c_str());
        }
        if (folder_.empty()) {
            err = errno ? errno : EACCES;
            return {};
        }
    }
    return folder_;
}

std::string ScratchDocuments::PrivateFolder() const { return folder_; }

WriteResult ScratchDocuments::Write(const std::string& name, std::string_view bytes) {
    Identity id;
    std::string path;
    int err = 0;
    struct stat st {};
    const bool absent = ::lstat(name.c_str(), &st) != 0 && errno == ENOENT;
    if (absent || StillOurs(name)) {
        err = WriteAt(name, bytes, !absent, id);
        if (err == 0) path = name;
    }
    if (path.empty()) {
        const std::string folder = EnsurePrivateFolder(err);
        if (folder.empty()) return Failure(name, err);
        path = folder + "/" + name;
        if ((err = WriteAt(path, bytes, true, id)) != 0) return Failure(name, err);
    }
    // The previous document of this name goes if it lay elsewhere and is still ours.
    if (auto old = written_.find(name); old != written_.end() && old->second.path != path) Remove(name);
    written_[name] = {path, id};
    return {true, {}, path};
}

void ScratchDocuments::Remove(const std::string& name) {
    const auto it = written_.find(name);
    if (it == written_.end()) return;
    if (StillOurs(it->second.path)) ::unlink(it->second.path.c_str());
    written_.erase(it);
}

ScratchDocuments& Scratch() {
    static ScratchDocuments documents;
    return documents;
}

WriteResult WriteDocument(const std::string& name, const std::function<std::string()>& bytes) {
    std::string made;
    try {
        made = bytes();
    } catch (const std::exception&) {
        return {false, "Не удалось подготовить документ «" + name + "» в кодировке Windows-1251.",
                {}};
    }
    return Scratch().Write(name, made);
}

std::string ToWindows1251(std::string_view utf8) {
    // No //TRANSLIT: a character without a Windows-1251 byte is an error, not a '?'.
    const iconv_t cd = ::iconv_open("CP1251", "UTF-8");
    if (cd == iconv_t(-1)) throw std::runtime_error("Windows-1251 encoder unavailable");
    std::string bytes(utf8.size(), '\0');  // never longer than the UTF-8 text
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* out = bytes.data();
    size_t outLeft = bytes.size();
    const size_t done = ::iconv(cd, &in, &inLeft, &out, &outLeft);
    ::iconv_close(cd);
    if (done == size_t(-1) || inLeft != 0)
        throw std::runtime_error("text not representable in Windows-1251");
    bytes.resize(bytes.size() - outLeft);
    return bytes;
}

}  // namespace pension::docs
