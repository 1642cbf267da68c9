// A module for the loader's tests; FIXTURE_INTERFACE names its interface.
extern "C" __attribute__((visibility("default"))) const char* const pension_module_interface =
    FIXTURE_INTERFACE;

extern "C" __attribute__((visibility("default"))) int fixture_entry() { return 42; }
