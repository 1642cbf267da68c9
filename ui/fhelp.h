#pragma once
// The program's own help window: the help page when the desktop cannot show it.

#include <QDialog>

#include "ui_fhelp.h"

class TFHelp : public QDialog, public Ui::TFHelp {
    Q_OBJECT
public:
    explicit TFHelp(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the help page in the help window of `owner`, modal to it.
void ShowHelpWindow(QWidget* owner);
