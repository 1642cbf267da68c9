/*
 * Tests the result window from the inputs to what it shows, prints and leaves on disk. Showing the
 * window runs the calculation and writes the report, so a test sets the controls of the input
 * window, shows the result window and reads the text back through Report(), which turns each
 * paragraph into a Line of text and style. The window has to be closed before it can be shown for
 * new inputs. Printing tests click BitBtn1 and look in the recording shell for the file and its
 * bytes. Tests share one working directory, so those that plant files there remove them again.
 */
#include <QBackingStore>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include "testsupport/worked_examples.h"
#include "ui/record.h"
#include "ui/report_view.h"
#include "ui_fixture.h"

namespace {

// One control line: its text and style ("" default, "b" bold, "bu" bold and underlined).
struct Line {
    QString text;
    // Two more values can come out of reading a window: a "?" for italic or struck-out type, and
    // "mixed" for a line whose parts differ. No expected line uses them, so such formatting fails
    // the comparison.
    QString style;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this function by the argument's namespace and prints failing lines with it;
// without it the lines would appear as raw bytes.
void PrintTo(const Line& l, std::ostream* os) { *os << '"' << l.text.toStdString() << "\" " << l.style.toStdString(); }

QString StyleOf(const QTextCharFormat& f) {
    QString s;
    // The letters are added in a fixed order, so bold and underlined text is "bu" and not "ub".
    if (f.fontWeight() >= QFont::Bold) s += 'b';
    if (f.fontUnderline()) s += 'u';
    if (f.fontItalic() || f.fontStrikeOut()) s += '?';
    return s;
}

std::vector<Line> Lines(const QTextEdit* edit) {
    std::vector<Line> lines;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        // An empty paragraph has no fragments, so its style comes from the paragraph's own
        // character format. That is how a blank line can be "b" in the expected report.
        QString style = StyleOf(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString s = StyleOf(it.fragment().charFormat());
            // The first fragment overrides the paragraph's format, and each later one has to agree
            // with it.
            if (it == b.begin()) style = s;
            else if (s != style) style = "mixed";
        }
        lines.push_back({b.text(), style});
    }
    return lines;
}

std::vector<Line> Report() { return Lines(FResult->RichEdit1); }

class ResultWindow : public WindowsTest {
protected:
    // Works only on a hidden window: show() does nothing on a visible one, and the old report
    // would stay.
    static void ShowResult() {
        FResult->show();
    }
};

// The figures for the start-up inputs can be followed by hand: 1.2 % of 15000 is 180 a month, 180
// * 12 months * 30 years is 64800, and the two parts of 1765 add up to 3530. The styles of the
// blank lines count as well.
const std::vector<Line> StartupReport = {
    {"Входные параметры", "b"},
    {"**************************", "b"},
    {"Возраст вступления: 30", ""},
    {"Возраст прекращения уплаты взносов: 60", ""},
    {"Возраст выхода на пенсию: 60", ""},
    {"Заработная плата: 15 тысяч рублей в месяц и неизменна", ""},
    {"Пол: мужской", ""},
    {"Вариант пенсионной схемы: страховой", ""},
    {"Ставка доходности на этапе накопления: 4 % годовых", ""},
    {"", "b"},
    {"Результаты расчетов", "b"},
    {"**************************", "b"},
    {"Тариф для участника-вкладчика(процент от зарплаты): 1.2", ""},
    {"Тариф для вкладчика(процент от зарплаты): 1.2", ""},
    {"", ""},
    {"Размер ежемесячного взноса участника-вкладчика: 180 руб.", ""},
    {"Размер ежемесячного паритетного взноса вкладчика: 180 руб.", ""},
    {"", ""},
    {"На момент назначения пенсии:", "b"},
    {"", "b"},
    {"Cумма взносов участника-вкладчика: 64800 руб.", ""},
    {"Cумма паритетных взносов вкладчика: 64800 руб.", ""},
    {"", ""},
    {"Часть пенсии за счет взносов участника-вкладчика: 1765 руб.", ""},
    {"Часть пенсии за счет паритетных взносов вкладчика: 1765 руб.", ""},
    {"", ""},
    {"Общий размер пенсии: 3530 руб.", "bu"},
    {"", ""},
};

// Creating the window calculates nothing, so the text edit still holds its placeholder until the
// first showing.
TEST_F(ResultWindow, StartsHiddenWithItsStoredText) {
    EXPECT_FALSE(FResult->isVisible());
    EXPECT_EQ(FResult->RichEdit1->toPlainText(), "RichEdit1");
    EXPECT_TRUE(FResult->RichEdit1->isReadOnly());
    // The picture is decoded when the window is first shown.
    EXPECT_TRUE(FResult->BitBtn1->icon().isNull());
    FResult->show();
    EXPECT_EQ(FResult->BitBtn1->icon().availableSizes(), QList<QSize>{QSize(16, 16)});
    FResult->close();
}

// A long report is laid out beside its scroll bar; a short one shows none.
TEST_F(ResultWindow, ScrollBarOnlyForALongReport) {
    const QScrollBar* bar = FResult->RichEdit1->verticalScrollBar();
    // Age 30 gives the full report, which overflows the view. Age 60 gives the error of three
    // lines, which fits. The second 30 checks that the bar comes back.
    for (int age : {30, 60, 30}) {
        SCOPED_TRACE(age);
        FMain->CSpinEditAge->setValue(age);
        ShowResult();
        // The policy has to be as-needed after every showing, so that the bar follows the text and
        // is not forced on or off.
        EXPECT_EQ(FResult->RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_EQ(bar->isVisible(), age == 30);
        FResult->close();
    }
}

TEST_F(ResultWindow, StartupValuesGiveTheTwentyEightLineReport) {
    ShowResult();
    EXPECT_EQ(Report(), StartupReport);
    EXPECT_TRUE(FResult->BitBtn1->isEnabled());
    // Showing again without changes writes the same text again.
    FResult->close();
    // The second showing must replace the text; appending would give 56 lines.
    ShowResult();
    EXPECT_EQ(Report(), StartupReport);
}

TEST_F(ResultWindow, SecondExampleWithGuaranteedComparison) {
    EnterSecondExample();
    ShowResult();
    const auto lines = Report();
    // The 28 lines of the ordinary report and four on the guaranteed rate. The loop below indexes
    // the lines, so a wrong count has to stop the test here.
    ASSERT_EQ(lines.size(), 32u);
    // Positions count from zero. The first-year contributions are 6.2 % and 3.7 % of 40000, that
    // is 2480 and 1480, and the two parts 18240 and 17825 add up to 36065.
    const std::vector<std::pair<int, Line>> expected = {
        {3, {"Возраст прекращения уплаты взносов: 55", ""}},
        {5, {"Заработная плата: 40 тысяч рублей в месяц и растет на 5 % в год", ""}},
        {6, {"Пол: женский", ""}},
        {7, {"Вариант пенсионной схемы: сберегательный", ""}},
        {8, {"Ставка доходности на этапе накопления: 10 % годовых", ""}},
        {12, {"Тариф для участника-вкладчика(процент от зарплаты): 6.2", ""}},
        {13, {"Тариф для вкладчика(процент от зарплаты): 3.7", ""}},
        {15, {"Размер ежемесячного взноса участника-вкладчика в первый год: 2480 руб.", ""}},
        {16, {"Размер ежемесячного паритетного взноса вкладчика в первый год: 1480 руб.", ""}},
        {20, {"Cумма взносов участника-вкладчика: 1420358 руб.", ""}},
        {21, {"Cумма паритетных взносов вкладчика: 847633 руб.", ""}},
        {23, {"Часть пенсии за счет взносов участника-вкладчика: 18240 руб.", ""}},
        {24, {"Часть пенсии за счет паритетных взносов вкладчика: 17825 руб.", ""}},
        {26, {"Общий размер пенсии: 36065 руб.", "bu"}},
        {27, {"", ""}},
        {28, {"Расчет выполнен при ставке доходности на этапе накопления,", ""}},
        {29, {" отличающейся от гарантированной ставки доходности. ", ""}},
        {30, {"ОАО ''ЗХЛ'' и Фонд не несут обязательств по начислению дохода исходя из использовавшейся ставки.", ""}},
        {31, {"Расчетный размер пенсии при использовании гарантированной ставки доходности составляет: 16900 руб.", ""}},
    };
    for (const auto& [index, line] : expected) EXPECT_EQ(lines[index], line) << "line " << index;
}

TEST_F(ResultWindow, ShortPeriodWarningEndsTheReport) {
    FMain->CSpinEditAge->setValue(50);
    // Six steps down take the pension age from 60 to 54, which leaves 54 - 50 = 4 years of
    // contributions, below the limit of 5.
    Step(FMain->CSpinEditPensionAge, -6);
    ShowResult();
    auto lines = Report();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[28], (Line{"", ""}));
    EXPECT_EQ(lines[29], (Line{"Заданный период уплаты взносов менее 5 лет. Право на назначение пенсии может отсутствовать", ""}));
    FResult->close();
    // At 55 the period is exactly 5 years, which is no longer less than 5, so the blank line and
    // the warning both disappear.
    Step(FMain->CSpinEditPensionAge, 1);
    ShowResult();
    EXPECT_EQ(Report().size(), 28u);
}

TEST_F(ResultWindow, ErrorsShowInTheDefaultStyleAndDisablePrinting) {
    struct ErrorCase {
        const char* name;
        // Run only after the forms have been rebuilt for the case, so it reads FMain at that
        // moment and acts on the new window.
        std::function<void()> enter;
        QString message;
    };
    const ErrorCase cases[] = {
        {"joining at the retirement age", [] { FMain->CSpinEditAge->setValue(60); },
         "Возраст присоединения больше возраста выхода на пенсию (возраста окончания уплаты взносов)!"},
        {"stop age above the retirement age",
         [] {
             // Item 1 lets the stop age differ from the pension age; one step up then takes it
             // past that age.
             Pick(FMain->ComboBox1, 1);
             Step(FMain->CSpinEditPrekrVzn, 1);
         },
         "Возраст прекращения уплаты взносов больше возраста выхода на пенсию!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from new forms, so the inputs of the one before cannot affect it. The
        // fixture's final TearDown pairs with the last SetUp made here.
        TearDown();
        SetUp();
        ShowResult();  // a report with bold and underlined lines first
        FResult->close();
        c.enter();
        ShowResult();
        // The first line is a single space, not an empty string. The default style on all three
        // shows that nothing of the earlier bold and underlined text carries over.
        EXPECT_EQ(Report(), (std::vector<Line>{{" ", ""}, {c.message, ""}, {"Попробуйте еще раз.", ""}}));
        EXPECT_FALSE(FResult->BitBtn1->isEnabled());
    }
    // A valid calculation makes printing available again.
    FResult->close();
    // Both values are put back, because the last case left the stop age set separately.
    FMain->CSpinEditAge->setValue(30);
    Pick(FMain->ComboBox1, 0);
    ShowResult();
    EXPECT_TRUE(FResult->BitBtn1->isEnabled());
}

// Needs only a text edit, so it runs without the forms of the fixture.
TEST(ReportView, RowsArePlainTextInTheirStyle) {
    using pension::docs::StyleOp;
    QTextEdit edit;
    edit.setPlainText("stale");
    edit.clear();
    // Covers four rules: markup and entities stay literal, a line break inside a row starts a
    // second line in the same style, None keeps the style of the row before, and Reset returns to
    // the default.
    AppendReportRows(&edit, {{StyleOp::AddBold, "<b>x</b> &amp;\nsecond"},
                             {StyleOp::None, "still bold"},
                             {StyleOp::AddBoldUnderline, "under"},
                             {StyleOp::Reset, ""}});
    EXPECT_EQ(Lines(&edit), (std::vector<Line>{{"<b>x</b> &amp;", "b"}, {"second", "b"}, {"still bold", "b"},
                                               {"under", "bu"}, {"", ""}}));
}

TEST_F(ResultWindow, PrintHandsOverTheReportJustWritten) {
    EnterSecondExample();
    ShowResult();
    FResult->BitBtn1->click();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].op, "print");
    EXPECT_EQ(shell.calls[0].owner, FResult);
    EXPECT_EQ(shell.calls[0].file, "pprint.html");
    // CalcRecord holds the latest calculation, so the expected bytes have to be built before
    // another one runs.
    const auto params = pension::docs::PrintReportParamsFrom(pension::CalcRecord);
    EXPECT_EQ(shell.calls[0].bytes.toStdString(), pension::docs::PrintReportBytes(params));
    // The same sum as in the last line of the report for these inputs, which ties the printed page
    // to the window.
    EXPECT_EQ(params.GuaranteedPensionRub, 16900);
    EXPECT_TRUE(messages.empty());
    // The text of the window is left as it was.
    EXPECT_EQ(Report().size(), 32u);
}

TEST_F(ResultWindow, CloseAndDestructionDeleteTheReportThisRunWrote) {
    ShowResult();
    FResult->BitBtn1->click();
    // Checks that the file was there at all; otherwise its absence after closing would prove
    // nothing.
    ASSERT_TRUE(QFile::exists("pprint.html"));
    FResult->ButtonClose->click();
    EXPECT_FALSE(FResult->isVisible());
    EXPECT_FALSE(QFile::exists("pprint.html"));

    ShowResult();
    FResult->BitBtn1->click();
    ASSERT_TRUE(QFile::exists("pprint.html"));
    // The window is still open here, so the deletion has to come from destroying the forms and not
    // from closing.
    DestroyForms();
    EXPECT_FALSE(QFile::exists("pprint.html"));
    // Puts the forms back, since TearDown destroys them once more.
    CreateForms();

    EXPECT_TRUE(messages.empty());
}

TEST_F(ResultWindow, TheUsersOwnReportStaysAndPrintingStillWorks) {
    struct Case {
        const char* name;
        std::function<void()> plant;
        // Tells whether the planted entry has survived in its own kind: same bytes, still a
        // directory, or still a link with its target unchanged.
        std::function<bool()> intact;
    };
    const Case cases[] = {
        {"file", [] { PutFile("pprint.html", "user's own"); },
         [] { return FileBytes("pprint.html") == "user's own"; }},
        {"directory", [] { QDir().mkdir("pprint.html"); }, [] { return QFileInfo("pprint.html").isDir(); }},
#ifndef Q_OS_WIN  // QFile::link makes a shell shortcut there, not a link
        {"link", [] { PutFile("kept.html", "user's own"), QFile::link("kept.html", "pprint.html"); },
         [] { return QFileInfo("pprint.html").isSymLink() && FileBytes("kept.html") == "user's own"; }},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        ShowResult();
        FResult->BitBtn1->click();
        // The list is emptied at the end of each turn, so one call means one print in this case.
        ASSERT_EQ(shell.calls.size(), 1u);
        const QString report = shell.calls[0].file;
        // With the usual name taken, the report goes to a private folder and the user's entry is
        // left alone.
        EXPECT_TRUE(InPrivateFolder(report)) << report.toStdString();
        EXPECT_EQ(shell.calls[0].bytes.toStdString(),
                  pension::docs::PrintReportBytes(pension::docs::PrintReportParamsFrom(pension::CalcRecord)));
        FResult->close();
        EXPECT_FALSE(QFile::exists(report));
        // Both windows are closed before the entry is checked, so a deletion made on either
        // closing would show.
        FMain->close();
        EXPECT_TRUE(c.intact());
        shell.calls.clear();
        // Each of the three calls removes what some case planted and simply fails for the others.
        // For a link, the first removes the link and not its target.
        QFile::remove("pprint.html");
        QDir().rmdir("pprint.html");
        QFile::remove("kept.html");
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ResultWindow, ReportThatCannotBeWrittenIsNotPrinted) {
    PutFile("pprint.html", "user's own");
    ShowResult();
    FResult->BitBtn1->click();
    ASSERT_EQ(shell.calls.size(), 1u);
    // The path in the private folder is known only from a successful print, so one is made first.
    const QString copy = shell.calls[0].file;
    FResult->close();
    // Closing has deleted the copy, so its name is free. A directory of that name then blocks the
    // second attempt, which uses the same path again.
    ASSERT_TRUE(QDir().mkdir(copy));  // the private folder cannot take it either
    ShowResult();
    FResult->BitBtn1->click();
    // Cleaned up before the checks, because a failed ASSERT leaves the test at once and later
    // tests use the same directory.
    QDir().rmdir(copy);
    QFile::remove("pprint.html");
    // Still the one call from the first print: the failed attempt must not reach the shell and
    // gives a single warning instead.
    EXPECT_EQ(shell.calls.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, AppTitle());
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
}

TEST_F(ResultWindow, EscapeDoesNotCloseAndEnterPressesOnlyTheFocusedButton) {
    ShowResult();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FResult));
    // With the focus in the text, Enter must not fall through to a button, as it would in a dialog
    // with a default one.
    FResult->RichEdit1->setFocus();
    QTest::keyClick(FResult, Qt::Key_Escape);
    QTest::keyClick(FResult->RichEdit1, Qt::Key_Return);
    EXPECT_TRUE(FResult->isVisible());
    FResult->ButtonClose->setFocus();
    QTest::keyClick(FResult->ButtonClose, Qt::Key_Return);
    EXPECT_FALSE(FResult->isVisible());
}

// The report, reached by Tab, shows that it has the focus; the frame is as it was without.
TEST_F(ResultWindow, FocusedReportIsMarked) {
    ShowResult();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FResult));
    QTextEdit* report = FResult->RichEdit1;
    // Taken from the palette, so the check holds under any colour scheme.
    const QColor mark = report->palette().color(QPalette::Highlight);
    // The leftmost pixel at half height belongs to the frame and not to the text.
    const QPoint edge(0, report->height() / 2);
    // The focus is moved away first, so the reference picture shows the report without it,
    // wherever the focus went on showing.
    FResult->ButtonClose->setFocus();
    const QImage unfocused = report->grab().toImage();
    EXPECT_NE(unfocused.pixelColor(edge), mark);
    report->setFocus();
    ASSERT_TRUE(report->hasFocus());
    EXPECT_EQ(report->grab().toImage().pixelColor(edge), mark);
    FResult->ButtonClose->setFocus();
    // The whole picture is compared, so the mark may neither leave a trace nor shift the text.
    EXPECT_EQ(report->grab().toImage(), unfocused);
}

}  // namespace
