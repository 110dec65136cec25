#include "x11shape.h"

#include "x11.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace x11 {

namespace {

// The SHAPE extension when the program runs on X11 and the server has it.
xcb_connection_t *shapeConnection()
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return nullptr;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    return shape && shape->present ? connection : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Shadowing compositors (xcompmgr, picom) draw a window's shadow under its
// whole rectangle, so the cut-away parts of a shaped window turn dark. Two
// properties of the window itself ask them not to:
// - _GTK_FRAME_EXTENTS, here all zero, says that the window draws whatever
//   frame and shadow it has; picom's sample configuration, which most
//   configurations start from, excludes such windows from shadows, and
//   mutter then draws none of its own either;
// - _COMPTON_SHADOW 0, which picom honours on the outermost window only:
//   under a window manager that reparents, the frame is outermost, so it
//   counts only where nothing reparents the window.
void declineShadows(xcb_connection_t *connection, xcb_window_t window)
{
    static const xcb_atom_t frameExtents = internAtom(connection, "_GTK_FRAME_EXTENTS");
    static const xcb_atom_t shadow = internAtom(connection, "_COMPTON_SHADOW");
    const std::uint32_t noExtents[4] = {0, 0, 0, 0};
    const std::uint32_t noShadow = 0;
    if (frameExtents != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, frameExtents, XCB_ATOM_CARDINAL, 32, 4,
                            noExtents);
    if (shadow != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, shadow, XCB_ATOM_CARDINAL, 32, 1, &noShadow);
}

} // namespace

void applyShapes(WId id, const QRegion &region)
{
    xcb_connection_t *connection = shapeConnection();
    if (!connection || !id)
        return;
    const auto window = xcb_window_t(id);
    if (region.isEmpty()) {
        for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
            xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0,
                                 nullptr);
    } else {
        xcb_shape_combine(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_SHAPE_SK_BOUNDING, window, 0, 0,
                          window);
    }
    declineShadows(connection, window);
    xcb_flush(connection);
}

} // namespace x11
