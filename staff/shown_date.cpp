/*
 * Converts between spreadsheet serial dates and text. IsDateFormat tells from a number format code
 * whether a number is a date; AppendShownDate splits the serial into date and time and walks the
 * code to write them, with Russian names. SerialOfIsoDate goes the other way, from ISO text to a
 * serial. Both directions share the day-count arithmetic and the same correction for the extra day
 * of 1900, so a change to one must be matched in the other.
 */
#include "staff/shown_date.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace pension::staff {
namespace {

// Indexed by month minus one.
constexpr const char* ShortMonths[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                       "июл", "авг", "сен", "окт", "ноя", "дек"};
constexpr const char* Months[] = {"январь", "февраль", "март",    "апрель",  "май",    "июнь",
                                  "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
// Starts with Sunday, to match the weekday number computed in AppendShownDate.
constexpr const char* ShortDays[] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
constexpr const char* Days[] = {"воскресенье", "понедельник", "вторник", "среда",
                                "четверг",     "пятница",     "суббота"};

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 text pass through
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The first section of a code, the one positive numbers take.
std::string_view FirstSection(std::string_view code) {
    // A semicolon in quotes or after a backslash is text and ends nothing: dd\;mm;@ gives dd\;mm.
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"') quoted = !quoted;
        else if (!quoted && code[i] == '\\') ++i;
        else if (!quoted && code[i] == ';') return code.substr(0, i);
    }
    return code;
}

// Days since 1970-01-01 as a civil date.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    // Counts from 1 March of year 0, so that a leap day falls at the end of its year. An era is
    // 400 years, or 146097 days. Day 0 becomes 719468: era 4, day 135080 of it, year 369, day 306
    // of that year, which is 1 January 1970.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

std::int64_t DaysFromCivil(int y, int m, int d) {
    // The inverse of CivilFromDays: January and February belong to the year before. For 1970-01-01
    // the year is 1969, the day of the year 306 and the result 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = unsigned((153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

// 1899-12-30 in days since 1970-01-01.
constexpr std::int64_t SerialEpoch = -25569;

// Writes the last two digits of a value that must not be negative: 5 gives "05".
void Two(std::string& out, int v) {
    out += char('0' + v / 10 % 10);
    out += char('0' + v % 10);
}

}  // namespace

// The first character that means something decides: a date letter says yes, a digit placeholder or
// @ says no. In [$-419]dd.mm.yyyy the bracket is passed over and d answers; "General" holds
// neither and is no date.
bool IsDateFormat(std::string_view code) {
    code = FirstSection(code);
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = Lower(code[i]);
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '\\' || c == '_' || c == '*') ++i;
        else if (c == '[') {
            const std::size_t close = code.find(']', i);
            if (close == std::string_view::npos) return false;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() && std::string_view("hms").find(Lower(inside[0])) != std::string_view::npos)
                return true;  // elapsed time
            i = close;
        } else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's') {
            return true;
        } else if (c == '0' || c == '#' || c == '?' || c == '@') {
            return false;
        }
    }
    return false;
}

bool AppendShownDate(std::string& out, double serial, std::string_view code) {
    // NaN and infinities must go before the conversion to an integer, which is undefined for them.
    // The upper bound is the serial of 1 January 10000. On false `out` is untouched.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466 || !IsDateFormat(code)) return false;
    code = FirstSection(code);
    // The 1900 date system counts a 29 February 1900 that was not.
    std::int64_t whole = std::int64_t(std::floor(serial));
    // A time is an inexact fraction of a day, so it is rounded to whole seconds. That can fill the
    // day: 45000.999999 gives 86400 seconds, which becomes midnight of 45001.
    std::int64_t seconds = std::llround((serial - double(whole)) * 86400);
    if (seconds == 86400) {
        ++whole;
        seconds = 0;
    }
    // Serial 60 is that extra day and has no civil date, so it is set by hand. Serials below it
    // move one day on: 1 gives 1 January 1900, 59 gives 28 February, and 61 needs no shift to give
    // 1 March.
    int y = 1900, mo = 2, d = 29;
    if (whole != 60) CivilFromDays(SerialEpoch + whole + (whole < 60), y, mo, d);
    // The remainder can be as low as -6 for days before 1970; adding 11 keeps the sum positive and
    // puts day 0 on 4, Thursday.
    const int weekday = int(((SerialEpoch + whole + (whole < 60)) % 7 + 11) % 7);  // 1970-01-01 a Thursday
    int h = int(seconds / 3600), mi = int(seconds / 60 % 60), s = int(seconds % 60);
    bool twelve = false;
    // The AM/PM mark usually follows the hours, so it is looked for before any hour is written.
    for (std::size_t i = 0; i + 1 < code.size(); ++i)
        if ((Lower(code[i]) == 'a' && (code.substr(i, 5) == "AM/PM" || code.substr(i, 5) == "am/pm")) ||
            code.substr(i, 3) == "A/P")
            twelve = true;
    // Taken before the hour is reduced: 13:30 under h:mm AM/PM shows as 1:30 PM, and hour 0 as 12
    // AM.
    const int pm = h >= 12;
    if (twelve) h = h % 12 == 0 ? 12 : h % 12;
    std::string shown;
    bool lastHour = false, quoted = false;
    for (std::size_t i = 0; i < code.size();) {
        const char raw = code[i];
        const char c = Lower(raw);
        if (quoted) {
            if (raw == '"') quoted = false;
            else shown += raw;
            ++i;
            continue;
        }
        if (raw == '"') {
            quoted = true;
            ++i;
            continue;
        }
        // The character after a backslash is shown as it is, even a date letter.
        if (raw == '\\') {
            if (i + 1 < code.size()) shown += code[i + 1];
            i += 2;
            continue;
        }
        // An underscore asks for a gap as wide as the next character, shown here as one space; a
        // star's fill character is left out.
        if (raw == '_' || raw == '*') {
            if (raw == '_') shown += ' ';
            i += 2;
            continue;
        }
        if (raw == '[') {
            const std::size_t close = code.find(']', i);
            i = close == std::string_view::npos ? code.size() : close + 1;
            continue;
        }
        if (code.substr(i, 5) == "AM/PM" || code.substr(i, 5) == "am/pm") {
            shown += pm ? "PM" : "AM";
            i += 5;
            continue;
        }
        // A run of one date letter, in either case, is one part whose length picks its form; other
        // characters go one at a time.
        std::size_t n = 1;
        if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's')
            while (i + n < code.size() && Lower(code[i + n]) == c) ++n;
        switch (c) {
            case 'y':
                if (n <= 2) Two(shown, y % 100);
                else shown += std::to_string(y);
                break;
            case 'd':
                if (n == 1) shown += std::to_string(d);
                else if (n == 2) Two(shown, d);
                else shown += n == 3 ? ShortDays[weekday] : Days[weekday];
                break;
            case 'h':
                if (n == 1) shown += std::to_string(h);
                else Two(shown, h);
                break;
            case 's':
                if (n == 1) shown += std::to_string(s);
                else Two(shown, s);
                break;
            case 'm': {
                // Minutes after an hour or before seconds, otherwise the month.
                std::size_t next = i + n;
                while (next < code.size() && std::string_view("yMmdDhHsS").find(code[next]) ==
                                                 std::string_view::npos)
                    ++next;
                // In h:mm the hour came last, and in mm:ss the next date letter is s, so both are
                // minutes; in dd.mm.yyyy neither holds and mm is the month. Three or more letters
                // are a month name in any place.
                const bool minutes = lastHour || (next < code.size() && Lower(code[next]) == 's');
                if (minutes && n <= 2) {
                    if (n == 1) shown += std::to_string(mi);
                    else Two(shown, mi);
                } else if (n == 1) {
                    shown += std::to_string(mo);
                } else if (n == 2) {
                    Two(shown, mo);
                } else {
                    shown += n == 3 ? ShortMonths[mo - 1] : Months[mo - 1];
                }
                break;
            }
            // The date separator of the format, which a Russian sheet shows as a point.
            case '/': shown += '.'; break;
            // Bytes are copied one by one, so UTF-8 text in the code comes out whole.
            default: shown += raw;
        }
        // Separators leave this alone, so the hour is still remembered after the colon in h:mm.
        if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's') lastHour = c == 'h';
        i += n;
    }
    out += shown;
    return true;
}

// Takes a date alone or with hours and minutes, then optional seconds with a fraction and an
// optional Z: 2024-03-15T12:00 gives 45366.5. `serial` may have been written even when the result
// is false.
bool SerialOfIsoDate(std::string_view iso, double& serial) {
    int y = 0, m = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    auto number = [&](std::size_t at, std::size_t len, int& v) {
        if (iso.size() < at + len) return false;
        const char* begin = iso.data() + at;
        const auto [end, ec] = std::from_chars(begin, begin + len, v);
        // The parse must use the full width, so "1x" is refused as a two-digit number.
        return ec == std::errc() && end == begin + len;
    };
    // The length is checked before the dashes are read, as indexing past the view is undefined.
    if (!number(0, 4, y) || iso.size() < 10 || iso[4] != '-' || !number(5, 2, m) || iso[7] != '-' ||
        !number(8, 2, d) || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    std::string_view rest = iso.substr(10);
    if (!rest.empty()) {
        if (rest[0] != 'T' || !number(11, 2, h) || iso.size() < 16 || iso[13] != ':' ||
            !number(14, 2, mi))
            return false;
        rest = iso.substr(16);
        if (rest.starts_with(':')) {
            const char* begin = rest.data() + 1;
            const auto [end, ec] = std::from_chars(begin, rest.data() + rest.size(), s);
            if (ec != std::errc()) return false;
            // Drops what was parsed as seconds, so that only a Z may be left; an offset such as
            // +03:00 is refused.
            rest.remove_prefix(std::size_t(end - rest.data()));
        }
        if (rest == "Z") rest = {};
        if (!rest.empty()) return false;
    }
    const std::int64_t days = DaysFromCivil(y, m, d) - SerialEpoch;
    // Undoes the shift of AppendShownDate: 28 February 1900 is day 60 from the epoch and gets
    // serial 59, while 1 March stays 61. The earliest date accepted is 31 December 1899, serial 0.
    serial = double(days - (days <= 60)) + (h * 3600 + mi * 60 + s) / 86400.0;
    return serial >= 0;
}

}  // namespace pension::staff
