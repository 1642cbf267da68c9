#pragma once
// The inputs of a staff list as people write them: sex and rate in the
// window's words, in any case; numbers with a decimal comma.

#include <string>
#include <string_view>

#include "engine/inputs.h"

namespace pension::staff {

// `text` lower-cased, Latin and Cyrillic letters alike (UTF-8).
std::string Folded(std::string_view text);

// The text of input `field` as the engine reads it: a word for sex or rate
// ("Ж", "мужской", "Гарантированная"...) as the command line's word; with
// `decimalComma` a comma in a number as a point. Any other text is given back
// as it is. `held` keeps a reworded text.
std::string_view InputWord(InputField field, std::string_view text, bool decimalComma,
                           std::string& held);

}  // namespace pension::staff
