// A module for the loader's tests; FIXTURE_INTERFACE names its interface.
#include "system/module_loader.h"

extern "C" PENSION_MODULE_EXPORT const char* const pension_module_interface = FIXTURE_INTERFACE;

extern "C" PENSION_MODULE_EXPORT int fixture_entry() { return 42; }
