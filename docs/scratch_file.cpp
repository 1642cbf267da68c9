#include "docs/scratch_file.h"

#include <QStringEncoder>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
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
    return {false, "Не удалось записать файл «" + name + "»: " + Reason(err) + "."};
}

std::string TempNameFor(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    return name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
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

}  // namespace

WriteResult WriteScratchFile(const std::string& name, std::string_view bytes) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Failure(name, EISDIR);

    // The temporary file sits beside the target so the rename stays in one file
    // system; O_EXCL | O_NOFOLLOW keeps a planted link from redirecting the write.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempNameFor(name);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Failure(name, errno);
    }
    if (fd < 0) return Failure(name, EEXIST);

    int err = 0;
    if (!WriteAll(fd, bytes)) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    // rename() replaces a link at the name itself, never its target.
    if (err == 0 && ::rename(temp.c_str(), name.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Failure(name, err);
    }
    return {true, {}};
}

void RemoveScratchFile(const std::string& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(name.c_str());
}

std::string ToWindows1251(std::string_view utf8) {
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid()) throw std::runtime_error("Windows-1251 encoder unavailable");
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) throw std::runtime_error("text not representable in Windows-1251");
    return bytes.toStdString();
}

}  // namespace pension::docs
