#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/desktop_shell.h"

namespace {

// The desktop's launcher is stood in for by programs with a known exit status.
TEST(DesktopShell, OpeningFailsWhenTheLauncherIsMissingOrExitsWithAnError) {
    struct Case {
        const char* launcher;
        bool fails;
    };
    const Case cases[] = {{"true", false}, {"false", true}, {"/nonexistent/launcher", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcher);
        QtDesktopShell shell(QString::fromLatin1(c.launcher));
        QWidget owner;
        int failures = 0;
        bool returned = false;
        shell.open(&owner, QStringLiteral("phelp.html"), [&] {
            EXPECT_TRUE(returned) << "the outcome arrives after open() has returned";
            ++failures;
        });
        returned = true;
        // A failure is waited for as long as a loaded machine may need; "true"
        // never fails: wait a while for it, then check nothing came.
        (void)QTest::qWaitFor([&] { return failures > 0; }, c.fails ? 60000 : 300);
        EXPECT_EQ(failures, c.fails ? 1 : 0);
    }
}

TEST(DesktopShell, NoFailureReachesAWindowThatIsGone) {
    QtDesktopShell shell(QStringLiteral("false"));
    int failures = 0;
    {
        QWidget owner;
        shell.open(&owner, QStringLiteral("phelp.html"), [&] { ++failures; });
    }
    QTest::qWait(300);
    EXPECT_EQ(failures, 0);
}

}  // namespace
