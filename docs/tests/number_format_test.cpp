/*
 * Checks the number formatters against fixed texts, first in the default locale and then under a
 * Russian one. Both tests run the same CheckAll, so the output must be identical in the two.
 */
#include "docs/number_format.h"

#include <gtest/gtest.h>

#include "testsupport/russian_locale.h"

using namespace pension::docs;

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

const FixedCase FixedCases[] = {
    {0.5, 0, "0"},  {1.5, 0, "2"},  {2.5, 0, "2"},   // exact halves to the even neighbour
    {0.25, 1, "0.2"}, {0.75, 1, "0.8"},
    {0.35, 1, "0.3"},  // the double lies just below 0.35
    {1.2000000476837158, 1, "1.2"}, {3.5999999046325684, 1, "3.6"},
    {2479.9999237060547, 0, "2480"}, {1420358.42, 0, "1420358"},
    {4.000000000000001, 0, "4"}, {1e20, 0, "100000000000000000000"},
};

struct GeneralCase {
    double value;
    const char* text;
};

// Six significant digits with trailing zeros dropped: 999999 stays plain, 1234567 becomes
// 1.23457e+06, and values below 0.0001 also take an exponent.
const GeneralCase GeneralCases[] = {
    {15000, "15000"}, {4.599999904632568, "4.6"}, {689.99998, "690"},
    {999999, "999999"}, {1e6, "1e+06"}, {1234567, "1.23457e+06"}, {1.3e6, "1.3e+06"},
    {0, "0"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1480.0000190734863, "1480"},
};

void CheckAll() {
    for (const auto& c : FixedCases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
    for (const auto& c : GeneralCases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
    EXPECT_EQ(FormatInt(-5), "-5");
    EXPECT_EQ(FormatInt(1234567), "1234567");
}

}  // namespace

TEST(NumberFormat, MatchesPrintfAndStreamDefaults) { CheckAll(); }

TEST(NumberFormat, IgnoresRussianLocale) {
    // Russian locales use a decimal comma, so a formatter that followed the locale would write 1,2
    // for 1.2.
    RussianLocale ru;
    SKIP_WITHOUT_RUSSIAN_LOCALE(ru);
    CheckAll();
}
