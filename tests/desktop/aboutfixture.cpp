#include "aboutfixture.h"

#include "framework/regions/winregion.h"

#include <QFile>

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using xharness::waitUntil;
using xharness::Window;

using xharness::reply;

namespace frmtrans {

QRegion Disc::region() const { return win32::CreateEllipticRgn(left, top, right, bottom); }

const std::array<Disc, 3> &discs()
{
    // Shape3(0), Shape3(1) and Shape2: circles centred in their boxes, the
    // right and bottom edges rounded half to even.
    static const std::array<Disc, 3> kDiscs = {{
        {"green", 92, 56, 150, 114, 0x00ff00},
        {"blue", 84, 120, 134, 170, 0x0000ff},
        {"white", 112, 172, 146, 206, 0xffffff},
    }};
    return kDiscs;
}

QRegion outline()
{
    QRegion region = win32::CreateRectRgn(152, 112, 441, 361) | win32::CreateRectRgn(424, 88, 441, 105);
    for (const Disc &disc : discs())
        region |= disc.region();
    return region;
}

QImage picture()
{
    static const QImage image = atDisplayScale(
        QImage(QStringLiteral(ASSETS_DIR "/about.jpg")).convertToFormat(QImage::Format_RGB32), QStringLiteral("about.jpg"));
    return image;
}

QRect centredOn(QSize screen)
{
    // The program centres in its own pixels.
    const QSize inside = screen / displayScale();
    return toDevice(
        QRect(QPoint((inside.width() - kSize.width()) / 2, (inside.height() - kSize.height()) / 2), kSize));
}

} // namespace frmtrans

AboutRun::AboutRun(xharness::XConnection &x) : m_x(x), m_form1(x) {}

bool AboutRun::start()
{
    const bool started = m_form1.start();
    m_why = m_form1.why();
    return started;
}

Window AboutRun::findAboutWindow()
{
    const qint64 id = pid();
    const QList<Window> candidates = m_x.managedWindows(id) + m_x.popupWindows(id);
    QList<Window> shown;
    for (Window window : candidates)
        if (window != mainWindow() && !shown.contains(window) && m_x.isViewable(window))
            shown.append(window);
    return shown.size() == 1 ? shown.first() : 0;
}

Window AboutRun::open(Opening how)
{
    if (how == Opening::AboutClick)
        m_form1.click(form1::kAbout.center());
    else
        m_x.key('a', Qt::AltModifier);
    Window about = 0;
    if (!waitUntil([&] { return (about = findAboutWindow()) != 0; })) {
        // What the program shows instead tells a lost click from a window
        // that never came or came twice.
        const qint64 id = pid();
        QStringList windows;
        for (const Window window : m_x.managedWindows(id) + m_x.popupWindows(id)) {
            const QRect where = m_x.geometry(window);
            windows.append(QStringLiteral("0x%1%2 %3x%4+%5+%6%7")
                               .arg(window, 0, 16)
                               .arg(window == mainWindow() ? QStringLiteral(" (main)") : QString())
                               .arg(where.width()).arg(where.height()).arg(where.x()).arg(where.y())
                               .arg(m_x.isViewable(window) ? QStringLiteral(" viewable") : QString()));
        }
        m_why = QStringLiteral("no about window was shown; the program's windows: %1; the program %2")
                    .arg(windows.join(QStringLiteral(", ")),
                         m_form1.program().isRunning() ? QStringLiteral("runs") : QStringLiteral("has ended"));
        return 0;
    }
    return about;
}

bool AboutRun::waitForFocus(Window window)
{
    return waitUntil([&] { return m_x.activeWindow() == window && m_x.inputFocus() == window; });
}

bool AboutRun::waitForMainHidden()
{
    return waitUntil([&] { return !m_x.isViewable(mainWindow()) && !m_x.managedWindows().contains(mainWindow()); });
}

QString AboutRun::waitForMainBack(Window about)
{
    if (!waitUntil([&] { return !m_x.isViewable(about); }))
        return QStringLiteral("the about window is still shown");
    if (!waitUntil([&] { return m_x.isViewable(mainWindow()); }))
        return QStringLiteral("the main window was not shown again");
    if (!waitForFocus(mainWindow()))
        return QStringLiteral("the main window did not take the focus again");
    return {};
}

QPoint AboutRun::toScreen(Window about, QPoint windowPoint) const
{
    return m_x.geometry(about).topLeft() + toDevice(windowPoint);
}

QImage AboutRun::grab(Window about, const QRect &windowRect) const
{
    return m_x.grab(toDevice(windowRect).translated(m_x.geometry(about).topLeft()));
}

QString AboutRun::checkPicture(Window about) const
{
    const QRect inside = form1::inside(frmtrans::kPicture);
    return compareWithPicture(grab(about, inside), frmtrans::picture(), QPoint(0, 0),
                              QRect(QPoint(0, 0), toDevice(inside).size()));
}

Backdrop::Backdrop(const QRect &rootRect)
{
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const Window window = xcb_generate_id(m_connection);
    // In the order of the value-mask bits: background, override-redirect,
    // events.
    const std::uint32_t values[] = {0x808080, 1, XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, std::int16_t(rootRect.x()),
                      std::int16_t(rootRect.y()), std::uint16_t(rootRect.width()), std::uint16_t(rootRect.height()),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    // A new window starts on top; this one belongs under everything.
    const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, below);
    xcb_map_window(m_connection, window);
    // A round trip: the window is mapped before the constructor returns.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    m_window = window;
}

Backdrop::~Backdrop()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool Backdrop::waitForPress(QPoint rootPosition, int timeoutMs)
{
    return waitUntil(
        [&] {
            while (auto event = reply(xcb_poll_for_event(m_connection))) {
                if ((event->response_type & 0x7f) != XCB_BUTTON_PRESS)
                    continue;
                const auto *press = reinterpret_cast<const xcb_button_press_event_t *>(event.get());
                if (press->event == m_window && QPoint(press->root_x, press->root_y) == rootPosition)
                    return true;
            }
            return false;
        },
        timeoutMs);
}

namespace {

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Counts the windows below window (itself included) whose ids the client
// with that resource base created.
int countClientWindows(xcb_connection_t *connection, Window window, std::uint32_t base, std::uint32_t mask)
{
    int count = (window & ~mask) == base ? 1 : 0;
    auto tree = reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return count;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        count += countClientWindows(connection, children[i], base, mask);
    return count;
}

void readXResources(xcb_connection_t *connection, Window clientWindow, ClientUsage &usage)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (!extension || !extension->present)
        return;
    auto counts = reply(xcb_res_query_client_resources_reply(
        connection, xcb_res_query_client_resources(connection, clientWindow), nullptr));
    if (counts) {
        const xcb_res_type_t *types = xcb_res_query_client_resources_types(counts.get());
        int windows = 0, pixmaps = 0, all = 0;
        for (int i = 0; i < xcb_res_query_client_resources_types_length(counts.get()); ++i) {
            all += int(types[i].count);
            // The extension names each type by an atom of its name, and
            // WINDOW and PIXMAP are predefined atoms.
            if (types[i].resource_type == XCB_ATOM_WINDOW)
                windows = int(types[i].count);
            else if (types[i].resource_type == XCB_ATOM_PIXMAP)
                pixmaps = int(types[i].count);
        }
        usage.windows = windows;
        usage.pixmaps = pixmaps;
        usage.resources = all;
    }
    auto bytes = reply(xcb_res_query_client_pixmap_bytes_reply(
        connection, xcb_res_query_client_pixmap_bytes(connection, clientWindow), nullptr));
    if (bytes)
        usage.pixmapBytes = (qint64(bytes->bytes_overflow) << 32) | bytes->bytes;
}

} // namespace

ClientUsage measureUsage(xharness::XConnection &x, qint64 pid, Window clientWindow)
{
    ClientUsage usage;
    usage.rssKiB = residentKiB(pid);
    const std::uint32_t mask = xcb_get_setup(x.connection())->resource_id_mask;
    usage.treeWindows = countClientWindows(x.connection(), x.root(), clientWindow & ~mask, mask);
    readXResources(x.connection(), clientWindow, usage);
    return usage;
}

QString ClientUsage::describe() const
{
    const auto text = [](const auto &value) { return value ? QString::number(*value) : QStringLiteral("n/a"); };
    return QStringLiteral("VmRSS %1 KiB, %2 windows in the tree; X-Resource: %3 windows, %4 pixmaps (%5 bytes), "
                          "%6 resources in all")
        .arg(rssKiB)
        .arg(treeWindows)
        .arg(text(windows), text(pixmaps), text(pixmapBytes), text(resources));
}
