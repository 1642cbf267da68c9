#include "ui/desktop_shell.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include "ui/report_preview.h"

void QtDesktopShell::print(QWidget* owner, const QString& fileName) {
    PreviewReport(owner, fileName);
}

void QtDesktopShell::open(QWidget* owner, const QString& fileName, std::function<void()> failed) {
    // QDesktopServices::openUrl cannot tell a launcher that failed after it
    // started (no browser will run) from one that worked. The launcher may run
    // as long as the browser it starts, so it gets no parent that would end it
    // with the program; it goes when it exits.
    auto* launcher = new QProcess;
    launcher->setProgram(launcher_);
    launcher->setArguments({QFileInfo(fileName).absoluteFilePath()});
    launcher->setProcessChannelMode(QProcess::ForwardedChannels);
    auto report = [launcher, owner = QPointer<QWidget>(owner), failed = std::move(failed)](bool ok) {
        launcher->deleteLater();
        if (!ok && owner && failed) failed();
    };
    QObject::connect(launcher, &QProcess::finished, launcher, [report](int code, QProcess::ExitStatus status) {
        report(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(launcher, &QProcess::errorOccurred, launcher, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) report(false);
    });
    launcher->start();
}
