#include "x11.h"

#include "regioncut.h"

#include <QGuiApplication>

namespace x11 {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool runsOnX11() { return connection() != nullptr; }

} // namespace x11

namespace platform {

bool regionHidesOutside() { return x11::runsOnX11(); }

} // namespace platform
