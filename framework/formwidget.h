#pragma once

// The top-level widget of a loaded window. It owns the window's model and
// the widgets of its controls, paints the windowless controls placed directly
// on the window, and turns close requests into the lifecycle's.

#include "kinds.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace form {

class Control;
class Form;
class Window;

class FormWidget : public QWidget {
public:
    FormWidget(Form &form, std::unique_ptr<Window> model);
    ~FormWidget() override;

    Window &model() const { return *m_model; }
    // The form this widget shows; null once the form has unloaded it.
    Form *form() const { return m_form; }
    void detach() { m_form = nullptr; }

    // The widget showing a windowed control; null for windowless ones.
    QWidget *widgetFor(const Control &control) const;

    // Raises an event of a control (null: the window) on the form, unless
    // the form has been unloaded meanwhile.
    void raise(const Control *control, Event event) const;

    // Moves the window so that its frame is centred on its screen.
    void centreOnScreen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void buildControls();
    void linkTabOrder();

    Form *m_form;
    std::unique_ptr<Window> m_model;
    std::vector<QWidget *> m_widgets;  // by creation order, null for windowless
    bool m_centreWhenFramed = false;
};

} // namespace form
