#pragma once

#include "controlwidget.h"

#include <QComboBox>

namespace form {

// An editable combo box over a fixed list: Click when an entry is chosen,
// Change when the text is edited.
class ComboBoxWidget : public ControlWidget<QComboBox> {
public:
    ComboBoxWidget(WindowEvents &window, Control &control, QWidget &parent);
    QString text() const override { return currentText(); }
    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void chooseInOpenList(int step);
};

} // namespace form
