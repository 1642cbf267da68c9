/*
 * Turns a calculation's inputs into the text of a link fragment and reads such a fragment back.
 * Writing walks the input declarations in order and joins name=value parts with "&". Reading
 * splits at "&" and "=", decodes the escapes and matches names against the same declarations, then
 * hands the texts to ResolveInputs for the range checks and defaults. ControlsShowing turns the
 * result into control states. A refused part ends the reading with a Russian message and start-up
 * controls, so nothing is half applied.
 */
#include "engine/input_link.h"

#include <algorithm>
#include <array>
#include <optional>

namespace pension {
namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The text with its %XX escapes decoded, or nothing for a broken escape.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%41" passes with i = 0 and size 3 and gives 4 *
        // 16 + 1 = 65, "A", while "%4" is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string Quoted(std::string_view text) { return "«" + Printable(text, 40) + "»"; }

LinkReading Ignored(std::string what) {
    return {.controls = {}, .taken = false, .ignored = "Ссылка не применена: " + what + "."};
}

// What a value of the input may be, in the command line's words.
std::string Accepted(const InputDeclaration& d) {
    const std::string span = SpanText(d.range, "–"), words = WordsText(d, " или ");
    switch (d.kind) {
    case InputKind::Whole: return span;
    case InputKind::Word: return words;
    case InputKind::WholeOrWord: break;
    }
    return span + " или " + words;
}

// An input's value as the command line writes it.
std::string ValueText(const InputDeclaration& d, const CalcInputs& in) {
    const int v = in.*d.value;
    // An item outside the list is its last, as the calculation takes a sex.
    if (d.kind == InputKind::Word)
        return d.words[v >= d.range.lo && v <= d.range.hi ? v - d.range.lo : d.WordCount() - 1];
    // While the flag is set the word stands for the input, and the number held beside it is not
    // written.
    if (d.flag && in.*d.flag) return d.words[0];
    return std::to_string(v);
}

}  // namespace

// Every input is written, defaults included. The values are digits or plain ASCII words, so none
// needs a %-escape.
std::string InputLink(const InputControls& c) {
    const CalcInputs in = InputsOf(c);
    std::string link;
    for (const InputDeclaration& d : InputDeclarations) {
        if (!link.empty()) link += '&';
        link.append(d.option).append("=").append(ValueText(d, in));
    }
    return link;
}

LinkReading ReadInputLink(std::string_view fragment) {
    if (fragment.starts_with('#')) fragment.remove_prefix(1);
    if (fragment.empty()) return {};
    // These strings own the decoded text. InputTexts holds only views of them, so they must
    // outlive the ResolveInputs call and the message built after it.
    std::array<std::optional<std::string>, std::size(InputDeclarations)> values;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view part = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view{} : fragment.substr(amp + 1);
        // Empty parts are skipped, so "age=30&&sex=male&" reads like the same text without the
        // spare separators.
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        const auto name = Unescaped(part.substr(0, eq));
        const auto value = eq == std::string_view::npos ? std::nullopt : Unescaped(part.substr(eq + 1));
        if (!name || !value) return Ignored("непонятная часть " + Quoted(part));
        std::size_t field = 0;
        while (field < values.size() && *name != InputDeclarations[field].option) ++field;
        if (field == values.size()) return Ignored("неизвестное имя " + Quoted(*name));
        if (values[field]) return Ignored("имя " + Quoted(*name) + " повторено");
        values[field] = *value;
    }
    // A fragment of separators alone counts as no fragment: start-up state and no message.
    if (std::none_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); })) return {};
    InputTexts texts;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) texts[InputDeclarations[i].field] = *values[i];
    CalcInputs in;
    InputError error;
    if (!ResolveInputs(texts, in, error)) {
        const InputDeclaration& d = Declared(error.field);
        // Dereferencing is sound because ResolveInputs reports an error only for a field whose
        // text was present.
        return Ignored(Quoted(std::string(d.option) + "=" + *values[std::size_t(error.field)]) +
                       " вне допустимых значений (" + Accepted(d) + ")");
    }
    return {.controls = ControlsShowing(in), .taken = true, .ignored = {}};
}

}  // namespace pension
