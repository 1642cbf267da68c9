#pragma once
// The names a staff list and the results share with every front end: the
// input columns of a batch; the results' own are in docs/result_columns.h.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "docs/result_columns.h"
#include "engine/inputs.h"

namespace pension::docs {

// The input columns: each input's declared column feeds it; any other column
// travels through to the output untouched. A column may come anywhere in the
// header.
using InputColumn = InputDeclaration;
inline constexpr const auto& InputColumns = InputDeclarations;
inline constexpr std::size_t InputColumnCount = std::size(InputColumns);

namespace detail {
constexpr std::size_t BatchHeaderSize() {
    std::size_t size = 0;
    for (const InputColumn& c : InputColumns) size += std::string_view(c.column).size() + 1;
    return size;  // the commas between and the closing zero
}
constexpr std::array<char, BatchHeaderSize()> BatchHeaderText() {
    std::array<char, BatchHeaderSize()> text{};
    std::size_t at = 0;
    for (const InputColumn& c : InputColumns) {
        if (at) text[at++] = ',';
        for (const char ch : std::string_view(c.column)) text[at++] = ch;
    }
    return text;
}
inline constexpr auto BatchHeaderChars = BatchHeaderText();
}  // namespace detail

// The input columns in their usual order, as a results header starts:
// "age,sex,variant,pension_age,stop_age,salary,growth,rate".
inline constexpr const char* BatchHeader = detail::BatchHeaderChars.data();

}  // namespace pension::docs
