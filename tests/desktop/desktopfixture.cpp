#include "desktopfixture.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cmath>

using xharness::waitUntil;

namespace {

QString describe(QRgb rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

double scaleFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

int displayScale()
{
    const double factor = scaleFactor();
    return factor == std::floor(factor) ? int(factor) : 1;
}

// A point goes where Qt puts it at any factor; rectangles and regions
// only scale whole.
QPoint toDevice(QPoint point) { return (QPointF(point) * scaleFactor()).toPoint(); }

QRect toDevice(const QRect &rect) { return QRect(rect.topLeft() * displayScale(), rect.size() * displayScale()); }

QRegion toDevice(const QRegion &region)
{
    QRegion scaled;
    for (const QRect &rect : region)
        scaled += toDevice(rect);
    return scaled;
}

QImage atDisplayScale(const QImage &picture, const QString &assetName)
{
    const int scale = displayScale();
    if (scale == 1)
        return picture;
    const QFileInfo asset(QStringLiteral(ASSETS_DIR "/") + assetName);
    const QString twice = asset.path() + u'/' + asset.completeBaseName() + QStringLiteral("@2x.") + asset.suffix();
    if (scale == 2 && QFile::exists(twice))
        return QImage(twice).convertToFormat(QImage::Format_RGB32);
    return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

namespace form1 {

namespace {

struct Entry {
    const char *text;
    QRect panel;
};

// List order; the panel of entry k is Picture<k>.
const std::array<Entry, kEntryCount> kEntries = {{
    {"1100, 2300, 2600", QRect(16, 208, 521, 249)},
    {"3100, 6100", QRect(16, 208, 521, 249)},
    {"3220", QRect(16, 208, 521, 241)},
    {"3310", QRect(24, 216, 513, 241)},
    {"3650,3660", QRect(16, 208, 505, 249)},
    {"6101", QRect(24, 216, 513, 241)},
    {"6230", QRect(16, 216, 513, 249)},
    {"6260", QRect(24, 216, 505, 241)},
    {"6600", QRect(16, 216, 513, 241)},
    {"6610,7210", QRect(24, 216, 513, 249)},
    {"6630", QRect(24, 224, 521, 241)},
    {"7610,6670", QRect(24, 224, 521, 241)},
    {"N72", QRect(32, 216, 513, 241)},
    {"N91", QRect(16, 224, 521, 241)},
    {"Ngage", QRect(24, 216, 497, 241)},
    {"Ngage QD", QRect(24, 224, 521, 241)},
}};

// Decoded once per test program: the checks compare against them often.
QImage load(const QString &name)
{
    static QHash<QString, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, atDisplayScale(QImage(QStringLiteral(ASSETS_DIR "/") + name)
                                                   .convertToFormat(QImage::Format_RGB32),
                                               name));
    return *it;
}

} // namespace

QRect panel(int entry) { return kEntries.at(std::size_t(entry - 1)).panel; }

QString entryText(int entry) { return QString::fromLatin1(kEntries.at(std::size_t(entry - 1)).text); }

QRect inside(const QRect &panel) { return panel.adjusted(2, 2, -2, -2); }

QPoint arrowOf(const QRect &list) { return QPoint(list.right() - 7, list.center().y()); }

QPoint fieldOf(const QRect &list) { return QPoint(list.left() + 40, list.center().y()); }

QImage diagram(int entry) { return load(QStringLiteral("diagram%1.jpg").arg(entry, 2, 10, QLatin1Char('0'))); }

QImage placeholder() { return load(QStringLiteral("placeholder.jpg")); }

QImage icon(int size)
{
    QImageReader reader(QStringLiteral(ASSETS_DIR "/form1.ico"));
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (image.width() == size)
            return image.convertToFormat(QImage::Format_ARGB32);
    }
    return {};
}

QRgb background(const QImage &client)
{
    // Left of the picture panels (which start at 16) and below Frame4
    // nothing but the window's background is drawn.
    return client.pixel(toDevice(QPoint(4, 300)));
}

QString checkPanel(const QImage &client, int entry)
{
    const QRgb face = background(client);
    const QRect shown = entry ? panel(entry) : kPlaceholder;
    const QRect inShown = toDevice(inside(shown)), inPlaceholder = toDevice(inside(kPlaceholder));
    QString error = comparePictureBox(client, inShown, entry ? diagram(entry) : placeholder(), inShown.topLeft(), face);
    if (!error.isEmpty())
        return QStringLiteral("panel of entry %1: %2").arg(entry).arg(error);
    // Where the chosen panel leaves Picture0 uncovered, the placeholder
    // shows through.
    error = comparePictureBox(client, QRegion(inPlaceholder) - toDevice(shown), placeholder(),
                              inPlaceholder.topLeft(), face);
    if (!error.isEmpty())
        return QStringLiteral("placeholder beside entry %1: %2").arg(entry).arg(error);
    return {};
}

int shownPanel(const QImage &client)
{
    for (int entry = 0; entry <= kEntryCount; ++entry)
        if (checkPanel(client, entry).isEmpty())
            return entry;
    return -1;
}

} // namespace form1

QString compareWithPicture(const QImage &screen, const QImage &picture, QPoint pictureOrigin, const QRect &area)
{
    const QRect checked = area & QRect(pictureOrigin, picture.size()) & screen.rect();
    int differing = 0;
    QString first;
    for (int y = checked.top(); y <= checked.bottom(); ++y)
        for (int x = checked.left(); x <= checked.right(); ++x) {
            const QRgb got = screen.pixel(x, y) & 0xffffff;
            const QRgb expected = picture.pixel(x - pictureOrigin.x(), y - pictureOrigin.y()) & 0xffffff;
            if (got != expected && differing++ == 0)
                first = QStringLiteral("(%1, %2) is %3, expected %4")
                            .arg(x).arg(y).arg(describe(got), describe(expected));
        }
    if (!differing)
        return {};
    return QStringLiteral("%1 of %2 pixels in %3 differ; first %4")
        .arg(differing).arg(checked.width() * checked.height()).arg(describe(checked), first);
}

QString compareWithColour(const QImage &screen, QRgb colour, const QRect &area)
{
    const QRect checked = area & screen.rect();
    for (int y = checked.top(); y <= checked.bottom(); ++y)
        for (int x = checked.left(); x <= checked.right(); ++x)
            if ((screen.pixel(x, y) & 0xffffff) != (colour & 0xffffff))
                return QStringLiteral("(%1, %2) in %3 is %4, expected %5")
                    .arg(x).arg(y).arg(describe(area), describe(screen.pixel(x, y)), describe(colour));
    return {};
}

QString comparePictureBox(const QImage &screen, const QRegion &area, const QImage &picture, QPoint pictureOrigin,
                          QRgb background)
{
    const QRect extent(pictureOrigin, picture.size());
    for (const QRect &rect : area) {
        QString error = compareWithPicture(screen, picture, pictureOrigin, rect);
        for (const QRect &bare : QRegion(rect) - extent)
            if (error.isEmpty())
                error = compareWithColour(screen, background, bare);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

Form1Run::Form1Run(xharness::XConnection &x)
    : m_x(x),
      m_program(std::make_unique<xharness::Program>(
          x, qEnvironmentVariable("ANTENNABRIDGE", QStringLiteral(ANTENNABRIDGE_PATH))))
{
}

bool Form1Run::start()
{
    // A pointer resting on a control would draw it hovered.
    m_x.moveMouse(QPoint(0, 0));
    if (!m_program->start()) {
        m_why = m_program->why();
        return false;
    }
    // The first paint shows the placeholder; until then pixels mean nothing.
    // At a fractional scale the pictures are resampled and cannot be
    // compared: a settled window is all there is to wait for.
    if (scaleFactor() != displayScale())
        return true;
    m_why = waitForPanel(0);
    return m_why.isEmpty();
}

QPoint Form1Run::toScreen(QPoint clientPoint) const
{
    return m_x.geometry(window()).topLeft() + toDevice(clientPoint);
}

QImage Form1Run::grabClient() const
{
    return m_x.grab(m_x.geometry(window()));
}

QImage Form1Run::grab(const QRect &clientRect) const
{
    return m_x.grab(toDevice(clientRect).translated(m_x.geometry(window()).topLeft()));
}

void Form1Run::click(QPoint clientPoint)
{
    m_x.click(toScreen(clientPoint));
}

QRgb Form1Run::background() const
{
    return form1::background(grabClient());
}

QString Form1Run::checkPanel(int entry) const
{
    return form1::checkPanel(grabClient(), entry);
}

int Form1Run::shownPanel() const
{
    return form1::shownPanel(grabClient());
}

QString Form1Run::waitForPanel(int entry, int timeoutMs) const
{
    QString error;
    if (waitUntil([&] { return (error = checkPanel(entry)).isEmpty(); }, timeoutMs))
        return {};
    const int shown = shownPanel();
    return shown < 0 ? error : QStringLiteral("the panels show entry %1, not %2").arg(shown).arg(entry);
}

int Form1Run::waitForSomePanel(int timeoutMs) const
{
    int shown = -1;
    waitUntil([&] { return (shown = shownPanel()) >= 0; }, timeoutMs);
    return shown;
}

xharness::Window Form1Run::openModelList()
{
    click(form1::arrowOf(form1::kModelList));
    xharness::Window popup = 0;
    const bool shown = waitUntil([&] {
        const QList<xharness::Window> popups = m_x.popupWindows(m_program->pid());
        popup = popups.size() == 1 ? popups.first() : 0;
        return popup != 0;
    });
    if (!shown)
        return 0;
    // A pop-up may still slide open; it is ready when it stands still.
    const bool still = waitUntil([&] {
        const QRect before = m_x.geometry(popup);
        return m_x.ping(window(), 1000) && m_x.geometry(popup) == before;
    });
    return still ? popup : 0;
}

bool Form1Run::waitForInputHandled()
{
    if (!openModelList())
        return false;
    m_x.key(xharness::Key::Escape);
    return waitUntil([&] { return m_x.popupWindows(m_program->pid()).isEmpty(); });
}

QPoint Form1Run::rowCentre(xharness::Window popup, int row) const
{
    // The list fills the pop-up inside a one-pixel frame, kVisibleListRows
    // rows of equal height.
    const QRect rect = m_x.geometry(popup);
    const int rowHeight = (rect.height() - 2) / form1::kVisibleListRows;
    return QPoint(rect.center().x(), rect.top() + 1 + row * rowHeight + rowHeight / 2);
}
