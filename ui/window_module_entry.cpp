// The entry point of pension-calculator-windows.so, the one symbol it exports.
#include "ui/linked_windows.h"

extern "C" Q_DECL_EXPORT OnDemandWindows* PensionOnDemandWindows() { return &LinkedWindows(); }
