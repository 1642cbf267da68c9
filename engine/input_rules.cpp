/*
 * Models the input window as a value: each operation takes the controls by copy, changes them and
 * returns the new state. StepSpin, PickItem and ChooseRate stand for user actions and pass the
 * matching event to ApplyRule, which adjusts the dependent controls through Set. Set may call
 * ApplyRule again when the retirement age changes. ControlsShowing replays these actions from the
 * start-up state to reach given inputs, and InputsOf extracts the inputs from a state.
 */
#include "engine/input_rules.h"

#include <algorithm>
#include <optional>

namespace pension {
namespace {

int& ValueOf(InputControls& c, InputSpin spin) {
    switch (spin) {
    case InputSpin::Age: return c.Age;
    case InputSpin::PensionAge: return c.PensionAge;
    case InputSpin::StopAge: return c.StopAge;
    case InputSpin::Salary: return c.SalaryThousands;
    case InputSpin::Growth: return c.GrowthPercent;
    case InputSpin::Rate: break;
    }
    return c.RatePercent;
}

// Age, retirement age and salary have no enabled state of their own, so they count as enabled.
bool EnabledOf(const InputControls& c, InputSpin spin) {
    switch (spin) {
    case InputSpin::StopAge: return c.StopAgeEnabled;
    case InputSpin::Growth: return c.GrowthEnabled;
    case InputSpin::Rate: return c.RateEnabled;
    default: return true;
    }
}

// Sets a spin as its owner's code does: clamped, and a changed value raises
// the spin's own rule at once.
void Set(InputControls& c, InputSpin spin, int value) {
    const InputRange range = SpinRange(spin);
    int& held = ValueOf(c, spin);
    const int clamped = std::clamp(value, range.lo, range.hi);
    // An unchanged value raises no rule. The chain is short in any case: a new retirement age may
    // set the stop age, which raises nothing further.
    if (clamped == held) return;
    // The value must be stored before the rule runs, since the rule reads the retirement age from
    // the controls.
    held = clamped;
    if (spin == InputSpin::PensionAge) c = ApplyRule(c, InputEvent::PensionAgeChanged);
}

}  // namespace

InputRange SpinRange(InputSpin spin) {
    switch (spin) {
    case InputSpin::Age: return AgeRange;
    case InputSpin::PensionAge: return PensionAgeRange;
    case InputSpin::StopAge: return StopAgeRange;
    case InputSpin::Salary: return SalaryRange;
    case InputSpin::Growth: return GrowthRange;
    case InputSpin::Rate: break;
    }
    return RateRange;
}

InputControls ApplyRule(InputControls c, InputEvent event) {
    switch (event) {
    case InputEvent::SexPicked:
        // The retirement age goes to the sex's own, the user's choice notwithstanding;
        // the explicit stop age also covers an age that already held it.
        for (int sex : {0, 1}) {
            if (c.SexItem != sex) continue;
            Set(c, InputSpin::PensionAge, DefaultPensionAge(sex));
            // Usually the line above has already moved the stop age through PensionAgeChanged.
            // This one matters when the retirement age already had the sex's value, so that no
            // change event was raised.
            if (c.UntilPensionItem == YesItem) Set(c, InputSpin::StopAge, DefaultPensionAge(sex));
        }
        break;
    case InputEvent::UntilPensionPicked:
        if (c.UntilPensionItem == NoItem) c.StopAgeEnabled = true;
        if (c.UntilPensionItem == YesItem) c.StopAgeEnabled = false;
        // Runs for either item, so picking "нет" also starts from the retirement age. Set ignores
        // the enabled state, which lets it move a spin that was just disabled.
        Set(c, InputSpin::StopAge, c.PensionAge);
        break;
    case InputEvent::PensionAgeChanged:
        if (c.UntilPensionItem == YesItem) Set(c, InputSpin::StopAge, c.PensionAge);
        break;
    case InputEvent::GrowthPicked:
        if (c.GrowthItem == YesItem) c.GrowthEnabled = true;
        if (c.GrowthItem == NoItem) c.GrowthEnabled = false;
        // Growth returns to 0 even when "да" is picked again, so a growth value has to be set
        // after the pick.
        if (c.GrowthItem == YesItem || c.GrowthItem == NoItem) Set(c, InputSpin::Growth, 0);
        break;
    case InputEvent::GuaranteedRateSelected: c.RateEnabled = false; break;
    case InputEvent::OtherRateFocused: c.RateEnabled = true; break;
    }
    return c;
}

InputControls StepSpin(InputControls c, InputSpin spin, int delta) {
    // Clamped before it is set, so that no step overflows.
    const InputRange r = SpinRange(spin);
    // The sum is taken in long long: 30 plus the largest int would overflow an int, but here it is
    // clamped to 80 for the age before narrowing.
    if (EnabledOf(c, spin))
        Set(c, spin, int(std::clamp(static_cast<long long>(ValueOf(c, spin)) + delta, (long long)r.lo, (long long)r.hi)));
    return c;
}

InputControls PickItem(InputControls c, InputList list, int item) {
    struct Of {
        int InputControls::*value;
        int items;
        std::optional<InputEvent> rule;
    };
    // Maps the list to its member, its item count and its rule. The variant list has no rule, so
    // picking there changes only the item.
    const Of of = [&]() -> Of {
        switch (list) {
        case InputList::Sex: return {&InputControls::SexItem, int(SexItemNames.size()), InputEvent::SexPicked};
        case InputList::Variant: return {&InputControls::VariantItem, int(VariantNames.size()), std::nullopt};
        case InputList::UntilPension:
            return {&InputControls::UntilPensionItem, int(YesNoItems.size()), InputEvent::UntilPensionPicked};
        case InputList::Growth: break;
        }
        return {&InputControls::GrowthItem, int(YesNoItems.size()), InputEvent::GrowthPicked};
    }();
    if (item < 0 || item >= of.items) return c;
    c.*of.value = item;
    return of.rule ? ApplyRule(c, *of.rule) : c;
}

// Choosing the other rate only moves the selection; the rate spin stays disabled until
// OtherRateFocused is applied.
InputControls ChooseRate(InputControls c, bool guaranteed) {
    c.GuaranteedRateChosen = guaranteed;
    return guaranteed ? ApplyRule(c, InputEvent::GuaranteedRateSelected) : c;
}

// The order matters, because picking a sex resets the retirement age, and a changed retirement age
// carries the stop age along while "да" is shown. For a woman with retirement age 55 and stop age
// 50, the pick gives 55 and 55; the stop age differs, so "нет" enables its spin and a step of -5
// gives 50.
InputControls ControlsShowing(const CalcInputs& in) {
    InputControls c;
    auto set = [&c](InputSpin spin, int value, int now) { c = StepSpin(c, spin, value - now); };
    set(InputSpin::Age, in.Age, c.Age);
    c = PickItem(c, InputList::Sex, in.SexItem == 0 ? 0 : 1);
    c = PickItem(c, InputList::Variant, in.VariantItem);
    set(InputSpin::PensionAge, in.PensionAge, c.PensionAge);
    if (in.StopAge != c.StopAge) {
        c = PickItem(c, InputList::UntilPension, NoItem);
        set(InputSpin::StopAge, in.StopAge, c.StopAge);
    }
    set(InputSpin::Salary, in.SalaryThousands, c.SalaryThousands);
    // "да" comes first because StepSpin leaves a disabled spin alone. The pick also zeroes the
    // growth, and the step is then measured from that 0.
    if (in.GrowthPercent != c.GrowthPercent) {
        c = PickItem(c, InputList::Growth, YesItem);
        set(InputSpin::Growth, in.GrowthPercent, c.GrowthPercent);
    }
    // The focus event is needed to enable the rate spin before it is stepped. With the guaranteed
    // rate, in.RatePercent is not carried over and the controls keep their start-up rate.
    if (!in.GuaranteedRateChosen) {
        // A click on "other" selects it and gives it the focus.
        c = ApplyRule(ChooseRate(c, false), InputEvent::OtherRateFocused);
        set(InputSpin::Rate, in.RatePercent, c.RatePercent);
    }
    return c;
}

// Values are taken whether or not their spin is enabled. The enabled states and the two yes/no
// items are dropped.
CalcInputs InputsOf(const InputControls& c) {
    return {.Age = c.Age,
            .SalaryThousands = c.SalaryThousands,
            .GrowthPercent = c.GrowthPercent,
            .PensionAge = c.PensionAge,
            .StopAge = c.StopAge,
            .GuaranteedRateChosen = c.GuaranteedRateChosen,
            .RatePercent = c.RatePercent,
            .SexItem = c.SexItem,
            .VariantItem = c.VariantItem};
}

}  // namespace pension
