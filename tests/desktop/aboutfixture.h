// What the desktop tests of the about window know about frmTrans on screen,
// a run of the program that opens and closes it, a plain window of the
// test's own to catch clicks that pass through the cut-away parts, and the
// reads of the program's memory and X resources for the leak check.
//
// The outline is built here from the window's description with the region
// functions (win32::CreateRectRgn, CreateEllipticRgn), not taken from the
// program, so that the tests judge the program against an independent copy.
#pragma once

#include "desktopfixture.h"
#include "xharness.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

#include <array>
#include <optional>

struct xcb_connection_t;

namespace frmtrans {

constexpr QSize kSize(598, 400);
constexpr QRect kPicture(152, 112, 289, 249); // Picture1
constexpr QRect kCloseButton(424, 88, 17, 17); // Command2, the "X"
// The window's own text colour, which outlines its figures, and its
// background colour (BackColor 0x00C0C0C0), which nothing of its outline
// should show.
constexpr QRgb kWindowText = 0x000000;
constexpr QRgb kBackColour = 0xc0c0c0;

// A disc as the outline builder cuts it: the ellipse of box (left, top,
// right, bottom, as CreateEllipticRgn takes it), filled with fill.
struct Disc {
    const char *name;
    int left, top, right, bottom;
    QRgb fill;
    QRegion region() const;
    QPoint centre() const { return QPoint((left + right) / 2, (top + bottom) / 2); }
};

// Top to bottom: green, blue, white.
const std::array<Disc, 3> &discs();

// The union of the picture, the "X" and the three discs, which do not
// overlap: the exclusive-or merge of the outline builder gives the same.
QRegion outline();

// The about picture as the program shows it at the display scale, decoded
// here from the source.
QImage picture();

// Where the window opens: centred on a screen of that size, in device
// pixels.
QRect centredOn(QSize screen);

} // namespace frmtrans

// One run of antennabridge driven through its About cycle.
class AboutRun
{
public:
    enum class Opening { AboutClick, AltA };

    explicit AboutRun(xharness::XConnection &x);
    // Starts the program and waits for its first paint. False with why().
    bool start();
    QString why() const { return m_why; }

    Form1Run &form1() { return m_form1; }
    xharness::Window mainWindow() const { return m_form1.window(); }
    qint64 pid() { return m_form1.program().pid(); }

    // Opens the about window the given way from a main window that has the
    // focus, and waits until the about window is viewable. Returns it at
    // once, before it may have settled or taken the focus, so that its
    // first state can be read; 0 on failure, with why().
    xharness::Window open(Opening how);
    // A viewable window of the program other than the main window, managed
    // or not; 0 when there is none or more than one.
    xharness::Window findAboutWindow();
    // Waits until window holds the input focus and is the active window,
    // so that keys reach it.
    bool waitForFocus(xharness::Window window);
    // Waits until the main window is unmapped and no longer managed.
    bool waitForMainHidden();
    // Waits until about is gone and the main window is viewable again with
    // the focus. Empty, or what was still wrong.
    QString waitForMainBack(xharness::Window about);

    // A point of the about window in screen coordinates; a grab in device
    // pixels of a rectangle given in the window's own.
    QPoint toScreen(xharness::Window about, QPoint windowPoint) const;
    QImage grab(xharness::Window about, const QRect &windowRect) const;
    // The about picture as the screen shows it now against the picture
    // itself, where it covers its panel: empty, or what differs.
    QString checkPicture(xharness::Window about) const;

private:
    xharness::XConnection &m_x;
    Form1Run m_form1;
    QString m_why;
};

// A plain top-level window of the test's own, on a connection of its own,
// that lies below every other window and reports the button presses it
// receives. Override-redirect, so the window manager leaves it alone.
class Backdrop
{
public:
    explicit Backdrop(const QRect &rootRect);
    ~Backdrop();
    Backdrop(const Backdrop &) = delete;
    Backdrop &operator=(const Backdrop &) = delete;

    bool isValid() const { return m_window != 0; }
    xharness::Window window() const { return m_window; }
    // Waits until a button press at rootPosition reaches the window.
    bool waitForPress(QPoint rootPosition, int timeoutMs = xharness::kDefaultTimeoutMs);

private:
    xcb_connection_t *m_connection = nullptr;
    xharness::Window m_window = 0;
};

// What the program holds at one moment, for the leak check.
struct ClientUsage {
    qint64 rssKiB = -1;      // VmRSS of the process
    int treeWindows = 0;     // windows of the program's X client in the window tree
    // From the X-Resource extension, when the server has it.
    std::optional<int> windows;
    std::optional<int> pixmaps;
    std::optional<int> resources; // of all types
    std::optional<qint64> pixmapBytes;

    QString describe() const;
};

// Measures the process pid and the X client that created clientWindow.
ClientUsage measureUsage(xharness::XConnection &x, qint64 pid, xharness::Window clientWindow);
