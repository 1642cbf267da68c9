/*
 * Checks the Windows-1251 conversions by chosen examples, by a round trip of the byte values and,
 * outside Windows, against iconv over the Basic Multilingual Plane. Characters without a place in
 * the code page and malformed UTF-8 must throw.
 */
#include "system/windows1251.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <iconv.h>
#endif

#include <stdexcept>
#include <string>

using namespace pension::system;

namespace {

// Encodes one character in one to three bytes, enough for values below 0x10000. U+0410 gives 0xC0
// | 0x10 = 0xD0, then 0x80 | 0x10 = 0x90.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | c >> 6), s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | c >> 12), s += char(0x80 | (c >> 6 & 0x3F)), s += char(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

TEST(Windows1251, MapsCyrillicAndRefusesWhatItCannotHold) {
    EXPECT_EQ(ToWindows1251("АЯаяЁё«»№\u00A0€"), "\xC0\xDF\xE0\xFF\xA8\xB8\xAB\xBB\xB9\xA0\x88");
    // The length of 16 is given because the text ends in a NUL, which a plain literal would lose.
    EXPECT_EQ(ToWindows1251(std::string("<a href='#x'>\r\n\0", 16)), std::string("<a href='#x'>\r\n\0", 16));
    EXPECT_EQ(FromWindows1251("\xC0\xDF\xE0\xFF\xA8\xB8\x98"), u"АЯаяЁё\uFFFD");
    const char* const refused[] = {
        "中", "😀", "\uFFFD",                        // characters it lacks, and the mark for its hole at 0x98
        "\xC2", "\x80", "\xC0\xB0", "\xE0\x80\xB0",  // cut short, stray, overlong
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF",  // a surrogate, past U+10FFFF, no UTF-8 byte
    };
    for (const char* text : refused) EXPECT_THROW(ToWindows1251(text), std::runtime_error) << text;
}

TEST(Windows1251, EveryByteReadsBackToItself) {
    for (int b = 0; b < 256; ++b) {
        // This byte reads as U+FFFD, which the way back refuses.
        if (b == 0x98) continue;
        const std::string byte(1, char(b));
        const std::u16string text = FromWindows1251(byte);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(ToWindows1251(Utf8(text[0])), byte) << b;
    }
}

#ifndef _WIN32
// The C library's converter, which the documents were once written with, as the reference.
TEST(Windows1251, AgreesWithTheCLibraryOnEveryCharacter) {
    const iconv_t to = ::iconv_open("CP1251", "UTF-8");
    ASSERT_NE(to, iconv_t(-1));
    for (char32_t c = 1; c < 0x10000; ++c) {
        // Surrogates have no valid UTF-8 form, so there is nothing to compare.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string utf8 = Utf8(c);
        char out[8];
        char* in = const_cast<char*>(utf8.data());
        char* at = out;
        size_t inLeft = utf8.size(), outLeft = sizeof out;
        // A character the code page lacks makes iconv return size_t(-1), and ours must then throw.
        // The call after it puts the converter back in its initial state for the next character.
        const bool converted = ::iconv(to, &in, &inLeft, &at, &outLeft) != size_t(-1);
        ::iconv(to, nullptr, nullptr, nullptr, nullptr);
        if (converted) {
            EXPECT_EQ(ToWindows1251(utf8), std::string(out, at)) << std::hex << unsigned(c);
            EXPECT_EQ(FromWindows1251(std::string(out, at)), std::u16string(1, char16_t(c)));
        } else {
            EXPECT_THROW(ToWindows1251(utf8), std::runtime_error) << std::hex << unsigned(c);
        }
    }
    ::iconv_close(to);
}
#endif
