/*
 * Changes letter case by fixed code point offsets, with no locale involved. Mapped decodes the
 * valid UTF-8 stretches of a text, passes each character through Upper or Lower and encodes it
 * again; Capitalised sends just the first character that way.
 */
#include "docs/letter_case.h"

#include <utf8.h>

#include <iterator>

namespace pension::docs {
namespace {

char32_t Upper(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'а' && c <= U'я')) return c - 0x20;
    // The second Cyrillic range lies 0x50 apart: ё U+0451 becomes Ё U+0401, both two bytes long.
    if (c >= U'ѐ' && c <= U'џ') return c - 0x50;
    return c;
}

char32_t Lower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я')) return c + 0x20;
    if (c >= U'Ѐ' && c <= U'Џ') return c + 0x50;
    return c;
}

// `text` with `map` applied to each character of its well-formed stretches.
template <class Map>
std::string Mapped(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (;;) {
        const std::size_t bad = utf8::find_invalid(text);
        const std::string_view good = text.substr(0, bad);
        for (auto at = good.begin(); at != good.end();)
            utf8::unchecked::append(map(utf8::unchecked::next(at)), std::back_inserter(out));
        if (bad == std::string_view::npos) return out;
        // The bad byte is copied unchanged and the scan resumes right after it.
        out += text[bad];
        text.remove_prefix(bad + 1);
    }
}

}  // namespace

std::string UpperCase(std::string_view utf8) { return Mapped(utf8, Upper); }

std::string LowerCase(std::string_view utf8) { return Mapped(utf8, Lower); }

std::string Capitalised(std::string_view utf8) {
    auto end = utf8.begin();
    // Four bytes hold the longest UTF-8 character. When the first byte is bad, `end` stays at the
    // start and the text comes back unchanged.
    if (!utf8.empty() && utf8::find_invalid(utf8.substr(0, 4)) != 0) utf8::unchecked::next(end);
    const auto first = std::size_t(end - utf8.begin());
    return UpperCase(utf8.substr(0, first)) + std::string(utf8.substr(first));
}

}  // namespace pension::docs
