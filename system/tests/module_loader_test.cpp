/*
 * Runs LoadModule over a table of folder lists, file names and entry names, with the interface
 * "fixture/1" asked for in each case. A case names the path it expects back and a part of the
 * failure text, and a loaded entry is called to prove that it is the real function.
 */
#include "system/module_loader.h"

#include <gtest/gtest.h>

#include <fstream>

using pension::system::LoadModule;

namespace {

const std::string Built = FIXTURE_MODULE_DIR;
const std::string Suffix = MODULE_SUFFIX;  // .so, .dll
#ifdef _WIN32
const std::string NotAModule = Suffix + ": ";  // the system's words follow the file's name
#else
const std::string NotAModule = "file too short";
#endif

TEST(ModuleLoader, LoadsFromTheFirstFolderHoldingItOnlyTheInterfaceExpected) {
    const std::string broken = ::testing::TempDir() + "/broken";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(broken + Suffix) << "not a shared object";
    const struct {
        std::vector<std::string> folders;
        std::string file;
        const char* entry;
        std::string path, why;  // path expected; a part of the reason, empty when it loads
    } cases[] = {
        {{"", "/nonexistent", Built}, "fixture-1" + Suffix, "fixture_entry", Built + "/fixture-1" + Suffix, ""},
        {{"/nonexistent"}, "fixture-1" + Suffix, "fixture_entry", "", ""},
        {{Built}, "fixture-2" + Suffix, "fixture_entry", Built + "/fixture-2" + Suffix,
         "fixture-2" + Suffix + ": interface \"fixture/2\", expected \"fixture/1\""},
        {{Built}, "fixture-1" + Suffix, "absent_entry", Built + "/fixture-1" + Suffix, "absent_entry"},
        {{::testing::TempDir()}, "broken" + Suffix, "fixture_entry", broken + Suffix, NotAModule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + c.entry);
        const auto m = LoadModule(c.folders, c.file, c.entry, "fixture/1");
        EXPECT_EQ(m.path, c.path);
        // The case with only "/nonexistent" expects neither a path nor a reason. It must take the
        // failure branch, where searching for an empty string succeeds whatever the reason says.
        if (c.why.empty() && !c.path.empty()) {
            ASSERT_NE(m.entry, nullptr) << m.why;
            EXPECT_EQ(reinterpret_cast<int (*)()>(m.entry)(), 42);
        } else {
            EXPECT_EQ(m.entry, nullptr);
            EXPECT_NE(m.why.find(c.why), std::string::npos) << m.why;
        }
    }
}

}  // namespace
