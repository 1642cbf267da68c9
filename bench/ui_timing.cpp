// Start-up and result timings of the calculator on a real display (run it under
// Xvfb through ui_timing.sh). Prints milliseconds and the peak resident memory.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ui/application.h"
#include "ui/fmain.h"
#include "ui/fresult.h"

namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

// Calls `done` once, after the first paint of `window` has reached the screen
// (the next turn of the event loop, when the backing store is flushed).
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> done) : done_(std::move(done)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && done_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, std::exchange(done_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> done_;
};

}  // namespace

int main(int argc, char** argv) {
    // The script passes the moment just before it started the process, in µs.
    const char* t0env = std::getenv("PENSION_T0_US");
    const double t0 = t0env ? std::atof(t0env) / 1000.0 : NowMs();

    TApplication app(argc, argv);
    PrepareApplication(app);
    CreateForms();
    double firstPaint = 0, pressed = 0, result = 0;

    FirstPaint resultPaint(FResult, [&] {
        result = NowMs();
        FResult->close();
    });
    FirstPaint mainPaint(FMain, [&] {
        firstPaint = NowMs();
        QTimer::singleShot(200, [&] {
            pressed = NowMs();
            FMain->BCalc->click();  // modal: returns when the result window closes
            app.quit();
        });
    });
    FMain->show();
    app.exec();
    DestroyForms();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first_paint_ms %.1f\nresult_ms %.1f\npeak_rss_mb %.1f\n", firstPaint - t0,
                result - pressed, usage.ru_maxrss / 1024.0);
    return 0;
}
