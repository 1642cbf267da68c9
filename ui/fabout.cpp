#include "ui/fabout.h"

#include <QKeyEvent>

#include "ui/dialog_keys.h"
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

// The close routine ends a modal showing with the cancel result and hides the window.
void TFAbout::BCloseClick() { FAbout->close(); }
