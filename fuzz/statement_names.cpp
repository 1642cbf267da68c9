// Statement file names from a column's values (the input's lines): each is
// UTF-8 within the length allowed, safe on Linux and Windows, and unique in
// its folder, where Windows takes upper and lower case for the same letter.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "batch/statement_name.h"
#include "fuzz/check.h"
#include "fuzz/utf8.h"

using namespace pension;

namespace {

// The letters whose case a Russian user's names differ in: Latin and Cyrillic.
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= U'а' && c <= U'я') return c - 0x20;
    if (c >= U'ѐ' && c <= U'џ') return c - 0x50;
    return c;
}

bool DeviceName(std::u32string base) {
    while (!base.empty() && base.back() == U' ') base.pop_back();
    for (char32_t& c : base) c = Upper(c);
    if (base == U"CON" || base == U"PRN" || base == U"AUX" || base == U"NUL") return true;
    return base.size() == 4 && (base.starts_with(U"COM") || base.starts_with(U"LPT")) &&
           std::u32string_view(U"123456789¹²³").find(base[3]) != std::u32string_view::npos;
}

void CheckSafe(const std::string& name) {
    fuzz::Check(name.size() <= batch::MaxStatementNameBytes, "within the length allowed");
    fuzz::Check(name.ends_with(".pdf") && name.size() > 4, "a stem and .pdf");
    const auto chars = fuzz::DecodeUtf8(name);
    fuzz::Check(chars.has_value(), "UTF-8");
    for (const char32_t c : *chars)
        fuzz::Check(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) &&
                        std::u32string_view(U"<>:\"/\\|?*").find(c) == std::u32string_view::npos,
                    "no control or forbidden character");
    const std::u32string stem = chars->substr(0, chars->size() - 4);
    fuzz::Check(stem.front() != U'.' && stem.back() != U'.' && stem.back() != U' ',
                "no leading dot, no trailing dot or blank");
    fuzz::Check(!DeviceName(stem.substr(0, stem.find(U'.'))), "no device name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    batch::StatementNames names;
    std::unordered_set<std::u32string> folder;
    for (const std::string_view value : fuzz::Split(text, '\n')) {
        const std::string name = names.Next(value);
        CheckSafe(name);
        std::u32string key = *fuzz::DecodeUtf8(name);
        for (char32_t& c : key) c = Upper(c);
        fuzz::Check(folder.insert(key).second, "unique in the folder, whatever the case");
    }
    return 0;
}
