// The desktop test harness: reads what a running X desktop really shows and
// drives it the way a user would, so that tests can run the real program out
// of process and judge it by its windows, pixels and exit. XConnection is
// the X side (xharness.cpp); Program starts the program under test
// (xprogram.cpp).
//
// What the harness assumes:
// - DISPLAY names a server with the SHAPE and XTEST extensions and a 24-bit
//   TrueColor root (Xvfb as tests/desktop/xsession starts it);
// - an EWMH window manager (openbox) manages the screen: it keeps
//   _NET_CLIENT_LIST, _NET_ACTIVE_WINDOW and _NET_FRAME_EXTENTS and honours
//   _NET_CLOSE_WINDOW. Its configuration binds no mouse button in the client
//   area, so clicks reach the program directly and in order with keys.
//
// Nothing here waits a fixed time: every wait polls a condition until it
// holds or a timeout passes (waitUntil). Tests should do the same. Input is
// asynchronous: after a key or click, poll for its visible effect. Beware of
// an effect that was already there before: wait for a change first. A ping
// answered does not mean that earlier input has been handled (Qt answers it
// before it delivers queued input), nor that anything has been drawn.
//
// Windows are the client windows that the program created, never the window
// manager's frames around them. Geometry is in root (screen) coordinates.
//
// A test in short:
//     XConnection x;                                  // QVERIFY(x.isValid())
//     Program program(x, path);
//     QVERIFY2(program.start(), qPrintable(program.why()));
//     const Window window = program.mainWindow();
//     x.key('x', Qt::AltModifier);
//     QVERIFY(program.waitForExit());
//     QVERIFY(waitUntil([&] { return !x.isViewable(window); }));
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <functional>
#include <optional>

struct xcb_connection_t;

namespace xharness {

// Replies of libxcb are malloc'ed; this frees them on every path.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}


using Window = std::uint32_t;
using Keysym = std::uint32_t;

// Generous: the suite shares a slow machine, and a timeout only costs time
// when a test fails anyway.
constexpr int kDefaultTimeoutMs = 10000;

// Polls condition every few milliseconds, processing Qt events in between,
// until it holds (true) or timeoutMs passes (false).
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = kDefaultTimeoutMs);

// The keysyms the tests use; a printable Latin-1 character is its own keysym.
namespace Key {
constexpr Keysym BackSpace = 0xff08;
constexpr Keysym Tab = 0xff09;
constexpr Keysym Return = 0xff0d;
constexpr Keysym Escape = 0xff1b;
constexpr Keysym Home = 0xff50;
constexpr Keysym Up = 0xff52;
constexpr Keysym Down = 0xff54;
constexpr Keysym End = 0xff57;
constexpr Keysym KeypadEnter = 0xff8d;
constexpr Keysym F4 = 0xffc1;
constexpr Keysym Space = 0x20;
} // namespace Key

enum class Button : std::uint8_t { Left = 1, Middle = 2, Right = 3 };

// Which of a window's two SHAPE regions to read: Bounding is what is drawn,
// Input what takes the mouse.
enum class ShapeKind { Bounding, Input };

// One connection to the X server of DISPLAY.
class XConnection
{
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    // False, with the reason in error(), when the server or an extension is
    // missing; every other call needs a valid connection.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    xcb_connection_t *connection() const { return m_connection; }
    Window root() const { return m_root; }
    QSize screenSize() const { return m_screenSize; }

    // Finding windows.
    // The windows the window manager manages (_NET_CLIENT_LIST), in mapping
    // order; with pid, only those whose _NET_WM_PID is pid.
    QList<Window> managedWindows(std::optional<qint64> pid = std::nullopt) const;
    // The viewable override-redirect top-levels of process pid: pop-up
    // lists, menus and tooltips, which no window manager sees.
    QList<Window> popupWindows(qint64 pid) const;
    Window activeWindow() const;
    Window inputFocus() const;

    // Reading a window.
    bool isViewable(Window window) const;
    // The window's inside (its client area for a managed window) in root
    // coordinates; empty when the window does not exist.
    QRect geometry(Window window) const;
    // The frame the window manager added on each side (_NET_FRAME_EXTENTS).
    std::optional<QMargins> frameExtents(Window window) const;
    QString netWmName(Window window) const; // _NET_WM_NAME, UTF-8
    QString wmName(Window window) const;    // WM_NAME, Latin-1
    QStringList wmClass(Window window) const;
    std::optional<qint64> pid(Window window) const;
    // The images of _NET_WM_ICON, as ARGB32 (not premultiplied).
    QList<QImage> icons(Window window) const;
    // The window's SHAPE region in its own coordinates; an unshaped window
    // yields its whole rectangle, as the server reports it.
    QRegion shape(Window window, ShapeKind kind) const;

    // What the screen shows in rect (root coordinates), whatever window
    // draws it.
    QImage grab(const QRect &rect) const;

    // Synthetic input through XTEST. Each call returns once the server has
    // taken the events; the program sees them some time later.
    void key(Keysym keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeText(const QString &latin1Text);
    void moveMouse(QPoint rootPosition);
    void click(QPoint rootPosition, Button button = Button::Left);

    // Window management.
    // Asks the window manager to close window (_NET_CLOSE_WINDOW), as its
    // close button does.
    void requestClose(Window window);
    // Sends WM_DELETE_WINDOW to the client directly, as a window manager
    // does when asked to close.
    void sendDeleteWindow(Window window);
    // Asks for a new size, as a window manager's resize would.
    void resize(Window window, QSize size);
    // _NET_WM_PING: true when the client's event loop answers in time.
    bool ping(Window window, int timeoutMs = kDefaultTimeoutMs);
    // A round trip: every request sent so far has been carried out.
    void sync() const;
    // A round trip through the window manager: true once it has handled
    // everything that reached the server before this call, such as a
    // program's request to move its window (_NET_REQUEST_FRAME_EXTENTS on a
    // window of the harness's own, answered by the window manager).
    bool waitForWindowManager(int timeoutMs = kDefaultTimeoutMs);

private:
    std::uint32_t atom(const char *name) const;
    QByteArray property(Window window, const char *name, std::uint32_t type) const;
    QList<Window> windowList(Window window, const char *name) const;
    std::uint8_t keycodeFor(Keysym keysym, bool *needsShift) const;
    void fakeKey(std::uint8_t keycode, bool press);
    void sendToRoot(Window window, const char *type, const std::uint32_t (&data)[5]);
    // A WM_PROTOCOLS message sent to the client itself, as a window manager
    // sends it.
    void sendProtocol(Window window, const char *protocol, std::uint32_t second, std::uint32_t third);

    xcb_connection_t *m_connection = nullptr;
    Window m_root = 0;
    QSize m_screenSize;
    QString m_error;
    std::uint8_t m_minKeycode = 0;
    int m_keysymsPerKeycode = 0;
    QList<Keysym> m_keymap;
    std::uint32_t m_pingSerial = 0;
    Window m_probe = 0;
    mutable QHash<QByteArray, std::uint32_t> m_atoms;
};

// The program under test, started as a child process on the same display.
// The destructor kills it if it still runs, so no test leaves it behind.
class Program
{
public:
    Program(XConnection &x, QString path, QStringList arguments = {});
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Starts the program and waits until its first managed window is shown,
    // holds the input focus, stands still and answers pings, so that input
    // sent from now on reaches it. False on failure, with why().
    bool start(int timeoutMs = kDefaultTimeoutMs);
    // The process id while the process runs; 0 once it has ended, so keep
    // it to look for its windows afterwards.
    qint64 pid() const;
    Window mainWindow() const { return m_mainWindow; }
    // The window's client area in root coordinates, read now.
    QRect clientRect() const { return m_x.geometry(m_mainWindow); }
    bool isRunning() const;
    // Waits for the process to end by itself; false if it is still running.
    bool waitForExit(int timeoutMs = kDefaultTimeoutMs);
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    // Why start() failed, with what the program wrote to stderr.
    QString why();

private:
    XConnection &m_x;
    QString m_path;
    QStringList m_arguments;
    QProcess m_process;
    qint64 m_startedPid = 0;
    Window m_mainWindow = 0;
    QString m_why;
};

} // namespace xharness
