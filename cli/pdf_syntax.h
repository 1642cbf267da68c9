#pragma once
// The PDF object syntax, read strictly: enough to copy an object's text while
// knowing what it is, where its references are, and that it is whole.

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pension::cli::pdf {

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One direct object; spans are byte positions in the text it was read from.
struct Value {
    enum class Kind { Null, Boolean, Integer, Real, Name, String, Array, Dictionary, Reference };
    Kind kind = Kind::Null;
    std::size_t begin = 0, end = 0;
    long long number = 0;  // an integer's value, or the object a reference names
    std::string_view name;  // a name's text, with its '/'
    std::string_view key;  // within a dictionary, the key it stands under
    std::vector<Value> items;  // an array's items or a dictionary's values

    // The value under `key`, or null when this is no dictionary or lacks it.
    const Value* Find(std::string_view key) const;
    bool IsName(std::string_view text) const { return kind == Kind::Name && name == text; }
};

bool IsSpace(char c);
bool IsDelimiter(char c);
bool IsDigit(char c);

// Skips white space and comments from `at`.
std::size_t SkipSpace(std::string_view text, std::size_t at);

// The object starting at `at` (after white space), leaving `at` just past it.
// Names with '#' escapes, duplicate keys, references to a generation other
// than 0 and deep nesting are refused: none is the renderer's way.
Value ReadValue(std::string_view text, std::size_t& at);

// The regular characters from `at`: a keyword such as "endobj".
std::string_view Keyword(std::string_view text, std::size_t at);

// The references within `value`, in the order they appear.
void CollectReferences(const Value& value, std::vector<const Value*>& found);

}  // namespace pension::cli::pdf
