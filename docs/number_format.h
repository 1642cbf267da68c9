#pragma once
// Number texts for the documents. All of them ignore the user's locale: the
// calculator runs in Russian locales, where the C library writes a decimal comma.

#include <string>

namespace pension::docs {

// Decimal digits, a minus sign when negative (printf "%d").
std::string FormatInt(long long value);

// Rounded to `decimals` places, an exact half to the even neighbour, with a
// point (printf "%.0f" / "%.1f").
std::string FormatFixed(double value, int decimals);

// Six significant digits in general notation, as a default text stream writes
// a double: 15000, 4.6, 690, 1e+06, 1.23457e+06.
std::string FormatGeneral(double value);

}  // namespace pension::docs
