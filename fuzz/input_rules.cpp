// The input window's rules under any sequence of the user's actions (a byte
// each): every value stays within its range, the enabled states follow the
// lists, and what the rules tie together stays tied.

#include <cstdint>

#include "engine/input_rules.h"
#include "fuzz/bytes.h"
#include "fuzz/check.h"

using namespace pension;

namespace {

bool Within(int value, InputRange range) { return value >= range.lo && value <= range.hi; }

void CheckConsistent(const InputControls& c) {
    for (const InputSpin spin : {InputSpin::Age, InputSpin::PensionAge, InputSpin::StopAge,
                                 InputSpin::Salary, InputSpin::Growth, InputSpin::Rate}) {
        const CalcInputs in = InputsOf(c);
        const int values[] = {in.Age, in.PensionAge, in.StopAge, in.SalaryThousands,
                              in.GrowthPercent, in.RatePercent};
        fuzz::Check(Within(values[int(spin)], SpinRange(spin)), "a spin within its range");
    }
    fuzz::Check(c.StopAgeEnabled == (c.UntilPensionItem == NoItem), "the stop age open when not until retirement");
    fuzz::Check(c.UntilPensionItem == NoItem || c.StopAge == c.PensionAge, "until retirement: stop at the pension age");
    fuzz::Check(c.GrowthEnabled == (c.GrowthItem == YesItem), "the growth open with growth");
    fuzz::Check(c.GrowthItem == YesItem || c.GrowthPercent == 0, "no growth: 0 percent");
    fuzz::Check(c.RateEnabled == !c.GuaranteedRateChosen, "the rate open with the other rate");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    InputControls c;
    CheckConsistent(c);
    while (!bytes.Empty()) {
        const std::uint8_t action = bytes.Byte();
        const int item = (action >> 4) & 1;
        switch (action % 8) {
        case 0: c.SexItem = item; c = ApplyRule(c, InputEvent::SexPicked);
            fuzz::Check(c.PensionAge == DefaultPensionAge(item), "a sex sets its pension age");
            break;
        case 1: c.UntilPensionItem = item; c = ApplyRule(c, InputEvent::UntilPensionPicked); break;
        case 2: c.GrowthItem = item; c = ApplyRule(c, InputEvent::GrowthPicked); break;
        case 3: c.GuaranteedRateChosen = true; c = ApplyRule(c, InputEvent::GuaranteedRateSelected); break;
        // A click on "other" selects it and gives it the focus.
        case 4: c.GuaranteedRateChosen = false; c = ApplyRule(c, InputEvent::OtherRateFocused); break;
        case 5: c.VariantItem = (action >> 4) % 4; break;
        default: {
            // A spin stepped by its buttons or keys, or by a page at a time.
            const auto spin = InputSpin((action >> 3) % 6);
            const int delta = (action & 0x80 ? 10 : 1) * (action % 8 == 6 ? 1 : -1);
            const InputControls before = c;
            c = StepSpin(c, spin, delta);
            const bool enabled = spin == InputSpin::StopAge ? before.StopAgeEnabled
                               : spin == InputSpin::Growth  ? before.GrowthEnabled
                               : spin == InputSpin::Rate    ? before.RateEnabled : true;
            fuzz::Check(enabled || c == before, "a disabled spin stays");
            break;
        }
        }
        CheckConsistent(c);
    }
    return 0;
}
