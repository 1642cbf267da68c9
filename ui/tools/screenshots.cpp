// Grabs the windows in the states the README shows: start-up values, the second
// worked example, an input error, and the about window.
#include <QApplication>
#include <QDir>
#include <QTextCursor>
#include <QTimer>
#include <QTest>

#include "ui/application.h"
#include "ui/fabout.h"
#include "ui/fcompare.h"
#include "ui/fmain.h"
#include "ui/fprojection.h"
#include "ui/fresult.h"

namespace {

QString outDir;

void Save(QWidget* window, const char* name) {
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window)) qWarning("window %s not exposed", name);
    QTest::qWait(300);
    window->grab().save(outDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

void Pick(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    PrepareApplication(app);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);
    QDir::setCurrent(QDir::tempPath());
    CreateForms();

    Save(FMain, "input-startup");
    Save(FResult, "result-startup");
    FResult->close();

    FMain->CSpinEditZP->setValue(40);
    Pick(FMain->ComboBox2, 0);
    FMain->CSpinEditIndexZP->setValue(5);
    Pick(FMain->ComboBoxSex, 1);
    Pick(FMain->ComboBoxVar, 2);
    FMain->RadioButton2->setFocus();
    FMain->RadioButton2->setChecked(true);
    Save(FMain, "input-example2");
    Save(FResult, "result-example2");
    FResult->RichEdit1->moveCursor(QTextCursor::End);
    Save(FResult, "result-example2-end");
    {
        // The window that "Сравнить варианты" opens, for the same inputs.
        QTimer::singleShot(0, [] {
            if (auto* compare = qobject_cast<TFCompare*>(QApplication::activeModalWidget())) {
                Save(compare, "compare");
                compare->RadioButtonToday->click();
                Save(compare, "compare-today");
                compare->close();
            }
        });
        FResult->BCompare->click();
    }
    {
        // The window that "По годам" opens, for the same inputs.
        QTimer::singleShot(0, [] {
            if (auto* years = qobject_cast<TFProjection*>(QApplication::activeModalWidget())) {
                Save(years, "projection");
                years->close();
            }
        });
        FResult->BProjection->click();
    }
    // The real print path: grab the preview dialog that "Печать" opens, then dismiss it.
    QTimer::singleShot(1500, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->grab().save(outDir + QStringLiteral("/print-preview.png"));
            dialog->close();
        }
    });
    FResult->BitBtn1->click();
    FResult->close();

    FMain->CSpinEditAge->setValue(55);
    Save(FResult, "result-error");
    FResult->close();

    Save(FAbout, "about");
    FAbout->close();
    DestroyForms();
    return 0;
}
