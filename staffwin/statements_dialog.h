#pragma once
// What the statements are made of and where they go: the name column (guessed
// where the header has an obvious one), the staff number's column and a folder.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class StatementsDialog;
}

namespace pension::staffwin {

class StatementsDialog : public QDialog {
    Q_OBJECT
public:
    // `columns`: the header's; `nameColumn`: the guessed one, -1 for none.
    StatementsDialog(const QStringList& columns, int nameColumn, const QString& folder,
                     QWidget* parent = nullptr);
    ~StatementsDialog() override;

    int NameColumn() const;
    int NumberColumn() const;  // -1: none
    QString Folder() const;

private:
    void Check();

    std::unique_ptr<Ui::StatementsDialog> ui_;
};

}  // namespace pension::staffwin
