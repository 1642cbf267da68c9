// Typed rows as each CSV dialect spells them.
#include <gtest/gtest.h>

#include <sstream>

#include "staff/table_output.h"

namespace pension::staff {
namespace {

// The one-argument Add encodes the rows and writes them, so this covers both steps and Finish.
std::string Written(TableFormat format, const CellRows& rows) {
    std::ostringstream out, err;
    const auto table = MakeTableOutput(format, out, err);
    EXPECT_TRUE(table->Add(rows) && table->Finish()) << err.str();
    return out.str();
}

TEST(TableOutput, CsvDialectsSpellTheSameCells) {
    CellRows rows;
    rows.AddText("note");
    rows.AddText("n");
    rows.AddText("d");
    rows.AddText("f");
    rows.EndRow();
    rows.AddText("-1500,50", CellType::CsvText);  // a number: no formula mark
    rows.AddNumber(-2.5, CellStyle::Own);
    // Serial 37697 is 17 March 2003, shown through its format and not as a number.
    rows.Add({CellType::Number, CellStyle::Own, 37697, {}, "DD.MM.YYYY"});
    rows.AddText("=1+1;x");
    rows.EndRow();
    rows.AddText("-1+2", CellType::CsvText);
    rows.AddNumber(45000.5, CellStyle::Own);
    // Day 28689 is 18 July 1978 and .75 of a day is 18:00; "mm" after the hours means minutes.
    rows.Add({CellType::Number, CellStyle::Own, 28689.75, {}, "d/m/yy hh:mm"});
    rows.AddEmpty();
    rows.EndRow();
    // The same cells need quotes in different places: "-1500,50" holds this dialect's separator,
    // "=1+1;x" the other's.
    EXPECT_EQ(Written(TableFormat::Csv, rows),
              "note,n,d,f\n\"-1500,50\",-2.5,17.03.2003,'=1+1;x\n'-1+2,45000.5,18.7.78 18:00,\n");
    EXPECT_EQ(Written(TableFormat::ExcelCsv, rows),
              "\xEF\xBB\xBFnote;n;d;f\r\n-1500,50;-2,5;17.03.2003;\"'=1+1;x\"\r\n"
              "'-1+2;45000,5;18.7.78 18:00;\r\n");
}

}  // namespace
}  // namespace pension::staff
