#pragma once
// The staff window: a staff list opened, shown with every problem, made into
// statements and saved with its results, each long step with progress and a
// way to stop it.

#include <QMainWindow>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "staffwin/batch_job.h"
#include "staffwin/staff_model.h"

namespace Ui {
class StaffWindow;
}

namespace pension::staffwin {

// "1234 из 10000 строк, 512 строк/с, осталось 0:17"
QString ProgressWords(long done, long total, double seconds);

class StaffWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StaffWindow(QWidget* parent = nullptr);
    ~StaffWindow() override;

    // Reads the list in `path`, its sheet `sheet` or the first with the input columns.
    void OpenList(const QString& path, const std::optional<std::string>& sheet = std::nullopt);
    // Whether a list is being read or a batch run.
    bool Busy() const { return work_ != Work::None; }
    const StaffList* List() const { return model_.List(); }

signals:
    // A list was read, or reading it failed; statements or results ended.
    void WorkEnded();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Work { None, Loading, Statements, Results };

    void ChooseList();
    void MakeStatements();
    void SaveResults();
    void Cancel();
    void Tick();
    void LoadEnded();
    void JobEnded();
    void StatementsEnded();
    void ResultsEnded();
    void StartWork(Work work, const QString& what);
    void EndWork();
    void ShowCounts();
    // Tells a failure in a message box that names the window.
    void Tell(const QString& text, const QString& details = {});

    std::unique_ptr<Ui::StaffWindow> ui_;
    StaffModel model_;
    Work work_ = Work::None;
    QTimer tick_;
    // Reading a list.
    std::thread loader_;
    std::shared_ptr<StaffList> loading_;
    std::atomic<long> loaded_{0};
    std::atomic<bool> stopLoading_{false}, loadOver_{false};
    bool loadOk_ = false;
    std::string loadWhy_;
    // A batch of the list.
    BatchJob job_;
    QString folder_, resultsPath_;
    int nameColumn_ = -1;
    bool skipExisting_ = false;
};

}  // namespace pension::staffwin
