#pragma once
// The printable report "pprint.html": Windows-1251, CR LF after every line.

#include <string>

#include "system/scratch_file.h"
#include "engine/calc_record.h"

namespace pension::docs {

inline constexpr const char* PrintReportFileName = "pprint.html";

// The seventeen values the report is written from; the whole-rouble ones are
// floors taken from the record.
struct PrintReportParams {
    int Age = 0, StopAge = 0, PensionAge = 0, Variant = 0, Sex = 0;
    double Salary = 0, EmployeeTariff = 0, EmployerTariff = 0;
    double EmployerSumRub = 0, EmployeeSumRub = 0;
    double EmployerReserveRub = 0, EmployeeReserveRub = 0;
    double EmployerPensionRub = 0, EmployeePensionRub = 0;
    double RatePercent = 0, GrowthPercent = 0, GuaranteedPensionRub = 0;
};

// Whether the record holds a completed calculation (both annuity factors
// positive), so that the pension parts are defined. Without one, the parts are
// given as 0 by PrintReportParamsFrom.
bool PrintReportAvailable(const TCalcRecord& r);

// Derives the parameters from the record (needs a completed calculation:
// the pension parts divide by the annuity factors).
PrintReportParams PrintReportParamsFrom(const TCalcRecord& r);

// The complete document as UTF-8 text, CR LF after every line.
std::string PrintReportText(const PrintReportParams& p);

// The complete document bytes.
std::string PrintReportBytes(const PrintReportParams& p);

// Writes the document to "pprint.html" in the current directory.
system::WriteResult WritePrintReport(const PrintReportParams& p);

}  // namespace pension::docs
