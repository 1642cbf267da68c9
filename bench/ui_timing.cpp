// Start-up and result timings of the calculator on a real display (run it under
// Xvfb through ui_timing.sh). Prints milliseconds and the peak resident memory.
#include <QApplication>
#include <QPushButton>

#include <memory>

#include "bench/paint_probe.h"
#include "ui/application.h"
#include "ui/fmain.h"
#include "ui/fresult.h"

int main(int argc, char** argv) {
    const double t0 = StartMs();
    TApplication app(argc, argv);
    PrepareApplication(app);
    CreateForms();
    double firstPaint = 0, beforeMb = 0;
    unsigned long long window = 0;
    std::vector<double> pressedAt, paintedAt;
    std::unique_ptr<FirstPaint> resultPaint;

    FirstPaint mainPaint(FMain, [&] {
        firstPaint = NowMs();
        window = FMain->winId();
        PressAfterADelay(
            [&] {
                resultPaint = std::make_unique<FirstPaint>(FResult, [&] {
                    paintedAt.push_back(NowMs());
                    FResult->close();
                });
                FMain->BCalc->click();  // modal: returns when the result window closes
            },
            [&] { app.quit(); }, pressedAt, beforeMb);
    });
    FMain->show();
    app.exec();
    DestroyForms();
    PrintFigures(t0, firstPaint, window, pressedAt, paintedAt, beforeMb);
    return 0;
}
