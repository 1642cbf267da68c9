#pragma once
// Formats a value as the published tables print it, so tests compare digits.

#include <cstdio>
#include <string>

inline std::string Digits(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}
