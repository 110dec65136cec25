#include "destroywatch.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace x11 {

DestroyWatch::DestroyWatch(std::function<WId()> window, std::function<void()> destroyed)
    : m_window(std::move(window)), m_destroyed(std::move(destroyed))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool DestroyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
    const WId window = m_window();
    if (window && destroyed->window == window)
        m_destroyed();
    return false;
}

} // namespace x11
