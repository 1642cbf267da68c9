#include "system/fine.h"
#include "docs/print_report.h"
