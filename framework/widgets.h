#pragma once

// The widgets that show the windowed control kinds, and the painting of a
// container's windowless controls. Each widget is its control's view (the
// control's one link to it) and raises the kind's events on its window.

#include "control.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QPushButton>

#include <utility>

namespace form {

class FormWidget;

// Texts of the descriptions are UTF-8.
QString toQString(std::string_view text);

// Creates the widget for a windowed control inside parent and links the
// control to it; null for a windowless kind.
ControlView *createControlWidget(FormWidget &form, Control &control, QWidget &parent);

// Paints the visible windowless controls whose container is `container`
// (null: the window itself) on the surface being painted.
void paintWindowlessChildren(QPainter &painter, const Window &window, const Control *container);

// Gives the widget a background colour (the palette's Window role), the
// other roles the application's. Every widget of one colour shares one
// palette that sets every role, across loads too: the style caches what it
// draws under the palette's identity, and Qt gives a widget a palette of its
// own identity unless its palette sets every role, so a window built afresh
// at every load would add cache entries at every load, never used again.
void setBackground(QWidget &widget, const QColor &colour);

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

// A resource path split before the extension of its file name:
// ":/assets/diagram07.jpg" gives ":/assets/diagram07" and ".jpg". The
// extension is empty when the name has none.
std::pair<QString, QString> splitExtension(const QString &path);

// A Qt widget as the view of one control, placed in its container as the
// description says.
template <typename QtWidget>
class ControlWidget : public QtWidget, public ControlView {
public:
    ControlWidget(FormWidget &form, Control &control, QWidget &parent);
    ~ControlWidget() { m_control.attachView(nullptr); }
    QWidget &widget() override { return *this; }

protected:
    void raiseEvent(Event event) const;

    FormWidget &m_form;
    Control &m_control;
};

class PictureBoxWidget : public ControlWidget<QFrame> {
public:
    PictureBoxWidget(FormWidget &form, Control &control, QWidget &parent);

    // The picture's resource path in the description; empty without one.
    std::string_view picturePath() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QImage m_picture;  // null until first painted
    double m_pictureRatio = 1;  // the device pixel ratio it was chosen for
    bool m_pressed = false;
};

class FrameWidget : public ControlWidget<QFrame> {
public:
    FrameWidget(FormWidget &form, Control &control, QWidget &parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ComboBoxWidget : public ControlWidget<QComboBox> {
public:
    ComboBoxWidget(FormWidget &form, Control &control, QWidget &parent);
    QString text() const override { return currentText(); }
    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void chooseInOpenList(int step);
};

class CommandButtonWidget : public ControlWidget<QPushButton> {
public:
    CommandButtonWidget(FormWidget &form, Control &control, QWidget &parent);
};

} // namespace form
