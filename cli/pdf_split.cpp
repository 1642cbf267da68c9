#include "cli/pdf_split.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace pension::cli {
namespace {

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0; }
bool IsDelimiter(char c) { return IsSpace(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One object: its dictionary or value, and its stream's bytes if it has one.
struct Object {
    std::string_view dict;
    std::optional<std::string_view> stream;
};

// A reference "N 0 R" within a dictionary: where it is and what it names.
struct Reference {
    std::size_t begin, end;
    long object;
};

// The references in `text`, in order. Qt writes no string holding such text
// in the objects a page uses.
std::vector<Reference> References(std::string_view text) {
    std::vector<Reference> found;
    auto number = [&](std::size_t& i, long& value) {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        return i > start && std::from_chars(text.data() + start, text.data() + i, value).ec == std::errc();
    };
    auto spaces = [&](std::size_t& i) {
        const std::size_t start = i;
        while (i < text.size() && IsSpace(text[i])) ++i;
        return i > start;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsDigit(text[i]) || (i > 0 && !IsDelimiter(text[i - 1]))) continue;
        std::size_t j = i;
        long object = 0, generation = 0;
        if (number(j, object) && spaces(j) && number(j, generation) && spaces(j) &&
            j < text.size() && text[j] == 'R' && (j + 1 == text.size() || IsDelimiter(text[j + 1]))) {
            found.push_back({i, j + 1, object});
            i = j;
        } else {
            while (i + 1 < text.size() && IsDigit(text[i + 1])) ++i;
        }
    }
    return found;
}

long Number(std::string_view text, std::size_t at) {
    long value = 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (ec != std::errc()) throw Malformed("a number expected at byte " + std::to_string(at));
    return value;
}

// The object a key of `dict` refers to; -1 when it is missing or given directly.
long Referred(std::string_view dict, std::string_view key) {
    const std::size_t at = dict.find(key);
    if (at == std::string_view::npos) return -1;
    const auto refs = References(dict.substr(at + key.size()));
    return refs.empty() || refs.front().begin > 3 ? -1 : refs.front().object;
}

class Document {
public:
    explicit Document(std::string_view pdf) : pdf_(pdf) {
        const std::size_t start = pdf.rfind("startxref");
        if (start == std::string_view::npos) throw Malformed("no startxref");
        std::size_t at = std::size_t(Number(pdf, start + 9));
        if (pdf.substr(at, 4) != "xref") throw Malformed("no cross-reference table");
        const std::size_t trailer = pdf.find("trailer", at);
        if (trailer == std::string_view::npos) throw Malformed("no trailer");
        // Subsections: "first count" then count entries "offset generation n|f".
        std::string_view table = pdf.substr(at + 4, trailer - at - 4);
        std::vector<std::string_view> words;
        for (std::size_t i = 0; i < table.size();) {
            while (i < table.size() && IsSpace(table[i])) ++i;
            const std::size_t b = i;
            while (i < table.size() && !IsSpace(table[i])) ++i;
            if (i > b) words.push_back(table.substr(b, i - b));
        }
        for (std::size_t w = 0; w + 1 < words.size();) {
            const long first = Number(words[w], 0), count = Number(words[w + 1], 0);
            w += 2;
            for (long k = 0; k < count; ++k, w += 3) {
                if (w + 2 >= words.size()) throw Malformed("a short cross-reference table");
                if (words[w + 2] == "n") offsets_[first + k] = std::size_t(Number(words[w], 0));
            }
        }
        trailer_ = pdf.substr(trailer);
        // Every object where the table says, so that what comes before the first
        // is the version line and its binary comment, and nothing is cut short.
        std::size_t first = pdf.size();
        for (const auto& [number, offset] : offsets_) {
            const std::string head = std::to_string(number) + " 0 obj";
            if (pdf.substr(offset, head.size()) != head)
                throw Malformed("object " + std::to_string(number) + " is not where the table says");
            first = std::min(first, offset);
        }
        header_ = pdf.substr(0, first);
        if (header_.substr(0, 5) != "%PDF-") throw Malformed("no PDF header before the first object");
        for (const auto& [number, offset] : offsets_) starts_.push_back(offset);
        starts_.push_back(at);
        std::sort(starts_.begin(), starts_.end());
    }

    std::string_view Trailer() const { return trailer_; }
    std::string_view Header() const { return header_; }

    const Object& Get(long number) {
        if (const auto it = objects_.find(number); it != objects_.end()) return it->second;
        const auto where = offsets_.find(number);
        if (where == offsets_.end()) throw Malformed("no object " + std::to_string(number));
        const std::string head = std::to_string(number) + " 0 obj";
        std::size_t at = where->second;
        if (pdf_.substr(at, head.size()) != head) throw Malformed("object " + std::to_string(number) + " is not where the table says");
        at += head.size();
        const std::size_t end = pdf_.find("endobj", at), stream = pdf_.find("stream", at);
        if (end == std::string_view::npos) throw Malformed("object " + std::to_string(number) + " does not end");
        Object object;
        std::size_t last = end;  // where the object's own "endobj" is
        if (stream < end) {
            object.dict = pdf_.substr(at, stream - at);
            std::size_t data = stream + 6;
            if (pdf_.substr(data, 2) == "\r\n") data += 2;
            else if (data < pdf_.size() && pdf_[data] == '\n') ++data;
            const std::size_t lengthAt = object.dict.find("/Length ");
            if (lengthAt == std::string_view::npos) throw Malformed("a stream without /Length");
            const long indirect = Referred(object.dict, "/Length ");
            // A length is a number: one that is a stream (its own, say) is not read.
            if (readingLength_) throw Malformed("a /Length that is a stream");
            long length = 0;
            if (indirect >= 0) {
                readingLength_ = true;
                length = Number(Get(indirect).dict, 0);
                readingLength_ = false;
            } else {
                length = Number(object.dict, lengthAt + 8);
            }
            if (length < 0 || std::size_t(length) > pdf_.size() - data) throw Malformed("a stream past the end");
            object.stream = pdf_.substr(data, std::size_t(length));
            std::size_t after = data + std::size_t(length);
            while (after < pdf_.size() && IsSpace(pdf_[after])) ++after;
            if (pdf_.substr(after, 9) != "endstream") throw Malformed("a stream of another length than its /Length");
            for (last = after + 9; last < pdf_.size() && IsSpace(pdf_[last]);) ++last;
            if (pdf_.substr(last, 6) != "endobj") throw Malformed("object " + std::to_string(number) + " does not end");
        } else {
            object.dict = pdf_.substr(at, end - at);
        }
        // Each object whole, up to the next one or the table: the renderer's
        // layout. An object that runs on into another cannot be copied alone.
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), where->second);
        const std::size_t limit = next == starts_.end() ? pdf_.size() : *next;
        if (last + 6 > limit ||
            !std::all_of(pdf_.begin() + long(last + 6), pdf_.begin() + long(limit), IsSpace))
            throw Malformed("object " + std::to_string(number) + " runs on into the next");
        return objects_.emplace(number, object).first->second;
    }

private:
    std::string_view pdf_, trailer_, header_;
    std::unordered_map<long, std::size_t> offsets_;
    std::vector<std::size_t> starts_;  // of the objects and the table, in order
    bool readingLength_ = false;
    std::unordered_map<long, Object> objects_;
};

// One page's PDF: `info` and `root` and all they refer to, numbered from 1 in
// the order they are reached; `pages` (the page tree) written as `tree`.
std::string PagePdf(Document& doc, long info, long root, long pages, const std::string& tree) {
    std::unordered_map<long, long> renumbered;
    std::vector<long> order;
    auto number = [&](long old) {
        const auto [it, added] = renumbered.emplace(old, long(order.size()) + 1);
        if (added) order.push_back(old);
        return it->second;
    };
    if (info >= 0) number(info);
    number(root);
    std::string out(doc.Header());
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Object& object = doc.Get(order[i]);
        const std::string_view dict = order[i] == pages ? std::string_view(tree) : object.dict;
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj";
        std::size_t copied = 0;
        for (const Reference& r : References(dict)) {
            out.append(dict, copied, r.begin - copied);
            out += std::to_string(number(r.object)) + " 0 R";
            copied = r.end;
        }
        out.append(dict, copied);
        if (object.stream) out.append("stream\n").append(*object.stream).append("\nendstream\n");
        out += "endobj\n";
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(order.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (const std::size_t at : offsets) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        out += entry;
    }
    out += "trailer\n<<\n/Size " + std::to_string(order.size() + 1) + "\n";
    if (info >= 0) out += "/Info 1 0 R\n";
    out += "/Root " + std::to_string(renumbered.at(root)) + " 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace

bool SplitPdfPages(std::string_view pdf, std::vector<std::string>& pages, std::string& error) {
    pages.clear();
    try {
        Document doc(pdf);
        const long root = Referred(doc.Trailer(), "/Root");
        if (root < 0) throw Malformed("no /Root");
        const long info = Referred(doc.Trailer(), "/Info");
        const long tree = Referred(doc.Get(root).dict, "/Pages");
        if (tree < 0) throw Malformed("no page tree");
        const std::string_view treeDict = doc.Get(tree).dict;
        if (doc.Get(root).dict.find("/Type /Catalog") == std::string_view::npos ||
            treeDict.find("/Type /Pages") == std::string_view::npos)
            throw Malformed("no catalog and page tree");
        const std::size_t kidsAt = treeDict.find("/Kids"), open = treeDict.find('[', kidsAt),
                          close = treeDict.find(']', open), countAt = treeDict.find("/Count");
        if (kidsAt == std::string_view::npos || open == std::string_view::npos ||
            close == std::string_view::npos || countAt == std::string_view::npos)
            throw Malformed("a page tree without /Kids or /Count");
        std::size_t countEnd = countAt + 6;
        while (countEnd < treeDict.size() && IsSpace(treeDict[countEnd])) ++countEnd;
        while (countEnd < treeDict.size() && IsDigit(treeDict[countEnd])) ++countEnd;
        const auto kids = References(treeDict.substr(open, close - open));
        if (std::size_t(Number(treeDict, countAt + 6)) != kids.size())
            throw Malformed("a page tree of more than one level");
        for (const Reference& kid : kids) {
            // The page's parent is this tree, now holding that page alone. A page
            // that refers to another would bring it along: not Qt's way.
            const std::string_view page = doc.Get(kid.object).dict;
            if (page.find("/Type /Page") == std::string_view::npos || page.find("/Type /Pages") != std::string_view::npos)
                throw Malformed("a page tree of more than one level");
            if (Referred(page, "/Parent") != tree) throw Malformed("a page whose parent is not the page tree");
            for (const Reference& r : References(page))
                for (const Reference& other : kids)
                    if (r.object == other.object && other.object != kid.object)
                        throw Malformed("a page refers to another");
            std::string one(treeDict.substr(0, open + 1));
            one.append("\n").append(std::to_string(kid.object)).append(" 0 R\n");
            one.append(treeDict.substr(close, countAt - close)).append("/Count 1");
            one.append(treeDict.substr(countEnd));
            pages.push_back(PagePdf(doc, info, root, tree, one));
        }
        return true;
    } catch (const std::exception& e) {
        pages.clear();
        error = std::string("cannot split the PDF into pages: ") + e.what();
        return false;
    }
}

}  // namespace pension::cli
