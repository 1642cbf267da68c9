#include <QWidget>
#include "docs/print_report.h"
#include "cli/options.h"
