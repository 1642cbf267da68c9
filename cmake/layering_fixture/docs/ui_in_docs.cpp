#include "docs/fine.h"
#include "ui/fmain.h"
