#include "transparent.h"

#include "framework/model/error.h"
#include "framework/qt/form.h"
#include "framework/qt/program.h"
#include "framework/qt/windowshape.h"

#include <QString>

#include <sstream>

// The routine's own units, on the window itself, do not fail on a window
// that loads: setting the scale, reading the border style, the handle and
// attaching the region. A window that fails to load, or a handle that names
// no window, is an error of the program, not a step to skip: it escapes the
// routine, and the handler that called it, as any error does. The steps that
// may fail and are skipped are the outline's reads (outline.cpp).

namespace Transparent {

void ShapeWindowToControls(form::Form &window)
{
    // Everything below is read in pixels.
    window.setScaleMode(form::ScaleMode::Pixels);

    // The border test: only a window without border and caption has a client
    // area that starts at the window's own top-left corner, where the
    // region's coordinates start.
    if (window.borderStyle() != form::BorderStyle::None) {
        form::messageBox(QStringLiteral("Change the borderstyle to 0!"), QStringLiteral("ACK!"), form::MessageIcon::Error);
        form::end();
    }

    // The outline: every control merged into one region that starts empty.
    QRegion outline = controlOutline(window.model());

    // Attach the outline; the window owns the region from here on.
    const form::WindowHandle handle = window.hWnd();
    if (win32::SetWindowRgn(handle, std::move(outline), true) == 0) {
        std::ostringstream what;
        what << "SetWindowRgn: no window has the handle 0x" << std::hex << handle;
        throw form::Error(what.str());
    }
}

} // namespace Transparent
