#pragma once
// What the window timing programs share: the clock, the moment a paint has
// reached the screen, and the figures they print for ui_timing.sh.

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

inline double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

// The moment just before the script started the process (PENSION_T0_US, in µs).
inline double StartMs() {
    const char* t0 = std::getenv("PENSION_T0_US");
    return t0 ? std::atof(t0) / 1000.0 : NowMs();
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

// The press comes a moment after the first paint, as a user's would.
constexpr int PressDelayMs = 200;

inline void PrintFigures(double firstPaintMs, double resultMs) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first_paint_ms %.1f\nresult_ms %.1f\npeak_rss_mb %.1f\n", firstPaintMs, resultMs,
                usage.ru_maxrss / 1024.0);
}
