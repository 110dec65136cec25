#include "transparent.h"

#include "framework/qt/form.h"
#include "framework/qt/program.h"
#include "framework/qt/windowshape.h"

#include <exception>
#include <optional>

// The routine runs as a sequence of small units; a unit that fails is
// abandoned and the next one runs (outline.cpp says how for the outline).

namespace Transparent {

namespace {

constexpr form::ScaleMode kPixels = form::ScaleMode::Pixels;

// Runs one of the units that talk to the window itself; the window model
// reports a failure by throwing.
template <typename Unit>
void runUnit(Unit unit)
{
    try {
        unit();
    } catch (const std::exception &) {
        // The unit is abandoned; the routine goes on with the next one.
    }
}

std::optional<form::BorderStyle> readBorderStyle(form::Form &window)
{
    std::optional<form::BorderStyle> style;
    runUnit([&] { style = window.borderStyle(); });
    return style;
}

} // namespace

void ShapeWindowToControls(form::Form &window)
{
    // Everything below is read in pixels.
    runUnit([&] { window.setScaleMode(kPixels); });

    // The border test: only a window without border and caption has a client
    // area that starts at the window's own top-left corner, where the
    // region's coordinates start.
    const std::optional<form::BorderStyle> borderStyle = readBorderStyle(window);
    if (!borderStyle || *borderStyle != form::BorderStyle::None) {
        form::messageBox(QStringLiteral("Change the borderstyle to 0!"), QStringLiteral("ACK!"), form::MessageIcon::Error);
        form::end();
    }

    // The outline: every control merged into one region that starts empty.
    QRegion outline = controlOutline(window.window());

    // Attach the outline; the window owns the region from here on.
    runUnit([&] { win32::SetWindowRgn(window.hWnd(), std::move(outline), true); });
}

} // namespace Transparent
