#pragma once

// The top-level widget of a loaded window. It shows the window's model,
// holds the widgets of its controls, paints the windowless controls placed
// directly on the window, and turns close requests into the lifecycle's. The
// form owns it together with the model.

#include "windowevents.h"

#include <QWidget>

#include <memory>

namespace x11 {
class DestroyWatch;
class FrameExtentsWatch;
} // namespace x11

namespace form {

class Control;
class Window;

class FormWidget : public QWidget, public WindowEvents {
public:
    // form: the lifecycle of the window, which receives its events.
    FormWidget(WindowEvents &form, const Window &model);
    ~FormWidget() override;

    // Cuts the widget off from its form at unload: from then on no event of
    // it reaches a handler.
    void detach() { m_form = nullptr; }

    // Raises an event of a control (null: the window) on the form, unless
    // the form has been unloaded meanwhile.
    void raiseEvent(const Control *control, Event event) override;
    // Passes a close request on to the form, unless it has been unloaded.
    void closeRequested() override;

    // Moves the window so that its frame is centred on its screen.
    void centreOnScreen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    void linkTabOrder();
    // Places the window so that it and a frame of the given sides (in
    // device pixels) are centred on its screen.
    void placeCentred(const QMargins &frame);
    void frameBecameKnown(const QMargins &frame);

    WindowEvents *m_form;
    const Window &m_model;
    // Centred before the window manager said how big its frame is: centre
    // once more when the frame becomes known.
    bool m_centreWhenFramed = false;
    // Another X client may destroy the window: that is taken as a close
    // request, so that the program never runs on with no window to show.
    std::unique_ptr<x11::DestroyWatch> m_destroyWatch;
    std::unique_ptr<x11::FrameExtentsWatch> m_frameWatch;
};

} // namespace form
