/*
 * Checks the built-in help page: the shape of its text, its Windows-1251 bytes, its internal links
 * and the lack of a character set declaration. The last test writes the help page and the print
 * report to disk and compares each file with the bytes its generator returns.
 */
#include "docs/help_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "docs/print_report.h"
#include "system/windows1251.h"

using namespace pension::docs;
namespace fs = std::filesystem;

TEST(HelpPage, OneLineEndingInBodyAndOneBlank) {
    const std::string text = HelpPageText;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    // Must stop the test on a shorter text, since size() - 15 would wrap round and substr would
    // throw. The expected ending is 15 characters with its final blank.
    ASSERT_GE(text.size(), 15u);
    EXPECT_EQ(text.substr(text.size() - 15), "</body></html> ");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("<html><title> Программа для расчета размера корпоративной пенсии</title>", 0),
              0u);
}

TEST(HelpPage, FileIsWindows1251WithOneCrLfAtTheEnd) {
    const std::string bytes = HelpPageBytes();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 1);
    // Plain char may be signed, and a negative value would never equal 0xEF, so the check would
    // pass whatever the byte.
    EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xEF);  // no byte-order mark

    // Read back the other way: every byte decodes and gives the text again.
    const std::u16string decoded = pension::system::FromWindows1251(bytes);
    const std::string text = std::string(HelpPageText) + "\r\n";
    // The path serves only as a converter here: built from UTF-8, it hands the text back as
    // UTF-16.
    EXPECT_EQ(decoded, fs::path(std::u8string(text.begin(), text.end())).u16string());
    // Cyrillic takes one byte each, so the file is shorter than the UTF-8 text.
    EXPECT_LT(bytes.size(), std::strlen(HelpPageText));
}

TEST(HelpPage, ContentsLinksReachTheirAnchors) {
    const std::string text = HelpPageText;
    const char* const anchors[] = {"intro", "chapt1", "chapt2", "chapt3", "chapt4"};
    for (const char* a : anchors) {
        SCOPED_TRACE(a);
        EXPECT_NE(text.find(std::string("<a href='#") + a + "'>"), std::string::npos);
        const std::string anchor = std::string("<h3 align=left><A NAME = '") + a + "'>";
        EXPECT_NE(text.find(anchor), std::string::npos);
        // Equal first and last positions mean the anchor occurs once, so the link has a single
        // target.
        EXPECT_EQ(text.find(anchor), text.rfind(anchor));
    }
    EXPECT_NE(text.find("(см. <a href='#chapt4'>Приложение</a>);"), std::string::npos);
    EXPECT_NE(text.find("<body vlink='#0000FF' link='#0000FF' alink='#FF0000'>"), std::string::npos);
    EXPECT_NE(text.find("<h4 align = left>"), std::string::npos);
}

TEST(HelpPage, DeclaresNoCharacterSet) {
    std::string lower = HelpPageText;
    // Lowers ASCII letters only and leaves the bytes of Cyrillic letters as they are, so tags are
    // found in either case.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c < 0x80 ? std::tolower(c) : c); });
    EXPECT_EQ(lower.find("<meta"), std::string::npos);
    EXPECT_EQ(lower.find("<head"), std::string::npos);
    EXPECT_EQ(lower.find("charset"), std::string::npos);
}

TEST(HelpPage, DocumentsGoToTheirFixedNames) {
    const fs::path saved = fs::current_path();
    // The clock value goes into the directory name to keep separate runs apart.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path dir = fs::temp_directory_path() / ("pension_docs_" + std::to_string(now));
    fs::remove_all(dir);
    ASSERT_TRUE(fs::create_directory(dir));
    // The documents are written under bare names, so they land in the current directory.
    fs::current_path(dir);
    // Opened as binary so that CR LF reaches the comparison unchanged.
    const auto slurp = [](const char* path) {
        std::ostringstream s;
        s << std::ifstream(path, std::ios::binary).rdbuf();
        return s.str();
    };
    ASSERT_TRUE(WriteHelpPage().ok);
    EXPECT_EQ(slurp("phelp.html"), HelpPageBytes());
    PrintReportParams p;
    p.Sex = 1, p.RatePercent = 4;
    ASSERT_TRUE(WritePrintReport(p).ok);
    EXPECT_EQ(slurp("pprint.html"), PrintReportBytes(p));
    // Removal goes by the same bare names, so it has to come before the working directory is
    // switched back.
    pension::system::Scratch().Remove(HelpPageFileName);
    pension::system::Scratch().Remove(PrintReportFileName);
    fs::current_path(saved);
    fs::remove_all(dir);
}
