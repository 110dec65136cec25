#include "x11shape.h"

#include "x11.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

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
    xcb_flush(connection);
}

} // namespace x11
