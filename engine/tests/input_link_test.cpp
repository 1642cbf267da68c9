/*
 * Checks the text form of the inputs carried in a link: writing it from the controls, reading it
 * back, and refusing bad ones. Reading yields the controls, a flag for whether the link was taken,
 * and a message when it was ignored. A link is taken whole or not at all, so a refused one must
 * leave the start-up controls.
 */
#include "engine/input_link.h"

#include <gtest/gtest.h>

#include "testsupport/worked_examples.h"

using namespace pension;

namespace {

TEST(InputLink, WritesTheCommandLinesOptions) {
    EXPECT_EQ(InputLink(ControlsShowing(worked::Savings.in)),
              "age=30&sex=female&variant=2&pension-age=55&stop-age=55&salary=40&growth=5&rate=10");
    // Start-up values are written out in full, and the guaranteed rate appears as its word, not as
    // the percentage held behind it.
    EXPECT_EQ(InputLink(InputControls{}),
              "age=30&sex=male&variant=0&pension-age=60&stop-age=60&salary=15&growth=0&rate=guaranteed");
}

TEST(InputLink, ReadsBackWhatItWrote) {
    for (const auto* e : worked::All) {
        SCOPED_TRACE(e->what);
        const InputControls c = ControlsShowing(e->in);
        // The leading # is added here because the writer leaves it out, while the reader accepts a
        // fragment with or without it.
        const LinkReading r = ReadInputLink("#" + InputLink(c));
        EXPECT_TRUE(r.taken);
        EXPECT_EQ(r.ignored, "");
        EXPECT_EQ(r.controls, c);
    }
}

TEST(InputLink, TakesPartialAndEscapedLinksAsTheCommandLineDoes) {
    // Inputs left out follow the others: female alone moves both ages to 55, and a pension age of
    // 65 carries the stop age along. Empty parts between & signs are skipped, and %34%30 reads as
    // 40. Stop age 61 is taken although it exceeds the pension age of 60, because reading checks
    // ranges and leaves the age rules to the calculation.
    const struct {
        const char* fragment;
        CalcInputs in;
    } cases[] = {
        {"sex=female", {.PensionAge = 55, .StopAge = 55, .SexItem = 1}},
        {"pension-age=65&&age=%34%30&", {.Age = 40, .PensionAge = 65, .StopAge = 65}},
        {"stop-age=61&age=40", {.Age = 40, .StopAge = 61}},
        {"rate=0&growth=20", {.GrowthPercent = 20, .GuaranteedRateChosen = false, .RatePercent = 0}},
    };
    for (const auto& c : cases) {
        const LinkReading r = ReadInputLink(c.fragment);
        EXPECT_TRUE(r.taken) << c.fragment << ": " << r.ignored;
        EXPECT_EQ(r.controls, ControlsShowing(c.in)) << c.fragment;
    }
}

TEST(InputLink, IgnoresAWholeLinkWithAnythingWrongAndSaysWhat) {
    // An empty link is not taken but gives no message, since nothing was asked for. Words are
    // case-sensitive, a repeated name is refused even when both values are valid, and a decoded
    // line break is shown escaped as \n.
    const struct {
        const char* fragment;
        const char* ignored;
    } cases[] = {
        {"", ""},
        {"#", ""},
        {"&&", ""},
        {"age=90&sex=female", "Ссылка не применена: «age=90» вне допустимых значений (16–80)."},
        {"age=30&rate=-1", "Ссылка не применена: «rate=-1» вне допустимых значений (0–20 или guaranteed)."},
        {"sex=Female", "Ссылка не применена: «sex=Female» вне допустимых значений (male или female)."},
        {"salary=", "Ссылка не применена: «salary=» вне допустимых значений (5–100)."},
        {"age=30&colour=red", "Ссылка не применена: неизвестное имя «colour»."},
        {"age=30&age=31", "Ссылка не применена: имя «age» повторено."},
        {"<script>alert(1)</script>", "Ссылка не применена: непонятная часть «<script>alert(1)</script>»."},
        {"age=%3", "Ссылка не применена: непонятная часть «age=%3»."},
        {"age=3%0a0", "Ссылка не применена: «age=3\\n0» вне допустимых значений (16–80)."},
    };
    for (const auto& c : cases) {
        const LinkReading r = ReadInputLink(c.fragment);
        EXPECT_FALSE(r.taken) << c.fragment;
        EXPECT_EQ(r.ignored, c.ignored) << c.fragment;
        // Good parts beside a bad one are dropped too: after age=90&sex=female the sex is still
        // male.
        EXPECT_EQ(r.controls, InputControls{}) << c.fragment;
    }
}

}  // namespace
