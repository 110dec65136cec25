#pragma once

// The widgets that show the windowed control kinds, and the painting of a
// container's windowless controls. Each widget keeps its control's model in
// step through ControlView and raises the kind's events on its window.

#include "control.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QPushButton>

namespace form {

class FormWidget;

// Texts of the descriptions are UTF-8.
QString toQString(std::string_view text);

// Creates the widget for a windowed control inside parent; null for a
// windowless kind.
QWidget *createControlWidget(FormWidget &form, Control &control, QWidget *parent);

// Paints the visible windowless controls whose container is `container`
// (null: the window itself) on the surface being painted.
void paintWindowlessChildren(QPainter &painter, const Window &window, const Control *container);

// A decoded picture of the program's resources, for a screen of the given
// device pixel ratio. Above 1 it is the twice-size picture drawn for such
// screens, `name@2x.ext` beside `name.ext`, when the resources hold one; its
// device pixel ratio is then 2, so it is painted at the size of the 1x
// picture. Pictures are decoded when first needed and kept: they never
// change and every load reuses them.
const QImage &picture(std::string_view resourcePath, double devicePixelRatio = 1);

// The name of the twice-size sibling of a picture: ":/assets/about.jpg"
// gives ":/assets/about@2x.jpg".
QString highDpiPicturePath(const QString &path);

class PictureBoxWidget : public QFrame, public ControlView {
public:
    PictureBoxWidget(FormWidget &form, Control &control, QWidget *parent);
    void showControl(bool shown) override { setVisible(shown); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    FormWidget &m_form;
    const Control &m_control;
    QImage m_picture;  // null until first painted
    double m_pictureRatio = 1;  // the device pixel ratio it was chosen for
    bool m_pressed = false;
};

class FrameWidget : public QFrame, public ControlView {
public:
    FrameWidget(FormWidget &form, Control &control, QWidget *parent);
    void showControl(bool shown) override { setVisible(shown); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Control &m_control;
};

class ComboBoxWidget : public QComboBox, public ControlView {
public:
    ComboBoxWidget(FormWidget &form, Control &control, QWidget *parent);
    void showControl(bool shown) override { setVisible(shown); }
    QString text() const override { return currentText(); }
    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void chooseInOpenList(int step);

    FormWidget &m_form;
    const Control &m_control;
};

class CommandButtonWidget : public QPushButton, public ControlView {
public:
    CommandButtonWidget(FormWidget &form, Control &control, QWidget *parent);
    void showControl(bool shown) override { setVisible(shown); }
};

} // namespace form
