#pragma once
// The on-demand windows as compiled into whatever links them: the module, and
// the tests and tools that open the windows without loading it.

#include "ui/window_module.h"

OnDemandWindows& LinkedWindows();
