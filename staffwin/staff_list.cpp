#include "staffwin/staff_list.h"

#include "engine/pension.h"
#include "staff/input_words.h"
#include "staffwin/list_source.h"
#include "staffwin/row_words.h"

namespace pension::staffwin {
namespace {

// Why the header cannot be read, in Russian.
std::string HeaderWords(const std::vector<std::string_view>& names) {
    if (staff::InputColumnsAmong(names) < int(staff::InputColumnCount))
        return MissingColumnsWords(names);
    return "В заголовке списка один из столбцов " + std::string(docs::BatchHeader) +
           " встречается дважды: оставьте один.";
}

}  // namespace

const staff::Cell StaffList::At(std::size_t row, std::size_t column) const {
    if (column >= cells_.Size(row)) return {};
    return cells_.At(row, column);
}

const std::string& StaffList::Problem(std::size_t row) const {
    static const std::string none;
    return problem_[row] ? problems_[problem_[row] - 1] : none;
}

std::string StaffList::ProblemAt(std::size_t row, int nameColumn) const {
    const std::string name = nameColumn >= 0 ? std::string(At(row, std::size_t(nameColumn)).text) : "";
    return RowPlace(numbers_[row], name) + ": " + Problem(row);
}

std::vector<std::string> StaffList::HeaderNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Columns(); ++i) names.emplace_back(Header(i).text);
    return names;
}

int StaffList::GuessedNameColumn() const {
    static const char* const Likely[] = {"фио", "ф.и.о.", "ф. и. о.", "сотрудник", "работник",
                                         "name", "фамилия, имя, отчество"};
    for (const char* likely : Likely)
        for (std::size_t i = 0; i < Columns(); ++i) {
            std::string_view n = Header(i).text;
            while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
            while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
            if (staff::Folded(n) == likely) return int(i);
        }
    return -1;
}

bool StaffList::Load(const std::string& path, const std::optional<std::string>& sheet,
                     std::string& why, std::atomic<long>* read, const std::atomic<bool>* stop) {
    *this = StaffList();
    path_ = path;
    ListSource source = OpenList(path, sheet, why);
    if (!source.rows) return false;
    sheets_ = source.sheets;
    sheet_ = source.sheet;
    staff::RowReader& reader = *source.rows;
    const std::string shown = "«" + FileName(path) + "»";
    auto failed = [&] {
        why = "Файл " + shown + " прочитан не до конца: он повреждён или это не список. "
              "Откройте его в Excel и сохраните заново.";
        return false;
    };
    staff::Row row;
    staff::RowReader::Status status = reader.Next(row);
    if (status == staff::RowReader::Status::Failed) return failed();
    if (status == staff::RowReader::Status::End) {
        why = "Файл " + shown + " пуст: в нём нет ни одной строки.";
        return false;
    }
    staff::BatchColumns columns;
    std::string english;
    if (!row.problem.empty() || !staff::ReadHeader(row.fields, std::nullopt, columns, english)) {
        why = row.problem.empty() ? HeaderWords(row.fields)
                                  : "Первую строку файла " + shown + " не удалось прочитать.";
        if (!sheet_.empty()) why += " (Лист «" + sheet_ + "».)";
        return false;
    }
    staff::AddOwnCells(header_, row);
    const bool comma = reader.DecimalComma();
    CalcInputs inputs;
    int inflation = 0;
    while ((status = reader.Next(row)) == staff::RowReader::Status::Row) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        staff::AddOwnCells(cells_, row);
        numbers_.push_back(row.number);
        std::string problem;
        InputField field = InputField::Age;
        if (!row.problem.empty()) {
            problem = UnreadableRowWords();
        } else if (row.fields.size() != columns.count) {
            problem = CellCountWords(row.fields.size(), columns.count);
        } else if (!staff::ReadRow(row.fields, columns, comma, inputs, inflation, english, &field)) {
            const int at = field == InputField::Inflation
                               ? columns.inflation
                               : columns.input[std::size_t(field)];
            problem = BadInputWords(field, at >= 0 ? row.fields[std::size_t(at)] : "");
        } else {
            TCalcRecord record{};
            problem = OutcomeWords(CalculatePension(inputs, record));
        }
        if (problem.empty()) {
            problem_.push_back(0);
            ++ready_;
        } else {
            problems_.push_back(std::move(problem));
            problem_.push_back(std::uint32_t(problems_.size()));
        }
        if (read) read->store(long(numbers_.size()), std::memory_order_relaxed);
    }
    if (status == staff::RowReader::Status::Failed) return failed();
    return true;
}

}  // namespace pension::staffwin
