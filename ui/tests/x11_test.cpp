// The input window under a real X server, where the wheel, the keyboard focus
// and the transient parent are the X server's: an Xvfb of its own, driven by
// xdotool. Skipped (exit code 77) where Xvfb or xdotool is missing.
#include <QDir>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ui_fixture.h"

namespace {

constexpr int kSkipped = 77;

// Starts `Xvfb -displayfd` and returns its display number, or -1.
int StartXvfb(pid_t& server) {
    // Xvfb picks a free display itself and writes its number and a newline to the inherited write
    // end once it accepts clients, so no number is guessed here and no start-up delay is needed.
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    server = ::fork();
    if (server == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
                 "1280x1024x24", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    // The 10 seconds apply to each byte, not to the whole line. If the exec fails, the child's
    // exit closes the last write end, read returns 0 and the number stays empty, which gives -1;
    // the bytes "99\n" give 99.
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    return number.empty() ? -1 : std::stoi(number);
}

QString Output(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// winId() creates the native window if there is none yet.
QString Id(const QWidget* window) { return QString::number(window->winId()); }

// Sees the key that ends a run of xdotool's actions.
class Sentinel : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Pause) seen = true;
        return false;
    }
};

// xdotool's actions, then Pause, which nothing here takes: the X server delivers
// events in order, so once Pause has come through, everything before it has been
// handled, however loaded the machine. Where the actions open a window that takes
// the focus, Pause may go astray: wait for `done` instead.
void Xdotool(QStringList commands, const std::function<bool()>& done = {}) {
    Sentinel sentinel;
    qApp->installEventFilter(&sentinel);
    if (!done) commands << "key" << "Pause";
    Output("xdotool", commands);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done ? done() : sentinel.seen; }, 60000));
    qApp->removeEventFilter(&sentinel);
}

// The real pointer over each of `targets` in turn, turning the wheel three
// notches there: button 4 up, 5 down.
void WheelOver(const QList<QWidget*>& targets, int button) {
    QStringList commands;
    for (QWidget* target : targets) {
        const QPoint at = target->mapTo(target->window(), target->rect().center());
        commands << "mousemove" << "--window" << Id(target->window()) << QString::number(at.x())
                 << QString::number(at.y()) << "click" << "--repeat" << "3" << "--delay" << "20" << QString::number(button);
    }
    Xdotool(commands);
}

void Key(const char* key, const std::function<bool()>& done = {}) { Xdotool({"key", key}, done); }

class UnderX11 : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        FMain->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FMain));
        // No window manager is started on this server, so the focus is set by hand, and only after
        // the window is exposed, as X refuses it to an unmapped window.
        Output("xdotool", {"windowfocus", "--sync", Id(FMain)});
        ASSERT_TRUE(QTest::qWaitForWindowActive(FMain));
    }
};

TEST_F(UnderX11, WheelChangesNoInputThatHasNoFocusAndGivesNoFocus) {
    FMain->BCalc->setFocus();
    QList<QWidget*> inputs;
    for (auto* spin : FMain->findChildren<TCSpinEdit*>()) inputs << spin;
    for (auto* list : FMain->findChildren<QComboBox*>()) inputs << list;
    ASSERT_EQ(inputs.size(), 10);
    auto values = [&] {
        QStringList shown;
        for (QWidget* input : inputs)
            shown << (qobject_cast<QComboBox*>(input) ? static_cast<QComboBox*>(input)->currentText()
                                                     : static_cast<QSpinBox*>(input)->text());
        return shown;
    };
    const QStringList before = values();
    // Both directions are needed: a list at its first item would stay there on a wheel up even if
    // it took the wheel.
    for (int button : {5, 4}) {
        SCOPED_TRACE(button);
        WheelOver(inputs, button);
        EXPECT_EQ(values(), before);
        EXPECT_TRUE(FMain->BCalc->hasFocus());
    }
    // The list with the focus takes the pick, and the coupling rule follows it.
    FMain->ComboBoxSex->setFocus();
    WheelOver({FMain->ComboBoxSex}, 5);
    EXPECT_EQ(FMain->ComboBoxSex->currentIndex(), 1);
    EXPECT_EQ(FMain->CSpinEditPensionAge->value(), 55);
}

TEST_F(UnderX11, ReturnOnTheFocusedButtonOpensTheResultWindowTransientForTheInputWindow) {
    QString transientFor;
    ShowCounter results(FResult, [&] { transientFor = Output("xprop", {"-id", Id(FResult), "WM_TRANSIENT_FOR"}); });

    FMain->CSpinEditAge->setFocus();
    Key("Return");
    FMain->ComboBoxVar->setFocus();
    Key("KP_Enter");
    EXPECT_EQ(results.shown, 0);

    FMain->BCalc->setFocus();
    Key("Return", [&] { return results.shown == 1 && !FResult->isVisible(); });
    ASSERT_EQ(results.shown, 1);
    bool ok = false;
    EXPECT_EQ(transientFor.section('#', 1).trimmed().toULongLong(&ok, 0), FMain->winId()) << transientFor.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty() ||
        QStandardPaths::findExecutable("xprop").isEmpty())
        return kSkipped;
    pid_t server = -1;
    const int display = StartXvfb(server);
    if (display < 0) return kSkipped;
    // Both variables must be set before the application is constructed, since Qt chooses its
    // platform and connects to the display there.
    qputenv("DISPLAY", ":" + QByteArray::number(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    int code = 1;
    {
        // The block destroys the application, and with it the X connection, before the server is
        // killed.
        TApplication app(argc, argv);
        PrepareApplication(app);
        app.setQuitOnLastWindowClosed(false);
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    return code;
}
