#pragma once
// Fresh windows for every test, a recording desktop shell and message sink, and
// the user's actions on the input window.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "docs/help_page.h"
#include "docs/print_report.h"
#include "engine/pension.h"
#include "testsupport/worked_examples.h"
#include "ui/application.h"
#include "ui/cspin_edit.h"
#include "ui/desktop_shell.h"
#include "ui/fabout.h"
#include "ui/fhelp.h"
#include "ui/fmain.h"
#include "ui/fresult.h"
#include "ui/messages.h"

struct ShellCall {
    QString op;  // "print" or "open"
    QWidget* owner;
    QString file;
    QByteArray bytes;  // the file's content at the moment of the call
    std::function<void()> failed;  // what the program does when the desktop cannot open it
};

class RecordingShell : public DesktopShell {
public:
    std::vector<ShellCall> calls;
    std::function<void()> onCall;
    void print(QWidget* owner, const QString& file) override { record("print", owner, file, {}); }
    void open(QWidget* owner, const QString& file, std::function<void()> failed) override {
        record("open", owner, file, std::move(failed));
    }

private:
    void record(const char* op, QWidget* owner, const QString& file, std::function<void()> failed) {
        QFile f(file);
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
        calls.push_back({QString::fromLatin1(op), owner, file, bytes, std::move(failed)});
        if (onCall) onCall();
    }
};

inline void PutFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline QByteArray FileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// Whether `path` lies in a private folder of its own (mode 0700; on Windows, in the
// user's own temporary folder), not the working directory.
inline bool InPrivateFolder(const QString& path) {
    const QFileInfo file(path), folder(file.absolutePath());
    if (!file.isAbsolute() || folder.absoluteFilePath() == QDir::currentPath()) return false;
#ifdef Q_OS_WIN
    return folder.absolutePath().compare(QDir::tempPath(), Qt::CaseInsensitive) == 0;
#else
    return (folder.permissions() & 0x0077) == 0 && (folder.permissions() & 0x7000) == 0x7000;
#endif
}

// Counts the showings of a dialog; each is closed again at once, after
// `whileShown` has looked at it.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QDialog* dialog, std::function<void()> whileShown = {})
        : dialog_(dialog), whileShown_(std::move(whileShown)) {
        dialog->installEventFilter(this);
    }
    int shown = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shown;
            QTimer::singleShot(100, dialog_, [this] {
                if (whileShown_) whileShown_();
                dialog_->close();
            });
        }
        return false;
    }

private:
    QDialog* dialog_;
    std::function<void()> whileShown_;
};

struct ShownMessage {
    QMessageBox::Icon icon;
    QString caption, text;
};

class WindowsTest : public ::testing::Test {
protected:
    RecordingShell shell;
    std::vector<ShownMessage> messages;

    void SetUp() override {
        SetShell(&shell);
        SetMessageSink([this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
            messages.push_back({icon, caption, text});
        });
        CreateForms();
    }
    void TearDown() override {
        DestroyForms();
        SetShell(nullptr);
        SetMessageSink(nullptr);
    }

    // Presses `button` and runs `check` on the modal window of type Window it
    // opens, then closes it with Escape.
    template <class Window>
    static void WithModal(QAbstractButton* button, const std::function<void(Window*)>& check) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            seen = true;
            check(window);
            if (window->isVisible()) QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_FALSE(window->isVisible());
            if (window->isVisible()) window->close();  // a failed check must not hang the test
        });
        button->click();
        EXPECT_TRUE(seen);
    }

    // The user picks an item of a drop-down list.
    static void Pick(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // The user presses Up (n > 0) or Down (n < 0) |n| times.
    static void Step(TCSpinEdit* spin, int n) {
        for (; n > 0; --n) QTest::keyClick(spin, Qt::Key_Up);
        for (; n < 0; ++n) QTest::keyClick(spin, Qt::Key_Down);
    }
    // Sets the controls to `in` the way a user would, from the start-up state.
    static void Enter(const pension::CalcInputs& in) {
        Pick(FMain->ComboBoxSex, in.SexItem);
        Pick(FMain->ComboBoxVar, in.VariantItem);
        FMain->CSpinEditAge->setValue(in.Age);
        FMain->CSpinEditPensionAge->setValue(in.PensionAge);
        if (in.StopAge != in.PensionAge) {
            Pick(FMain->ComboBox1, 1);
            FMain->CSpinEditPrekrVzn->setValue(in.StopAge);
        }
        FMain->CSpinEditZP->setValue(in.SalaryThousands);
        if (in.GrowthPercent != 0) {
            Pick(FMain->ComboBox2, 0);
            FMain->CSpinEditIndexZP->setValue(in.GrowthPercent);
        }
        if (!in.GuaranteedRateChosen) {
            FMain->RadioButton2->setChecked(true);
            FMain->CSpinEditRate->setValue(in.RatePercent);
        }
    }
    // The second worked example; returns its inputs.
    static pension::CalcInputs EnterSecondExample() {
        Enter(worked::Savings.in);
        return worked::Savings.in;
    }
    // Shows the input window and waits until it can take the focus.
    static void ShowMain() {
        FMain->show();
        FMain->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FMain));
    }
};
