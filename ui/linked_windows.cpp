/*
 * Answers the OnDemandWindows calls with directly linked code, through one shared object that
 * holds no state; the comparison window lives only for its call.
 */
#include "ui/linked_windows.h"

#include "ui/fcompare.h"
#include "ui/report_preview.h"

namespace {

class Linked : public OnDemandWindows {
public:
    void Compare(const pension::CalcInputs& in, bool stopAtPension, QWidget* parent) override {
        TFCompare window(in, stopAtPension, parent);
        window.exec();
    }
    void PreviewReport(QWidget* owner, const QString& fileName) override { ::PreviewReport(owner, fileName); }
};

}  // namespace

OnDemandWindows& LinkedWindows() {
    static Linked windows;
    return windows;
}
