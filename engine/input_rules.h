#pragma once
// The input window's coupling rules as a state transition over its controls'
// values and enabled states, so that every front end runs the same rules.

#include <array>

#include "engine/inputs.h"

namespace pension {

// The two items of the "until retirement" and "salary growth" lists.
inline constexpr std::array<const char*, 2> YesNoItems{"да", "нет"};
inline constexpr int YesItem = 0;
inline constexpr int NoItem = 1;

// What the input window's controls show; the defaults are its start-up state.
struct InputControls {
    int Age = CalcInputs{}.Age;
    int SexItem = CalcInputs{}.SexItem;
    int VariantItem = CalcInputs{}.VariantItem;
    int PensionAge = CalcInputs{}.PensionAge;
    int UntilPensionItem = YesItem;  // contributions paid until retirement
    int StopAge = CalcInputs{}.StopAge;
    bool StopAgeEnabled = false;
    int SalaryThousands = CalcInputs{}.SalaryThousands;
    int GrowthItem = NoItem;  // model salary growth
    int GrowthPercent = CalcInputs{}.GrowthPercent;
    bool GrowthEnabled = false;
    bool GuaranteedRateChosen = CalcInputs{}.GuaranteedRateChosen;
    int RatePercent = CalcInputs{}.RatePercent;
    bool RateEnabled = false;

    friend bool operator==(const InputControls&, const InputControls&) = default;
};

// The controls by the names that the page gives them, with the values each may
// hold: what comes from outside is checked against these.
struct ValueControl {
    const char* name;
    int InputControls::*value;
    InputRange range;
};
inline constexpr ValueControl ValueControls[] = {
    {"Age", &InputControls::Age, AgeRange},
    {"SexItem", &InputControls::SexItem, Declared(InputField::Sex).range},
    {"VariantItem", &InputControls::VariantItem, VariantRange},
    {"PensionAge", &InputControls::PensionAge, PensionAgeRange},
    {"UntilPensionItem", &InputControls::UntilPensionItem, {0, int(YesNoItems.size()) - 1}},
    {"StopAge", &InputControls::StopAge, StopAgeRange},
    {"SalaryThousands", &InputControls::SalaryThousands, SalaryRange},
    {"GrowthItem", &InputControls::GrowthItem, {0, int(YesNoItems.size()) - 1}},
    {"GrowthPercent", &InputControls::GrowthPercent, GrowthRange},
    {"RatePercent", &InputControls::RatePercent, RateRange},
};
struct SwitchControl {
    const char* name;
    bool InputControls::*value;
};
inline constexpr SwitchControl SwitchControls[] = {
    {"StopAgeEnabled", &InputControls::StopAgeEnabled},
    {"GrowthEnabled", &InputControls::GrowthEnabled},
    {"GuaranteedRateChosen", &InputControls::GuaranteedRateChosen},
    {"RateEnabled", &InputControls::RateEnabled},
};

// What the user did. The control concerned already shows its new value.
enum class InputEvent {
    SexPicked,               // an item of the sex list
    UntilPensionPicked,      // an item of "contributions until retirement"
    PensionAgeChanged,       // the retirement age spin's value changed
    GrowthPicked,            // an item of "salary growth"
    GuaranteedRateSelected,  // the guaranteed rate became selected
    OtherRateFocused,        // the "other rate" button received the focus
};

// The controls after the rule of `event`, including the rules that the values
// it sets raise in turn.
InputControls ApplyRule(InputControls c, InputEvent event);

enum class InputSpin { Age, PensionAge, StopAge, Salary, Growth, Rate };

// The range of a spin.
InputRange SpinRange(InputSpin spin);

// The spin stepped by `delta` and clamped to its range, as its buttons and the
// Up and Down keys do; a change runs that spin's rule. A disabled spin stays.
InputControls StepSpin(InputControls c, InputSpin spin, int delta);

// The nine inputs of a calculation as the result window reads them.
CalcInputs InputsOf(const InputControls& c);

enum class InputList { Sex, Variant, UntilPension, Growth };

// The list's `item` picked by the user: the list shows it and its rule runs,
// also for the item already shown. An item the list lacks changes nothing.
InputControls PickItem(InputControls c, InputList list, int item);

// A click on a rate button selects it; the guaranteed rate's rule runs. The
// other rate's rule follows that button's focus (InputEvent::OtherRateFocused).
InputControls ChooseRate(InputControls c, bool guaranteed);

// The controls a user gets to by setting the start-up window to `in`, control
// by control in the window's order, every rule running as it goes.
// InputsOf gives `in` back for inputs within their ranges whose stop age is
// the retirement age or was set after a "нет".
InputControls ControlsShowing(const CalcInputs& in);

}  // namespace pension
