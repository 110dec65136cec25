// What the desktop tests of the main window know about Form1 on screen, and
// one run of the program with the reads they make in client coordinates.
//
// The geometry is written out here from the window's description (pixels at
// 96 dots per inch, client coordinates), not taken from the program, so that
// the tests judge the program against an independent copy.
#pragma once

#include "xharness.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

// The scale the program under test runs at: QT_SCALE_FACTOR, which the
// test's environment passes on to it; 1 when unset. Only whole scales are
// applied to the expectations: at a fractional one it is 1, for the tests
// that judge the program by what it reports of itself.
// The window descriptions' pixels stay the program's own; the X server and
// the screen count device pixels, that many to each.
int displayScale();
// The factor itself, whole or not.
double scaleFactor();
QPoint toDevice(QPoint point);
QRect toDevice(const QRect &rect);
QRegion toDevice(const QRegion &region);
// A picture as the screen shows it at the display scale: its twice-size
// sibling in the assets (name@2x.ext) at scale 2 when there is one,
// otherwise each pixel repeated, as Qt paints a 1x picture there.
QImage atDisplayScale(const QImage &picture, const QString &assetName);

namespace form1 {

constexpr QSize kClientSize(663, 483);
constexpr QRect kBanner(16, 16, 625, 129);    // Picturea inside Frame1
constexpr QRect kBrandList(16, 168, 161, 21); // Combo2 inside Frame4
constexpr QRect kModelList(216, 168, 169, 21); // Combo1 inside Frame2
constexpr QRect kExit(560, 392, 73, 25);      // Command1 inside Frame3
constexpr QRect kAbout(560, 432, 73, 25);     // Command2 inside Frame3
constexpr QRect kPlaceholder(16, 216, 521, 249); // Picture0
constexpr int kEntryCount = 16;
// Rows the open model list shows before it scrolls.
constexpr int kVisibleListRows = 10;

// The rectangle of the diagram panel Picture<entry>, 1 to 16.
QRect panel(int entry);
QString entryText(int entry);
// A picture panel's client area: inside its sunken border, 2 pixels wide.
QRect inside(const QRect &panel);
// A point on the drop-down button at the right end of a list.
QPoint arrowOf(const QRect &list);
// A point in the text field of a list, clear of its drop-down button.
QPoint fieldOf(const QRect &list);

// The pictures as the program shows them at the display scale, decoded here
// from the sources.
QImage diagram(int entry);
QImage placeholder();
QImage icon(int size); // the image of that size in form1.ico

// Reads of a grab of the whole client area (in device pixels).
QRgb background(const QImage &client); // the window's own background
QString checkPanel(const QImage &client, int entry);
int shownPanel(const QImage &client);

} // namespace form1

// Pixel comparisons of a grabbed image. Each returns an empty string when
// the screen agrees, otherwise what differs, for the failure message.
//
// picture drawn with its top-left at pictureOrigin, on the part of area that
// the picture covers: how many pixels differ and the first one.
QString compareWithPicture(const QImage &screen, const QImage &picture, QPoint pictureOrigin, const QRect &area);
// Every pixel of area has colour.
QString compareWithColour(const QImage &screen, QRgb colour, const QRect &area);
// A picture box's client area, or the visible part of it: picture where it
// reaches, background beyond it.
QString comparePictureBox(const QImage &screen, const QRegion &area, const QImage &picture, QPoint pictureOrigin,
                          QRgb background);

// One run of antennabridge whose main window is shown and takes input: the
// program the build made, or the one that ANTENNABRIDGE names.
class Form1Run
{
public:
    explicit Form1Run(xharness::XConnection &x);
    // Starts the program and waits for its first paint. False with why().
    bool start();
    QString why() const { return m_why; }

    xharness::Program &program() { return *m_program; }
    xharness::Window window() const { return m_program->mainWindow(); }

    // Client coordinates (the window description's pixels) to the
    // screen's.
    QPoint toScreen(QPoint clientPoint) const;
    // The whole client area as the screen shows it now, client (0, 0) at
    // image (0, 0), in device pixels; grab takes a rectangle in client
    // coordinates and returns it in device pixels too.
    QImage grabClient() const;
    QImage grab(const QRect &clientRect) const;
    void click(QPoint clientPoint);
    // The colour of the window's own background (button face).
    QRgb background() const;

    // The panel stack (Picture0 to Picture16) as the screen shows it now:
    // the first difference from what entry should show (0: Picture0
    // alone), empty if none; or the entry whose picture it shows, -1 for
    // none, as while it is being redrawn.
    QString checkPanel(int entry) const;
    int shownPanel() const;
    // Waits until the panel stack shows entry; empty, or what it showed.
    QString waitForPanel(int entry, int timeoutMs = xharness::kDefaultTimeoutMs) const;
    // Waits until the panel stack shows some entry completely, for checks
    // of a state that no longer changes; the entry, or -1.
    int waitForSomePanel(int timeoutMs = xharness::kDefaultTimeoutMs) const;

    // Opens the model list with a click on its button and waits until its
    // pop-up stands still; 0 on failure.
    xharness::Window openModelList();
    // A barrier: opens the model list with a click and closes it with
    // Escape. Input is handled in order, so once the list has opened every
    // key and click sent before has been handled (pings are answered before
    // the program handles queued input, and keys may change nothing
    // visible). Leaves the focus on the list.
    bool waitForInputHandled();
    // The centre of visible row (0-based) of the open list, in screen
    // coordinates.
    QPoint rowCentre(xharness::Window popup, int row) const;

private:
    xharness::XConnection &m_x;
    std::unique_ptr<xharness::Program> m_program;
    QString m_why;
};
