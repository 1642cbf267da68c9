#include "staff/xlsx_rows.h"

#include <expat.h>
#include <zip.h>

#include <charconv>
#include <cstring>
#include <cmath>
#include <functional>
#include <map>

#include "engine/inputs.h"
#include "staff/characters.h"
#include "staff/limits.h"
#include "staff/shown_date.h"

namespace pension::staff {
namespace {

constexpr std::size_t ChunkBytes = 1 << 16;

std::string_view Local(const XML_Char* name) {
    std::string_view s = name;
    const std::size_t colon = s.rfind(':');
    return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

const char* Attribute(const XML_Char** atts, std::string_view local) {
    for (; *atts; atts += 2)
        if (Local(atts[0]) == local) return atts[1];
    return nullptr;
}

// "C5" as its column (0-based) and row; false when it is no cell reference.
bool CellPlace(std::string_view ref, int& column, long& row) {
    std::size_t i = 0;
    column = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
        column = column * 26 + (ref[i] - 'A' + 1);
        if (column > MaxSheetColumns) return false;
    }
    if (i == 0 || i == ref.size()) return false;
    --column;
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    return ec == std::errc() && end == ref.data() + ref.size() && row >= 1;
}

std::string CellName(int column, long row) {
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(0, 1, char('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

// An XML part read through expat with its handlers as functions; depth and
// document types are bounded here for every part.
class Xml {
public:
    std::function<void(std::string_view, const XML_Char**)> start;
    std::function<void(std::string_view)> end;
    std::function<void(std::string_view)> text;

    Xml() : parser_(XML_ParserCreate(nullptr)) {
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Xml::Start, &Xml::End);
        XML_SetCharacterDataHandler(parser_, &Xml::Text);
        XML_SetStartDoctypeDeclHandler(parser_, &Xml::Doctype);
    }
    ~Xml() { XML_ParserFree(parser_); }
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;

    // Stops the parse with `why`, unless it stopped already.
    void Stop(std::string why) {
        if (!why_.empty()) return;
        why_ = std::move(why);
        XML_StopParser(parser_, XML_FALSE);
    }
    bool Feed(const char* bytes, std::size_t size, bool last) {
        if (!why_.empty()) return false;
        if (XML_Parse(parser_, bytes, int(size), last) == XML_STATUS_OK) return true;
        if (why_.empty())
            why_ = std::string("not well-formed XML (") + XML_ErrorString(XML_GetErrorCode(parser_)) +
                   " at line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ")";
        return false;
    }
    const std::string& Why() const { return why_; }

private:
    static void Start(void* self, const XML_Char* name, const XML_Char** atts) {
        auto* x = static_cast<Xml*>(self);
        if (++x->depth_ > MaxXmlDepth) return x->Stop("elements nested deeper than " +
                                                      std::to_string(MaxXmlDepth));
        if (x->start) x->start(Local(name), atts);
    }
    static void End(void* self, const XML_Char* name) {
        auto* x = static_cast<Xml*>(self);
        --x->depth_;
        if (x->end) x->end(Local(name));
    }
    static void Text(void* self, const XML_Char* s, int len) {
        auto* x = static_cast<Xml*>(self);
        if (x->text) x->text(std::string_view(s, std::size_t(len)));
    }
    static void Doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<Xml*>(self)->Stop("a document type declaration, which a workbook never has");
    }

    XML_Parser parser_;
    int depth_ = 0;
    std::string why_;
};

// What a cell was, beside its text.
struct CellKind {
    CellType type = CellType::Empty;
    double number = 0;
    int style = 0;
    bool isoDate = false;  // a date of type "d", which needs a date format if it has none
};

// The number format code of a built-in format id, as a Russian sheet shows it.
std::string BuiltInFormat(int id) {
    switch (id) {
        case 1: return "0";
        case 2: return "0.00";
        case 3: return "#,##0";
        case 4: return "#,##0.00";
        case 9: return "0%";
        case 10: return "0.00%";
        case 11: return "0.00E+00";
        case 12: return "# ?/?";
        case 13: return "# ??/??";
        case 14: return "DD.MM.YYYY";
        case 15: return "DD.MMM.YY";
        case 16: return "DD.MMM";
        case 17: return "MMM.YY";
        case 18: return "h:mm AM/PM";
        case 19: return "h:mm:ss AM/PM";
        case 20: return "hh:mm";
        case 21: return "hh:mm:ss";
        case 22: return "DD.MM.YYYY hh:mm";
        case 37: return "#,##0 ;(#,##0)";
        case 38: return "#,##0 ;[Red](#,##0)";
        case 39: return "#,##0.00;(#,##0.00)";
        case 40: return "#,##0.00;[Red](#,##0.00)";
        case 45: return "mm:ss";
        case 46: return "[h]:mm:ss";
        case 47: return "mm:ss.0";
        case 48: return "##0.0E+0";
        case 49: return "@";
        default: return "";
    }
}

// Decodes the escapes _xHHHH_ that stand for characters XML cannot hold.
void DecodeEscapes(std::string& s) {
    std::size_t at = s.find("_x");
    if (at == std::string::npos) return;
    std::string out(s, 0, at);
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    while (at < s.size()) {
        unsigned code = 0;
        bool escape = at + 7 <= s.size() && s[at] == '_' && s[at + 1] == 'x' && s[at + 6] == '_';
        for (std::size_t i = 2; escape && i < 6; ++i) {
            const int h = hex(s[at + i]);
            escape = h >= 0;
            code = code * 16 + unsigned(h);
        }
        if (!escape || (code >= 0xD800 && code <= 0xDFFF)) {
            out += s[at++];
            continue;
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
        at += 7;
    }
    s = std::move(out);
}

}  // namespace

struct XlsxRows::Parts {
    std::string name;  // of the workbook, for failures
    zip_t* zip = nullptr;
    zip_file_t* sheetFile = nullptr;
    std::string sheetName, sheetPath;
    std::vector<std::string> sheetNames;  // every sheet's, in the workbook's order
    int sheets = 0;
    bool sheetChosen = false;  // by the caller, or as the first with the input columns
    std::vector<std::string> shared;
    std::size_t sharedBytes = 0;
    std::uint64_t sheetRead = 0;
    bool sheetDone = false;

    // The sheet's parse: the row and cell being read.
    Xml xml;
    std::deque<std::vector<std::string>> ready;
    std::deque<std::vector<CellKind>> readyKinds;
    std::deque<long> readyNumbers;
    std::vector<std::string> row;
    std::vector<CellKind> kinds;  // of `row`'s cells
    std::vector<std::string> styleFormats;  // each cell style's number format code
    int style = 0;
    long rowNumber = 0, lastRow = 0;
    bool rowHasText = false;
    std::size_t rowBytes = 0;
    std::size_t headerWidth = 0;  // 0 until the header row is read
    int column = -1;
    std::string type, value;
    bool inCell = false, inValue = false, inInline = false, inPhonetic = false, hasFormula = false, hasValue = false;
    std::vector<std::string> merged;  // the first few ranges
    long mergedCount = 0;

    ~Parts() {
        if (sheetFile) zip_fclose(sheetFile);
        if (zip) zip_discard(zip);
    }

    std::string Where() const { return "sheet \"" + Printable(sheetName) + "\""; }

    // A small part, whole; false with `why` when it is missing or too big.
    bool ReadPart(const std::string& path, std::uint64_t limit, std::string& bytes, std::string& why,
                  bool needed = true) {
        zip_stat_t st;
        if (zip_stat(zip, path.c_str(), 0, &st) != 0) {
            if (needed) why = "it has no part " + path + ", which an .xlsx workbook has";
            return false;
        }
        zip_file_t* f = zip_fopen(zip, path.c_str(), 0);
        if (!f) {
            why = Opening(path);
            return false;
        }
        bytes.clear();
        char buf[ChunkBytes];
        zip_int64_t got;
        while ((got = zip_fread(f, buf, sizeof buf)) > 0) {
            if (bytes.size() + std::size_t(got) > limit) {
                zip_fclose(f);
                why = "its part " + path + " unpacks to more than " + std::to_string(limit >> 20) +
                      " MB";
                return false;
            }
            bytes.append(buf, std::size_t(got));
        }
        const bool failed = got < 0;
        if (failed) why = "its part " + path + " cannot be unpacked: " + zip_strerror(zip) + "";
        zip_fclose(f);
        return !failed;
    }

    std::string Opening(const std::string& path) {
        const zip_error_t* e = zip_get_error(zip);
        if (zip_error_code_zip(e) == ZIP_ER_NOPASSWD || zip_error_code_zip(e) == ZIP_ER_WRONGPASSWD)
            return "it is encrypted (a password): save it without one";
        return "its part " + path + " cannot be opened: " + zip_strerror(zip);
    }
};

XlsxRows::XlsxRows() : parts_(std::make_unique<Parts>()) {}
XlsxRows::~XlsxRows() = default;

namespace {

// The sheet's name and part, from the workbook and its relations: the one
// called `wanted`, or the first with `wanted` empty. Every sheet's name goes to
// p.sheetNames.
bool FindSheet(XlsxRows::Parts& p, std::string_view wanted, std::string& why) {
    std::string bytes;
    if (!p.ReadPart("xl/workbook.xml", MaxSmallPartBytes, bytes, why)) return false;
    std::string id;
    bool found = false;
    {
        Xml x;
        x.start = [&](std::string_view el, const XML_Char** atts) {
            if (el != "sheet") return;
            ++p.sheets;
            const char* name = Attribute(atts, "name");
            const char* rid = Attribute(atts, "id");
            p.sheetNames.emplace_back(name ? name : "");
            if (found || (wanted.empty() ? p.sheets > 1 : p.sheetNames.back() != wanted)) return;
            found = true;
            p.sheetName = p.sheetNames.back();
            id = rid ? rid : "";
        };
        if (!x.Feed(bytes.data(), bytes.size(), true)) {
            why = "its part xl/workbook.xml: " + x.Why();
            return false;
        }
    }
    if (!wanted.empty() && !found) {
        why = "no sheet \"" + Printable(wanted) + "\", its sheets are ";
        for (std::size_t i = 0; i < p.sheetNames.size() && i < 10; ++i)
            why += (i ? ", \"" : "\"") + Printable(p.sheetNames[i], 40) + "\"";
        if (p.sheetNames.size() > 10) why += ", ...";
        return false;
    }
    if (p.sheets == 0 || id.empty()) {
        why = "it has no sheet";
        return false;
    }
    if (!p.ReadPart("xl/_rels/workbook.xml.rels", MaxSmallPartBytes, bytes, why)) return false;
    std::string target;
    Xml x;
    x.start = [&](std::string_view el, const XML_Char** atts) {
        if (el != "Relationship") return;
        const char* rid = Attribute(atts, "Id");
        const char* to = Attribute(atts, "Target");
        if (rid && to && id == rid) target = to;
    };
    if (!x.Feed(bytes.data(), bytes.size(), true)) {
        why = "its part xl/_rels/workbook.xml.rels: " + x.Why();
        return false;
    }
    if (target.empty()) {
        why = p.Where() + " has no part";
        return false;
    }
    p.sheetPath = target[0] == '/' ? target.substr(1) : "xl/" + target;
    return true;
}

// Each cell style's number format, from the styles part; none without it.
bool ReadStyles(XlsxRows::Parts& p, std::string& why) {
    std::string bytes;
    std::string ignored;
    if (!p.ReadPart("xl/styles.xml", MaxSmallPartBytes * 16, bytes, ignored, false))
        return ignored.empty() || (why = ignored, false);
    std::map<int, std::string> custom;
    std::vector<int> ids;
    bool inCellXfs = false;
    Xml x;
    x.start = [&](std::string_view el, const XML_Char** atts) {
        auto number = [&](const char* name) {
            const char* v = Attribute(atts, name);
            int n = 0;
            if (v) std::from_chars(v, v + std::strlen(v), n);
            return n;
        };
        if (el == "numFmt") {
            const char* code = Attribute(atts, "formatCode");
            custom[number("numFmtId")] = code ? code : "";
        } else if (el == "cellXfs") {
            inCellXfs = true;
        } else if (el == "xf" && inCellXfs && ids.size() < 65536) {
            ids.push_back(number("numFmtId"));
        }
    };
    x.end = [&](std::string_view el) {
        if (el == "cellXfs") inCellXfs = false;
    };
    if (!x.Feed(bytes.data(), bytes.size(), true)) {
        why = "its part xl/styles.xml: " + x.Why();
        return false;
    }
    for (int id : ids) {
        const auto own = custom.find(id);
        p.styleFormats.push_back(own != custom.end() ? own->second : BuiltInFormat(id));
    }
    return true;
}

bool ReadSharedStrings(XlsxRows::Parts& p, std::string& why) {
    const std::string path = "xl/sharedStrings.xml";
    zip_stat_t st;
    if (zip_stat(p.zip, path.c_str(), 0, &st) != 0) return true;  // none: no text cells
    zip_file_t* f = zip_fopen(p.zip, path.c_str(), 0);
    if (!f) {
        why = p.Opening(path);
        return false;
    }
    Xml x;
    std::string current;
    bool inText = false, inPhonetic = false;
    x.start = [&](std::string_view el, const XML_Char**) {
        if (el == "si") current.clear();
        else if (el == "t") inText = !inPhonetic;
        else if (el == "rPh") inPhonetic = true;
    };
    x.end = [&](std::string_view el) {
        if (el == "t") inText = false;
        else if (el == "rPh") inPhonetic = false;
        else if (el == "si") {
            if (p.shared.size() >= MaxSharedStrings)
                return x.Stop("more than " + std::to_string(MaxSharedStrings) + " shared strings");
            p.sharedBytes += current.size();
            if (p.sharedBytes > MaxSharedStringBytes)
                return x.Stop("its shared strings hold more than " +
                              std::to_string(MaxSharedStringBytes >> 20) + " MB of text");
            DecodeEscapes(current);
            p.shared.push_back(current);
        }
    };
    x.text = [&](std::string_view s) {
        if (!inText) return;
        if (current.size() + s.size() > MaxCellChars * 4)
            return x.Stop("a shared string is longer than " + std::to_string(MaxCellChars) +
                          " characters");
        current.append(s);
    };
    char buf[ChunkBytes];
    zip_int64_t got;
    std::uint64_t total = 0;
    bool ok = true;
    while (ok && (got = zip_fread(f, buf, sizeof buf)) > 0) {
        total += std::uint64_t(got);
        if (total > MaxSharedStringsXmlBytes) {
            x.Stop("its shared strings unpack to more than " +
                   std::to_string(MaxSharedStringsXmlBytes >> 20) + " MB");
            ok = false;
        } else {
            ok = x.Feed(buf, std::size_t(got), false);
        }
    }
    if (ok && got < 0) x.Stop(std::string("cannot be unpacked: ") + zip_strerror(p.zip));
    else if (ok) x.Feed(nullptr, 0, true);
    zip_fclose(f);
    if (!x.Why().empty()) {
        why = "its part " + path + ": " + x.Why();
        return false;
    }
    return true;
}

// The handlers of the sheet's parse, which fill `p.ready` a row at a time.
void WatchSheet(XlsxRows::Parts& p) {
    Xml& x = p.xml;
    auto fail = [&p](int column, long row, const std::string& why) {
        p.xml.Stop(p.Where() + ", cell " + CellName(column, row) + ": " + why);
    };
    x.start = [&p](std::string_view el, const XML_Char** atts) {
        // A row or cell within a cell would start the row afresh under the cell.
        if ((el == "row" || el == "c") && p.inCell)
            return p.xml.Stop(p.Where() + ", row " + std::to_string(p.rowNumber) + ": a " +
                              std::string(el) + " within a cell");
        if (el == "row") {
            const char* r = Attribute(atts, "r");
            long number = p.lastRow + 1;
            if (r && (std::from_chars(r, r + std::strlen(r), number).ec != std::errc() || number < 1))
                return p.xml.Stop(p.Where() + ": a row numbered \"" + Printable(r) + "\"");
            if (number > MaxSheetRows)
                return p.xml.Stop(p.Where() + ": a row numbered " + std::to_string(number) +
                                  ", beyond the " + std::to_string(MaxSheetRows) + " a sheet holds");
            p.rowNumber = p.lastRow = number;
            p.row.clear();
            p.kinds.clear();
            p.rowHasText = false;
            p.rowBytes = 0;
            p.column = -1;
        } else if (el == "c") {
            const char* r = Attribute(atts, "r");
            const char* t = Attribute(atts, "t");
            int column = p.column + 1;
            long row = p.rowNumber;
            if (r && (!CellPlace(r, column, row) || row != p.rowNumber))
                return p.xml.Stop(p.Where() + ", row " + std::to_string(p.rowNumber) +
                                  ": a cell at \"" + Printable(r) + "\"");
            if (column >= MaxSheetColumns)
                return p.xml.Stop(p.Where() + ", row " + std::to_string(p.rowNumber) +
                                  ": a cell beyond the columns a sheet holds");
            p.column = column;
            p.inCell = true;
            p.type = t ? t : "n";
            const char* style = Attribute(atts, "s");
            p.style = 0;
            if (style) std::from_chars(style, style + std::strlen(style), p.style);
            p.value.clear();
            p.hasFormula = p.hasValue = p.inValue = p.inInline = p.inPhonetic = false;
        } else if (el == "v") {
            p.inValue = p.hasValue = true;
        } else if (el == "f") {
            p.hasFormula = true;
        } else if (el == "is") {
            p.inInline = p.hasValue = true;
        } else if (el == "rPh") {
            p.inPhonetic = true;
        } else if (el == "mergeCell") {
            const char* ref = Attribute(atts, "ref");
            if (ref && p.merged.size() < 3) p.merged.push_back(Printable(ref, 20));
            p.mergedCount += ref != nullptr;
        }
    };
    x.text = [&p, fail](std::string_view s) {
        if (!(p.inValue || (p.inInline && !p.inPhonetic))) return;
        if (p.value.size() + s.size() > MaxCellChars * 4)
            return fail(p.column, p.rowNumber,
                        "longer than " + std::to_string(MaxCellChars) + " characters");
        p.value.append(s);
    };
    x.end = [&p, fail](std::string_view el) {
        if (el == "v") {
            p.inValue = false;
        } else if (el == "is") {
            p.inInline = false;
        } else if (el == "rPh") {
            p.inPhonetic = false;
        } else if (el == "c") {
            p.inCell = false;
            // Some programs write a formula's value empty until it is computed.
            if (p.hasFormula && (!p.hasValue || (p.value.empty() && p.type != "str")))
                return fail(p.column, p.rowNumber,
                            "a formula without its computed value: open the workbook in a "
                            "spreadsheet and save it again");
            std::string text;
            CellKind kind{CellType::Text, 0, p.style};
            if (!p.hasValue || (p.value.empty() && p.type != "inlineStr" && p.type != "str")) {
            } else if (p.type == "s") {
                std::size_t at = 0;
                const auto [end, ec] =
                    std::from_chars(p.value.data(), p.value.data() + p.value.size(), at);
                if (ec != std::errc() || end != p.value.data() + p.value.size() ||
                    at >= p.shared.size())
                    return fail(p.column, p.rowNumber, "no shared string " + Printable(p.value, 20));
                text = p.shared[at];
            } else if (p.type == "n") {
                double v = 0;
                const auto [end, ec] =
                    std::from_chars(p.value.data(), p.value.data() + p.value.size(), v);
                if (ec != std::errc() || end != p.value.data() + p.value.size())
                    return fail(p.column, p.rowNumber, "a number \"" + Printable(p.value, 20) + "\"");
                char buf[32];
                text.assign(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
                kind = {CellType::Number, v, p.style};
            } else if (p.type == "b") {
                text = p.value == "1" ? "TRUE" : "FALSE";
                kind = {CellType::Bool, p.value == "1" ? 1.0 : 0.0, p.style};
            } else if (p.type == "d") {
                // A date as ISO 8601 text; the sheet shows it as the date it is.
                text = std::move(p.value);
                double serial = 0;
                if (SerialOfIsoDate(text, serial)) kind = {CellType::Number, serial, p.style, true};
            } else {  // str, inlineStr, e: text as it is
                text = std::move(p.value);
                if (p.type != "e") DecodeEscapes(text);
            }
            if (Characters(text) > MaxCellChars)
                return fail(p.column, p.rowNumber,
                            "longer than " + std::to_string(MaxCellChars) + " characters");
            p.rowBytes += text.size();
            if (p.rowBytes > MaxRowBytes)
                return fail(p.column, p.rowNumber,
                            "its row holds more than " + std::to_string(MaxRowBytes >> 20) +
                                " MB of text");
            if (text.empty()) return;
            if (p.row.size() <= std::size_t(p.column)) {
                p.row.resize(std::size_t(p.column) + 1);
                p.kinds.resize(std::size_t(p.column) + 1);
            }
            p.row[std::size_t(p.column)] = std::move(text);
            p.kinds[std::size_t(p.column)] = kind;
            p.rowHasText = true;
        } else if (el == "row") {
            if (!p.rowHasText) return;
            // Cells left empty at the end of a row are not stored.
            if (p.headerWidth == 0) p.headerWidth = p.row.size();
            else if (p.row.size() < p.headerWidth) p.row.resize(p.headerWidth);
            p.kinds.resize(p.row.size());
            p.ready.push_back(std::move(p.row));
            p.readyKinds.push_back(std::move(p.kinds));
            p.readyNumbers.push_back(p.rowNumber);
            p.row = {};
            p.kinds = {};
        }
    };
}

}  // namespace

std::unique_ptr<XlsxRows> XlsxRows::Open(const std::string& path, std::string_view bytes,
                                         std::string_view name, std::string& why,
                                         std::string_view sheet) {
    std::unique_ptr<XlsxRows> rows(new XlsxRows);
    Parts& p = *rows->parts_;
    p.name = std::string(name);
    const std::string at = Printable(name) + ": ";
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = path.empty()
                               ? zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error)
                               : zip_source_file_create(path.c_str(), 0, -1, &error);
    if (source) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(source, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
            st.size > MaxWorkbookBytes) {
            zip_source_free(source);
            why = at + "a workbook of more than " + std::to_string(MaxWorkbookBytes >> 20) + " MB";
            return nullptr;
        }
        p.zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!p.zip) zip_source_free(source);
    }
    if (!p.zip) {
        const int code = zip_error_code_zip(&error);
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS || code == ZIP_ER_EOF)
            why = at + "not a whole .xlsx workbook (cut short or damaged): " + zip_error_strerror(&error);
        else
            why = at + "cannot read the workbook: " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    std::string mimetype, ignored;
    if (p.ReadPart("mimetype", 256, mimetype, ignored, false) &&
        mimetype.starts_with("application/vnd.oasis.opendocument")) {
        why = at + "an OpenDocument spreadsheet (.ods), not .xlsx: save it as .xlsx or as CSV";
        return nullptr;
    }
    if (!FindSheet(p, sheet, why) || !ReadStyles(p, why) || !ReadSharedStrings(p, why)) {
        why.insert(0, at);
        return nullptr;
    }
    p.sheetFile = zip_fopen(p.zip, p.sheetPath.c_str(), 0);
    if (!p.sheetFile) {
        why = at + p.Where() + ": " + p.Opening(p.sheetPath);
        return nullptr;
    }
    WatchSheet(p);
    return rows;
}

bool XlsxRows::Fill() {
    Parts& p = *parts_;
    char buf[ChunkBytes];
    while (p.ready.empty() && !p.sheetDone) {
        const zip_int64_t got = zip_fread(p.sheetFile, buf, sizeof buf);
        if (got < 0) {
            p.xml.Stop(p.Where() + ": cannot be unpacked: " + zip_file_strerror(p.sheetFile));
        } else if ((p.sheetRead += std::uint64_t(got)) > MaxSheetXmlBytes) {
            p.xml.Stop(p.Where() + ": unpacks to more than " +
                       std::to_string(MaxSheetXmlBytes >> 20) + " MB");
        } else {
            p.sheetDone = got == 0;
            if (p.xml.Feed(buf, std::size_t(got), got == 0)) continue;
        }
        if (p.xml.Why().find(p.Where()) != 0)
            failure_ = Printable(p.name) + ": " + p.Where() + ": " + p.xml.Why();
        else
            failure_ = Printable(p.name) + ": " + p.xml.Why();
        return false;
    }
    return !p.ready.empty();
}

RowReader::Status XlsxRows::Next(Row& row) {
    Parts& p = *parts_;
    if (p.ready.empty() && !Fill()) return failure_.empty() ? Status::End : Status::Failed;
    current_ = std::move(p.ready.front());
    const std::vector<CellKind> kinds = std::move(p.readyKinds.front());
    row.number = p.readyNumbers.front();
    p.ready.pop_front();
    p.readyKinds.pop_front();
    p.readyNumbers.pop_front();
    row.problem.clear();
    row.fields.assign(current_.begin(), current_.end());
    row.cells.clear();
    static const std::string DateFormat = "DD.MM.YYYY", DateTimeFormat = "DD.MM.YYYY hh:mm:ss";
    for (std::size_t i = 0; i < current_.size(); ++i) {
        const CellKind& k = kinds[i];
        Cell c;
        c.type = current_[i].empty() ? CellType::Empty : k.type;
        c.text = current_[i];
        c.number = k.number;
        if (c.type == CellType::Number) {
            c.style = CellStyle::Own;
            if (k.style >= 0 && std::size_t(k.style) < p.styleFormats.size())
                c.format = p.styleFormats[std::size_t(k.style)];
            if (k.isoDate && !IsDateFormat(c.format))
                c.format = k.number == std::floor(k.number) ? DateFormat : DateTimeFormat;
        }
        row.cells.push_back(c);
    }
    return Status::Row;
}

const std::vector<std::string>& XlsxRows::SheetNames() const { return parts_->sheetNames; }
const std::string& XlsxRows::SheetName() const { return parts_->sheetName; }
void XlsxRows::Chosen() { parts_->sheetChosen = true; }

std::string XlsxRows::Notes() const {
    const Parts& p = *parts_;
    std::string notes;
    if (p.sheets > 1 && !p.sheetChosen)
        notes += "read the first of its " + std::to_string(p.sheets) + " sheets, " + p.Where() + "\n";
    if (!p.merged.empty()) {
        notes += p.Where() + " has merged cells (";
        for (std::size_t i = 0; i < p.merged.size(); ++i) notes += (i ? ", " : "") + p.merged[i];
        if (p.mergedCount > long(p.merged.size())) notes += ", ...";
        notes += "): only the first cell of each holds its value\n";
    }
    return notes;
}

}  // namespace pension::staff
