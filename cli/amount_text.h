#pragma once
// The text of amounts in the batch output: the shortest decimal that reads back
// as the same double. Tariffs and annuity factors depend only on sex, variant
// and ages, so their texts are made once, for all threads, and reused.

#include <string>

#include "engine/calc_record.h"

namespace pension::cli {

// Appends the shortest text that reads back as `v`, as std::to_chars writes it.
void AppendAmount(std::string& out, double v);

// Append "EmployeeTariff,EmployerTariff" and "EmployeeAnnuity,EmployerAnnuity"
// of a record. A value that is not the engine's own for the record's sex,
// variant and ages is formatted afresh, so the text is always the value's.
void AppendTariffs(std::string& out, const TCalcRecord& r);
void AppendAnnuities(std::string& out, const TCalcRecord& r);

}  // namespace pension::cli
