/*
 * Reads a whole staff list into compact storage and judges every row it keeps. Load checks the
 * header, then appends each row's cell texts to one string with 32-bit offsets beside it, and
 * records either no problem or a Russian sentence. At and Problem find their way back through
 * those offsets and indexes. Load may run on a worker thread, with its two atomics as the link to
 * the window; the accessors take no lock, so they are for a list whose loading is over.
 */
#include "staffwin/staff_list.h"

#include "engine/pension.h"
#include "staff/input_words.h"
#include "staff/shown_date.h"
#include "staffwin/list_source.h"
#include "staffwin/row_words.h"

namespace pension::staffwin {
namespace {

// Why the header cannot be read, in Russian.
std::string HeaderWords(const std::vector<std::string_view>& names) {
    // ReadHeader has already refused the header; when enough distinct input columns are there, the
    // refusal is put down to a repeated one.
    if (staff::InputColumnsAmong(names) < int(staff::InputColumnCount))
        return MissingColumnsWords(names);
    return "В заголовке списка один из столбцов " + std::string(docs::BatchHeader) +
           " встречается дважды: оставьте один.";
}

}  // namespace

// A cell begins where the one before it ends, across rows too. With rowStarts_ {0, 3}, row 1
// column 2 is cell 5, and its text runs from cellEnds_[4] to cellEnds_[5]. The view points into
// text_ and lasts as long as the list is unchanged.
std::string_view StaffList::At(std::size_t row, std::size_t column) const {
    const std::size_t first = rowStarts_[row];
    const std::size_t end = row + 1 < rowStarts_.size() ? rowStarts_[row + 1] : cellEnds_.size();
    // Rows may be shorter than the header; without this test a missing cell would show the next
    // row's text.
    if (first + column >= end) return {};
    const std::size_t at = first + column;
    const std::size_t from = at ? cellEnds_[at - 1] : 0;
    return std::string_view(text_).substr(from, cellEnds_[at] - from);
}

const std::string& StaffList::Problem(std::size_t row) const {
    // Static, so that a reference can be returned for a row without a problem.
    static const std::string none;
    return problem_[row] ? problems_[problem_[row] - 1] : none;
}

std::string StaffList::ProblemAt(std::size_t row, int nameColumn) const {
    const std::string name = nameColumn >= 0 ? std::string(At(row, std::size_t(nameColumn))) : "";
    return RowPlace(numbers_[row], name) + ": " + Problem(row);
}

std::vector<std::string> StaffList::HeaderNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Columns(); ++i) names.emplace_back(Header(i));
    return names;
}

int StaffList::GuessedNameColumn() const {
    static const char* const Likely[] = {"фио", "ф.и.о.", "ф. и. о.", "сотрудник", "работник",
                                         "name", "фамилия, имя, отчество"};
    // The outer loop goes over the likely names, so an earlier name wins over a later one wherever
    // their columns stand.
    for (const char* likely : Likely)
        for (std::size_t i = 0; i < Columns(); ++i) {
            std::string_view n = Header(i);
            while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
            while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
            if (staff::Folded(n) == likely) return int(i);
        }
    return -1;
}

// Starts from an empty object, so a list can be loaded again. When `stop` ends the reading, the
// result is still true with the rows read so far; the caller has to look at its own flag, as
// StaffWindow::LoadEnded does.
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
    // Copied as strings, because the same Row is filled again by the next read.
    header_.assign(row.fields.begin(), row.fields.end());
    const bool comma = reader.DecimalComma();
    CalcInputs inputs;
    int inflation = 0;
    while ((status = reader.Next(row)) == staff::RowReader::Status::Row) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        // Offsets are 32-bit, so the list is refused once its text or its cells have passed
        // 0xFFFF0000, which is 65,536 short of what they can count.
        if (text_.size() > 0xFFFF0000u || cellEnds_.size() > 0xFFFF0000u) {
            why = "Список " + shown + " слишком велик, чтобы показать его в окне: разделите его "
                  "на части.";
            return false;
        }
        rowStarts_.push_back(std::uint32_t(cellEnds_.size()));
        // A workbook's date shows as its sheet shows it, not as its serial number.
        const bool typed = row.cells.size() == row.fields.size();
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            const staff::Cell* c = typed ? &row.cells[i] : nullptr;
            // AppendShownDate adds the text itself when it returns true; otherwise the field is
            // appended as read.
            if (!c || c->type != staff::CellType::Number || !staff::AppendShownDate(text_, c->number, c->format))
                text_.append(row.fields[i]);
            cellEnds_.push_back(std::uint32_t(text_.size()));
        }
        numbers_.push_back(row.number);
        std::string problem;
        InputField field = InputField::Age;
        // The first fault found is the one told. The cell count is checked before ReadRow, which
        // looks up fields by the header's columns.
        if (!row.problem.empty()) {
            problem = UnreadableRowWords();
        } else if (row.fields.size() != columns.count) {
            problem = CellCountWords(row.fields.size(), columns.count);
        } else if (!staff::ReadRow(row.fields, columns, comma, inputs, inflation, english, &field)) {
            // Inflation has its column apart from the others, and a negative index means there is
            // no cell to quote.
            const int at = field == InputField::Inflation
                               ? columns.inflation
                               : columns.input[std::size_t(field)];
            problem = BadInputWords(field, at >= 0 ? row.fields[std::size_t(at)] : "");
        } else {
            // The ages alone decide whether a pension is calculated.
            problem = OutcomeWords(AgesOutcome(inputs));
        }
        if (problem.empty()) {
            problem_.push_back(0);
            ++ready_;
        } else {
            problems_.push_back(std::move(problem));
            // Stored after the push, so the first problem gets 1 and 0 stays free for "none".
            problem_.push_back(std::uint32_t(problems_.size()));
        }
        // Relaxed order is enough: the number is for showing progress, and the rows themselves are
        // handed over when the loading thread is joined.
        if (read) read->store(long(numbers_.size()), std::memory_order_relaxed);
    }
    if (status == staff::RowReader::Status::Failed) return failed();
    return true;
}

}  // namespace pension::staffwin
