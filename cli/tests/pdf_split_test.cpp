/*
 * Builds small PDF files in memory, splits them with SplitPdfPages and checks the pages as text.
 * Pdf computes the cross-reference table from the objects it is given, so a test can damage one
 * object and still have offsets that match. The first test follows two good pages through
 * renumbering and has ExpectTableHolds check the offsets of each result. The second feeds in one
 * defect at a time and expects a message that names it.
 */
#include "cli/pdf_split.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace pension::cli {
namespace {

// A PDF of `objects` (numbered from 1) laid out as Qt writes one.
std::string Pdf(const std::vector<std::string>& objects, const std::string& trailer) {
    std::string pdf = "%PDF-1.4\n%\xe2\xe3\n";
    // The count is one more than the objects because entry 0, the head of the free list, comes
    // first.
    std::string xref = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at the object's number.
        // The header is 13 bytes long, which gives object 1 the entry "0000000013 00000 n". An
        // entry is 20 bytes, so the buffer has room to spare.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        xref += entry;
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // The table is appended right after the objects, so their total length is its offset.
    const std::size_t at = pdf.size();
    return pdf + xref + "trailer\n" + trailer + "\nstartxref\n" + std::to_string(at) + "\n%%EOF\n";
}

// Two pages sharing a font; the info's string and the second page's stream hold
// bytes that look like PDF syntax, and that stream's length is an object of its own.
const std::vector<std::string> TwoPages = {
    "<<\n/Title (Report \\) 9 0 R)\n>>",
    "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
    "<<\n/Type /Pages\n/Kids \n[\n4 0 R\n6 0 R\n]\n/Count 2\n/ProcSet [/PDF /Text]\n>>",
    "<<\n/Type /Page\n/Parent 3 0 R\n/Contents 5 0 R\n/Resources << /Font << /F1 9 0 R >> >>\n>>",
    "<< /Length 7 >>\nstream\nfirst 1\nendstream",
    "<<\n/Type /Page\n/Parent 3 0 R\n/Contents 7 0 R\n/Resources << /Font << /F1 9 0 R >> >>\n>>",
    "<<\n/Length 8 0 R\n>>\nstream\n9 0 R endobj stream\nendstream",
    "19",
    "<< /Type /Font /W [0 [500 0 12]] >>",
};

// Each object of `pdf` is where its cross-reference table says.
void ExpectTableHolds(const std::string& pdf) {
    // Ten characters skip "startxref" and its newline.
    const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref") + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    const std::string rest = pdf.substr(xref);
    // The free entry 0 ends in "65535 f" and does not match, so the first match belongs to object
    // 1.
    const std::regex entry("(\\d{10}) 00000 n");
    int number = 0;
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), entry);
         it != std::sregex_iterator(); ++it) {
        // The table holds no object numbers; the position of an entry gives it, so the objects
        // must be numbered without gaps.
        const std::string head = std::to_string(++number) + " 0 obj";
        EXPECT_EQ(pdf.compare(std::stoul((*it)[1]), head.size(), head), 0) << head;
    }
    // /Size counts the free entry too: six objects make it 7.
    EXPECT_NE(pdf.find("/Size " + std::to_string(number + 1) + "\n"), std::string::npos);
}

TEST(SplitPdfPages, EachPageWithWhatItUsesRenumbered) {
    std::vector<std::string> pages;
    std::string error;
    ASSERT_TRUE(SplitPdfPages(Pdf(TwoPages, "<<\n/Size 10\n/Info 1 0 R\n/Root 2 0 R\n>>"), pages,
                              error)) << error;
    ASSERT_EQ(pages.size(), 2u);
    // The title also holds "9 0 R", so the text looked for as dropped goes on to "endobj", which
    // only the second page's stream has.
    const std::string kept[] = {"first 1", "9 0 R endobj stream"}, dropped[] = {"9 0 R endobj", "first 1"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string& p = pages[std::size_t(i)];
        // Searching backwards from position 0 tests for a prefix. The "9 0 R" in the title must
        // stay as it is, although the real reference to object 9 becomes 6 below.
        EXPECT_EQ(p.rfind("%PDF-1.4\n%\xe2\xe3\n1 0 obj\n<<\n/Title (Report \\) 9 0 R)\n>>\nendobj\n", 0), 0u) << p;
        // The other page leaves /Kids and /Count goes from 2 to 1, while the array in /ProcSet is
        // left alone.
        EXPECT_NE(p.find("/Kids \n[\n4 0 R\n]\n/Count 1\n/ProcSet [/PDF /Text]\n>>"), std::string::npos) << p;
        EXPECT_NE(p.find("4 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Contents 5 0 R\n"
                         "/Resources << /Font << /F1 6 0 R >> >>"), std::string::npos) << p;
        EXPECT_NE(p.find("stream\n" + kept[i] + "\nendstream"), std::string::npos) << p;
        EXPECT_EQ(p.find(dropped[i]), std::string::npos) << p;
        // Plain numbers in an array, even "0 12" next to each other, are not references and must
        // not be renumbered.
        EXPECT_NE(p.find("/W [0 [500 0 12]]"), std::string::npos) << p;
        EXPECT_NE(p.find("/Info 1 0 R\n/Root 2 0 R"), std::string::npos) << p;
        ExpectTableHolds(p);
    }
    // The second page has one object more, its stream's length. The page itself refers to 5 and 6,
    // so the length, found through the stream, moves from 8 to 7.
    EXPECT_NE(pages[1].find("/Length 7 0 R"), std::string::npos) << pages[1];
}

TEST(SplitPdfPages, WhatItCannotReadIsAnErrorNotAGuess) {
    const std::string good = Pdf(TwoPages, "<<\n/Info 1 0 R\n/Root 2 0 R\n>>");
    // Each copy gets one defect below. Objects are numbered from 1, so index 4 is object 5.
    std::vector<std::string> longStream = TwoPages, shortStream = TwoPages, ownLength = TwoPages,
                             runOn = TwoPages, nested = TwoPages, linked = TwoPages, orphan = TwoPages,
                             open = TwoPages, twice = TwoPages, stray = TwoPages, toCatalog = TwoPages;
    // The data is 7 bytes long; 700 reaches beyond the whole file and 3, in the next case, ends
    // inside the data.
    longStream[4] = "<< /Length 700 >>\nstream\nfirst 1\nendstream";
    shortStream[4] = "<< /Length 3 >>\nstream\nfirst 1\nendstream";
    // Object 7 names itself as its own length, so looking the length up leads back to the stream.
    ownLength[6] = "<<\n/Length 7 0 R\n>>\nstream\n9 0 R endobj stream\nendstream";
    runOn[1] = "<<\n/Type /Catalog\n/Pages 3 0 R\n>>\nendobj\n(what the catalog ran on into)";
    orphan[3] = "<<\n/Type /Page\n/Parent 2 0 R\n/Contents 5 0 R\n>>";
    nested[5] = "<<\n/Type /Pages\n/Kids []\n/Count 0\n>>";
    // Object 6 is the second page; following this link would pull it into the first page's file.
    linked[3] = "<<\n/Type /Page\n/Parent 3 0 R\n/Contents 5 0 R\n/Annots [6 0 R]\n>>";
    open[1] = "<<\n/Type /Catalog\n/Pages 3 0 R\n";
    twice[2] = "<<\n/Type /Pages\n/Kids [4 0 R 4 0 R]\n/Count 2\n>>";
    // The name between the numbers breaks up the reference, which leaves an "R" with nothing to
    // belong to.
    stray[2] = "<<\n/Type /Pages\n/Kids [4 /Count0 R]\n/Count 2\n>>";
    toCatalog[3] = "<<\n/Type /Page\n/Parent 3 0 R\n/Contents 2 0 R\n>>";
    // In the third case offset 9 is the second line of the header, not a table. The fifth keeps
    // four objects, yet /Kids still lists object 6.
    const struct {
        std::string pdf, why;
    } cases[] = {
        {"", "no startxref"},
        {good.substr(0, good.size() / 2), "no startxref"},
        {good.substr(0, good.rfind("trailer")) + "startxref\n9\n%%EOF\n", "no cross-reference table"},
        {Pdf(TwoPages, "<<\n/Info 1 0 R\n>>"), "without /Root"},
        {Pdf({TwoPages.begin(), TwoPages.begin() + 4}, "<< /Root 2 0 R >>"), "no object 6"},
        {Pdf(longStream, "<< /Root 2 0 R >>"), "a stream past the end"},
        {Pdf(shortStream, "<< /Root 2 0 R >>"), "a stream of another length than its /Length"},
        {Pdf(ownLength, "<< /Root 2 0 R >>"), "a /Length that is a stream"},
        {Pdf(runOn, "<< /Root 2 0 R >>"), "object 2 runs on into the next"},
        {Pdf(nested, "<< /Root 2 0 R >>"), "more than one level"},
        {Pdf(linked, "<< /Root 2 0 R >>"), "object 4 refers to the catalog, the page tree, the info or another page"},
        {Pdf(orphan, "<< /Root 2 0 R >>"), "a page whose parent is not the page tree"},
        {Pdf(open, "<< /Root 2 0 R >>"), "unexpected \"endobj\""},
        {Pdf(twice, "<< /Root 2 0 R >>"), "not each an object of its own"},
        {Pdf(stray, "<< /Root 2 0 R >>"), "unexpected \"R\""},
        {Pdf(toCatalog, "<< /Root 2 0 R >>"), "object 4 refers to the catalog"},
        {Pdf(TwoPages, "<< /Root 2 0 R /Prev 10 >>"), "a trailer with /Prev"},
    };
    for (const auto& c : cases) {
        // The old entry shows that a failed split empties the vector and does not just leave it
        // untouched.
        std::vector<std::string> pages{"stale"};
        std::string error;
        EXPECT_FALSE(SplitPdfPages(c.pdf, pages, error)) << c.why;
        EXPECT_TRUE(pages.empty());
        EXPECT_NE(error.find(c.why), std::string::npos) << c.why << ": " << error;
    }
}

}  // namespace
}  // namespace pension::cli
