#pragma once
// What is wrong with a staff list or one of its rows, told to a clerk in
// Russian, in the input window's words (UTF-8).

#include <string>
#include <string_view>
#include <vector>

#include "engine/calc_record.h"
#include "engine/inputs.h"

namespace pension::staffwin {

// The input as the windows name it: "Возраст вступления".
const char* InputLabel(InputField field);

// What the input may hold: "целое число от 16 до 80".
std::string InputWanted(InputField field);

// «Возраст вступления: «абв» — нужно целое число от 16 до 80»; an empty
// field is told as such. `text` is cut to a readable length.
std::string BadInputWords(InputField field, std::string_view text);

// Why a calculation gave no pension; empty for one that did.
std::string OutcomeWords(CalcOutcome outcome);

// A row with another number of cells than the header has.
std::string CellCountWords(std::size_t got, std::size_t wanted);

// A row the reader could not take apart.
std::string UnreadableRowWords();

// "Строка 5" or "Строка 5 (Иванов Иван)": where a problem is.
std::string RowPlace(long number, std::string_view name);

// The header lacks input columns: which ones, in the list's own words.
std::string MissingColumnsWords(const std::vector<std::string_view>& header);

}  // namespace pension::staffwin
