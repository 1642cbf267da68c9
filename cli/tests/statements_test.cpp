// Batches written as PDF: one document of pages, or a folder of statements,
// from the program itself, read back with poppler's tools.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace pension::cli {
namespace {

namespace fs = std::filesystem;

// Names, two alike, one with a slash, one empty; a bad row and an age error.
const char* const Staff =
    "id,name,age,sex,variant,pension_age,stop_age,salary,growth,rate\n"
    "1,Иванов Иван,30,male,0,,,15,0,guaranteed\n"
    "2,Иванов Иван,30,female,2,55,55,40,5,10\n"
    "3,Петров/Сидоров,45,male,1,,,50,3,6\n"
    "4,.скрытый,abc,male,0,,,15,0,guaranteed\n"
    "5,Поздний,60,male,0,60,60,15,0,guaranteed\n"
    "6,,77,female,3,80,78,20,0,guaranteed\n";

// The same calculations as single --format pdf runs, in the order of the pages.
const char* const Singles[] = {
    "--age 30 --sex male --variant 0",
    "--age 30 --sex female --variant 2 --pension-age 55 --stop-age 55 --salary 40 --growth 5 "
    "--rate 10",
    "--age 45 --sex male --variant 1 --salary 50 --growth 3 --rate 6",
    "--age 77 --sex female --variant 3 --pension-age 80 --stop-age 78 --salary 20",
};
const char* const Files[] = {"Иванов Иван.pdf", "Иванов Иван (2).pdf", "Петров_Сидоров.pdf",
                             "7.pdf"};

// The day as a statement's heading gives it.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y", std::localtime(&now));
    return buf;
}

// A heading's text as pdftotext gives it, without a staff number.
std::string Heading(const std::string& name, const std::string& day) {
    return "Сотрудник:" + (name.empty() ? "" : " " + name) + "\nДата расчета: " + day + "\n\n";
}

class Statements : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Ids come round
        // again, so a folder left by an earlier run is removed first.
        dir_ = fs::temp_directory_path() / ("pension_statements_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The unnamed stream closes at the end of the statement, so the list is fully on disk
        // before a command reads it.
        std::ofstream(dir_ / "staff.csv") << Staff;
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Sh(const std::string& command) {
        // Not "cd && command": a command ending in "&" would take the cd with it.
        const int raw = std::system(("cd '" + dir_.string() + "' || exit 1; " + command).c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    int Calc(const std::string& args) {
        return Sh(std::string("'") + PENSION_CALC_EXE + "' " + args);
    }
    std::string File(const fs::path& name) {
        std::ostringstream s;
        s << std::ifstream(dir_ / name, std::ios::binary).rdbuf();
        return s.str();
    }
    // The page as pixels, to compare with another rendering of it.
    std::string Pixels(const std::string& pdf, int page = 1) {
        const std::string p = std::to_string(page);
        EXPECT_EQ(Sh("pdftoppm -r 40 -gray -f " + p + " -l " + p + " -singlefile '" + pdf +
                     "' px"), 0);
        return File("px.pgm");
    }
    std::set<std::string> Folder(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_ / folder))
            names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
};

TEST_F(Statements, OneSafelyNamedFileForEachCalculatedRowAsTheSinglePage) {
    const std::string day = Today();
    ASSERT_EQ(Calc("--batch staff.csv --statements out/2026 --name-column name --jobs 2 "
                   "> r.csv 2> err"), 1);
    EXPECT_EQ(Folder("out/2026"), std::set<std::string>(std::begin(Files), std::end(Files)));
    EXPECT_EQ(File("err"),
              "pension-calc: --statements: line 5: no statement: age: got \"abc\", expected a "
              "whole number from 16 to 80\n"
              "pension-calc: --statements: line 6: no statement: the calculation ended with "
              "JoinAgeError\n");
    std::istringstream rows(File("r.csv"));
    std::string row;
    std::getline(rows, row);
    EXPECT_TRUE(row.starts_with("id,name,age,sex,")) << row;
    EXPECT_TRUE(row.ends_with(",PensionGuaranteed,statement")) << row;
    const std::string statement[] = {Files[0], Files[1], Files[2], "", "", Files[3]};
    for (const std::string& s : statement) {
        ASSERT_TRUE(std::getline(rows, row));
        EXPECT_TRUE(row.ends_with("," + s)) << row;
    }
    // Without a name column the statements are the single reports as they are.
    ASSERT_EQ(Calc("--batch staff.csv --statements plain --jobs 2 > /dev/null 2>&1"), 1);
    const char* const plain[] = {"2.pdf", "3.pdf", "4.pdf", "7.pdf"};
    const char* const names[] = {"Иванов Иван", "Иванов Иван", "Петров/Сидоров", ""};
    for (std::size_t i = 0; i < std::size(Singles); ++i) {
        SCOPED_TRACE(Files[i]);
        ASSERT_EQ(Calc(std::string(Singles[i]) + " --format pdf > single.pdf"), 0);
        EXPECT_EQ(Pixels(std::string("plain/") + plain[i]), Pixels("single.pdf"));
        const std::string file = "'out/2026/" + std::string(Files[i]) + "'";
        ASSERT_EQ(Sh("pdfinfo " + file + " 2> warnings | grep -q '^Pages: *1$'"), 0);
        EXPECT_EQ(File("warnings"), "");
        // With one, the report is headed by whose it is and the day it was made.
        ASSERT_EQ(Sh("pdftotext " + file + " page.txt && pdftotext single.pdf single.txt"), 0);
        const std::string page = File("page.txt"), single = File("single.txt");
        EXPECT_TRUE(page.ends_with(single)) << page;
        const std::string heading = page.substr(0, page.size() - single.size());
        EXPECT_TRUE(heading == Heading(names[i], day) || heading == Heading(names[i], Today()))
            << heading;
        ASSERT_EQ(Sh("pdfinfo " + file + " | grep ^Title: > page.info && "
                     "pdfinfo single.pdf | grep ^Title: > single.info"), 0);
        EXPECT_EQ(File("page.info"), File("single.info"));
    }
}

TEST_F(Statements, AFileThereAlreadyIsNeverReplacedNorALinkFollowed) {
    fs::create_directory(dir_ / "out");
    std::ofstream(dir_ / "out/Иванов Иван.pdf") << "mine";
    std::ofstream(dir_ / "target") << "elsewhere";
    fs::create_symlink(dir_ / "target", dir_ / "out/Петров_Сидоров.pdf");
    EXPECT_EQ(Calc("--batch staff.csv --statements out --name-column name > r.csv 2> err"), 1);
    EXPECT_EQ(File("out/Иванов Иван.pdf"), "mine");
    EXPECT_EQ(File("target"), "elsewhere");
    const std::string err = File("err");
    EXPECT_NE(err.find("line 2: out/Иванов Иван.pdf is there already, not replaced "
                       "(--overwrite replaces it)\n"),
              std::string::npos) << err;
    EXPECT_NE(err.find("line 4: out/Петров_Сидоров.pdf is there already"), std::string::npos)
        << err;
    EXPECT_NE(File("r.csv").find(",Иванов Иван (2).pdf\n"), std::string::npos);

    // With --overwrite the link itself is replaced by the statement, never its target.
    EXPECT_EQ(Calc("--batch staff.csv --statements out --name-column name --overwrite "
                   "> r.csv 2> err"), 1);
    EXPECT_EQ(File("err").find("is there already"), std::string::npos) << File("err");
    EXPECT_EQ(File("target"), "elsewhere");
    EXPECT_FALSE(fs::is_symlink(dir_ / "out/Петров_Сидоров.pdf"));
    EXPECT_EQ(File("out/Иванов Иван.pdf").rfind("%PDF-", 0), 0u);

    // --skip-existing finishes a stopped run: what is there is kept, the missing ones are made.
    std::ofstream(dir_ / "out/Иванов Иван.pdf") << "mine";
    fs::remove(dir_ / "out/Петров_Сидоров.pdf");
    EXPECT_EQ(Calc("--batch staff.csv --statements out --name-column name --skip-existing "
                   "> r.csv 2> err"), 1);
    EXPECT_EQ(File("out/Иванов Иван.pdf"), "mine");
    EXPECT_EQ(File("out/Петров_Сидоров.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(File("err").find("is there already"), std::string::npos) << File("err");
    EXPECT_NE(File("err").find("--statements: 3 statement(s) there already, kept as they were\n"),
              std::string::npos) << File("err");
    EXPECT_NE(File("r.csv").find(",Иванов Иван.pdf\n"), std::string::npos);

    // A folder that cannot be made.
    std::ofstream(dir_ / "plain") << "x";
    EXPECT_EQ(Calc("--batch staff.csv --statements plain > r.csv 2> err"), 1);
    EXPECT_EQ(File("err").rfind("pension-calc: --statements: cannot make the folder plain: ", 0),
              0u) << File("err");
}

TEST_F(Statements, OnePdfHasAPageForEachCalculatedRowInInputOrder) {
    ASSERT_EQ(Calc("--batch staff.csv --format pdf --jobs 3 > all.pdf 2> err"), 1);
    EXPECT_EQ(File("err"),
              "pension-calc: --format pdf: line 5: no page: age: got \"abc\", expected a whole "
              "number from 16 to 80\n"
              "pension-calc: --format pdf: line 6: no page: the calculation ended with "
              "JoinAgeError\n");
    ASSERT_EQ(Sh("pdfinfo all.pdf | grep -q '^Pages: *4$'"), 0);
    for (std::size_t i = 0; i < std::size(Singles); ++i) {
        SCOPED_TRACE(Singles[i]);
        ASSERT_EQ(Calc(std::string(Singles[i]) + " --format pdf > single.pdf"), 0);
        EXPECT_EQ(Pixels("all.pdf", int(i) + 1), Pixels("single.pdf"));
    }
    // A name column heads each page; the staff number follows the name.
    ASSERT_EQ(Calc("--batch staff.csv --format pdf --name-column name --number-column id "
                   "> named.pdf 2> /dev/null"), 1);
    ASSERT_EQ(Sh("pdfinfo named.pdf | grep -q '^Pages: *4$'"), 0);
    ASSERT_EQ(Sh("pdftotext -f 3 -l 3 named.pdf page.txt"), 0);
    EXPECT_EQ(File("page.txt").rfind("Сотрудник: Петров/Сидоров\nТабельный номер: 3\nДата расчета: ",
                                     0), 0u) << File("page.txt");
    std::ofstream(dir_ / "bad.csv") << "age,sex,variant,pension_age,stop_age,salary,growth,rate\n"
                                       "60,male,0,60,60,15,0,guaranteed\n";
    EXPECT_EQ(Calc("--batch bad.csv --format pdf > none.pdf 2> err"), 1);
    EXPECT_EQ(File("none.pdf"), "");
    EXPECT_NE(File("err").find("no row gave a page"), std::string::npos);
}

// An interrupt in the middle leaves whole statements and no temporary files.
// The signal waits for a first statement; the run is long enough on any machine
// to be still working then.
TEST_F(Statements, AnInterruptedRunLeavesOnlyWholeFiles) {
    constexpr int Rows = 100000;
    std::ofstream many(dir_ / "many.csv");
    many << "age,sex,variant,pension_age,stop_age,salary,growth,rate\n";
    for (int i = 0; i < Rows; ++i) many << 20 + i % 30 << ",female,1,,,30,2,8\n";
    many.close();
    // A background job of a shell ignores SIGINT; SIGTERM takes the same path.
    const int status = Sh(std::string("'") + PENSION_CALC_EXE +
                          "' --batch many.csv --statements out > /dev/null 2>&1 & pid=$!; "
                          "until ls out 2>/dev/null | grep -q 'pdf$' || ! kill -0 $pid 2>/dev/null; do "
                          "sleep 0.01; done; kill -TERM $pid; wait $pid");
    EXPECT_EQ(status, 128 + SIGTERM);
    const std::set<std::string> names = Folder("out");
    EXPECT_FALSE(names.empty());
    EXPECT_LT(names.size(), std::size_t{Rows});
    for (const std::string& name : names) {
        EXPECT_TRUE(name.ends_with(".pdf")) << name;
        EXPECT_EQ(Sh("pdfinfo 'out/" + name + "' > /dev/null 2>&1"), 0) << name;
    }
}

}  // namespace
}  // namespace pension::cli
