#include "ui/fhelp.h"

#include <QKeyEvent>

#include "docs/help_page.h"
#include "system/windows1251.h"
#include "ui/dialog_keys.h"
#include "ui/messages.h"

TFHelp::TFHelp(QWidget* parent) : QDialog(parent) {
    if (parent) setFont(parent->font());  // the face of the window it is opened from
    setupUi(this);
    // The same bytes as the page handed to the desktop.
    const std::string bytes = pension::docs::HelpPageBytes();
    Browser->setHtml(QString::fromStdU16String(pension::system::FromWindows1251(bytes)));
    connect(BClose, &QPushButton::clicked, this, [this] { Guarded([this] { close(); }); });
}

void TFHelp::keyPressEvent(QKeyEvent* event) {
    // Escape closes this window, unlike the calculator's own ones.
    if (event->key() == Qt::Key_Escape || !HandleDialogKey(this, event)) QDialog::keyPressEvent(event);
}

void ShowHelpWindow(QWidget* owner) {
    auto* help = owner->findChild<TFHelp*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) help = new TFHelp(owner);
    help->open();
    help->raise();
    help->activateWindow();
}
