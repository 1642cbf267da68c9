/*
 * Asks for the settings of a batch of statements: the column of names, the column of staff numbers
 * and the target folder. The constructor fills the widgets from the list's header, sets what is
 * chosen at first and connects the signals. From then on the widgets hold the answers: a change of
 * name column or folder runs Check, which switches the OK button, and the getters read the widgets
 * directly.
 */
#include "staffwin/statements_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "ui_statements_dialog.h"

namespace pension::staffwin {

StatementsDialog::StatementsDialog(const QStringList& columns, int nameColumn,
                                   const QString& folder, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::StatementsDialog>()) {
    ui_->setupUi(this);
    ui_->nameCombo->addItems(columns);
    // Filling an empty combo box selects its first item, so -1 must be set to leave the name
    // unchosen.
    ui_->nameCombo->setCurrentIndex(nameColumn >= 0 ? nameColumn : -1);
    // The "(нет)" item takes index 0, so header column i stands at index i + 1.
    ui_->numberCombo->addItem(QStringLiteral("(нет)"));
    ui_->numberCombo->addItems(columns);
    // A staff number is most often in a column so called.
    for (int i = 0; i < columns.size(); ++i) {
        // Blanks around the header and its case do not matter. If several columns match, the last
        // one stays selected.
        const QString c = columns[i].trimmed().toLower();
        if (c == QStringLiteral("табельный номер") || c == QStringLiteral("таб. №") ||
            c == QStringLiteral("табельный") || c == QStringLiteral("таб.номер"))
            ui_->numberCombo->setCurrentIndex(i + 1);
    }
    ui_->folderEdit->setText(QDir::toNativeSeparators(folder));
    QPushButton* ok = ui_->buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("Сделать справки"));
    ui_->buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->browseButton, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Папка для справок"), Folder());
        if (!chosen.isEmpty()) ui_->folderEdit->setText(QDir::toNativeSeparators(chosen));
    });
    // Connected after the widgets are filled, so filling them runs no checks; the direct call to
    // Check sets the button's first state.
    connect(ui_->nameCombo, &QComboBox::currentIndexChanged, this, &StatementsDialog::Check);
    connect(ui_->folderEdit, &QLineEdit::textChanged, this, &StatementsDialog::Check);
    Check();
    if (nameColumn < 0) ui_->nameCombo->setFocus();
}

StatementsDialog::~StatementsDialog() = default;

// Folder trims its text, so a path of blanks alone keeps the button disabled.
void StatementsDialog::Check() {
    ui_->buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(ui_->nameCombo->currentIndex() >= 0 && !Folder().isEmpty());
}

int StatementsDialog::NameColumn() const { return ui_->nameCombo->currentIndex(); }
// Undoes the shift made by "(нет)": index 0 gives -1, index 3 gives header column 2.
int StatementsDialog::NumberColumn() const { return ui_->numberCombo->currentIndex() - 1; }
QString StatementsDialog::Folder() const {
    return QDir::fromNativeSeparators(ui_->folderEdit->text().trimmed());
}

}  // namespace pension::staffwin
