#include "docs/help_page.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <iconv.h>
#endif

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace pension::docs;

TEST(HelpPage, OneLineEndingInBodyAndOneBlank) {
    const std::string text = HelpPageText;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    ASSERT_GE(text.size(), 15u);
    EXPECT_EQ(text.substr(text.size() - 15), "</body></html> ");
    EXPECT_EQ(text.rfind("<html><title> Программа для расчета размера корпоративной пенсии</title>", 0),
              0u);
}

TEST(HelpPage, FileIsWindows1251WithOneCrLfAtTheEnd) {
    const std::string bytes = HelpPageBytes();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 1);
    EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xEF);  // no byte-order mark

#ifndef _WIN32  // no iconv there to read it back with
    // Read back the other way: every byte decodes and gives the text again.
    const iconv_t cd = ::iconv_open("UTF-8", "CP1251");
    ASSERT_NE(cd, iconv_t(-1));
    std::string decoded(bytes.size() * 3, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* out = decoded.data();
    size_t inLeft = bytes.size(), outLeft = decoded.size();
    EXPECT_NE(::iconv(cd, &in, &inLeft, &out, &outLeft), size_t(-1));
    ::iconv_close(cd);
    decoded.resize(decoded.size() - outLeft);
    EXPECT_EQ(decoded, std::string(HelpPageText) + "\r\n");
#endif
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
        EXPECT_EQ(text.find(anchor), text.rfind(anchor));
    }
    EXPECT_NE(text.find("(см. <a href='#chapt4'>Приложение</a>);"), std::string::npos);
    EXPECT_NE(text.find("<body vlink='#0000FF' link='#0000FF' alink='#FF0000'>"), std::string::npos);
    EXPECT_NE(text.find("<h4 align = left>"), std::string::npos);
}

TEST(HelpPage, DeclaresNoCharacterSet) {
    std::string lower = HelpPageText;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c < 0x80 ? std::tolower(c) : c); });
    EXPECT_EQ(lower.find("<meta"), std::string::npos);
    EXPECT_EQ(lower.find("<head"), std::string::npos);
    EXPECT_EQ(lower.find("charset"), std::string::npos);
}

TEST(Windows1251, MapsCyrillicAndRefusesWhatItCannotHold) {
    EXPECT_EQ(ToWindows1251("АЯаяЁё«»"), "\xC0\xDF\xE0\xFF\xA8\xB8\xAB\xBB");
    EXPECT_EQ(ToWindows1251("<a href='#x'>\r\n"), "<a href='#x'>\r\n");
    EXPECT_THROW(ToWindows1251("中"), std::runtime_error);
}
