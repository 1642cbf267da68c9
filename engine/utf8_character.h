#pragma once
// One character of UTF-8 text at a time, for readers that go on past a byte
// that is not UTF-8.

#include <utf8.h>

#include <cstddef>
#include <string_view>

namespace pension {

// The well-formed UTF-8 character at the start of `s` (strict: no overlong
// form, surrogate or value past U+10FFFF): its length in bytes, and its code
// point in `cp`; 0 when there is none. Without exceptions, which the page's
// build cannot catch.
inline std::size_t Utf8Character(std::string_view s, char32_t& cp) {
    const std::string_view head = s.substr(0, 4);  // the longest character
    if (head.empty() || utf8::find_invalid(head) == 0) return 0;
    auto end = head.begin();
    cp = utf8::unchecked::next(end);
    return std::size_t(end - head.begin());
}

}  // namespace pension
