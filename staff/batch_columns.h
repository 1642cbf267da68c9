#pragma once
// The columns of a staff list: which of the header's columns feed the inputs.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docs/batch_names.h"
#include "engine/inputs.h"

namespace pension::staff {

using docs::InputColumnCount;
using docs::InputColumns;
using docs::InflationColumn;

// Where a row's fields go, from the header.
struct BatchColumns {
    std::array<int, InputColumnCount> input;  // the field of each input column; -1: absent
    int inflation = -1;                       // the field of the inflation; -1: absent
    int name = -1;                            // the field that names a row's statement
    int number = -1;                          // the field of a statement's staff number
    std::size_t count = 0;                    // the fields of a row

    // Whether the field at `at` is written in its place.
    bool Echoed(std::size_t at) const { return int(at) != inflation; }
};

// "expected a header with the columns age,...,rate (in any order, among any others)"
const std::string& HeaderNeeds();

// How many of the input columns `names` holds, matched as ReadHeader does.
int InputColumnsAmong(const std::vector<std::string_view>& names);

// Finds the input columns among the header's `names`, whatever their case and
// the blanks around them, and the columns `nameColumn` and `numberColumn` if
// given, as they are written; or says why it cannot, naming the header's near
// misses of a missing input column.
bool ReadHeader(const std::vector<std::string_view>& names,
                const std::optional<std::string>& nameColumn, BatchColumns& columns,
                std::string& why, const std::optional<std::string>& numberColumn = {});

// Fills `in` and `inflation` from a row of `columns.count` fields, or returns
// false with the column and the reason in `why`. An empty inflation takes its
// start-up value. The input fields may word sex and rate as the window does,
// in any case; with `decimalComma` their numbers may have a decimal comma.
// The input at fault goes to `badField` when it is given.
bool ReadRow(const std::vector<std::string_view>& fields, const BatchColumns& columns,
             bool decimalComma, CalcInputs& in, int& inflation, std::string& why,
             InputField* badField = nullptr);

}  // namespace pension::staff
