/*
 * Checks the state of the program once its windows are created: names, icon, fonts, translations,
 * hidden windows and a zeroed calculation record. It then covers the modal windows and the
 * handling of exceptions from a button handler, from start-up and from an event. Modal calls do
 * not return until their window closes, so the closing click is queued on a timer beforehand. The
 * fixture's message sink collects the error messages in place of real boxes.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <stdexcept>

#include "ui/record.h"
#include "ui_fixture.h"

namespace {

using StartUp = WindowsTest;

TEST_F(StartUp, ApplicationCarriesTheFundsName) {
    EXPECT_EQ(AppTitle(), "НПФ \"Тимпаро\"");
    EXPECT_EQ(FMain->windowIconText(), AppTitle());
    EXPECT_EQ(FMain->windowTitle(), "Расчет размера корпоративной пенсии (версия 1.2)");
    EXPECT_EQ(QApplication::applicationVersion(), "1.2.0.0");
}

// Every size is drawn, not scaled from another, and shows no square on a dark or light panel.
TEST_F(StartUp, WindowIconHasEverySizeOnATransparentGround) {
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(size, size).toImage();
        // An ASSERT, since the corner coordinates below are valid only for an image of exactly
        // this size.
        ASSERT_EQ(image.size(), QSize(size, size));
        ASSERT_TRUE(image.hasAlphaChannel());
        for (QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        // An entirely transparent image would pass the corner check, so the centre must be opaque.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

// A family not installed here is drawn in its metric-compatible stand-in, so
// that fixed-size labels do not clip.
TEST_F(StartUp, ControlsAreDrawnInTheirFamilyOrItsStandIn) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the stand-ins are Linux's; Windows has the families themselves";
#endif
    const struct {
        QWidget* control;
        const char* named;
        const char* standIn;
    } controls[] = {{FMain->BCalc, "Calibri", "Carlito"},
                    {FMain->Label1, "Tahoma", "DejaVu Sans Condensed"},
                    {FResult->RichEdit1, "MS Sans Serif", "Liberation Sans"},
                    {FAbout->StaticText2, "Arial", "Liberation Sans"}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.named);
        // The windows are still hidden, and a widget gets its final font only when polished, which
        // otherwise happens on showing.
        c.control->ensurePolished();
        // An installed family must be used itself, so the test holds on machines with and without
        // these fonts.
        const bool installed = QFontDatabase::families().contains(QString::fromLatin1(c.named));
        // QFontInfo tells which family is really used for drawing, while font() repeats the one
        // asked for.
        EXPECT_EQ(QFontInfo(c.control->font()).family(),
                  QString::fromLatin1(installed ? c.named : c.standIn));
    }
}

TEST_F(StartUp, ThreeHiddenWindowsExist) {
    ASSERT_NE(FMain, nullptr);
    ASSERT_NE(FResult, nullptr);
    ASSERT_NE(FAbout, nullptr);
    EXPECT_FALSE(FMain->isVisible());
    EXPECT_FALSE(FResult->isVisible());
    EXPECT_FALSE(FAbout->isVisible());
    // Showing the result window uses the one instance.
    TFResult* const before = FResult;
    FResult->show();
    FResult->close();
    EXPECT_EQ(FResult, before);
}

// Each test runs in a process of its own (ctest), so no calculation came before.
TEST(ProcessRecord, StartsAtZero) {
    // Comparing whole objects covers a newly added field without a change here.
    const pension::TCalcRecord zero{};
    EXPECT_EQ(std::memcmp(&pension::CalcRecord, &zero, sizeof zero), 0);
}

TEST_F(StartUp, QtDialogsSpeakRussian) {
    // Context and source text are Qt's own, so this passes only when a Russian translation for
    // Qt's dialogs is loaded.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
}

TEST_F(StartUp, AboutWindowDecodesItsLogoWhenFirstShown) {
    EXPECT_TRUE(FAbout->Logo_about->pixmap().isNull());  // decoded when first shown
    FAbout->show();
    EXPECT_EQ(FAbout->Logo_about->pixmap().size(), QSize(115, 86));  // through the JPEG plugin
    FAbout->close();
}

TEST_F(StartUp, AboutClosesWithTheCancelResultAndShowsAgain) {
    // The second round shows that closing leaves the window fit to be shown again.
    for (int round = 0; round < 2; ++round) {
        // Queued first, because the next call blocks until the window closes. The click then runs
        // inside its event loop.
        QTimer::singleShot(0, FAbout->BClose, &QPushButton::click);
        FMain->Bit_AboutClick();
        EXPECT_FALSE(FAbout->isVisible());
        EXPECT_EQ(FAbout->result(), QDialog::Rejected);
    }
}

TEST_F(StartUp, CalcShowsTheResultWindowModally) {
    QTimer::singleShot(0, FResult, [] {
        EXPECT_TRUE(FResult->isModal());
        EXPECT_EQ(FResult->RichEdit1->document()->blockCount(), 28);
        // Ends the modal loop; without it the click on BCalc would not return.
        FResult->ButtonClose->click();
    });
    FMain->BCalc->click();
    EXPECT_FALSE(FResult->isVisible());
}

TEST(ExceptionDisplay, AppendsAFullStopWhenMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"Сбой печати", "Сбой печати."}, {"Done.", "Done."}, {"", "."}};
    // Only a missing full stop is added: "Done." stays as it is, and an empty message becomes a
    // lone ".".
    for (const auto& [message, shown] : cases) EXPECT_EQ(ExceptionText(std::runtime_error(message)), shown);
}

TEST_F(StartUp, ExceptionInAHandlerIsShownAndSurvived) {
    // The recording shell calls this after it has stored the call, so both calls are counted below
    // although each ends in an exception.
    shell.onCall = [] { throw std::runtime_error("Принтер недоступен"); };
    FResult->show();
    FResult->BitBtn1->click();
    // The second click shows that the program goes on working after the first exception.
    FResult->BitBtn1->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[0].caption, "НПФ \"Тимпаро\"");
    EXPECT_EQ(messages[0].text, "Принтер недоступен.");
    EXPECT_EQ(shell.calls.size(), 2u);
    FResult->ButtonClose->click();
    EXPECT_FALSE(FResult->isVisible());
}

TEST_F(StartUp, FailureWhileCreatingWindowsIsShownAndEndsTheProgram) {
    bool loopRan = false;
    QTimer loopGuard;  // ends the loop should it wrongly start
    loopGuard.setSingleShot(true);
    QObject::connect(&loopGuard, &QTimer::timeout, [&] {
        loopRan = true;
        QCoreApplication::quit();
    });
    // A timer fires only while an event loop runs, so `loopRan` stays false as long as start-up
    // gives up before its loop.
    loopGuard.start(0);
    auto* app = static_cast<QApplication*>(QCoreApplication::instance());
    // The leading :: reaches the program's function, as the plain name means the test suite here.
    // The exit code is 0 even though start-up failed.
    EXPECT_EQ(::StartUp(*app, [] { throw std::runtime_error("Окно не создано"); }), 0);
    // Stopped so that it cannot fire, and ask the application to quit, in a later loop.
    loopGuard.stop();
    EXPECT_FALSE(loopRan);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[0].caption, "НПФ \"Тимпаро\"");
    EXPECT_EQ(messages[0].text, "Окно не создано.");
}

// Throws from its event handler for QEvent::User only and treats other events as a QObject does,
// so the exception comes just when the test asks for it.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::logic_error("Внутренняя ошибка");
        return QObject::event(e);
    }
};

TEST_F(StartUp, ApplicationObjectCatchesWhatEscapesAnEvent) {
    Thrower thrower;
    QEvent event(QEvent::User);
    // sendEvent delivers at once through the application object's notify(), where the exception is
    // caught and shown. False stands for an event not handled. The event stays owned by the
    // caller, so it can live on the stack.
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[0].text, "Внутренняя ошибка.");
}

}  // namespace
