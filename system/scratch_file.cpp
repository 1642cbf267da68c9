/*
 * Writes documents by name and records the path and identity of each, so that it replaces or
 * deletes at that name only a file it wrote itself. When the name is taken by something else, or
 * the write there fails, the document goes to a private folder, made at first need and removed
 * with the object. WriteDocument sends its documents through one shared instance.
 */
#include "system/scratch_file.h"

#include <cerrno>
#include <exception>

#include "system/file_system.h"

namespace pension::system {

namespace {

// The reason in the user's words; the C library's texts would be English.
std::string Reason(int err) {
    switch (err) {
        case EACCES:
        case EPERM: return "нет доступа к каталогу или файлу";
        case EROFS: return "файловая система доступна только для чтения";
        case ENOSPC: return "нет места на диске";
#ifdef EDQUOT
        case EDQUOT: return "превышена дисковая квота";
#endif
        case EISDIR: return "под этим именем находится каталог";
        case ENOENT: return "каталог не найден";
        case ENOTDIR: return "часть пути не является каталогом";
        case ENAMETOOLONG: return "слишком длинное имя файла";
        case EMFILE:
        case ENFILE: return "открыто слишком много файлов";
        case EBUSY:
#ifdef ETXTBSY
        case ETXTBSY:
#endif
            return "файл занят другой программой";
        case EIO: return "ошибка ввода-вывода";
        default: return "системная ошибка " + std::to_string(err);
    }
}

WriteResult Failure(const std::string& name, int err) {
    return {false, "Не удалось записать файл «" + name + "»: " + Reason(err) + ".", {}};
}

}  // namespace

ScratchDocuments::ScratchDocuments(std::string privateBase) : privateBase_(std::move(privateBase)) {}

ScratchDocuments::~ScratchDocuments() {
    if (!folder_.empty()) platform::RemoveTree(folder_);
}

// A file changed since it was written has another size or time, so it no longer counts as ours and
// is left alone.
bool ScratchDocuments::StillOurs(const std::string& path) const {
    Identity id;
    if (platform::Look(path, &id) != platform::Entry::File) return false;
    for (const auto& [name, doc] : written_)
        if (doc.path == path) return doc.id == id;
    return false;
}

std::string ScratchDocuments::EnsurePrivateFolder(int& err) {
    // After a failure folder_ stays empty, so the next call tries again.
    if (folder_.empty()) folder_ = platform::MakePrivateFolder(privateBase_, err);
    return folder_;
}

std::string ScratchDocuments::PrivateFolder() const { return folder_; }

WriteResult ScratchDocuments::Write(const std::string& name, std::string_view bytes) {
    Identity id;
    std::string path;
    int err = 0;
    const bool absent = platform::Look(name) == platform::Entry::Absent;
    if (absent || StillOurs(name)) {
        // Where nothing was found, replacing is not allowed: a file that appears after the look
        // makes the write fail, and the private folder is used.
        err = platform::WriteAt(name, bytes, !absent, id);
        if (err == 0) path = name;
    }
    if (path.empty()) {
        const std::string folder = EnsurePrivateFolder(err);
        if (folder.empty()) return Failure(name, err);
        path = folder + "/" + name;
        if ((err = platform::WriteAt(path, bytes, true, id)) != 0) return Failure(name, err);
    }
    // The previous document of this name goes if it lay elsewhere and is still ours.
    if (auto old = written_.find(name); old != written_.end() && old->second.path != path) Remove(name);
    // Stored after the removal, which erases the entry of this name.
    written_[name] = {path, id};
    return {true, {}, path};
}

void ScratchDocuments::Remove(const std::string& name) {
    const auto it = written_.find(name);
    if (it == written_.end()) return;
    // The record goes even when the file is kept.
    if (StillOurs(it->second.path)) platform::RemoveFile(it->second.path);
    written_.erase(it);
}

ScratchDocuments& Scratch() {
    // Made at the first call and destroyed at normal exit, which removes the private folder.
    static ScratchDocuments documents;
    return documents;
}

WriteResult WriteDocument(const std::string& name, const std::function<std::string()>& bytes) {
    std::string made;
    try {
        // The bytes are made before anything is written, so an exception leaves the earlier
        // document as it was.
        made = bytes();
    } catch (const std::exception&) {
        return {false, "Не удалось подготовить документ «" + name + "» в кодировке Windows-1251.",
                {}};
    }
    return Scratch().Write(name, made);
}

}  // namespace pension::system
