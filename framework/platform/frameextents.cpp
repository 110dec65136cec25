#include "frameextents.h"

#include "x11.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace x11 {

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::optional<std::array<std::uint32_t, 4>> readExtents(xcb_connection_t *connection, xcb_window_t window,
                                                        xcb_atom_t extents)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *v = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return std::array{v[0], v[1], v[2], v[3]};
}

// The X screen in device pixels: every monitor's pixels lie on it, so no
// frame of a window that shows can be larger.
QSize screenSize(xcb_connection_t *connection)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

} // namespace

void askFrameExtents(WId window)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = request;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

std::optional<QMargins> frameExtents(WId window)
{
    xcb_connection_t *connection = x11::connection();
    const xcb_atom_t extents = connection ? atom(connection, "_NET_FRAME_EXTENTS") : xcb_atom_t(XCB_ATOM_NONE);
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    const auto id = xcb_window_t(window);
    // The window manager answers by setting the property; usually it has by
    // now. Give up after a short while rather than delay the window.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    do {
        if (const auto property = readExtents(connection, id, extents))
            return checkedFrameExtents(*property, screenSize(connection));
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

FrameExtentsWatch::FrameExtentsWatch(std::function<WId()> window, std::function<void(QMargins)> changed)
    : m_window(std::move(window)), m_changed(std::move(changed))
{
    if (xcb_connection_t *connection = x11::connection())
        m_atom = atom(connection, "_NET_FRAME_EXTENTS");
    if (m_atom != XCB_ATOM_NONE)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
    const WId window = m_window();
    if (!window || notify->window != window || notify->atom != m_atom || notify->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    xcb_connection_t *connection = x11::connection();
    if (const auto property = readExtents(connection, notify->window, notify->atom))
        if (const auto frame = checkedFrameExtents(*property, screenSize(connection)))
            m_changed(*frame);
    return false;
}

} // namespace x11
