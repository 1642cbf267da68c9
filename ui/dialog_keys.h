#pragma once
// Keys of a dialog with no default and no cancel button: Enter presses only a
// focused push button, Escape presses nothing.

class QKeyEvent;
class QWidget;

// True when the key was handled here and the dialog must not act on it.
bool HandleDialogKey(QWidget* dialog, QKeyEvent* event);
