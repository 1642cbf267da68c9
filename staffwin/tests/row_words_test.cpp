// A staff list's problems as a clerk reads them: Russian, in the windows' words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

#include "staffwin/row_words.h"
#include "staffwin/staff_list.h"

namespace pension::staffwin {
namespace {

namespace fs = std::filesystem;

// Pins the exact wording, with a case for a word in place of a number, an empty cell, a number out
// of range and a cell with a tab, which is shown as a space so that the message stays on one line.
TEST(RowWords, SayWhichInputWhatWasFoundAndWhatIsWanted) {
    const struct {
        InputField field;
        const char* text;
        const char* words;
    } cases[] = {
        {InputField::Age, "абв", "Возраст вступления: «абв» — нужно целое число от 16 до 80"},
        {InputField::Sex, "", "Пол участника-вкладчика: пусто — нужно «мужской» или «женский» (можно «м», «ж»)"},
        {InputField::Rate, "25", "Ставка доходности (% годовых): «25» — нужно целое число от 0 до 20 или «гарантированная»"},
        {InputField::Salary, "a\tb", "Зарплата (тыс. руб./мес.): «a b» — нужно целое число от 5 до 100"},
    };
    for (const auto& c : cases) EXPECT_EQ(BadInputWords(c.field, c.text), c.words);
    // A long cell is cut: of 50 letters the first 40 are quoted, followed by an ellipsis.
    EXPECT_EQ(BadInputWords(InputField::Age, std::string(50, 'x')),
              "Возраст вступления: «" + std::string(40, 'x') + "…» — нужно целое число от 16 до 80");
    // Without a name the place is the line number alone, with no empty brackets after it.
    EXPECT_EQ(RowPlace(5, ""), "Строка 5");
    EXPECT_EQ(RowPlace(5, "Иванов Иван"), "Строка 5 (Иванов Иван)");
    EXPECT_EQ(OutcomeWords(CalcOutcome::Calculated), "");
}

// Gives each test a temporary folder to write its lists into. The process id in its name keeps
// test processes running at the same time apart.
class List : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("staffwin-list-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps the line ends as the test wrote them.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

// Every kind of bad row, in an Excel CSV with semicolons and decimal commas.
TEST_F(List, EveryRowIsReadyOrToldWhatIsWrongInRussian) {
    // One good row, then four bad ones: a word for the age, an entry age of 60 against a pension
    // age of 55, a row cut short, and an unknown sex. That last value is the single letter x,
    // which the search for two or more Latin letters at the end lets through when it is quoted.
    const std::string path = Write("staff.csv",
        "ФИО;age;sex;variant;pension_age;stop_age;salary;growth;rate\r\n"
        "Иванов Иван;30;м;0;;;15;0;гарантированная\r\n"
        "Петров Пётр;абв;м;0;;;15;0;гарантированная\r\n"
        "Сидорова Анна;60;ж;0;55;55;15;0;гарантированная\r\n"
        "Кузнецов;30;м;0\r\n"
        "Смирнов;30;x;0;;;15;0;4\r\n");
    StaffList list;
    std::string why;
    ASSERT_TRUE(list.Load(path, std::nullopt, why)) << why;
    ASSERT_EQ(list.Rows(), 5u);
    // One ready and four with problems make up the five rows; the header is not counted.
    EXPECT_EQ(list.Ready(), 1);
    EXPECT_EQ(list.WithProblems(), 4);
    EXPECT_EQ(list.GuessedNameColumn(), 0);
    EXPECT_EQ(list.Problem(0), "");
    EXPECT_EQ(list.ProblemAt(1, 0),
              "Строка 3 (Петров Пётр): Возраст вступления: «абв» — нужно целое число от 16 до 80");
    // A search from the end limited to position 0 matches only a prefix, so the rest of the
    // message is left open.
    EXPECT_EQ(list.Problem(2).rfind("Возраст вступления не меньше возраста выхода на пенсию", 0), 0u);
    EXPECT_EQ(list.Problem(3), "в строке 4 ячеек, а столбцов в заголовке 9");
    // No English word reaches the clerk, whatever the row.
    for (std::size_t r = 1; r < list.Rows(); ++r)
        EXPECT_FALSE(std::regex_search(list.Problem(r), std::regex("[A-Za-z]{2,}"))) << list.Problem(r);
}

// Covers a text without the input columns, an empty file, the signature of an old Excel workbook,
// and a file that starts like a zip archive but is none. Each refusal must come with a reason of
// its own.
TEST_F(List, AFileThatIsNoStaffListIsToldSo) {
    const struct {
        std::string name, bytes, starts;
    } cases[] = {
        {"notes.csv", "Пояснения к списку\nничего\n", "Это не список сотрудников: в первой строке нет столбцов age (Возраст вступления), sex"},
        {"empty.csv", "", "Файл «empty.csv» пуст"},
        {"old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest", "Файл «old.xls» — книга Excel старого формата (.xls)"},
        {"cut.xlsx", "PK\x03\x04garbage", "Файл «cut.xlsx» повреждён или это не книга Excel (.xlsx)"},
    };
    for (const auto& c : cases) {
        StaffList list;
        std::string why;
        EXPECT_FALSE(list.Load(Write(c.name, c.bytes), std::nullopt, why)) << c.name;
        // Only the start of each reason is compared.
        EXPECT_EQ(why.rfind(c.starts, 0), 0u) << why;
    }
    StaffList list;
    std::string why;
    // The path is never written, so this is the case of a missing file; the message gives its name
    // without the folder.
    EXPECT_FALSE(list.Load((dir_ / "absent.csv").string(), std::nullopt, why));
    EXPECT_EQ(why, "Не удалось открыть файл «absent.csv»: его нет.");
}

}  // namespace
}  // namespace pension::staffwin
