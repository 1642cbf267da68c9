/*
 * Reads one PDF object at a time by recursive descent and returns a tree of values whose names and
 * keys are views into the text, so the text must outlive the tree. Read picks a branch by the
 * first character and hands dictionaries, arrays and numbers to their own readers; the first two
 * call Read again for what they hold. These readers share the position `at`, passed by reference
 * and left just past what was read. Input that does not fit throws Malformed, so a caller never
 * gets half an object.
 */
#include "cli/pdf_syntax.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace pension::cli::pdf {
namespace {

// Bounds the recursion, so that deep nesting ends in Malformed and not in an exhausted stack. An
// item inside 32 arrays is still read, one inside 33 is refused.
constexpr int kMaxDepth = 32;

bool IsRegular(char c) { return !IsDelimiter(c); }

// Returns `at` itself when a delimiter or the end of the text stands there; callers take that as
// an empty token.
std::size_t TokenEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && IsRegular(text[at])) ++at;
    return at;
}

[[noreturn]] void Unexpected(std::string_view text, std::size_t at) {
    // At a delimiter the token is empty, so at least one character is taken to have something to
    // quote.
    const std::string_view token = text.substr(at, std::max<std::size_t>(1, TokenEnd(text, at) - at));
    throw Malformed("unexpected \"" + std::string(token.substr(0, 16)) + "\" at byte " + std::to_string(at));
}

// "[+-]digits", "[+-]digits.digits", ".digits" and the like.
bool IsNumber(std::string_view token, bool& real) {
    // A lone sign or a lone dot has no digits and fails, as does "1.2.3" with its two dots; "5."
    // passes as a real.
    std::size_t i = token.empty() || (token[0] != '+' && token[0] != '-') ? 0 : 1;
    std::size_t digits = 0, dots = 0;
    for (; i < token.size(); ++i) {
        if (IsDigit(token[i])) ++digits;
        else if (token[i] == '.') ++dots;
        else return false;
    }
    real = dots == 1;
    return digits > 0 && dots <= 1;
}

Value Read(std::string_view text, std::size_t& at, int depth);

Value ReadDictionary(std::string_view text, std::size_t& at, int depth) {
    Value v;
    // Set before the loop, because Find returns null on anything but a dictionary and the test for
    // a repeated key would then never fire.
    v.kind = Value::Kind::Dictionary;
    v.begin = at;
    at += 2;
    for (;;) {
        at = SkipSpace(text, at);
        if (text.substr(at, 2) == ">>") break;
        if (at >= text.size()) throw Malformed("a dictionary that does not end");
        if (text[at] != '/') Unexpected(text, at);
        // The slash tested above makes this a name. If the value after it is missing, as in "/A
        // >>", the next Read stops at the '>' and throws.
        const Value key = Read(text, at, depth);
        if (v.Find(key.name)) throw Malformed("a key twice in a dictionary: " + std::string(key.name.substr(0, 32)));
        v.items.push_back(Read(text, at, depth));
        // Read knows nothing of the key, so it is set once the value is in place.
        v.items.back().key = key.name;
    }
    at += 2;
    v.end = at;
    return v;
}

Value ReadArray(std::string_view text, std::size_t& at, int depth) {
    Value v;
    v.kind = Value::Kind::Array;
    v.begin = at++;
    for (;;) {
        at = SkipSpace(text, at);
        if (at < text.size() && text[at] == ']') break;
        if (at >= text.size()) throw Malformed("an array that does not end");
        v.items.push_back(Read(text, at, depth));
    }
    v.end = ++at;
    return v;
}

// A literal string: parentheses balance unless escaped.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    // The opening parenthesis at `at` is counted too: "(a(b)c)" takes `open` through 1, 2, 1 and
    // 0, and the string ends there.
    int open = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        // The escaped character is stepped over uncounted, so "\)" closes nothing. A backslash at
        // the very end runs out of the loop into the throw.
        if (text[i] == '\\') ++i;
        else if (text[i] == '(') ++open;
        else if (text[i] == ')' && --open == 0) return i + 1;
    }
    throw Malformed("a string that does not end");
}

std::size_t HexStringEnd(std::string_view text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>') return i + 1;
        if (!IsSpace(c) && !IsDigit(c) && !((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            throw Malformed("a hexadecimal string with \"" + std::string(1, c) + "\"");
    }
    throw Malformed("a hexadecimal string that does not end");
}

// A number, or the reference "N G R" that starts with one.
Value ReadNumber(std::string_view text, std::size_t& at) {
    Value v;
    v.begin = at;
    const std::size_t end = TokenEnd(text, at);
    const std::string_view token = text.substr(at, end - at);
    bool real = false;
    if (!IsNumber(token, real)) Unexpected(text, at);
    // From here `at` stands after the first number and moves on only if a whole reference follows.
    // In "[1 2 3]" the look ahead at 2 thus consumes nothing.
    at = end;
    v.end = end;
    if (real) {
        v.kind = Value::Kind::Real;
        return v;
    }
    v.kind = Value::Kind::Integer;
    // from_chars accepts a minus but no plus, so a plus is skipped.
    const char* first = token.data() + (token[0] == '+' ? 1 : 0);
    if (std::from_chars(first, token.data() + token.size(), v.number).ec != std::errc())
        throw Malformed("a number out of range at byte " + std::to_string(v.begin));
    // An object number has no sign, so a signed integer cannot start a reference.
    if (!IsDigit(token[0])) return v;
    // "N G R": an unsigned generation, then R alone.
    std::size_t g = SkipSpace(text, end);
    const std::size_t gEnd = TokenEnd(text, g);
    // `g == end` means that nothing separates the number from what follows.
    if (g == end || gEnd == g || !std::all_of(text.begin() + long(g), text.begin() + long(gEnd), IsDigit)) return v;
    const std::size_t r = SkipSpace(text, gEnd);
    // The whole token must be R: "1 0 RG" is three tokens, not a reference followed by G.
    if (r == gEnd || text.substr(r, TokenEnd(text, r) - r) != "R") return v;
    if (text.substr(g, gEnd - g).find_first_not_of('0') != std::string_view::npos)
        throw Malformed("a reference to a generation other than 0 at byte " + std::to_string(v.begin));
    v.kind = Value::Kind::Reference;
    // For "12 0 R" the value keeps number 12 and its span covers all six characters, so a copier
    // can replace the reference as one piece.
    at = v.end = r + 1;
    return v;
}

Value Read(std::string_view text, std::size_t& at, int depth) {
    if (depth > kMaxDepth) throw Malformed("objects nested too deep");
    at = SkipSpace(text, at);
    if (at >= text.size()) throw Malformed("an object cut short");
    const char c = text[at];
    // Tested before the single '<' below, which starts a hexadecimal string.
    if (c == '<' && text.substr(at, 2) == "<<") return ReadDictionary(text, at, depth + 1);
    if (c == '[') return ReadArray(text, at, depth + 1);
    Value v;
    v.begin = at;
    if (c == '/') {
        v.kind = Value::Kind::Name;
        // The search starts after the slash, since the slash is itself a delimiter and would end
        // the name at once.
        at = TokenEnd(text, at + 1);
        v.name = text.substr(v.begin, at - v.begin);
        // An escape would let one name be spelled in two ways, and Find and IsName compare the
        // bytes as written.
        if (v.name.find('#') != std::string_view::npos) throw Malformed("a name with an escape");
    } else if (c == '(' || c == '<') {
        v.kind = Value::Kind::String;
        at = c == '(' ? StringEnd(text, at) : HexStringEnd(text, at);
    } else if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
        return ReadNumber(text, at);
    } else if (IsDelimiter(c)) {
        Unexpected(text, at);
    } else {
        const std::string_view word = Keyword(text, at);
        // For "null" the kind stays at its default, Null.
        if (word == "true" || word == "false") v.kind = Value::Kind::Boolean;
        else if (word != "null") Unexpected(text, at);
        at += word.size();
    }
    v.end = at;
    return v;
}

}  // namespace

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0; }
bool IsDelimiter(char c) { return IsSpace(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        if (IsSpace(text[at])) ++at;
        else if (text[at] == '%') while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
        else break;
    }
    return at;
}

Value ReadValue(std::string_view text, std::size_t& at) { return Read(text, at, 0); }

std::string_view Keyword(std::string_view text, std::size_t at) {
    return at < text.size() ? text.substr(at, TokenEnd(text, at) - at) : std::string_view();
}

// Looks only at this dictionary's own entries, not into nested ones. The pointer is good as long
// as `items` is not changed.
const Value* Value::Find(std::string_view key) const {
    if (kind != Kind::Dictionary) return nullptr;
    for (const Value& v : items)
        if (v.key == key) return &v;
    return nullptr;
}

// The pointers lead into `value` itself, so it must stay alive and unchanged while `found` is
// used.
void CollectReferences(const Value& value, std::vector<const Value*>& found) {
    if (value.kind == Value::Kind::Reference) found.push_back(&value);
    for (const Value& item : value.items) CollectReferences(item, found);
}

}  // namespace pension::cli::pdf
