/*
 * Splits a PDF into one complete PDF per page by copying the text of its objects, without decoding
 * the streams. Document checks the cross-reference table and reads objects on demand, FindParts
 * picks out the info, catalog, page tree and pages, and PagePdf writes each page with everything
 * it refers to under new numbers. Only a plain layout is taken: one table, a page tree of one
 * level, and objects that stand apart. Anything else throws Malformed, which SplitPdfPages turns
 * into an error text. The values' begin and end offsets count from the start of the object's body,
 * which is what makes cutting references out of the text possible.
 */
#include "cli/pdf_split.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>

#include "cli/pdf_syntax.h"

namespace pension::cli {
namespace {

using pdf::Malformed;
using pdf::Value;
using Kind = pdf::Value::Kind;

// One object: its text between "N 0 obj" and "stream" or "endobj", that text
// read, and its stream's bytes if it has one.
struct Object {
    std::string_view body;
    Value value;
    std::optional<std::string_view> stream;
};

// The whole text must be a decimal number: an empty text, "12x" or a number too large for long
// long throws. A minus sign is accepted, so callers check the range themselves.
long long Number(std::string_view text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw Malformed("a number expected, not \"" + std::string(text.substr(0, 16)) + "\"");
    return value;
}

// The most objects a PDF reader need take.
constexpr long long kMaxObject = 8'388'607;

std::string ObjectCalled(long long number) { return "object " + std::to_string(number); }

// Holds views into the caller's bytes, which must outlive it. The constructor checks the position
// of each object in the table, and Get then parses an object when it is first asked for.
class Document {
public:
    explicit Document(std::string_view pdf) : pdf_(pdf) {
        // The last one in the file counts; the 9 below is the length of the word.
        const std::size_t start = pdf.rfind("startxref");
        if (start == std::string_view::npos) throw Malformed("no startxref");
        const std::size_t xrefAt = pdf::SkipSpace(pdf, start + 9);
        const long long table = Number(pdf::Keyword(pdf, xrefAt));
        if (table < 0 || std::size_t(table) >= pdf.size() || pdf.substr(std::size_t(table), 4) != "xref")
            throw Malformed("no cross-reference table");
        const auto at = std::size_t(table);
        const std::size_t trailer = pdf.find("trailer", at);
        if (trailer == std::string_view::npos) throw Malformed("no trailer");
        ReadTable(pdf.substr(at + 4, trailer - at - 4));
        std::size_t trailerAt = trailer + 7;
        trailer_ = pdf::ReadValue(pdf, trailerAt);
        if (trailer_.kind != Kind::Dictionary) throw Malformed("a trailer that is not a dictionary");
        // Updates, encryption and cross-reference streams would each need more than a copy.
        for (const char* key : {"/Prev", "/Encrypt", "/XRefStm"})
            if (trailer_.Find(key)) throw Malformed(std::string("a trailer with ") + key);
        // Every object where the table says, so that what comes before the first
        // is the version line and its comments, and nothing is cut short.
        std::size_t first = pdf.size();
        for (const auto& [number, offset] : offsets_) {
            const std::string head = std::to_string(number) + " 0 obj";
            // The byte before must be white space, or an offset one byte into "12 0 obj" would
            // pass for object 2.
            if (pdf.substr(offset, head.size()) != head || (offset > 0 && !pdf::IsSpace(pdf[offset - 1])))
                throw Malformed(ObjectCalled(number) + " is not where the table says");
            first = std::min(first, offset);
            starts_.push_back(offset);
        }
        header_ = pdf.substr(0, first);
        if (header_.substr(0, 5) != "%PDF-" || pdf::SkipSpace(header_, 0) != header_.size())
            throw Malformed("no PDF header before the first object");
        // The table's own offset closes the list, so that the last object before it has a limit
        // too.
        starts_.push_back(at);
        std::sort(starts_.begin(), starts_.end());
    }

    const Value& Trailer() const { return trailer_; }
    std::string_view Header() const { return header_; }

    // Returns the object from the cache, or parses and checks it first. The references stay valid
    // while further objects are read, because an unordered_map does not move its elements when it
    // grows.
    const Object& Get(long long number) {
        if (const auto it = objects_.find(number); it != objects_.end()) return it->second;
        const auto where = offsets_.find(number);
        if (where == offsets_.end()) throw Malformed("no " + ObjectCalled(number));
        // The 6 is the length of " 0 obj": for object 12 the body starts 8 bytes after its offset.
        const std::size_t at = where->second + std::to_string(number).size() + 6;  // past "N 0 obj"
        const std::string_view rest = pdf_.substr(at);
        if (!rest.empty() && !pdf::IsDelimiter(rest[0]))
            throw Malformed(ObjectCalled(number) + " has no object keyword");
        Object object;
        std::size_t end = 0;
        object.value = pdf::ReadValue(rest, end);
        end = pdf::SkipSpace(rest, end);
        object.body = rest.substr(0, end);
        std::string_view keyword = pdf::Keyword(rest, end);
        if (keyword == "stream") {
            // A length is a number: one that is a stream (its own, say) is not read.
            if (readingLength_) throw Malformed("a /Length that is a stream");
            if (object.value.kind != Kind::Dictionary)
                throw Malformed(ObjectCalled(number) + ": a stream without a dictionary");
            std::size_t data = end + 6;
            // The line end after "stream" is CR LF or LF and is not part of the data; a CR alone
            // is refused.
            if (rest.substr(data, 2) == "\r\n") data += 2;
            else if (rest.substr(data, 1) == "\n") ++data;
            else throw Malformed(ObjectCalled(number) + ": no line end after \"stream\"");
            const long long length = StreamLength(object.value);
            // Compared with what is left rather than added to `data`, so a huge length cannot
            // overflow.
            if (length < 0 || std::size_t(length) > rest.size() - data) throw Malformed("a stream past the end");
            object.stream = rest.substr(data, std::size_t(length));
            end = data + std::size_t(length);
            while (end < rest.size() && pdf::IsSpace(rest[end])) ++end;
            // Only white space may stand between the data and "endstream", so a /Length that is
            // too short or too long shows here.
            if (pdf::Keyword(rest, end) != "endstream") throw Malformed("a stream of another length than its /Length");
            end = pdf::SkipSpace(rest, end + 9);
            keyword = pdf::Keyword(rest, end);
        }
        if (keyword != "endobj") throw Malformed(ObjectCalled(number) + " does not end");
        // Each object whole, up to the next one or the table: the renderer's
        // layout. An object that runs on into another cannot be copied alone.
        const std::size_t last = at + end + 6;
        // The first start beyond this object's own. With starts 15, 80 and 200, the object at 80
        // must end by 200 with nothing but white space after its "endobj".
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), where->second);
        const std::size_t limit = next == starts_.end() ? pdf_.size() : *next;
        if (last > limit || !std::all_of(pdf_.begin() + long(last), pdf_.begin() + long(limit), pdf::IsSpace))
            throw Malformed(ObjectCalled(number) + " runs on into the next");
        return objects_.emplace(number, std::move(object)).first->second;
    }

private:
    // Subsections: "first count", then count entries "offset generation n|f".
    void ReadTable(std::string_view table) {
        std::vector<std::string_view> words;
        for (std::size_t i = 0; i < table.size();) {
            while (i < table.size() && pdf::IsSpace(table[i])) ++i;
            const std::size_t b = i;
            while (i < table.size() && !pdf::IsSpace(table[i])) ++i;
            if (i > b) words.push_back(table.substr(b, i - b));
        }
        for (std::size_t w = 0; w + 1 < words.size();) {
            const long long first = Number(words[w]), count = Number(words[w + 1]);
            w += 2;
            // A count above the number of words cannot be met, and the bound on `first` keeps the
            // object numbers below from overflowing.
            if (first < 0 || count < 0 || first > kMaxObject || std::size_t(count) > words.size())
                throw Malformed("a cross-reference table out of range");
            // For example, "0 2", then "0000000000 65535 f" and "0000000015 00000 n", records
            // object 1 at offset 15. The free entry is skipped but still uses up its number.
            for (long long k = 0; k < count; ++k, w += 3) {
                if (w + 2 >= words.size()) throw Malformed("a short cross-reference table");
                if (words[w + 2] != "n") continue;
                if (Number(words[w + 1]) != 0) throw Malformed("an object of a generation other than 0");
                const long long offset = Number(words[w]);
                if (offset < 0 || std::size_t(offset) >= pdf_.size()) throw Malformed("an object past the end");
                offsets_[first + k] = std::size_t(offset);
            }
        }
    }

    // /Length is either a number in the dictionary or a reference to an object that holds one.
    long long StreamLength(const Value& dict) {
        const Value* length = dict.Find("/Length");
        if (length && length->kind == Kind::Integer) return length->number;
        if (!length || length->kind != Kind::Reference) throw Malformed("a stream without /Length");
        // While this is set Get refuses streams, so a stream whose /Length refers back to itself
        // cannot recurse without end.
        readingLength_ = true;
        const Value& value = Get(length->number).value;
        readingLength_ = false;
        if (value.kind != Kind::Integer) throw Malformed("a /Length that is not a number");
        return value.number;
    }

    std::string_view pdf_, header_;
    Value trailer_;
    std::unordered_map<long long, std::size_t> offsets_;
    std::vector<std::size_t> starts_;  // of the objects and the table, in order
    bool readingLength_ = false;
    std::unordered_map<long long, Object> objects_;
};

// The objects that make the document a document. Only the catalog's page tree,
// a page's parent and the tree's kids may refer to another of them: anything
// else would bring the catalog or another page into a page's file.
struct Parts {
    // `info` stays -1 when the trailer names none; FindParts sets the other two or throws.
    long long info = -1, root = -1, tree = -1;
    // In the order of /Kids, which is also the order of the files produced.
    std::vector<long long> kids;

    bool Has(long long n) const {
        return n == info || n == root || n == tree || std::find(kids.begin(), kids.end(), n) != kids.end();
    }
};

// An entry of the wrong kind is reported just like a missing one.
const Value& Entry(const Value& dict, std::string_view key, Kind kind, std::string_view what) {
    const Value* v = dict.Find(key);
    if (!v || v->kind != kind) throw Malformed(std::string(what) + " without " + std::string(key));
    return *v;
}

// The page tree as it stands in the file of page `kid` alone.
std::string TreeOf(const Object& tree, long long kid) {
    // Neither pointer is checked here: FindParts has already made sure that both entries exist.
    const Value& kids = *tree.value.Find("/Kids");
    const Value& count = *tree.value.Find("/Count");
    struct Cut { std::size_t begin, end; std::string text; };
    Cut cuts[] = {{kids.begin, kids.end, "[\n" + std::to_string(kid) + " 0 R\n]"}, {count.begin, count.end, "1"}};
    // /Count may stand before /Kids, and the copying below needs the cuts in text order. For kid
    // 5, "/Kids [3 0 R 5 0 R] /Count 2" ends up holding 5 0 R alone with a count of 1. The 5 is
    // still the old number; PagePdf replaces it.
    if (cuts[1].begin < cuts[0].begin) std::swap(cuts[0], cuts[1]);
    std::string out;
    std::size_t copied = 0;
    for (const Cut& c : cuts) {
        out.append(tree.body, copied, c.begin - copied).append(c.text);
        copied = c.end;
    }
    return out.append(tree.body, copied);
}

// One page's PDF: the info and the catalog and all they refer to, numbered
// from 1 in the order they are reached, the page tree holding `kid` alone.
std::string PagePdf(Document& doc, const Parts& parts, long long kid) {
    // A copy, so that the cached tree keeps all its kids for the next page.
    Object tree = doc.Get(parts.tree);
    const std::string treeText = TreeOf(tree, kid);
    std::size_t at = 0;
    tree.body = treeText;
    // Read again because the replaced text shifts the offsets. The body is a view of treeText,
    // which therefore has to live until the tree is written.
    tree.value = pdf::ReadValue(tree.body, at);

    std::unordered_map<long long, long long> renumbered;
    std::vector<long long> order;
    // Gives an object its new number when it is first met and queues it for writing; later calls
    // return the same number.
    auto number = [&](long long old) {
        const auto [it, added] = renumbered.emplace(old, static_cast<long long>(order.size()) + 1);
        if (added) order.push_back(old);
        return it->second;
    };
    if (parts.info >= 0) number(parts.info);
    number(parts.root);
    std::string out(doc.Header());
    std::vector<std::size_t> offsets;
    std::vector<const Value*> refs;
    // `order` grows while the loop runs, as each new reference adds its object at the end. An
    // object enters once, so references in a circle still come to an end.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const long long old = order[i];
        const Object& object = old == parts.tree ? tree : doc.Get(old);
        const Value& v = object.value;
        refs.clear();
        pdf::CollectReferences(v, refs);
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj";
        std::size_t copied = 0;
        for (const Value* r : refs) {
            // Comparing addresses as well as numbers admits only the reference held in that very
            // entry. A page that names the page tree under /Parent passes, but naming it again
            // under another key is refused.
            const bool allowed = !parts.Has(r->number) ||
                                 (old == parts.root && r->number == parts.tree && r == v.Find("/Pages")) ||
                                 (old == parts.tree && r->number == kid && !v.Find("/Kids")->items.empty() &&
                                  r == &v.Find("/Kids")->items.front()) ||
                                 (old == kid && r->number == parts.tree && r == v.Find("/Parent"));
            if (!allowed)
                throw Malformed(ObjectCalled(old) + " refers to the catalog, the page tree, the info or another page");
            // Copies the text up to the reference, then writes the new number in its place: "12 0
            // R" becomes "4 0 R" if object 12 was the fourth reached. This needs `refs` in text
            // order.
            out.append(object.body, copied, r->begin - copied);
            out += std::to_string(number(r->number)) + " 0 R";
            copied = r->end;
        }
        out.append(object.body, copied);
        // The data is copied byte for byte, so its /Length still holds; the line end added before
        // "endstream" is not counted in it. A /Length held in another object is a reference like
        // any other and brings that object along.
        if (object.stream) out.append("stream\n").append(*object.stream).append("\nendstream\n");
        out += "endobj\n";
    }
    const std::size_t xref = out.size();
    // One more than the objects written, for the free entry 0 that heads the table.
    out += "xref\n0 " + std::to_string(order.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (const std::size_t offset : offsets) {
        // An entry must be exactly 20 bytes, which is why a space stands before the line end.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out += entry;
    }
    out += "trailer\n<<\n/Size " + std::to_string(order.size() + 1) + "\n";
    // The info was numbered first, so it is object 1 whenever there is one; the catalog is then 2,
    // otherwise 1.
    if (parts.info >= 0) out += "/Info 1 0 R\n";
    out += "/Root " + std::to_string(renumbered.at(parts.root)) + " 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// Object `number`, a dictionary without a stream: one of the document's parts.
const Value& Part(Document& doc, long long number, std::string_view what) {
    const Object& object = doc.Get(number);
    if (object.value.kind != Kind::Dictionary || object.stream)
        throw Malformed(std::string(what) + " that is not a dictionary");
    return object.value;
}

// The catalog, page tree and pages, each of its kind.
Parts FindParts(Document& doc) {
    Parts parts;
    parts.root = Entry(doc.Trailer(), "/Root", Kind::Reference, "a trailer").number;
    if (doc.Trailer().Find("/Info")) {
        parts.info = Entry(doc.Trailer(), "/Info", Kind::Reference, "a trailer").number;
        Part(doc, parts.info, "an info");
    }
    const Value& catalog = Part(doc, parts.root, "a catalog");
    const Value* type = catalog.Find("/Type");
    if (!type || !type->IsName("/Catalog")) throw Malformed("no catalog and page tree");
    parts.tree = Entry(catalog, "/Pages", Kind::Reference, "a catalog").number;
    const Value& tree = Part(doc, parts.tree, "a page tree");
    type = tree.Find("/Type");
    if (!type || !type->IsName("/Pages")) throw Malformed("no catalog and page tree");
    if (tree.Find("/Parent")) throw Malformed("a page tree of more than one level");
    const Value& kids = Entry(tree, "/Kids", Kind::Array, "a page tree");
    // In a nested tree /Count is the number of pages below, not of direct kids, so 5 pages under 2
    // kids are refused here. Nested trees whose numbers happen to agree are caught by the kids'
    // /Type below.
    if (Entry(tree, "/Count", Kind::Integer, "a page tree").number != static_cast<long long>(kids.items.size()))
        throw Malformed("a page tree of more than one level");
    for (const Value& kid : kids.items) {
        if (kid.kind != Kind::Reference) throw Malformed("a page tree whose kids are not references");
        parts.kids.push_back(kid.number);
    }
    std::set<long long> distinct(parts.kids.begin(), parts.kids.end());
    distinct.insert({parts.root, parts.tree});
    if (parts.info >= 0) distinct.insert(parts.info);
    // With 4 pages and an info there must be 7 different numbers. A page listed twice would leave
    // 6, and so would a catalog that doubles as the info.
    if (distinct.size() != parts.kids.size() + (parts.info >= 0 ? 3 : 2))
        throw Malformed("the info, catalog, page tree and pages are not each an object of its own");
    for (const long long kid : parts.kids) {
        const Value& page = Part(doc, kid, "a page");
        type = page.Find("/Type");
        if (type && type->IsName("/Pages")) throw Malformed("a page tree of more than one level");
        if (!type || !type->IsName("/Page")) throw Malformed("a kid that is not a page");
        const Value* parent = page.Find("/Parent");
        // PagePdf lets a page refer to the tree through /Parent, which is right only if that is
        // the tree being cut down.
        if (!parent || parent->kind != Kind::Reference || parent->number != parts.tree)
            throw Malformed("a page whose parent is not the page tree");
    }
    return parts;
}

}  // namespace

bool SplitPdfPages(std::string_view pdf, std::vector<std::string>& pages, std::string& error) {
    pages.clear();
    try {
        Document doc(pdf);
        const Parts parts = FindParts(doc);
        // Objects that several pages share, such as fonts, are parsed once but copied into each
        // page's file. A document with no pages gives true and an empty list.
        for (const long long kid : parts.kids) pages.push_back(PagePdf(doc, parts, kid));
        return true;
    } catch (const std::exception& e) {
        // All or nothing: pages already made are dropped when a later one fails.
        pages.clear();
        error = std::string("cannot split the PDF into pages: ") + e.what();
        return false;
    }
}

}  // namespace pension::cli
