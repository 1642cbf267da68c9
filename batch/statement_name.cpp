#include "batch/statement_name.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "docs/letter_case.h"
#include "engine/utf8_character.h"

namespace pension::batch {
namespace {

constexpr std::string_view Extension = ".pdf";

bool Forbidden(char32_t cp) {
    if (cp >= 0x80) return cp < 0xA0;  // the C1 controls
    return cp < 0x20 || cp == 0x7F ||
           std::string_view("<>:\"/\\|?*").find(char(cp)) != std::string_view::npos;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 (the digits ¹, ² and ³ too) name
// devices on Windows, whatever follows a dot.
bool DeviceName(std::string_view stem) {
    std::string base(stem.substr(0, stem.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    for (const char* d : {"CON", "PRN", "AUX", "NUL"})
        if (base == d) return true;
    if (!base.starts_with("COM") && !base.starts_with("LPT")) return false;
    const std::string_view digit = std::string_view(base).substr(3);
    return (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "¹" ||
           digit == "²" || digit == "³";
}

// Cuts `stem` to at most `bytes`, at a character's start.
void CutTo(std::string& stem, std::size_t bytes) {
    if (stem.size() <= bytes) return;
    while (bytes > 0 && (static_cast<unsigned char>(stem[bytes]) & 0xC0) == 0x80) --bytes;
    stem.resize(bytes);
}

// No trailing dot or blank, which Windows drops, and no empty stem.
void MendEnd(std::string& stem) {
    if (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.back() = '_';
    if (stem.empty()) stem = "_";
}

}  // namespace

std::string SafeStem(std::string_view value) {
    std::string stem;
    stem.reserve(value.size());
    while (!value.empty()) {
        char32_t cp = 0;
        const std::size_t n = Utf8Character(value, cp);
        if (n == 0 || Forbidden(cp)) stem += '_';
        else stem.append(value.substr(0, n));
        value.remove_prefix(std::max<std::size_t>(n, 1));
    }
    if (!stem.empty() && stem[0] == '.') stem[0] = '_';
    // The mark goes before the first dot: after it, the name still is the device's.
    if (DeviceName(stem)) stem.insert(std::min(stem.find('.'), stem.size()), "_");
    MendEnd(stem);
    return stem;
}

std::string StatementNames::Next(std::string_view value) {
    const std::string stem = SafeStem(value);
    for (unsigned repeat = 1;; ++repeat) {
        const std::string suffix = repeat == 1 ? "" : " (" + std::to_string(repeat) + ")";
        std::string name = stem;
        CutTo(name, MaxStatementNameBytes - Extension.size() - suffix.size());
        MendEnd(name);
        name.append(suffix).append(Extension);
        if (given_.insert(docs::UpperCase(name)).second) return name;
    }
}

}  // namespace pension::batch
