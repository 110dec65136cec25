#pragma once

// What the widgets of a loaded window report: the events of its controls and
// the user's requests to close it. The window's lifecycle receives them; the
// widgets know it only through this.

#include "framework/model/kinds.h"

namespace form {

class Control;

class WindowEvents {
public:
    // Runs the handler bound to an event of a control (null: the window).
    virtual void raiseEvent(const Control *control, Event event) = 0;
    // A close request from the user.
    virtual void closeRequested() = 0;

protected:
    ~WindowEvents() = default;
};

} // namespace form
