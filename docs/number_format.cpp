#include "docs/number_format.h"

#include <charconv>
#include <cstdio>

namespace pension::docs {

namespace {
// Room for any double in fixed notation with a few decimals (up to 309 digits).
constexpr int BufferSize = 400;
}  // namespace

std::string FormatInt(long long value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

#if defined(__cpp_lib_to_chars)
std::string FormatFixed(double value, int decimals) {
    char buf[BufferSize];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

std::string FormatGeneral(double value) {
    char buf[BufferSize];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, res.ptr);
}
#else
// The WebAssembly build's C++ library has no floating-point to_chars; its C
// library knows only the C locale, whose printf writes what to_chars would.
std::string FormatFixed(double value, int decimals) {
    char buf[BufferSize];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return std::string(buf, n > 0 ? std::size_t(n) : 0);
}

std::string FormatGeneral(double value) {
    char buf[BufferSize];
    const int n = std::snprintf(buf, sizeof buf, "%.6g", value);
    return std::string(buf, n > 0 ? std::size_t(n) : 0);
}
#endif

}  // namespace pension::docs
