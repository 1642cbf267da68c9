/*
 * Turns the inputs shown by the controls into a link fragment of name=value parts joined by "&",
 * and reads such a fragment back. Reading goes in stages: split at "&", decode escapes, find each
 * name, let ResolveInputs check the values, then replay the result through ControlsShowing. The
 * first problem in any stage ends the reading with a one-line Russian message and start-up
 * controls, so a fragment is never applied in part.
 */
#include "engine/input_link.h"

#include <algorithm>
#include <array>
#include <optional>

namespace pension {
namespace {

// In the order of InputField, as pension-calc's options name them.
constexpr std::array<const char*, 8> OptionNames{"age",    "sex",      "variant", "pension-age",
                                                 "stop-age", "salary", "growth",  "rate"};
// Parallel to OptionNames: one index picks the name, the member and, by cast, the InputField. A
// new field must take the same position in all of them, or a text would land in another input.
constexpr std::optional<std::string_view> InputTexts::*Members[] = {
    &InputTexts::Age,    &InputTexts::Sex,    &InputTexts::Variant, &InputTexts::PensionAge,
    &InputTexts::StopAge, &InputTexts::Salary, &InputTexts::Growth,  &InputTexts::Rate};

// Gives -1 for a character that is no hex digit, which Unescaped tests as a negative value.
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
        // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
        // "%41" passes and gives 4 * 16 + 1 = 65, the letter A.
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
std::string Accepted(InputField field) {
    auto span = [](InputRange r) { return std::to_string(r.lo) + "–" + std::to_string(r.hi); };
    switch (field) {
    case InputField::Age: return span(AgeRange);
    case InputField::Sex: return std::string(SexWords[0]) + " или " + SexWords[1];
    case InputField::Variant: return span(VariantRange);
    case InputField::PensionAge: return span(PensionAgeRange);
    case InputField::StopAge: return span(StopAgeRange);
    case InputField::Salary: return span(SalaryRange);
    case InputField::Growth: return span(GrowthRange);
    case InputField::Rate: break;
    }
    return span(RateRange) + " или " + GuaranteedWord;
}

}  // namespace

std::string InputLink(const InputControls& c) {
    const CalcInputs in = InputsOf(c);
    // Same order as OptionNames. All eight are written, start-up values too, so the link does not
    // depend on what the defaults are.
    const std::string values[] = {
        std::to_string(in.Age),
        SexWords[in.SexItem == 0 ? 0 : 1],
        std::to_string(in.VariantItem),
        std::to_string(in.PensionAge),
        std::to_string(in.StopAge),
        std::to_string(in.SalaryThousands),
        std::to_string(in.GrowthPercent),
        in.GuaranteedRateChosen ? GuaranteedWord : std::to_string(in.RatePercent)};
    std::string link;
    for (std::size_t i = 0; i < OptionNames.size(); ++i) {
        if (i) link += '&';
        link.append(OptionNames[i]).append("=").append(values[i]);
    }
    return link;
}

LinkReading ReadInputLink(std::string_view fragment) {
    if (fragment.starts_with('#')) fragment.remove_prefix(1);
    if (fragment.empty()) return {};
    // Owns the decoded strings. InputTexts holds only views into them, so this array has to
    // outlive the ResolveInputs call and the error message.
    std::array<std::optional<std::string>, OptionNames.size()> values;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view part = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view{} : fragment.substr(amp + 1);
        if (part.empty()) continue;
        // The split comes before decoding, so an escaped "%3D" or "%26" stays inside its name or
        // value. Only the first "=" separates; later ones belong to the value.
        const std::size_t eq = part.find('=');
        const auto name = Unescaped(part.substr(0, eq));
        const auto value = eq == std::string_view::npos ? std::nullopt : Unescaped(part.substr(eq + 1));
        if (!name || !value) return Ignored("непонятная часть " + Quoted(part));
        std::size_t field = 0;
        while (field < OptionNames.size() && *name != OptionNames[field]) ++field;
        if (field == OptionNames.size()) return Ignored("неизвестное имя " + Quoted(*name));
        // An empty value counts as given, so "age=&age=30" is a repetition.
        if (values[field]) return Ignored("имя " + Quoted(*name) + " повторено");
        values[field] = *value;
    }
    // A fragment of nothing but "&" is treated like an empty one, without a message.
    if (std::none_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); })) return {};
    InputTexts texts;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) texts.*Members[i] = *values[i];
    CalcInputs in;
    InputError error;
    if (!ResolveInputs(texts, in, error)) {
        // ResolveInputs fails only on a field whose text was present, so values[field] holds a
        // string here.
        const auto field = std::size_t(error.field);
        return Ignored(Quoted(std::string(OptionNames[field]) + "=" + *values[field]) +
                       " вне допустимых значений (" + Accepted(error.field) + ")");
    }
    return {.controls = ControlsShowing(in), .taken = true, .ignored = {}};
}

}  // namespace pension
