/*
 * Converts UTF-8 to Windows-1251 bytes and those bytes to UTF-16 or UTF-8. Both directions share
 * one table for 0x80-0xBF and use arithmetic for the rest, so they must change together. Encoding
 * throws on text it cannot represent, while decoding accepts every byte.
 */
#include "system/windows1251.h"

#include <utf8.h>

#include <stdexcept>

namespace pension::system {
namespace {

// The upper half below the Cyrillic alphabet (0xC0-0xFF: U+0410-U+044F).
constexpr char16_t From80[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// Index 24, the byte 0x98: its U+FFFD entry only serves decoding. Encoding skips it, so U+FFFD in
// a text throws instead of becoming 0x98.
constexpr int NoCharacter = 0x98 - 0x80;

char ByteOf(char32_t c) {
    if (c < 0x80) return char(c);
    // For example, U+0416 gives 0xC0 + 6 = 0xC6.
    if (c >= 0x0410 && c <= 0x044F) return char(0xC0 + (c - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (From80[i] == c && i != NoCharacter) return char(0x80 + i);
    throw std::runtime_error("text not representable in Windows-1251");
}

char16_t CharacterOf(unsigned char b) {
    return b < 0x80 ? char16_t(b) : b < 0xC0 ? From80[b - 0x80] : char16_t(0x0410 + b - 0xC0);
}

}  // namespace

std::string ToWindows1251(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());  // never longer than the UTF-8 text
    // Strict UTF-8: no overlong forms, surrogates or values above U+10FFFF.
    if (utf8::find_invalid(utf8) != std::string_view::npos) throw std::runtime_error("text is not UTF-8");
    // The unchecked decoder tests neither bounds nor validity, so it depends on the check above.
    for (auto at = utf8.begin(); at != utf8.end();) bytes += ByteOf(utf8::unchecked::next(at));
    return bytes;
}

std::u16string FromWindows1251(std::string_view bytes) {
    // Each byte becomes exactly one UTF-16 unit, so the sizes match.
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = CharacterOf(static_cast<unsigned char>(bytes[i]));
    return text;
}

void AppendUtf8FromWindows1251(std::string& out, std::string_view bytes) {
    for (char ch : bytes) {
        const char16_t u = CharacterOf(static_cast<unsigned char>(ch));
        if (u < 0x80) {
            out += ch;
        } else if (u < 0x800) {
            // Byte 0xC0 is U+0410 and becomes 0xD0 0x90.
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else {
            // Byte 0xB9 is U+2116 and becomes 0xE2 0x84 0x96; no character here needs four bytes.
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
}

}  // namespace pension::system
