// --format pdf from the program itself, read back with poppler's tools.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "docs/print_report.h"
#include "engine/pension.h"
#include "testsupport/worked_examples.h"

namespace pension::cli {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ostringstream s;
    s << std::ifstream(p, std::ios::binary).rdbuf();
    return s.str();
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// What a reader sees of the document: its words outside the tags, without the title.
std::vector<std::string> PageWords(std::string html) {
    html = std::regex_replace(html, std::regex("<title>.*?</title>"), " ");
    return Words(std::regex_replace(html, std::regex("<[^>]*>"), " "));
}

// A table drawn on the page, in pixels of the rendered image.
struct TableBox {
    int top, bottom, left, right;
};

// Tables are found by their horizontal rules (long unbroken dark runs) that
// a vertical rule at their left end joins to the next one.
std::vector<TableBox> FindTables(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    auto dark = [&](int x, int y) { return grey.constScanLine(y)[x] < 200; };
    struct Rule {
        int y, x0, x1;
    };
    std::vector<Rule> rules;
    for (int y = 0; y < grey.height(); ++y) {
        int run = 0;
        Rule longest{y, 0, 0};
        for (int x = 0; x <= w; ++x) {
            if (x < w && dark(x, y)) ++run;
            else {
                if (run > longest.x1 - longest.x0) longest = {y, x - run, x};
                run = 0;
            }
        }
        if (longest.x1 - longest.x0 > w / 5) rules.push_back(longest);
    }
    auto joined = [&](const Rule& a, const Rule& b) {
        if (b.y == a.y + 1) return true;
        if (std::abs(a.x0 - b.x0) > 2) return false;
        for (int y = a.y; y < b.y; ++y)
            if (!dark(a.x0, y) && !dark(a.x0 + 1, y) && !dark(a.x0 + 2, y)) return false;
        return true;
    };
    std::vector<TableBox> tables;
    std::vector<Rule> group;
    auto close = [&] {
        // One rule alone (an underline) is no table.
        if (!group.empty() && group.back().y - group.front().y > 10) {
            TableBox t{group.front().y, group.back().y, w, 0};
            for (const Rule& r : group) t.left = std::min(t.left, r.x0), t.right = std::max(t.right, r.x1);
            t.right = w - t.right;
            tables.push_back(t);
        }
        group.clear();
    };
    for (const Rule& r : rules) {
        if (!group.empty() && !joined(group.back(), r)) close();
        group.push_back(r);
    }
    close();
    return tables;
}

class PdfFormat : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pension_pdf_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs a shell command in the test's directory and returns its exit status.
    int Sh(const std::string& command) {
        const int raw = std::system(("cd '" + dir_.string() + "' && " + command).c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    int Calc(const std::string& args, const std::string& redirections) {
        return Sh(std::string("'") + PENSION_CALC_EXE + "' " + args + " " + redirections);
    }
    std::string File(const std::string& name) { return Slurp(dir_ / name); }

    fs::path dir_;
};

// The second worked example has a user rate, so the guaranteed-rate paragraph
// follows; the start-up values have none and other table widths; the short
// period adds the warning line.
const worked::Example* const Examples[] = {&worked::Savings, &worked::StartUp,
                                           &worked::ShortPeriod};

std::string Arguments(const CalcInputs& in) {
    std::string args;
    for (const std::string& a : worked::CommandLine(in)) args += a + ' ';
    return args;
}

TEST_F(PdfFormat, OneA4PageWithEveryWordOfTheReportInCentredTables) {
    for (const worked::Example* e : Examples) {
        SCOPED_TRACE(e->what);
        ASSERT_EQ(Calc(Arguments(e->in) + "--format pdf", "> r.pdf 2> err"), 0) << File("err");
        ASSERT_EQ(Sh("pdfinfo r.pdf > info"), 0);
        const std::string info = File("info");
        EXPECT_NE(info.find("\nPages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
        EXPECT_NE(info.find("Title:           Результаты расчета\n"), std::string::npos) << info;
        // Every font the page uses travels with it (the "emb" column).
        ASSERT_EQ(Sh("pdffonts r.pdf | tail -n +3 > fonts"), 0);
        const std::string fonts = File("fonts");
        EXPECT_FALSE(fonts.empty());
        for (const std::string& line : Words(std::regex_replace(fonts, std::regex(" +"), "_")))
            EXPECT_TRUE(std::regex_search(line, std::regex("_yes_(yes|no)_(yes|no)_"))) << line;

        TCalcRecord record{};
        ASSERT_EQ(CalculatePension(e->in, record), CalcOutcome::Calculated);
        const std::string html = docs::PrintReportText(docs::PrintReportParamsFrom(record));
        ASSERT_EQ(Sh("pdftotext -raw r.pdf text"), 0);
        EXPECT_EQ(Words(File("text")), PageWords(html));

        // Both tables sit centred: equal side margins within 1 % of the page width.
        ASSERT_EQ(Sh("pdftoppm -r 100 -png -singlefile r.pdf page"), 0);
        const QImage page((dir_ / "page.png").c_str());
        ASSERT_FALSE(page.isNull());
        const std::vector<TableBox> tables = FindTables(page);
        ASSERT_EQ(tables.size(), 2u);
        for (const TableBox& t : tables) {
            EXPECT_GT(t.left, page.width() / 20) << t.top;
            EXPECT_LE(std::abs(t.left - t.right), page.width() / 100)
                << "table at " << t.top << ": left " << t.left << ", right " << t.right;
        }
    }
}

TEST_F(PdfFormat, NoDocumentAfterAnInputErrorOrWhenOutputFails) {
    EXPECT_EQ(Calc("--age 30 --stop-age 70 --format pdf", "> r.pdf 2> err"), 1);
    EXPECT_EQ(File("r.pdf"), "");
    EXPECT_EQ(File("err"), "pension-calc: --format pdf: no printable report, the calculation "
                           "ended with StopAgeError\n");
    EXPECT_EQ(Calc("--format pdf", "> /dev/full 2> err"), 1);
    EXPECT_EQ(File("err").rfind("pension-calc: ", 0), 0u) << File("err");
}

TEST_F(PdfFormat, RendererIsLoadedOnlyFromBesideTheProgramItself) {
    // A stray module beside a link to the program and in the current directory
    // is not loaded: the program's own folder is where the link points.
    std::ofstream(dir_ / "pension-calc-pdf.so") << "not a library";
    fs::create_symlink(PENSION_CALC_EXE, dir_ / "link");
    EXPECT_EQ(Sh("./link --format pdf > r.pdf 2> err"), 0) << File("err");
    EXPECT_EQ(File("r.pdf").rfind("%PDF-", 0), 0u);

    // A copy of the program takes the module beside it, and says when it cannot.
    fs::create_directory(dir_ / "copy");
    fs::copy_file(PENSION_CALC_EXE, dir_ / "copy/pension-calc");
    fs::permissions(dir_ / "copy/pension-calc", fs::perms::owner_all);
    fs::copy_file(dir_ / "pension-calc-pdf.so", dir_ / "copy/pension-calc-pdf.so");
    EXPECT_EQ(Sh("copy/pension-calc --format pdf > r.pdf 2> err"), 1);
    EXPECT_EQ(File("r.pdf"), "");
    const std::string expected = "pension-calc: --format pdf: cannot load the PDF renderer: " +
                                 (dir_ / "copy/pension-calc-pdf.so").string() + ": ";
    EXPECT_EQ(File("err").rfind(expected, 0), 0u) << File("err");
}

}  // namespace
}  // namespace pension::cli
