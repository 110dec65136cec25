#pragma once

// The watch for a window that another X client destroys.

#include <QAbstractNativeEventFilter>
#include <qwindowdefs.h>

#include <functional>

namespace x11 {

// Any X client may destroy any window. While it lives, this watch calls
// destroyed when the X server reports the destruction of the window that
// window() names at that moment (0: none). Nothing on other platforms.
class DestroyWatch : private QAbstractNativeEventFilter {
public:
    DestroyWatch(std::function<WId()> window, std::function<void()> destroyed);

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    std::function<WId()> m_window;
    std::function<void()> m_destroyed;
};

} // namespace x11
