/*
 * Opens a staff list and turns what goes wrong into a Russian message. The kind of file is judged
 * by its first bytes, not its extension: a compound file is refused, a zip goes to the workbook
 * reader if the build has one, and the rest is read as CSV. A result without rows means failure,
 * with the reason in `why`.
 */
#include "staffwin/list_source.h"

#include <cerrno>

#include "staff/csv_rows.h"
#ifdef PENSION_XLSX
#include "staff/staff_sheet.h"
#endif
#include "system/utf8_path.h"

namespace pension::staffwin {

std::string FileName(const std::string& path) {
    return system::Utf8Name(system::Utf8Path(path).filename());
}

ListSource OpenList(const std::string& path, const std::optional<std::string>& sheet,
                    std::string& why) {
    ListSource s;
    const std::string shown = "«" + FileName(path) + "»";
    // Cleared so that the value tested below comes from this opening and not from an earlier call.
    errno = 0;
    auto file = std::make_unique<std::ifstream>(system::Utf8Path(path), std::ios::binary);
    if (!*file) {
        why = "Не удалось открыть файл " + shown +
              (errno == ENOENT ? ": его нет." : errno == EACCES ? ": нет доступа к нему." : ".");
        return s;
    }
    char first[8] = {};
    file->read(first, sizeof first);
    const staff::FileKind kind = staff::KindOf(std::string_view(first, std::size_t(file->gcount())));
    if (kind == staff::FileKind::Compound) {
        why = "Файл " + shown + " — книга Excel старого формата (.xls) или книга с паролем. "
              "Откройте её в Excel и сохраните как «Книга Excel (.xlsx)» без пароля или как CSV.";
        return s;
    }
    if (kind == staff::FileKind::Zip) {
#ifdef PENSION_XLSX
        // The workbook reader is given the path and not this stream, so the stream is closed
        // first.
        file.reset();
        std::string english;
        staff::StaffSheet workbook = staff::OpenStaffSheet(path, FileName(path), sheet, english);
        if (!workbook.rows) {
            // The reader explains itself in English; these searches pick the Russian message by
            // its words, and unmatched text is told as a damaged file.
            if (english.find("OpenDocument") != std::string::npos)
                why = "Файл " + shown + " — таблица OpenDocument (.ods). Сохраните её как книгу "
                      "Excel (.xlsx) или как CSV.";
            else if (english.find("no sheet \"") != std::string::npos)
                why = "В книге " + shown + " нет листа «" + sheet.value_or("") + "».";
            else if (english.find("password") != std::string::npos)
                why = "Книга " + shown + " защищена паролем. Сохраните её без пароля.";
            else
                why = "Файл " + shown + " повреждён или это не книга Excel (.xlsx). Откройте его "
                      "в Excel и сохраните заново.";
            return s;
        }
        s.rows = std::move(workbook.rows);
        s.sheets = std::move(workbook.sheets);
        s.sheet = std::move(workbook.sheet);
        return s;
#else
        why = "Файл " + shown + " — книга Excel, которую эта сборка не читает: сохраните её как CSV.";
        return s;
#endif
    }
    // A file shorter than 8 bytes has set the end and fail bits, and reading would not resume
    // until they are cleared.
    file->clear();
    file->seekg(0);
    s.rows = std::make_unique<staff::CsvRows>(*file, FileName(path));
    // The stream is on the heap, so moving the pointer leaves it where the reader was told it is.
    s.file = std::move(file);
    return s;
}

}  // namespace pension::staffwin
