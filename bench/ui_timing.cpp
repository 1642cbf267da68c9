// Start-up and result timings of the calculator on a real display (run it under
// Xvfb through ui_timing.sh). Prints milliseconds and the peak resident memory.
#include <QApplication>
#include <QPushButton>

#include "bench/paint_probe.h"
#include "ui/application.h"
#include "ui/fmain.h"
#include "ui/fresult.h"

int main(int argc, char** argv) {
    const double t0 = StartMs();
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
        QTimer::singleShot(PressDelayMs, [&] {
            pressed = NowMs();
            FMain->BCalc->click();  // modal: returns when the result window closes
            app.quit();
        });
    });
    FMain->show();
    app.exec();
    DestroyForms();
    PrintFigures(firstPaint - t0, result - pressed);
    return 0;
}
