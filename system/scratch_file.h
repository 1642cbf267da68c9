#pragma once
// Scratch documents under fixed names. A file this run did not write is the
// user's: it is never overwritten or deleted.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pension::system {

struct WriteResult {
    bool ok = false;
    std::string error;  // why it failed, in Russian, for the user; empty on success
    std::string path;   // where the document went: its bare name, or a path in the private folder
};

// The documents of this run. Each goes into the working directory when no file
// of its name is there or the one there is still the file this run wrote;
// otherwise, or when the working directory cannot be written, into a private
// folder (only this user's: mode 0700, or inside the user's own temporary
// folder on Windows; made on first need, removed with this object).
class ScratchDocuments {
public:
    // `privateBase`: where the private folder is made; empty: the user's
    // runtime folder, or the temporary folder when that fails.
    explicit ScratchDocuments(std::string privateBase = {});
    ~ScratchDocuments();
    ScratchDocuments(const ScratchDocuments&) = delete;
    ScratchDocuments& operator=(const ScratchDocuments&) = delete;

    WriteResult Write(const std::string& name, std::string_view bytes);
    // Deletes the document written under `name` if it is still the file this
    // run wrote. Failures are ignored.
    void Remove(const std::string& name);
    // The private folder, empty until something has been written there.
    std::string PrivateFolder() const;

    // What identifies a file as the one written: its volume and number on it
    // (inode), size and time of change.
    struct Identity {
        std::uint64_t volume = 0;
        std::uint64_t file = 0;
        std::int64_t size = 0;
        std::int64_t changed = 0;  // in the system's own units
        bool operator==(const Identity&) const = default;
    };

private:
    struct Written {
        std::string path;
        Identity id;
    };
    bool StillOurs(const std::string& path) const;
    std::string EnsurePrivateFolder(int& err);

    std::string privateBase_;
    std::string folder_;  // the private folder once made; removed with its files
    std::map<std::string, Written> written_;
};

// The process's documents; the private folder goes when the program ends.
ScratchDocuments& Scratch();

// Writes the document that `bytes` makes under `name` into Scratch(). A document
// that cannot be made (its text has no Windows-1251 form) is a failure too.
WriteResult WriteDocument(const std::string& name, const std::function<std::string()>& bytes);

}  // namespace pension::system
