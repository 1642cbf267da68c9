#pragma once
// Dates and times of a workbook as its sheet shows them in a Russian locale
// (the format's date separator "/" a point): a cell's serial
// number (days since 1899-12-30, as the 1900 date system counts them) under its
// number format code.

#include <string>
#include <string_view>

namespace pension::staff {

// Whether the number format `code` shows a date or a time.
bool IsDateFormat(std::string_view code);

// Appends `serial` as `code` shows it; false, with nothing appended, when
// `code` is no date format or `serial` is no date it can show.
bool AppendShownDate(std::string& out, double serial, std::string_view code);

// The serial number of an ISO 8601 date and time ("1978-07-18",
// "1978-07-18T00:00:00.000Z"); false when `iso` is none.
bool SerialOfIsoDate(std::string_view iso, double& serial);

}  // namespace pension::staff
