/*
 * Brings the wordings a staff list may use for sex, rate and numbers to the forms the input reader
 * is given. InputWord folds the case of a word, looks it up among the spellings and returns the
 * matching standard word; text it does not know goes back unchanged. The result may view the
 * caller's `text` or `held`, so both must outlive it.
 */
#include "staff/input_words.h"

#include <algorithm>
#include <initializer_list>

namespace pension::staff {
namespace {

// The words of each sex item, folded; the window's item first.
const std::initializer_list<std::string_view> SexSpellings[2] = {
    {"мужской", "муж", "м", "male"},
    {"женский", "жен", "ж", "female"},
};
constexpr std::string_view GuaranteedSpellings[] = {"гарантированная", "guaranteed"};

bool Among(std::string_view folded, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), folded) != words.end();
}

}  // namespace

std::string Folded(std::string_view text) {
    std::string s(text);
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(s[i]);
        if (c >= 'A' && c <= 'Z') {
            c = c + ('a' - 'A');
        } else if (c == 0xD0 && i + 1 < s.size()) {
            auto& next = reinterpret_cast<unsigned char&>(s[i + 1]);
            if (next == 0x81) {  // Ё
                c = 0xD1;
                next = 0x91;
            } else if (next >= 0x90 && next <= 0x9F) {  // А-П
                next += 0x20;
            } else if (next >= 0xA0 && next <= 0xAF) {  // Р-Я
                c = 0xD1;
                // The second byte wraps into the next lead byte's range: Р is D0 A0 and becomes D1
                // 80. Each case swaps two bytes for two, so the length never changes.
                next -= 0x20;
            }
            ++i;
        }
    }
    return s;
}

std::string_view InputWord(InputField field, std::string_view text, bool decimalComma,
                           std::string& held) {
    if (field == InputField::Sex) {
        const std::string folded = Folded(text);
        // The item's index serves both tables, so SexSpellings must keep the order of SexWords.
        for (std::size_t item = 0; item < SexWords.size(); ++item)
            if (Among(folded, SexSpellings[item])) return SexWords[item];
        return text;
    }
    // No spelling starts with a digit, so numeric rates pass without being folded.
    const bool number = !text.empty() && text[0] >= '0' && text[0] <= '9';
    if (field == InputField::Rate && !number &&
        std::ranges::find(GuaranteedSpellings, Folded(text)) != std::end(GuaranteedSpellings))
        return GuaranteedWord;
    if (!decimalComma || text.find(',') == std::string_view::npos) return text;
    held.assign(text);
    std::replace(held.begin(), held.end(), ',', '.');
    return held;
}

}  // namespace pension::staff
