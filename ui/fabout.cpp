#include "ui/fabout.h"

#include <QKeyEvent>

#include "ui/dialog_keys.h"
#include "ui/faces.h"
#include "ui/images.h"
#include "ui/messages.h"
#include "ui/placement.h"

TFAbout* FAbout = nullptr;

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    CentreOnDesktop(this);  // not over the window it is opened from
    connect(BClose, &QPushButton::clicked, this, [this] { Guarded([this] { BCloseClick(); }); });
}

void TFAbout::keyPressEvent(QKeyEvent* event) {
    if (!HandleDialogKey(this, event)) QDialog::keyPressEvent(event);
}

// The logo is decoded when the window is first shown, not at start-up, which
// would otherwise load the JPEG library for a window that may never be seen.
void TFAbout::showEvent(QShowEvent* event) {
    if (Logo_about->pixmap().isNull()) Logo_about->setPixmap(ReadPixmap(QStringLiteral(":/pension/logo.jpg"), "jpeg"));
    QDialog::showEvent(event);
}

// The close routine ends a modal showing with the cancel result and hides the window.
void TFAbout::BCloseClick() { FAbout->close(); }
