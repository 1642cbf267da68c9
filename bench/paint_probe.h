#pragma once
// What the window timing programs share: the clock, the moment a paint has
// reached the screen, the presses, and the figures they print for ui_timing.sh.

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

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

// The presses come a moment after the first paint and after each other, as a user's would.
constexpr int PressDelayMs = 200;
// The first press in a process, then later ones.
constexpr int Presses = 4;

// Runs the event loop for `ms` milliseconds.
inline double PeakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

inline void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Presses `Presses` times, PressDelayMs apart, starting PressDelayMs from now;
// `press` returns when the dialog it opens has closed. Then `done`. The peak
// memory before the first press goes to `beforeMb`.
inline void PressAfterADelay(std::function<void()> press, std::function<void()> done,
                             std::vector<double>& pressedAt, double& beforeMb) {
    QTimer::singleShot(PressDelayMs, [=, &pressedAt, &beforeMb] {
        beforeMb = PeakMemoryMb();
        for (int i = 0; i < Presses; ++i) {
            if (i) Wait(PressDelayMs);
            pressedAt.push_back(NowMs());
            press();
        }
        done();
    });
}

// The figures, in milliseconds from the start or the press, the moments as
// milliseconds since the epoch for matching the X server's damage (ui_timing.sh),
// and the peak resident memory before the first press and in all.
inline void PrintFigures(double t0, double firstPaint, unsigned long long window,
                         const std::vector<double>& pressedAt, const std::vector<double>& paintedAt,
                         double beforeMb) {
    std::printf("first_paint_ms %.1f\n", firstPaint - t0);
    for (std::size_t i = 0; i < pressedAt.size() && i < paintedAt.size(); ++i)
        std::printf("%s %.1f\n", i ? "later_result_ms" : "first_result_ms",
                    paintedAt[i] - pressedAt[i]);
    std::printf("rss_before_press_mb %.1f\npeak_rss_mb %.1f\n", beforeMb, PeakMemoryMb());
    std::printf("start_at %.3f\nwindow %llu\n", t0, window);
    for (double at : pressedAt) std::printf("pressed_at %.3f\n", at);
}
