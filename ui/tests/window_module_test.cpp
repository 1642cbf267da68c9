// The comparison window and the print preview come from a module loaded at
// their first opening; here it is loaded as the program loads it.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ui/linked_windows.h"
#include "ui/window_module.h"
#include "ui_fixture.h"

namespace {

class WindowModule : public WindowsTest {
protected:
    void TearDown() override {
        SetWindows(&LinkedWindows());
        WindowsTest::TearDown();
    }
};

TEST_F(WindowModule, TheBuiltModuleOpensItsWindowsFromTheButtons) {
    QString error;
    OnDemandWindows* module = LoadWindowModule({QStringLiteral(PENSION_BUILT_MODULE_DIR)}, &error);
    ASSERT_NE(module, nullptr) << error.toStdString();
    EXPECT_NE(module, &LinkedWindows());  // the module's own copy, not this program's
    SetWindows(module);
    SetShell(nullptr);  // the real one, whose printing is the preview

    FResult->show();
    const struct {
        QPushButton* button;
        const char* className;
        const char* caption;
    } cases[] = {
        {FResult->BCompare, "TFCompare", "Сравнение вариантов пенсионной схемы"},
        {FResult->BitBtn1, "QPrintPreviewDialog", "Предварительный просмотр: Результаты расчета"},
    };
    for (const auto& c : cases) {
        struct {
            bool seen = false, transient = false;
            QString className, caption;
        } window;
        QTimer poll;  // the preview may paint its pages before it shows
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            poll.stop();
            window = {true, w->parentWidget() == FResult && w->isModal(),
                      QString::fromLatin1(w->metaObject()->className()), w->windowTitle()};
            w->close();
        });
        poll.start(20);
        c.button->click();
        ASSERT_TRUE(window.seen) << c.className;
        EXPECT_EQ(window.className, c.className);
        EXPECT_TRUE(window.transient) << c.className;
        EXPECT_EQ(window.caption, c.caption);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(WindowModule, LoadingFailsWithTheLoadersReason) {
    QTemporaryDir empty, broken;
    PutFile(broken.filePath(QStringLiteral("pension-calculator-windows.so")), "not a shared object");
    const struct {
        QString dir;
        const char* reason;
    } cases[] = {
        {empty.path(), "pension-calculator-windows.so: нет ни в одном из каталогов"},
        {broken.path(), "file too short"},  // the dynamic loader's own words
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(LoadWindowModule({c.dir}, &error), nullptr);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
}

// Where the module is not: a press says why, and nothing else happens.
TEST_F(WindowModule, APressWithoutTheModuleShowsTheReasonAndChangesNothing) {
    QTemporaryDir empty;
    SetWindows(nullptr, {empty.path()});
    FResult->show();
    FResult->BCompare->click();
    FResult->BitBtn1->click();  // the shell records the print request without the module
    SetShell(nullptr);
    FResult->BitBtn1->click();
    ASSERT_EQ(messages.size(), 2u);
    for (const ShownMessage& m : messages) {
        EXPECT_EQ(m.icon, QMessageBox::Warning);
        EXPECT_TRUE(m.text.contains(QStringLiteral("pension-calculator-windows.so"))) << m.text.toStdString();
    }
    EXPECT_TRUE(FResult->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
