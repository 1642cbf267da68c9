/*
 * Rewords one input field into the form the engine reads. Sex and the guaranteed rate are matched
 * as whole words after lower-casing, and other text has its decimal comma turned into a point when
 * the list uses one. The result may view the caller's text, a fixed word or `held`, so both the
 * text and `held` must outlive it.
 */
#include "staff/input_words.h"

#include <algorithm>
#include <initializer_list>

#include "docs/letter_case.h"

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

std::string Folded(std::string_view text) { return docs::LowerCase(text); }

std::string_view InputWord(InputField field, std::string_view text, bool decimalComma,
                           std::string& held) {
    if (field == InputField::Sex) {
        const std::string folded = Folded(text);
        // SexSpellings and SexWords are paired by index, so their items must keep the same order.
        for (std::size_t item = 0; item < SexWords.size(); ++item)
            if (Among(folded, SexSpellings[item])) return SexWords[item];
        return text;
    }
    // Text that starts with a digit cannot be a rate word, so it skips the lower-casing.
    const bool number = !text.empty() && text[0] >= '0' && text[0] <= '9';
    if (field == InputField::Rate && !number &&
        std::ranges::find(GuaranteedSpellings, Folded(text)) != std::end(GuaranteedSpellings))
        return GuaranteedWord;
    if (!decimalComma || text.find(',') == std::string_view::npos) return text;
    // The caller's text is left unchanged: "0,05" becomes "0.05" in `held`.
    held.assign(text);
    std::replace(held.begin(), held.end(), ',', '.');
    return held;
}

}  // namespace pension::staff
