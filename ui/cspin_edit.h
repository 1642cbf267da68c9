#pragma once
// Integer spin edit without typing: stepped by its buttons and the arrow keys,
// never by the wheel; clamped to its range, valueChanged (the change event)
// only when the shown value changes.

#include <QSpinBox>

class TCSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    int Value() const { return value(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
