/*
 * Exercises writing and removing the fixed-name document files on a real file system. The fixture
 * moves the process into a fresh temporary directory, so the relative names used by the tests and
 * by the code under test meet there, and TearDown moves back before deleting it. The tests prepare
 * an obstacle such as a link, a directory or missing rights, make the call, and then check the
 * result, the bytes and what else is left in the directory. The current directory belongs to the
 * whole process, so these tests cannot run in parallel threads.
 */
#include "docs/scratch_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "docs/help_page.h"
#include "docs/print_report.h"

using namespace pension::docs;

namespace {

// Binary mode keeps \r\n intact for byte comparisons. A missing file reads as an empty string, so
// absence has to be checked with Exists.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next call looks at it.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool IsSymlink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// lstat does not follow links, so a dangling link counts as existing.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Runs each test inside a fresh directory, the way the calculator writes into
// its current directory.
class ScratchFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name into this buffer, so it must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/pension_docs_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        char cwd[4096];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        // Taken before chdir; afterwards the way back would be lost.
        saved_ = cwd;
        ASSERT_EQ(::chdir(dir_.c_str()), 0);
    }
    // Write permission is restored before the removal because one test leaves the directory at
    // 0555, where an ordinary user could not delete entries. When a test has already removed the
    // directory, chmod fails without effect and rm -f ignores the missing path.
    void TearDown() override {
        ::chdir(saved_.c_str());
        ::chmod(dir_.c_str(), 0700);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    // Lists by absolute path and includes hidden names, so a leftover temporary file shows up in
    // the comparison.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        if (DIR* d = ::opendir(dir_.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::string n = e->d_name; n != "." && n != "..") names.insert(n);
            ::closedir(d);
        }
        return names;
    }
    std::string dir_, saved_;
};

}  // namespace

TEST_F(ScratchFile, ReplacesAnOlderLongerFile) {
    // 5000 old bytes against 5 new ones: overwriting without truncation would leave a visible
    // tail.
    Put("pprint.html", std::string(5000, 'x'));
    auto res = WriteScratchFile("pprint.html", "new\r\n");
    EXPECT_TRUE(res.ok);
    EXPECT_EQ(res.error, "");
    EXPECT_EQ(Slurp("pprint.html"), "new\r\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"pprint.html"});
}

TEST_F(ScratchFile, PlantedLinkIsReplacedNotFollowed) {
    const std::string victim = dir_ + "/victim.txt";
    Put(victim, "keep me");
    ASSERT_EQ(::symlink(victim.c_str(), "phelp.html"), 0);
    ASSERT_TRUE(WriteScratchFile("phelp.html", "page").ok);
    EXPECT_FALSE(IsSymlink("phelp.html"));
    EXPECT_EQ(Slurp("phelp.html"), "page");
    EXPECT_EQ(Slurp(victim), "keep me");

    // A dangling link must not create its target either.
    ASSERT_EQ(::unlink("phelp.html"), 0);
    const std::string absent = dir_ + "/created-through-link";
    ASSERT_EQ(::symlink(absent.c_str(), "phelp.html"), 0);
    ASSERT_TRUE(WriteScratchFile("phelp.html", "page").ok);
    EXPECT_FALSE(Exists(absent));
}

TEST_F(ScratchFile, FailuresCarryTheirReasonAndLeaveNothingBehind) {
    // A directory occupying the name cannot be replaced by a file; it has to survive, with no
    // temporary file beside it.
    ASSERT_EQ(::mkdir("pprint.html", 0700), 0);
    auto res = WriteScratchFile("pprint.html", "doc");
    EXPECT_FALSE(res.ok);
    EXPECT_NE(res.error.find("«pprint.html»"), std::string::npos) << res.error;
    EXPECT_NE(res.error.find("каталог"), std::string::npos) << res.error;
    struct stat st {};
    ASSERT_EQ(::lstat("pprint.html", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(Entries(), std::set<std::string>{"pprint.html"});
}

TEST_F(ScratchFile, RemovedCurrentDirectoryIsReported) {
    // The process stays in the deleted directory, where no new name can be created. This works
    // only while the directory is empty.
    ASSERT_EQ(::rmdir(dir_.c_str()), 0);
    auto res = WriteScratchFile("phelp.html", "page");
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.error, "Не удалось записать файл «phelp.html»: каталог не найден.");
}

TEST_F(ScratchFile, UnwritableDirectoryIsReported) {
    const std::string expected =
        "Не удалось записать файл «pprint.html»: нет доступа к каталогу или файлу.";
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    if (::geteuid() != 0) {
        auto res = WriteScratchFile("pprint.html", "doc");
        EXPECT_FALSE(res.ok);
        EXPECT_EQ(res.error, expected);
        return;
    }
    // Root writes anywhere: try it as an unprivileged user in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process no longer has the right to change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        auto res = WriteScratchFile("pprint.html", "doc");
        ::_exit(res.ok ? 1 : res.error == expected ? 0 : 2);
    }
    // The child leaves through _exit, so it neither runs the remaining tests nor flushes output
    // buffered by the parent a second time; its verdict arrives only as the exit status.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: other reason, 3: could not drop rights";
    EXPECT_FALSE(Exists("pprint.html"));
}

TEST_F(ScratchFile, RemoveDeletesOnlyARegularFile) {
    Put("pprint.html", "doc");
    RemoveScratchFile("pprint.html");
    EXPECT_FALSE(Exists("pprint.html"));

    Put("target", "keep");
    // A link, a directory and a missing name are the three cases in which removal must change
    // nothing.
    ASSERT_EQ(::symlink("target", "pprint.html"), 0);
    ASSERT_EQ(::mkdir("phelp.html", 0700), 0);
    RemoveScratchFile("pprint.html");
    RemoveScratchFile("phelp.html");
    RemoveScratchFile("absent.html");
    EXPECT_TRUE(IsSymlink("pprint.html"));
    EXPECT_EQ(Slurp("target"), "keep");
    EXPECT_TRUE(Exists("phelp.html"));
}

TEST_F(ScratchFile, DocumentsGoToTheirFixedNames) {
    ASSERT_TRUE(WriteHelpPage().ok);
    // Compares with the generator's own bytes, so this checks the file name and the unaltered
    // transfer, not the content of the page.
    EXPECT_EQ(Slurp("phelp.html"), HelpPageBytes());
    PrintReportParams p;
    p.Sex = 1, p.RatePercent = 4;
    ASSERT_TRUE(WritePrintReport(p).ok);
    EXPECT_EQ(Slurp("pprint.html"), PrintReportBytes(p));
}
