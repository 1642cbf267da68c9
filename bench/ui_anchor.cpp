// The smallest Qt Widgets program that does what the calculator's timing
// measures: a window with a label, and a press that opens a dialog with a label.
// ui_timing.sh runs it beside the calculator, so the figures compare on one machine.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bench/paint_probe.h"

int main(int argc, char** argv) {
    const double t0 = StartMs();
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Расчет размера корпоративной пенсии")));
    auto* press = new QPushButton(QStringLiteral("Размер пенсии"));
    layout->addWidget(press);
    double firstPaint = 0, beforeMb = 0;
    unsigned long long id = 0;
    std::vector<double> pressedAt, paintedAt;

    QObject::connect(press, &QPushButton::clicked, [&] {
        QDialog dialog(&window);
        (new QVBoxLayout(&dialog))->addWidget(new QLabel(QStringLiteral("Общий размер пенсии")));
        FirstPaint dialogPaint(&dialog, [&] {
            paintedAt.push_back(NowMs());
            dialog.close();
        });
        dialog.exec();
    });
    FirstPaint windowPaint(&window, [&] {
        firstPaint = NowMs();
        id = window.winId();
        PressAfterADelay([&] { press->click(); }, [&] { app.quit(); }, pressedAt, beforeMb);
    });
    window.show();
    app.exec();
    PrintFigures(t0, firstPaint, id, pressedAt, paintedAt, beforeMb);
    return 0;
}
