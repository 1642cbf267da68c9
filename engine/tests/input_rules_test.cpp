/*
 * Checks how the input controls react to a user and how they convert to and from calculation
 * inputs. User actions are modelled as functions from one control state to the next, so a case is
 * a list of actions folded over a default state and compared with the expected end state. Further
 * tests drive the spins to the ends of their ranges and send inputs through the controls and back.
 */
#include "engine/input_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <tuple>
#include <vector>

#include "testsupport/worked_examples.h"

using namespace pension;

namespace {

using Action = std::function<InputControls(InputControls)>;

Action Pick(InputList list, int item) {
    // The list and item are captured by value, because the action runs later, after Pick has
    // returned.
    return [=](InputControls c) { return PickItem(c, list, item); };
}
Action Sex(int item) { return Pick(InputList::Sex, item); }
Action UntilPension(int item) { return Pick(InputList::UntilPension, item); }
Action GrowthList(int item) { return Pick(InputList::Growth, item); }
// The sign of n gives the direction and its size the number of steps, so -3 makes three single
// steps down and 0 returns the controls unchanged.
Action Step(InputSpin spin, int n) {
    return [=](InputControls c) {
        // One step at a time, as the buttons and keys go.
        for (int i = 0; i < (n < 0 ? -n : n); ++i) c = StepSpin(c, spin, n < 0 ? -1 : 1);
        return c;
    };
}
// A click on a radio button selects it and, for "other", gives it the focus.
Action Other() {
    // The order follows the click: the choice is made first, then the focus event is applied to
    // the state it left. Leaving out the event would test only half of what a click does.
    return [](InputControls c) { return ApplyRule(ChooseRate(c, false), InputEvent::OtherRateFocused); };
}
Action Guaranteed() {
    return [](InputControls c) { return ChooseRate(c, true); };
}

// The defaults are the starting state of the controls, which the case "nothing" confirms. A case
// therefore names only the fields that its actions should leave different.
struct Expect {
    int pensionAge = 60, stopAge = 60;
    bool stopEnabled = false;
    int growth = 0;
    bool growthEnabled = false;
    int rate = 10;
    bool rateEnabled = false;
};

struct Case {
    const char* name;
    std::vector<Action> actions;
    Expect expect;
};

TEST(InputRules, FollowTheUsersActions) {
    using enum InputSpin;
    // The order of actions matters. In "female with 'нет' keeps the stop age", the stop age is
    // freed at 60 and stepped to 57, and picking the sex then moves only the retirement age, to
    // 55. The rules let the stop age stand above it; refusing such ages is left to the
    // calculation. In "'да' again copies and disables", the ages reach 64 and 51 before the copy
    // makes both 64.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"female with 'да'", {Sex(1)}, {.pensionAge = 55, .stopAge = 55}},
        {"female with 'нет' keeps the stop age", {UntilPension(1), Step(StopAge, -3), Sex(1)},
         {.pensionAge = 55, .stopAge = 57, .stopEnabled = true}},
        {"male overwrites the user's retirement age", {Sex(1), Step(PensionAge, 10), Sex(0)}, {}},
        {"female picked twice", {Sex(1), Step(PensionAge, 2), Sex(1)}, {.pensionAge = 55, .stopAge = 55}},
        {"stepping the retirement age carries the stop age", {Step(PensionAge, 3)},
         {.pensionAge = 63, .stopAge = 63}},
        {"'нет' enables the stop age at the retirement age", {Step(PensionAge, 2), UntilPension(1)},
         {.pensionAge = 62, .stopAge = 62, .stopEnabled = true}},
        {"after 'нет' the retirement age moves alone", {UntilPension(1), Step(PensionAge, 4)},
         {.pensionAge = 64, .stopAge = 60, .stopEnabled = true}},
        {"'да' again copies and disables",
         {UntilPension(1), Step(PensionAge, 4), Step(StopAge, -9), UntilPension(0)},
         {.pensionAge = 64, .stopAge = 64}},
        {"a disabled stop age does not step", {Step(StopAge, 5)}, {}},
        {"retirement age stops at 80", {Step(PensionAge, 25)}, {.pensionAge = 80, .stopAge = 80}},
        {"retirement age stops at 35", {Step(PensionAge, -30)}, {.pensionAge = 35, .stopAge = 35}},
        {"growth 'да' enables at 0", {GrowthList(0)}, {.growthEnabled = true}},
        {"growth 'нет' disables at 0", {GrowthList(0), Step(Growth, 7), GrowthList(1)}, {}},
        {"growth 'да' again restarts at 0", {GrowthList(0), Step(Growth, 7), GrowthList(1), GrowthList(0)},
         {.growthEnabled = true}},
        {"an item the list lacks changes nothing", {Sex(2), UntilPension(-1), GrowthList(2)}, {}},
        {"growth stops at 20", {GrowthList(0), Step(Growth, 25)}, {.growth = 20, .growthEnabled = true}},
        {"'Иная' enables the rate", {Other()}, {.rateEnabled = true}},
        {"guaranteed disables the rate, value kept", {Other(), Step(Rate, 3), Guaranteed()}, {.rate = 13}},
        {"'Иная' again shows the last rate", {Other(), Step(Rate, -2), Guaranteed(), Other()},
         {.rate = 8, .rateEnabled = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh controls, so the cases do not depend on their order. Only
        // the state after the last action is compared.
        InputControls s;
        for (const auto& act : c.actions) s = act(s);
        EXPECT_EQ(s.PensionAge, c.expect.pensionAge);
        EXPECT_EQ(s.StopAge, c.expect.stopAge);
        EXPECT_EQ(s.StopAgeEnabled, c.expect.stopEnabled);
        EXPECT_EQ(s.GrowthPercent, c.expect.growth);
        EXPECT_EQ(s.GrowthEnabled, c.expect.growthEnabled);
        EXPECT_EQ(s.RatePercent, c.expect.rate);
        EXPECT_EQ(s.RateEnabled, c.expect.rateEnabled);
    }
}

TEST(InputRules, SpinsClampToTheInputRanges) {
    // The member pointer lets one loop body read whichever field the spin is meant to move.
    const struct {
        InputSpin spin;
        int InputControls::*value;
        InputRange range;
    } spins[] = {{InputSpin::Age, &InputControls::Age, AgeRange},
                 {InputSpin::Salary, &InputControls::SalaryThousands, SalaryRange}};
    for (const auto& s : spins) {
        InputControls c;
        // Two hundred steps reach the end only while a range spans no more than 200; a wider range
        // needs more steps here. The surplus steps check that the value stays at the end once it
        // is there.
        for (int i = 0; i < 200; ++i) c = StepSpin(c, s.spin, 1);
        EXPECT_EQ(c.*s.value, s.range.hi);
        for (int i = 0; i < 200; ++i) c = StepSpin(c, s.spin, -1);
        EXPECT_EQ(c.*s.value, s.range.lo);
        EXPECT_EQ(SpinRange(s.spin).lo, s.range.lo);
        // A step of any size lands on an end of the range, without overflowing.
        EXPECT_EQ(StepSpin(c, s.spin, INT_MAX).*s.value, s.range.hi);
        // The controls stand at the low end here, so one step up comes first; otherwise the large
        // step down would pass without moving anything.
        EXPECT_EQ(StepSpin(StepSpin(c, s.spin, 1), s.spin, INT_MIN).*s.value, s.range.lo);
    }
}

TEST(InputRules, InputsAreWhatTheControlsShow) {
    InputControls c;
    c = ApplyRule(c, InputEvent::OtherRateFocused);
    c.GuaranteedRateChosen = false;
    // The fields are set directly, without the rules that PickItem applies. That is why the
    // retirement age is still 60 below, where picking this sex would have made it 55.
    c.SexItem = 1;
    c.VariantItem = 3;
    const CalcInputs in = InputsOf(c);
    EXPECT_EQ(in.SexItem, 1);
    EXPECT_EQ(in.VariantItem, 3);
    EXPECT_FALSE(in.GuaranteedRateChosen);
    EXPECT_EQ(in.RatePercent, 10);
    EXPECT_EQ(in.PensionAge, 60);
}

// Every worked example, and a stop age set after "нет", comes back from the
// controls that a user sets to show it.
TEST(InputRules, ControlsShowingGiveTheInputsBack) {
    std::vector<CalcInputs> inputs;
    for (const auto* e : worked::All) inputs.push_back(e->in);
    // A stop age one year above the retirement age is an error for the calculation, yet the
    // controls must still be able to show it.
    inputs.push_back({.Age = 40, .PensionAge = 60, .StopAge = 61});
    // These ages would be refused as well, since 80 is not below 35. They check that showing
    // inputs neither validates nor adjusts them, even with the sex whose picking resets the
    // retirement age.
    inputs.push_back({.Age = 80, .SalaryThousands = 100, .GrowthPercent = 20, .PensionAge = 35,
                      .StopAge = 16, .GuaranteedRateChosen = false, .RatePercent = 0, .SexItem = 1,
                      .VariantItem = 3});
    for (const CalcInputs& in : inputs) {
        const InputControls c = ControlsShowing(in);
        const CalcInputs back = InputsOf(c);
        // The tuples compare eight fields at once. RatePercent is kept out because it has no
        // effect on the calculation while the guaranteed rate is chosen; it is compared separately
        // below when it counts.
        EXPECT_EQ(std::tie(back.Age, back.SexItem, back.VariantItem, back.PensionAge, back.StopAge,
                           back.SalaryThousands, back.GrowthPercent, back.GuaranteedRateChosen),
                  std::tie(in.Age, in.SexItem, in.VariantItem, in.PensionAge, in.StopAge,
                           in.SalaryThousands, in.GrowthPercent, in.GuaranteedRateChosen))
            << in.Age << " " << in.StopAge;
        if (!in.GuaranteedRateChosen) {
            EXPECT_EQ(back.RatePercent, in.RatePercent);
        }
        // The controls a user could not reach alone are never shown.
        EXPECT_EQ(c.StopAgeEnabled, c.UntilPensionItem == NoItem);
        EXPECT_EQ(c.RateEnabled, !c.GuaranteedRateChosen);
    }
}

}  // namespace
