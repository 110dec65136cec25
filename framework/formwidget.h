#pragma once

// The top-level widget of a loaded window. It shows the window's model,
// holds the widgets of its controls, paints the windowless controls placed
// directly on the window, and turns close requests into the lifecycle's. The
// form owns it together with the model.

#include "kinds.h"

#include <QAbstractNativeEventFilter>
#include <QWidget>

namespace form {

class Control;
class Form;
class Window;

class FormWidget : public QWidget, private QAbstractNativeEventFilter {
public:
    FormWidget(Form &form, const Window &model);

    // Cuts the widget off from its form at unload: from then on no event of
    // it reaches a handler.
    void detach() { m_form = nullptr; }

    // Raises an event of a control (null: the window) on the form, unless
    // the form has been unloaded meanwhile.
    void raiseEvent(const Control *control, Event event) const;

    // Moves the window so that its frame is centred on its screen.
    void centreOnScreen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // Watches for the window being destroyed by another X client.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void buildControls();
    void linkTabOrder();

    Form *m_form;
    const Window &m_model;
    bool m_centreWhenFramed = false;
};

} // namespace form
