// Windows-1251 both ways. Text (UTF-8) that the code page holds comes back
// from its bytes unchanged, and any other is refused; bytes that stand for
// characters come back from their text unchanged.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "system/windows1251.h"
#include "fuzz/check.h"
#include "fuzz/utf8.h"

using namespace pension;

namespace {

// The bytes' text as UTF-8: every Windows-1251 character lies in the BMP.
std::string TextOf(std::string_view bytes) {
    const std::u16string wide = system::FromWindows1251(bytes);
    return fuzz::EncodeUtf8(std::u32string(wide.begin(), wide.end()));
}

// Whether the code page has a byte for `c` (0x98 has no character).
bool Held(char32_t c) {
    static const std::u16string all = [] {
        std::string bytes;
        for (int b = 0; b < 256; ++b)
            if (b != 0x98) bytes += char(b);
        return system::FromWindows1251(bytes);
    }();
    return c < 0x10000 && all.find(char16_t(c)) != std::u16string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The input as text.
    const auto chars = fuzz::DecodeUtf8(input);
    bool holdable = chars.has_value();
    for (std::size_t i = 0; holdable && i < chars->size(); ++i) holdable = Held((*chars)[i]);
    std::string bytes;
    bool encoded = true;
    try {
        bytes = system::ToWindows1251(input);
    } catch (const std::runtime_error&) {
        encoded = false;
    }
    fuzz::Check(encoded == holdable, "what the code page holds is encoded, the rest refused");
    if (encoded) {
        fuzz::Check(bytes.size() == chars->size(), "a byte a character");
        fuzz::Check(TextOf(bytes) == input, "text comes back from its bytes");
    }

    // The input as bytes.
    if (input.find('\x98') == std::string_view::npos)
        fuzz::Check(system::ToWindows1251(TextOf(input)) == input, "bytes come back from their text");
    return 0;
}
