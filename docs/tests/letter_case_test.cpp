#include "docs/letter_case.h"

#include <gtest/gtest.h>

namespace {

using pension::docs::Capitalised;
using pension::docs::LowerCase;
using pension::docs::UpperCase;

TEST(LetterCase, MapsLatinAndTheCyrillicBlockBothWays) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"az", "AZ"},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"ёѐђџ", "ЁЀЂЏ"},  // the ends of the block beside the Russian letters
        {"0-9 №ßé€", "0-9 №ßé€"},  // no letter of those alphabets: as they are
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperCase(c.lower), c.upper) << c.lower;
        EXPECT_EQ(LowerCase(c.upper), c.lower) << c.upper;
    }
    // Bytes that are not UTF-8 stay between the letters mapped.
    EXPECT_EQ(UpperCase("я\xFFя\xD1"), "Я\xFFЯ\xD1");
    EXPECT_EQ(LowerCase("\xC0\xB0Я\xED\xA0\x80Z"), "\xC0\xB0я\xED\xA0\x80z");
}

TEST(LetterCase, CapitalisedChangesTheFirstCharacterAlone) {
    const struct {
        const char* text;
        const char* capitalised;
    } cases[] = {
        {"страховая", "Страховая"}, {"ёлка ёлка", "Ёлка ёлка"}, {"abc", "Abc"},
        {"1 я", "1 я"},             {"\xFFя", "\xFFя"},         {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Capitalised(c.text), c.capitalised) << c.text;
}

}  // namespace
