#include "ui/record.h"

namespace pension {

TCalcRecord CalcRecord;

}  // namespace pension
