/*
 * Builds the Russian sentences that tell a clerk what is wrong with a list, a row or a cell. The
 * wording of an input comes from two places, InputLabel for its name and InputWanted for its
 * permitted values, which BadInputWords joins around the text found. Ranges are taken from the
 * engine's declarations, so the messages follow them. Text from the list passes through Shown
 * before it is quoted.
 */
#include "staffwin/row_words.h"

#include <vector>

#include "docs/batch_names.h"
#include "staff/batch_columns.h"
#include "staff/input_words.h"

namespace pension::staffwin {
namespace {

// Counted in UTF-8 characters, not bytes: forty Cyrillic letters take 80 bytes.
constexpr std::size_t ShownCharacters = 40;

// `text` as a clerk reads it in a message: cut, control characters as blanks.
std::string Shown(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character and are not counted. The 41st character
        // is caught at its lead byte, so the cut never splits one, and a text of exactly 40 gets
        // no ellipsis.
        if ((c & 0xC0) != 0x80 && ++characters > ShownCharacters) {
            out += "…";
            break;
        }
        out += c < 0x20 || c == 0x7F ? ' ' : char(c);
    }
    return out;
}

// A range with lo 16 and hi 80 gives "целое число от 16 до 80".
std::string WholeFromTo(InputRange r) {
    return "целое число от " + std::to_string(r.lo) + " до " + std::to_string(r.hi);
}

}  // namespace

const char* InputLabel(InputField field) {
    switch (field) {
    case InputField::Age: return "Возраст вступления";
    case InputField::Sex: return "Пол участника-вкладчика";
    case InputField::Variant: return "Вариант пенсионной схемы";
    case InputField::PensionAge: return "Возраст выхода на пенсию";
    case InputField::StopAge: return "Возраст прекращения уплаты взносов";
    case InputField::Salary: return "Зарплата (тыс. руб./мес.)";
    case InputField::Growth: return "Индекс роста (% в год)";
    case InputField::Rate: return "Ставка доходности (% годовых)";
    case InputField::Inflation: return "Инфляция (% в год)";
    }
    // Reached just for a value outside the enumeration; the empty string keeps callers, which
    // build a std::string from the result, from getting a null pointer.
    return "";
}

std::string InputWanted(InputField field) {
    const InputDeclaration& d = Declared(field);
    switch (field) {
    case InputField::Sex: return "«мужской» или «женский» (можно «м», «ж»)";
    case InputField::Variant:
        return WholeFromTo(d.range) + " (0 — страховой, 1 — сберегательно-страховой, "
                                      "2 — сберегательный, 3 — страхово-сберегательный)";
    // The rate also accepts a word, so the range alone would not tell everything that may be
    // typed.
    case InputField::Rate: return WholeFromTo(d.range) + " или «гарантированная»";
    default: return WholeFromTo(d.range);
    }
}

std::string BadInputWords(InputField field, std::string_view text) {
    // An empty cell is told as "пусто" without quotation marks, which would otherwise enclose
    // nothing.
    const std::string found = text.empty() ? std::string("пусто") : "«" + Shown(text) + "»";
    return std::string(InputLabel(field)) + ": " + found + " — нужно " + InputWanted(field);
}

std::string OutcomeWords(CalcOutcome outcome) {
    switch (outcome) {
    // StaffList::Load takes an empty text as "no problem", so a calculated outcome must stay empty
    // here.
    case CalcOutcome::Calculated: return {};
    case CalcOutcome::JoinAgeError:
        return "Возраст вступления не меньше возраста выхода на пенсию (прекращения уплаты "
               "взносов): пенсия не назначается";
    case CalcOutcome::StopAgeError:
        return "Возраст прекращения уплаты взносов больше возраста выхода на пенсию: пенсия не "
               "назначается";
    }
    return {};
}

std::string CellCountWords(std::size_t got, std::size_t wanted) {
    return "в строке " + std::to_string(got) + " ячеек, а столбцов в заголовке " +
           std::to_string(wanted);
}

std::string UnreadableRowWords() {
    return "строку не удалось прочитать: проверьте кавычки и разделители в ней";
}

std::string RowPlace(long number, std::string_view name) {
    std::string place = "Строка " + std::to_string(number);
    if (!name.empty()) place += " (" + Shown(name) + ")";
    return place;
}

// Header names are trimmed of blanks and tabs and folded before they are compared, so that a
// column is not reported missing for its spacing. The message lists the absent columns by their
// header names with the window's label in brackets. If none is absent the list in the sentence is
// empty, so the caller first makes sure that some are.
std::string MissingColumnsWords(const std::vector<std::string_view>& header) {
    std::vector<std::string> matched;
    for (std::string_view name : header) {
        std::string_view n = name;
        while (!n.empty() && (n.front() == ' ' || n.front() == '\t')) n.remove_prefix(1);
        while (!n.empty() && (n.back() == ' ' || n.back() == '\t')) n.remove_suffix(1);
        matched.push_back(staff::Folded(n));
    }
    std::string missing;
    for (const docs::InputColumn& c : docs::InputColumns) {
        bool found = false;
        // A column that occurs twice counts as found; HeaderWords in staff_list.cpp words that
        // case.
        for (const std::string& m : matched) found = found || m == c.column;
        if (found) continue;
        if (!missing.empty()) missing += ", ";
        missing += std::string(c.column) + " (" + InputLabel(c.field) + ")";
    }
    return "Это не список сотрудников: в первой строке нет столбцов " + missing +
           ". Нужны столбцы " + std::string(docs::BatchHeader) +
           " в любом порядке, среди любых других.";
}

}  // namespace pension::staffwin
