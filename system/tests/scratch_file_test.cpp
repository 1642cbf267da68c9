/*
 * Exercises whole-file writes and the scratch documents built on them against a real directory,
 * made afresh for each fixture test and made current, so bare names land in it. The tests plant
 * files, links and directories or take away write access, then compare contents, permission bits
 * and the directory's entries before and after. On POSIX, the permission tests run their writes in
 * a child process when the user is root and read the outcome from its exit code.
 */
#include "system/scratch_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "system/whole_file.h"

using namespace pension::system;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a dangling link can be compared before
// and after like a regular file.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Truncates what is there, and the unnamed stream closes within the statement, so the bytes can be
// read back by the next one.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Asks about the entry itself, not what it points to, so a dangling link still counts as a link
// here and as existing in Exists.
bool IsSymlink(const std::string& path) { return fs::is_symlink(fs::symlink_status(path)); }

bool Exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

// Windows may refuse links to a user without the right to make them.
#define LINK_OR_SKIP(target, link)                                       \
    do {                                                                 \
        std::error_code linkError;                                       \
        fs::create_symlink(target, link, linkError);                     \
        if (linkError) GTEST_SKIP() << "no symbolic links here";         \
    } while (false)

// Runs each test inside a fresh directory, the way the calculator writes into
// its current directory.
class ScratchFile : public ::testing::Test {
protected:
    // The clock is read once per process and the serial number grows with each test, so
    // directories of one run differ by serial and those of different runs by clock.
    void SetUp() override {
        static const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
        static int serial = 0;
        const fs::path dir = fs::temp_directory_path() / ("pension_system_" + std::to_string(run) + "_" +
                                                          std::to_string(serial++));
        fs::remove_all(dir);
        ASSERT_TRUE(fs::create_directory(dir));
        // Forward slashes on every system, so paths built by adding "/name" compare equal as
        // strings.
        dir_ = dir.generic_string();
        saved_ = fs::current_path();
        fs::current_path(dir);
    }
    // Leaves the directory first, since Windows will not remove a current one. Write permission is
    // given back because some tests take it away, and without it the contents could not be
    // deleted. Errors are ignored: one test has already removed the directory itself.
    void TearDown() override {
        fs::current_path(saved_);
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }
    // Links are listed by their own names, and a temporary file left behind by a write would show
    // up here as an extra entry.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }
    std::string dir_;
    fs::path saved_;
};

}  // namespace

TEST_F(ScratchFile, ReplacesAnOlderLongerFile) {
    // The old content is far longer than the new, so any tail left from it would show in the
    // comparison below.
    Put("pprint.html", std::string(5000, 'x'));
    EXPECT_EQ(WriteWholeFile("pprint.html", "new\r\n", true), 0);
    EXPECT_EQ(Slurp("pprint.html"), "new\r\n");
    // Without `replace` the existing five bytes must survive, and the refused write must not leave
    // its temporary file in the directory.
    EXPECT_EQ(WriteWholeFile("pprint.html", "newer", false), EEXIST);
    EXPECT_EQ(Slurp("pprint.html"), "new\r\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"pprint.html"});
}

TEST_F(ScratchFile, PlantedLinkIsReplacedNotFollowed) {
    // The victim lies in the same directory under an absolute path, so a write that followed the
    // link would reach it and change its text.
    const std::string victim = dir_ + "/victim.txt";
    Put(victim, "keep me");
    LINK_OR_SKIP(victim, "phelp.html");
    ASSERT_EQ(WriteWholeFile("phelp.html", "page", true), 0);
    EXPECT_FALSE(IsSymlink("phelp.html"));
    EXPECT_EQ(Slurp("phelp.html"), "page");
    EXPECT_EQ(Slurp(victim), "keep me");

    // A dangling link must not create its target either.
    ASSERT_TRUE(fs::remove("phelp.html"));
    const std::string absent = dir_ + "/created-through-link";
    LINK_OR_SKIP(absent, "phelp.html");
    ASSERT_EQ(WriteWholeFile("phelp.html", "page", true), 0);
    EXPECT_FALSE(Exists(absent));
}

TEST_F(ScratchFile, FailuresCarryTheirReasonAndLeaveNothingBehind) {
    // A file cannot be renamed over a directory, so the write fails late. The single entry checked
    // below shows that the temporary file was cleaned up.
    ASSERT_TRUE(fs::create_directory("pprint.html"));
    EXPECT_EQ(WriteWholeFile("pprint.html", "doc", true), EISDIR);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status("pprint.html")));
    EXPECT_EQ(Entries(), std::set<std::string>{"pprint.html"});
}

// Windows keeps a process's current directory from being removed, and gives
// write access by ACLs rather than by mode bits.
#ifndef _WIN32
TEST_F(ScratchFile, RemovedCurrentDirectoryIsReported) {
    // The process still stands in the removed directory, so a relative name has no place to be
    // created in.
    ASSERT_EQ(::rmdir(dir_.c_str()), 0);
    EXPECT_EQ(WriteWholeFile("phelp.html", "page", true), ENOENT);
}

// Runs `body` in a child process without root's rights when run as root: root
// writes anywhere. The child's exit code is the result.
static int AsUnprivileged(const std::function<int()>& body) {
    // An ordinary user needs no child: the body runs in this process and its result is returned
    // directly.
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child < 0) return -1;
    // The group is dropped before the user, because once the user is no longer root the process
    // may not change its group. _exit skips the exit handlers and the fixture's teardown, which
    // belong to the parent. Test failures recorded in the child would be lost, so bodies report
    // only through their code.
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    // A child ended by a signal has no exit code and counts as -1, which no body returns.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(ScratchFile, UnwritableDirectoryIsReported) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    // Nowhere to go: neither the working directory nor a private folder in it.
    const int code = AsUnprivileged([&] {
        // The private base is the read-only directory itself, so both attempts fail for the same
        // reason, and the message must name the document.
        auto res = ScratchDocuments(dir_).Write("pprint.html", "doc");
        return res.ok ? 1 : res.error == "Не удалось записать файл «pprint.html»: нет доступа к каталогу или файлу." ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: written, 2: other reason, 100: could not drop rights";
    EXPECT_FALSE(Exists("pprint.html"));
}

TEST_F(ScratchFile, UnwritableWorkingDirectoryUsesThePrivateFolder) {
    const std::string base = dir_ + "/base";
    ASSERT_EQ(::mkdir(base.c_str(), 0777), 0);
    // mkdir's mode is narrowed by the umask, so it is set again: the unprivileged child must be
    // able to write here.
    ASSERT_EQ(::chmod(base.c_str(), 0777), 0);
    // Comes after the base is made, as nothing can be added to the directory from here on. The
    // search bits stay, so the base below it can still be reached.
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    const int code = AsUnprivileged([&] {
        ScratchDocuments docs(base);
        const auto res = docs.Write("phelp.html", "page");
        if (!res.ok || res.path != docs.PrivateFolder() + "/phelp.html") return 1;
        // Read while `docs` lives, since its private folder is removed with it when the body
        // returns.
        return Slurp(res.path) == "page" ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: not in the private folder, 2: wrong content, 100: could not drop rights";
    EXPECT_FALSE(Exists("phelp.html"));
}
#endif

// The permission bits, or "absent"; Windows shows only whether a file is read-only.
static std::string Mode(const std::string& path) {
    std::error_code error;
    // Takes the entry's own status, so a link reports its own bits and not its target's.
    const fs::file_status st = fs::symlink_status(path, error);
    if (error || !fs::exists(st)) return "absent";
    // The mask covers four octal digits at most, so eight characters hold them and the terminator.
    char octal[8];
    std::snprintf(octal, sizeof octal, "%o", unsigned(st.permissions() & fs::perms::mask));
    return octal;
}

TEST_F(ScratchFile, DocumentsOfThisRunGoToTheWorkingDirectoryAndAreRemoved) {
    ScratchDocuments docs(dir_ + "/private");
    EXPECT_FALSE(Exists(dir_ + "/private"));  // nothing is made before it is needed
    auto res = docs.Write("pprint.html", "first");
    ASSERT_TRUE(res.ok) << res.error;
    // The bare name is returned, not a full path, which tells this case from the private folder.
    EXPECT_EQ(res.path, "pprint.html");
    res = docs.Write("pprint.html", "second, longer");  // still ours: rewritten in place
    EXPECT_EQ(res.path, "pprint.html");
    EXPECT_EQ(Slurp("pprint.html"), "second, longer");
    docs.Remove("pprint.html");
    // Removing a document twice, or one never written, must do nothing.
    docs.Remove("pprint.html");
    docs.Remove("phelp.html");
    EXPECT_EQ(Entries(), std::set<std::string>{});
    EXPECT_EQ(docs.PrivateFolder(), "");
}

TEST_F(ScratchFile, AFileThisRunDidNotWriteIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(ScratchDocuments&)> plant;  // the user's own entry at "pprint.html"
    };
    // The last two cases first let `docs` write the document, then make it someone else's: the
    // rename puts a different file under the name, and the append makes the same file one byte
    // longer. Either must stop it from being taken for the one written.
    const Case cases[] = {
        {"regular file", [](auto&) { Put("pprint.html", "user's own"); }},
        {"read-only file",
         [](auto&) {
             Put("pprint.html", "user's own");
             fs::permissions("pprint.html", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"link", [](auto&) { Put("target", "user's own"), fs::create_symlink("target", "pprint.html"); }},
        {"dangling link", [](auto&) { fs::create_symlink("nowhere", "pprint.html"); }},
        {"directory", [](auto&) { fs::create_directory("pprint.html"); }},
        {"ours, then replaced by the user",
         [](auto& docs) { docs.Write("pprint.html", "doc"), Put("other", "user's"), fs::rename("other", "pprint.html"); }},
        {"ours, then changed in place",
         [](auto& docs) { docs.Write("pprint.html", "doc"), std::ofstream("pprint.html", std::ios::app) << "!"; }},
    };
    const std::string base = dir_ + "/base";
    ASSERT_TRUE(fs::create_directory(base));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // This scope ends the life of `docs` before the base is checked for being empty.
            ScratchDocuments docs(base);
            try {
                c.plant(docs);
            } catch (const fs::filesystem_error& e) {
                continue;  // Windows may refuse links to this user
            }
            // Taken after planting, so the snapshot holds the user's entry and the base folder but
            // no private copy yet.
            const auto before = Entries();
            const std::string kept = Slurp("pprint.html"), mode = Mode("pprint.html");

            const auto res = docs.Write("pprint.html", "report");
            ASSERT_TRUE(res.ok) << res.error;
            const std::string folder = docs.PrivateFolder();
            EXPECT_EQ(res.path, folder + "/pprint.html");
            // Searching backwards from position 0 can match only at the start, so this is a test
            // of the prefix.
            EXPECT_EQ(folder.rfind(base + "/pension-calculator-", 0), 0u) << folder;
#ifndef _WIN32
            EXPECT_EQ(Mode(folder), "700");
#endif
            EXPECT_EQ(Slurp(res.path), "report");

            // The name now stands for the private copy: that one must go, while the user's entry
            // keeps its content and mode.
            docs.Remove("pprint.html");
            EXPECT_FALSE(Exists(res.path));
            EXPECT_EQ(Slurp("pprint.html"), kept);
            EXPECT_EQ(Mode("pprint.html"), mode);
            EXPECT_EQ(Entries(), before);
        }
        EXPECT_TRUE(fs::is_empty(base)) << "the private folder goes with the documents";
        std::error_code ignored;
        // Gives back the write permission the read-only case took, which Windows needs for the
        // removal. It does not follow links, so a dangling one is no obstacle, and errors do not
        // matter.
        fs::permissions("pprint.html", fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow,
                        ignored);
        fs::remove_all("pprint.html"), fs::remove("target");
    }
}

TEST_F(ScratchFile, NowhereToWriteIsReported) {
    // The directory takes the name in the working directory, and the private base has no parent to
    // be made in, so both places are closed.
    ASSERT_TRUE(fs::create_directory("phelp.html"));
    ScratchDocuments docs(dir_ + "/absent/base");
    const auto res = docs.Write("phelp.html", "page");
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.error, "Не удалось записать файл «phelp.html»: каталог не найден.");
    EXPECT_EQ(Entries(), std::set<std::string>{"phelp.html"});
}

TEST_F(ScratchFile, ADocumentThatCannotBeMadeIsAFailure) {
    auto res = WriteDocument("phelp.html", [] { return std::string("page"); });
    ASSERT_TRUE(res.ok) << res.error;
    EXPECT_EQ(Slurp(res.path), "page");
    // The exception must come back as a failed result, and it must do so before anything is
    // created under the name.
    res = WriteDocument("pprint.html", []() -> std::string { throw std::runtime_error("no such character"); });
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.error, "Не удалось подготовить документ «pprint.html» в кодировке Windows-1251.");
    EXPECT_EQ(Entries(), std::set<std::string>{"phelp.html"});
    // Scratch() outlives this test, so its document is removed while the fixture's directory is
    // still the current one.
    Scratch().Remove("phelp.html");
}
