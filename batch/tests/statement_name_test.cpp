/*
 * Checks SafeStem on a table of single values and StatementNames on sequences of requests. The
 * order of the Next calls matters: each adds to the names its object remembers, so an expected
 * number follows from the calls before it. The length checks start with a fresh object.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "batch/statement_name.h"

namespace pension::batch {
namespace {

TEST(StatementName, StemsAreSafeOnAnySystem) {
    const struct {
        const char* value;
        const char* stem;
    } cases[] = {
        {"Иванова Анна Петровна", "Иванова Анна Петровна"},
        {"Петров/Сидоров", "Петров_Сидоров"},
        {"..\\..\\etc", "_._.._etc"},
        {".hidden", "_hidden"},
        {"a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h"},
        {"tab\there\x1b[2J\x7f", "tab_here_[2J_"},
        {"\xC2\x85next line", "_next line"},     // a C1 control
        {"bad\xFF\xC3(utf", "bad__(utf"},         // bytes that are not UTF-8
        {"\xE0\x80\xAF", "___"},                  // an overlong slash
        {"ends in a dot.", "ends in a dot_"},
        {"trailing blank ", "trailing blank_"},
        {"", "_"},
        {"CON", "CON_"},
        {"lpt1.txt", "lpt1_.txt"},
        {"nul .tar.gz", "nul _.tar.gz"},
        {"com²", "com²_"},
        {"COM10", "COM10"},
        {"№ 7 — «отдел»", "№ 7 — «отдел»"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeStem(c.value), c.stem) << c.value;
}

TEST(StatementName, RepeatsAreNumberedAndNamesStayWithinTheLimit) {
    StatementNames names;
    EXPECT_EQ(names.Next("Иванов Иван"), "Иванов Иван.pdf");
    EXPECT_EQ(names.Next("Иванов Иван"), "Иванов Иван (2).pdf");
    // This value's plain name was already given as the repeat above, so it gets a number of its
    // own after the " (2)" it came with.
    EXPECT_EQ(names.Next("Иванов Иван (2)"), "Иванов Иван (2) (2).pdf");
    EXPECT_EQ(names.Next("Иванов Иван"), "Иванов Иван (3).pdf");
    // One file on Windows, whatever the case of its letters.
    EXPECT_EQ(names.Next("ИВАНОВ ИВАН"), "ИВАНОВ ИВАН (4).pdf");
    EXPECT_EQ(names.Next("Ёлкин"), "Ёлкин.pdf");
    EXPECT_EQ(names.Next("ёлкин"), "ёлкин (2).pdf");
    EXPECT_EQ(names.Next("Иванов/Иван"), "Иванов_Иван.pdf");

    // Two-byte letters: a cut never splits one, with or without a repeat's number.
    const std::string straddling = std::string(95, 'x') + "яя";
    StatementNames fresh;
    // ".pdf" leaves 96 bytes for the stem. The first two-byte letter would fill bytes 96 and 97,
    // so it is dropped whole and 95 remain.
    EXPECT_EQ(fresh.Next(straddling), std::string(95, 'x') + ".pdf");
    // " (2).pdf" takes 8 bytes, which leaves 92 for the stem.
    EXPECT_EQ(fresh.Next(straddling), std::string(92, 'x') + " (2).pdf");
    // Exactly at the limit: 2 + 94 + 4 = 100 bytes.
    EXPECT_EQ(fresh.Next("я" + std::string(94, 'x') + "я"), "я" + std::string(94, 'x') + ".pdf");
    for (const std::string& value : {std::string(300, 'x'), "ж" + std::string(95, 'x') + "я"}) {
        // Twelve requests carry the number past 9, where " (10)" needs one more byte than " (9)"
        // and the stem must shrink again.
        for (int i = 0; i < 12; ++i) {
            const std::string name = fresh.Next(value);
            EXPECT_LE(name.size(), MaxStatementNameBytes) << name;
            EXPECT_TRUE(name.ends_with(".pdf")) << name;
            // SafeStem turns the bytes of a broken character into '_', so a name cut inside one
            // would not come back unchanged.
            EXPECT_EQ(SafeStem(name), name) << "whole characters only: " << name;
        }
    }
}

}  // namespace
}  // namespace pension::batch
