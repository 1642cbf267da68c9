#pragma once
// The comparison window: the four scheme variants for the inputs the result
// window showed, and how the total pension moves with the pension age and the
// rate; the pensions in roubles of the year of retirement or in today's roubles.

#include <QDialog>
#include <QHash>
#include <array>
#include <vector>

#include "docs/comparison.h"
#include "ui_fcompare.h"

class TFCompare : public QDialog, public Ui::TFCompare {
    Q_OBJECT
public:
    // `stopAtPension`: contributions run to the pension age (the input window's
    // "да"), so the pension-age chart moves the stop age with it.
    TFCompare(const pension::CalcInputs& in, bool stopAtPension, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The figures in the money chosen; the nominal ones are computed once.
    void ShowFigures();
    void SaveTableAs();
    void SaveChartAs(TSweepPlot* chart);
    void Print();
    // Lays the controls out on less room than the window was laid out for.
    void Arrange();

    pension::CalcInputs in_;
    std::array<pension::VariantFigures, pension::VariantCount> figures_;
    std::array<std::vector<pension::SweepPoint>, pension::docs::SweepCharts.size()> sweeps_;  // nominal
    int guaranteedWidth_ = 0;  // the guaranteed column's width as laid out
    QHash<const QWidget*, QRect> laidOut_;  // the controls' places at the full size
    int firstColumnWidth_ = 84;             // of the charts' tables
};
