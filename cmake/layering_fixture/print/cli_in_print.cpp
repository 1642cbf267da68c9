#include <QPainter>
#include "docs/fine.h"
#include "cli/options.h"
