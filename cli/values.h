#pragma once
// Reading the calculation inputs from text, shared by the options and the batch.

#include <string>
#include <string_view>

namespace pension::cli {

struct Range {
    int lo;
    int hi;
};

// The input window's spin ranges; the engine relies on them for its table indexes.
inline constexpr Range AgeRange{16, 80};
inline constexpr Range PensionAgeRange{35, 80};
inline constexpr Range StopAgeRange{16, 80};
inline constexpr Range SalaryRange{5, 100};
inline constexpr Range GrowthRange{0, 20};
inline constexpr Range RateRange{0, 20};
inline constexpr Range VariantRange{0, 3};

// Each reader returns false and says in `why` what it got and what it accepts.
bool ReadWhole(std::string_view text, Range range, int& value, std::string& why);
// "male" gives item 0, "female" item 1 (the sex list's items).
bool ReadSex(std::string_view text, int& sexItem, std::string& why);
// A whole percent in RateRange, or "guaranteed".
bool ReadRate(std::string_view text, bool& guaranteed, int& percent, std::string& why);

// The window's sex rule: 60 for men, 55 for women.
inline int DefaultPensionAge(int sexItem) { return sexItem == 0 ? 60 : 55; }

}  // namespace pension::cli
