#pragma once
// The mouse wheel changes a list's pick only while the list has the focus, and
// never gives a control the focus.

class QComboBox;

// A pick made by the wheel is announced by QComboBox::activated, like any other pick.
void GuardWheel(QComboBox* list);
