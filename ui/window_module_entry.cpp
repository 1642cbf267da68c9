// The entry point of pension-calculator-windows.so and its interface, the symbols it exports.
#include "ui/linked_windows.h"

extern "C" Q_DECL_EXPORT OnDemandWindows* PensionOnDemandWindows() { return &LinkedWindows(); }

extern "C" Q_DECL_EXPORT const char* const pension_module_interface = PENSION_WINDOWS_INTERFACE;
