// The watch for a window destroyed by another program, in the Windows
// build: there no other program can destroy this one's windows (a window
// is destroyed only by its own thread), so there is nothing to watch.

#include "destroywatch.h"

namespace x11 {

DestroyWatch::DestroyWatch(std::function<WId()> window, std::function<void()> destroyed)
    : m_window(std::move(window)), m_destroyed(std::move(destroyed))
{
}

bool DestroyWatch::nativeEventFilter(const QByteArray &, void *, qintptr *) { return false; }

} // namespace x11
