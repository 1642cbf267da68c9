#include "docs/number_format.h"

#include <charconv>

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

}  // namespace pension::docs
