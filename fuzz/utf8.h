/*
 * Decodes UTF-8 strictly into code points, encodes code points back, and cuts text into views at a
 * separator. The decoder takes a sequence's length from its first byte, gathers six bits from each
 * further byte and then judges the value; the encoder judges nothing and expects valid characters.
 * The functions share no state, and the parts that Split returns point into the caller's text, so
 * they last no longer than it.
 */
#pragma once
// UTF-8 read and written by the fuzz targets themselves, apart from the code
// they check.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pension::fuzz {

// The characters of `text`, or nothing when it is not UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
inline std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string chars;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                            : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return std::nullopt;
        // The mask keeps the payload of the lead byte: for D0 B0, n is 2, D0 & 1F gives 0x10, and
        // the next byte makes it 0x10 << 6 | 0x30 = 0x430.
        char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (t & 0x3F);
        }
        // Indexed by n: E0 80 80 decodes to 0, below 0x800, so the overlong form is refused.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        chars += c;
        i += n;
    }
    return chars;
}

inline std::string EncodeUtf8(std::u32string_view chars) {
    std::string text;
    for (const char32_t c : chars) {
        if (c < 0x80) {
            text += char(c);
        } else if (c < 0x800) {
            text += char(0xC0 | (c >> 6));
            text += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += char(0xE0 | (c >> 12));
            text += char(0x80 | ((c >> 6) & 0x3F));
            text += char(0x80 | (c & 0x3F));
        } else {
            text += char(0xF0 | (c >> 18));
            text += char(0x80 | ((c >> 12) & 0x3F));
            text += char(0x80 | ((c >> 6) & 0x3F));
            text += char(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// `text` cut at every `separator`.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // What is left is kept even when empty, so there is one part more than there are separators.
    parts.push_back(text);
    return parts;
}

}  // namespace pension::fuzz
