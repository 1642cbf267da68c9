/*
 * Holds the amount writers to the text that std::to_chars gives for the same double, character for
 * character. One test goes through edge values, whole numbers and random integers; the other
 * compares the tariff and annuity writers with the fields of a record, both as calculated and
 * after changes.
 */
#include "cli/amount_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "engine/pension.h"

namespace pension::cli {
namespace {

// The shortest text that reads back as the same double. It takes at most 24 characters, so the
// buffer suffices, and to_chars adds no terminator, hence the end pointer.
std::string ToChars(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string Amount(double v) {
    std::string s;
    AppendAmount(s, v);
    return s;
}

TEST(AppendAmount, WritesWhatToCharsWrites) {
    std::vector<double> values = {0.0, -0.0, 0.5, 1.0, -1.0, 9.5, 1e15, 1e15 - 1, 1e16, 2e15 + 2,
                                  9007199254740993.0, 1e300, std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), 64800.0,
                                  1420358.4175, 192652.87949};
    // The last value matters most: 100000 is written "1e+05", being shorter, while 10000 ties with
    // "1e+04" and stays in plain digits.
    for (int n = 0; n <= 100000; ++n) values.push_back(n);
    // Round numbers are where the exponent form can be the shorter one.
    for (double scale = 1; scale < 1e16; scale *= 10)
        for (int lead = 1; lead < 1000; ++lead) values.push_back(lead * scale);
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) values.push_back(double(random() % (1ull << 53)));
    for (double v : values) ASSERT_EQ(Amount(v), ToChars(v)) << ToChars(v);
}

TEST(AppendTariffsAndAnnuities, WriteTheRecordsValuesWhetherKnownOrNot) {
    TCalcRecord r;
    ASSERT_EQ(CalculatePension(CalcInputs{30, 40, 5, 55, 55, false, 10, 1, 2}, r),
              CalcOutcome::Calculated);
    auto texts = [](const TCalcRecord& r) {
        std::string tariffs, annuities;
        AppendTariffs(tariffs, r);
        AppendAnnuities(annuities, r);
        return tariffs + "|" + annuities;
    };
    auto expected = [](const TCalcRecord& r) {
        return ToChars(r.EmployeeTariff) + "," + ToChars(r.EmployerTariff) + "|" +
               ToChars(r.EmployeeAnnuity) + "," + ToChars(r.EmployerAnnuity);
    };
    EXPECT_EQ(texts(r), expected(r));
    // Fixed text as well, so that a change in the calculated values themselves shows up, not just
    // a difference between the two ways of writing them.
    EXPECT_EQ(texts(r), "6.199999809265137,3.700000047683716|253.99540714952673,167.5451861333053");
    // Values that are not the engine's own for these keys, and keys off the tables.
    TCalcRecord odd = r;
    odd.EmployeeTariff = 1.25;
    odd.EmployerAnnuity = 100.5;
    EXPECT_EQ(texts(odd), expected(odd));
    // Only the keys change here, while the tariffs and annuities stay as calculated, so the text
    // must come from the record's fields even when sex, variant or ages are out of range.
    for (int sex : {0, 3}) {
        odd = r;
        odd.Sex = sex;
        odd.Variant = 9;
        odd.Age = 200;
        odd.PensionAge = -1;
        EXPECT_EQ(texts(odd), expected(odd));
    }
}

}  // namespace
}  // namespace pension::cli
