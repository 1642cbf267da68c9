#pragma once
// A calculation's inputs as the fragment of a link to the browser page, with
// the command line's option names and values, e.g.
// "age=30&sex=female&variant=2&pension-age=55&stop-age=55&salary=40&growth=5&rate=10".

#include <string>
#include <string_view>

#include "engine/input_rules.h"

namespace pension {

// The fragment for the inputs that the controls show.
std::string InputLink(const InputControls& c);

struct LinkReading {
    InputControls controls;  // the start-up state unless `taken`
    bool taken = false;      // the fragment gave the inputs
    std::string ignored;     // not taken: one line saying what was ignored; empty for no fragment
};

// The controls that a fragment sets, through the window's rules (ControlsShowing).
// Absent inputs take their start-up values as on the command line. A fragment
// with an unknown name, a repeated name, a part without "=", a bad %-escape or
// a value that the command line refuses is ignored as a whole.
LinkReading ReadInputLink(std::string_view fragment);

}  // namespace pension
