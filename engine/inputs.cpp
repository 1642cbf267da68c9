/*
 * Converts between text and calculation inputs, driven by the input declarations. ResolveInputs
 * walks the declarations, fills in defaults that depend on earlier inputs and passes each given
 * text to ReadInput, which tries the words and then a number. Failures are described by joining
 * what was received, made displayable by Printable, with what the declaration accepts. The
 * remaining functions build range, word and help texts from the same declarations, so messages
 * follow the accepted values.
 */
#include "engine/inputs.h"

#include <charconv>
#include <cstdio>

#include "engine/utf8_character.h"

namespace pension {
namespace {

// Bytes in the well-formed UTF-8 character at the start of `s`, or 0 when it is
// malformed or a C1 control, which some terminals obey as escapes.
std::size_t PrintableUtf8(std::string_view s) {
    char32_t cp = 0;
    const std::size_t n = Utf8Character(s, cp);
    // 0xA0 is the first code point after the C1 controls. A cp left at 0 also falls below it and
    // counts as malformed.
    return cp < 0xA0 ? 0 : n;
}

std::string Got(std::string_view text) {
    std::string s = "got \"";
    s += Printable(text);
    s += "\", expected ";
    return s;
}

std::string WholeFromTo(InputRange range) {
    return "a whole number from " + std::to_string(range.lo) + " to " + std::to_string(range.hi);
}

// A sign is refused rather than read, so that "-0" and "+5" fare alike.
std::string SignHint(std::string_view text) {
    return !text.empty() && (text[0] == '-' || text[0] == '+') ? " (digits only, no sign)" : "";
}

// Digits are checked first because from_chars would accept a minus sign. A number too large for
// int fails through ec; leading zeros are accepted, so "007" reads as 7.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Room for the longest escape, such as \x1b: four characters and the terminating zero.
        char escaped[5];
        std::string_view piece;
        std::size_t used = 1;
        if (c >= 0x20 && c < 0x7F && c != '\\') piece = text.substr(i, 1);
        else if (c == '\\') piece = "\\\\";
        else if (c == '\t') piece = "\\t";
        else if (c == '\n') piece = "\\n";
        else if (c == '\r') piece = "\\r";
        else if ((used = PrintableUtf8(text.substr(i))) != 0) piece = text.substr(i, used);
        else {
            // The failed UTF-8 test left `used` at 0; it is set back to 1 below so that the loop
            // moves past this byte.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            piece = escaped;
            used = 1;
        }
        // A multi-byte character counts as one, an escape as all its characters. With a limit of
        // 40 and 38 shown, a \x1b would reach 42, so it is left out whole and the ellipsis, itself
        // not counted, ends the text.
        const std::size_t width = used > 1 ? 1 : piece.size();
        if (shown + width > limit) {
            out += "\u2026";
            break;
        }
        out += piece;
        shown += width;
        i += used;
    }
    return out;
}

bool ReadWhole(std::string_view text, InputRange range, int& value, std::string& why) {
    int v = 0;
    // Parsing into a local leaves the caller's value untouched on failure.
    if (ParseInt(text, v) && v >= range.lo && v <= range.hi) {
        value = v;
        return true;
    }
    why = Got(text) + WholeFromTo(range) + SignHint(text);
    return false;
}

std::string SpanText(InputRange range, std::string_view dash) {
    return std::to_string(range.lo) + std::string(dash) + std::to_string(range.hi);
}

std::string WordsText(const InputDeclaration& d, std::string_view between) {
    std::string s;
    for (int i = 0; i < d.WordCount(); ++i) {
        if (i) s += between;
        s += d.words[i];
    }
    return s;
}

std::string Expected(const InputDeclaration& d) {
    switch (d.kind) {
    case InputKind::Whole: return WholeFromTo(d.range);
    case InputKind::Word: return WordsText(d, " or ");
    case InputKind::WholeOrWord: break;
    }
    return WholeFromTo(d.range) + " or " + WordsText(d, " or ");
}

std::string OptionHelp(const InputDeclaration& d) {
    const int start = StartValue(d);
    const std::pair<std::string_view, std::string> fields[] = {
        {"{range}", SpanText(d.range, "-")},
        {"{words}", WordsText(d, " or ")},
        {"{start-female}", std::to_string(DefaultPensionAge(1))},
        {"{start}", d.kind == InputKind::Word ? d.words[start - d.range.lo] : std::to_string(start)},
    };
    std::string help = d.help;
    // Each placeholder is replaced wherever it occurs. The loop ends because no replacement
    // contains its own placeholder, and the closing brace keeps {start} from matching
    // {start-female}.
    for (const auto& [name, text] : fields)
        for (std::size_t at; (at = help.find(name)) != std::string::npos;) help.replace(at, name.size(), text);
    return help;
}

bool ReadInput(const InputDeclaration& d, std::string_view text, CalcInputs& in, std::string& why) {
    for (int i = 0; i < d.WordCount(); ++i) {
        if (text != d.words[i]) continue;
        // For the sex, "female" is word 1 and the range starts at 0, so the item is 1. The one
        // word of a WholeOrWord input sets the flag instead and leaves the number as it was.
        if (d.kind == InputKind::Word) in.*d.value = d.range.lo + i;
        else in.*d.flag = true;
        return true;
    }
    int v = 0;
    // A Word input refuses digits, so "1" is not accepted as a sex.
    if (d.kind != InputKind::Word && ParseInt(text, v) && v >= d.range.lo && v <= d.range.hi) {
        SetInput(in, d, v);
        return true;
    }
    why = Got(text) + Expected(d) + (d.kind == InputKind::Word ? "" : SignHint(text));
    return false;
}

// Needs a declaration with a value member, which InflationInput lacks. Clearing the flag makes the
// number count instead of the word.
void SetInput(CalcInputs& in, const InputDeclaration& d, int value) {
    in.*d.value = value;
    if (d.flag) in.*d.flag = false;
}

bool ResolveInputs(const InputTexts& texts, CalcInputs& in, InputError& error) {
    in = CalcInputs{};
    // Defaults rely on the declaration order: sex, then retirement age, then stop age. With only
    // "female" given, both ages become 55; a retirement age of 58 given as well makes the stop age
    // 58.
    for (const InputDeclaration& d : InputDeclarations) {
        // What an absent input follows, as the window's rules have it.
        if (d.field == InputField::PensionAge) in.PensionAge = DefaultPensionAge(in.SexItem);
        if (d.field == InputField::StopAge) in.StopAge = in.PensionAge;
        const std::optional<std::string_view>& text = texts[d.field];
        // On failure `in` keeps the inputs read so far, so callers should use it only after true
        // is returned.
        if (text && !ReadInput(d, *text, in, error.why)) {
            error.field = d.field;
            return false;
        }
    }
    return true;
}

}  // namespace pension
