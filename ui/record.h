#pragma once
// The record of the last calculation, one for the whole process: the result
// window writes it (CalculatePension) and the print reads it.

#include "engine/calc_record.h"

namespace pension {

extern TCalcRecord CalcRecord;

}  // namespace pension
