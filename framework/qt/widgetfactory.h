#pragma once

// The widgets that show the windowed control kinds, made by kind.

class QWidget;

namespace form {

class Control;
class WindowEvents;

// Creates the widget for a windowed control inside parent, links the
// control to it and places it as the description says; null for a
// windowless kind. The widget raises the control's events on window.
QWidget *createControlWidget(WindowEvents &window, Control &control, QWidget &parent);

} // namespace form
