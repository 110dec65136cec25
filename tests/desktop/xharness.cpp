#include "xharness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QThread>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace xharness {

namespace {

constexpr Keysym kShiftL = 0xffe1;
constexpr Keysym kControlL = 0xffe3;
constexpr Keysym kAltL = 0xffe9;
constexpr std::uint32_t kCurrentTime = 0;
constexpr std::uint32_t kSourcePager = 2;

} // namespace

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
}

XConnection::XConnection()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("cannot connect to the X server of DISPLAY");
        return;
    }
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    m_screenSize = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    // grab() reads pixels as 32-bit little-endian words.
    if (it.data->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        m_error = QStringLiteral("the root window is not 24-bit little-endian TrueColor");
    if (!xcb_get_extension_data(m_connection, &xcb_shape_id)->present)
        m_error = QStringLiteral("the X server lacks the SHAPE extension");
    if (!xcb_get_extension_data(m_connection, &xcb_test_id)->present)
        m_error = QStringLiteral("the X server lacks the XTEST extension");

    m_minKeycode = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = reply(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr));
    if (map) {
        m_keysymsPerKeycode = map->keysyms_per_keycode;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
        m_keymap = QList<Keysym>(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
    }
}

XConnection::~XConnection()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XConnection::waitForWindowManager(int timeoutMs)
{
    if (!m_probe) {
        // Never mapped, so never managed; the window manager only computes
        // the frame it would give it.
        m_probe = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_probe, m_root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    xcb_delete_property(m_connection, m_probe, atom("_NET_FRAME_EXTENTS"));
    sendToRoot(m_probe, "_NET_REQUEST_FRAME_EXTENTS", {0, 0, 0, 0, 0});
    return waitUntil([&] { return frameExtents(m_probe).has_value(); }, timeoutMs);
}

std::uint32_t XConnection::atom(const char *name) const
{
    const QByteArray key(name);
    if (auto it = m_atoms.constFind(key); it != m_atoms.cend())
        return *it;
    auto r = reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(key.size()), key.constData()), nullptr));
    const std::uint32_t value = r ? r->atom : std::uint32_t(XCB_ATOM_NONE);
    m_atoms.insert(key, value);
    return value;
}

QByteArray XConnection::property(Window window, const char *name, std::uint32_t type) const
{
    // The length is in 32-bit units; 16 M of them is more than any property.
    auto r = reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom(name), type, 0, 1u << 24), nullptr));
    if (!r || r->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(r.get())),
                      xcb_get_property_value_length(r.get()));
}

QList<Window> XConnection::windowList(Window window, const char *name) const
{
    const QByteArray raw = property(window, name, XCB_ATOM_WINDOW);
    const auto *ids = reinterpret_cast<const Window *>(raw.constData());
    return QList<Window>(ids, ids + raw.size() / qsizetype(sizeof(Window)));
}

QList<Window> XConnection::managedWindows(std::optional<qint64> pid) const
{
    QList<Window> result;
    for (Window window : windowList(m_root, "_NET_CLIENT_LIST"))
        if (!pid || this->pid(window) == pid)
            result.append(window);
    return result;
}

QList<Window> XConnection::popupWindows(qint64 pid) const
{
    QList<Window> result;
    auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return result;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes = reply(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        if (attributes && attributes->override_redirect && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && this->pid(children[i]) == pid)
            result.append(children[i]);
    }
    return result;
}

Window XConnection::activeWindow() const
{
    const QList<Window> active = windowList(m_root, "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? Window(XCB_WINDOW_NONE) : active.first();
}

Window XConnection::inputFocus() const
{
    auto r = reply(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return r ? r->focus : Window(XCB_WINDOW_NONE);
}

bool XConnection::isViewable(Window window) const
{
    auto r = reply(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window),
                                                   nullptr));
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect XConnection::geometry(Window window) const
{
    auto size = reply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    auto origin = reply(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!size || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, size->width, size->height);
}

std::optional<QMargins> XConnection::frameExtents(Window window) const
{
    const QByteArray raw = property(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (raw.size() != 4 * 4)
        return std::nullopt;
    const auto *v = reinterpret_cast<const std::uint32_t *>(raw.constData());
    // The property lists left, right, top, bottom.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

QString XConnection::netWmName(Window window) const
{
    return QString::fromUtf8(property(window, "_NET_WM_NAME", atom("UTF8_STRING")));
}

QString XConnection::wmName(Window window) const
{
    return QString::fromLatin1(property(window, "WM_NAME", XCB_ATOM_STRING));
}

QStringList XConnection::wmClass(Window window) const
{
    QStringList result;
    for (const QByteArray &part : property(window, "WM_CLASS", XCB_ATOM_STRING).split('\0'))
        if (!part.isEmpty())
            result.append(QString::fromLatin1(part));
    return result;
}

std::optional<qint64> XConnection::pid(Window window) const
{
    const QByteArray raw = property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    if (raw.size() != 4)
        return std::nullopt;
    return *reinterpret_cast<const std::uint32_t *>(raw.constData());
}

QList<QImage> XConnection::icons(Window window) const
{
    // A list of images, each its width, its height and then its pixels,
    // all 32-bit cardinals; a pixel is non-premultiplied ARGB.
    const QByteArray raw = property(window, "_NET_WM_ICON", XCB_ATOM_CARDINAL);
    const auto *v = reinterpret_cast<const std::uint32_t *>(raw.constData());
    const qsizetype count = raw.size() / 4;
    QList<QImage> result;
    for (qsizetype at = 0; at + 2 <= count;) {
        const int width = int(v[at]), height = int(v[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > count)
            break;
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, v[at + y * width + x]);
        at += qsizetype(width) * height;
        result.append(image);
    }
    return result;
}

QRegion XConnection::shape(Window window, ShapeKind kind) const
{
    const auto which = kind == ShapeKind::Bounding ? XCB_SHAPE_SK_BOUNDING : XCB_SHAPE_SK_INPUT;
    auto r = reply(xcb_shape_get_rectangles_reply(
        m_connection, xcb_shape_get_rectangles(m_connection, window, which), nullptr));
    QRegion region;
    if (!r)
        return region;
    const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(r.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(r.get()); ++i)
        region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    return region;
}

QImage XConnection::grab(const QRect &rect) const
{
    const QRect area = rect & QRect(QPoint(0, 0), m_screenSize);
    if (area.isEmpty())
        return {};
    auto r = reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, std::int16_t(area.x()), std::int16_t(area.y()),
                      std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
        nullptr));
    if (!r || xcb_get_image_data_length(r.get()) < area.width() * area.height() * 4)
        return {};
    // A 24-bit pixel sits in a 32-bit word, rows without padding.
    const QImage view(xcb_get_image_data(r.get()), area.width(), area.height(), area.width() * 4,
                      QImage::Format_RGB32);
    return view.copy();
}

std::uint8_t XConnection::keycodeFor(Keysym keysym, bool *needsShift) const
{
    if (m_keysymsPerKeycode <= 0)
        return 0;
    for (qsizetype i = 0; i < m_keymap.size(); ++i) {
        const int column = int(i % m_keysymsPerKeycode);
        if (column < 2 && m_keymap[i] == keysym) {
            *needsShift = column == 1;
            return std::uint8_t(m_minKeycode + i / m_keysymsPerKeycode);
        }
    }
    return 0;
}

void XConnection::fakeKey(std::uint8_t keycode, bool press)
{
    xcb_test_fake_input(m_connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, kCurrentTime,
                        XCB_WINDOW_NONE, 0, 0, 0);
}

void XConnection::key(Keysym keysym, Qt::KeyboardModifiers modifiers)
{
    bool shift = false;
    const std::uint8_t code = keycodeFor(keysym, &shift);
    if (!code) {
        qWarning("xharness: no key produces keysym 0x%x", keysym);
        return;
    }
    QList<std::uint8_t> held;
    bool unused = false;
    if (modifiers & Qt::ControlModifier)
        held.append(keycodeFor(kControlL, &unused));
    if (modifiers & Qt::AltModifier)
        held.append(keycodeFor(kAltL, &unused));
    if (shift || (modifiers & Qt::ShiftModifier))
        held.append(keycodeFor(kShiftL, &unused));
    for (std::uint8_t modifier : held)
        fakeKey(modifier, true);
    fakeKey(code, true);
    fakeKey(code, false);
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        fakeKey(*it, false);
    sync();
}

void XConnection::typeText(const QString &latin1Text)
{
    for (QChar c : latin1Text)
        key(c.unicode());
}

void XConnection::moveMouse(QPoint rootPosition)
{
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, kCurrentTime, m_root, std::int16_t(rootPosition.x()),
                        std::int16_t(rootPosition.y()), 0);
    sync();
}

void XConnection::click(QPoint rootPosition, Button button)
{
    moveMouse(rootPosition);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, std::uint8_t(button), kCurrentTime, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, std::uint8_t(button), kCurrentTime, XCB_WINDOW_NONE, 0, 0,
                        0);
    sync();
}

void XConnection::sendToRoot(Window window, const char *type, const std::uint32_t (&data)[5])
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    std::copy(std::begin(data), std::end(data), event.data.data32);
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    sync();
}

void XConnection::sendProtocol(Window window, const char *protocol, std::uint32_t second, std::uint32_t third)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom(protocol);
    event.data.data32[1] = second;
    event.data.data32[2] = third;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
}

void XConnection::requestClose(Window window)
{
    sendToRoot(window, "_NET_CLOSE_WINDOW", {kCurrentTime, kSourcePager, 0, 0, 0});
}

void XConnection::sendDeleteWindow(Window window)
{
    sendProtocol(window, "WM_DELETE_WINDOW", kCurrentTime, 0);
    sync();
}

void XConnection::resize(Window window, QSize size)
{
    const std::uint32_t values[] = {std::uint32_t(size.width()), std::uint32_t(size.height())};
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    sync();
}

bool XConnection::ping(Window window, int timeoutMs)
{
    // The client answers by sending the message back to the root, which any
    // client may select on: Qt with the structure-notify mask, Wine (as the
    // desktop standard asks) with the substructure masks.
    const std::uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, mask);
    const std::uint32_t serial = ++m_pingSerial;
    sendProtocol(window, "_NET_WM_PING", serial, window);
    xcb_flush(m_connection);

    const bool answered = waitUntil(
        [&] {
            while (auto e = reply(xcb_poll_for_event(m_connection))) {
                if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                    continue;
                const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(e.get());
                if (message->type == atom("WM_PROTOCOLS") && message->data.data32[0] == atom("_NET_WM_PING")
                    && message->data.data32[1] == serial)
                    return true;
            }
            return false;
        },
        timeoutMs);
    const std::uint32_t none[] = {XCB_EVENT_MASK_NO_EVENT};
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, none);
    sync();
    return answered;
}

void XConnection::sync() const
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

} // namespace xharness
