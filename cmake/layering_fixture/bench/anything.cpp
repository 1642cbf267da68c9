#include "ui/fmain.h"
#include "cli/options.h"
