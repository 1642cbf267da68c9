// The comparison window on a real display (run it under Xvfb through
// compare_timing.sh): a press of "Сравнить варианты" to the painted window, in
// wall-clock and in process CPU milliseconds (the latter steadier on a shared machine).
#include <QApplication>
#include <QPushButton>

#include <time.h>

#include "bench/paint_probe.h"
#include "ui/application.h"
#include "ui/fmain.h"
#include "ui/fresult.h"

namespace {

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Calls `done` with the window once the first comparison window has painted;
// the window is made inside the press, so it is watched through the application.
class ComparisonPaint : public QObject {
public:
    explicit ComparisonPaint(std::function<void(QWidget*)> done) : done_(std::move(done)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && done_)
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->inherits("TFCompare")) {
                qApp->removeEventFilter(this);
                QTimer::singleShot(0, [window, done = std::exchange(done_, nullptr)] { done(window); });
            }
        return false;
    }

private:
    std::function<void(QWidget*)> done_;
};

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    PrepareApplication(app);
    CreateForms();
    double wall = 0, cpu = 0;

    FirstPaint resultPaint(FResult, [&] {
        QTimer::singleShot(PressDelayMs, [&] {
            ComparisonPaint comparePaint([&](QWidget* window) {
                wall += NowMs();
                cpu += CpuMs();
                window->close();
            });
            wall = -NowMs();
            cpu = -CpuMs();
            FResult->BCompare->click();  // modal: returns when the comparison window closes
            FResult->close();
        });
    });
    FirstPaint mainPaint(FMain, [&] {
        QTimer::singleShot(PressDelayMs, [&] {
            FMain->BCalc->click();
            app.quit();
        });
    });
    FMain->show();
    app.exec();
    DestroyForms();
    std::printf("compare_ms %.1f\ncompare_cpu_ms %.1f\n", wall, cpu);
    return 0;
}
