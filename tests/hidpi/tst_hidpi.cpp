// Screens of other scales: a window is centred frame and all, to the device
// pixel, with the window manager's frame in device pixels; and a picture on
// a screen of ratio above 1 is its twice-size sibling, painted at the size
// of the 1x one, or the 1x one when there is no sibling.

#include "framework/platform/frameextents.h"
#include "framework/qt/centring.h"
#include "framework/qt/picturepath.h"
#include "framework/qt/pictures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// The device pixels left free on each side of the framed window along one
// axis when its client starts at logical position start.
struct Gaps {
    long before, after;
};

Gaps gapsAt(int start, int areaStart, int areaLength, int client, int frameBefore, int frameAfter, double scale)
{
    const auto device = [scale](int logical) { return std::lround(logical * scale); };
    const long clientStart = device(start - areaStart);
    return {clientStart - frameBefore, device(areaLength) - (clientStart + device(client) + frameAfter)};
}

// The smallest difference between the two gaps that any whole logical
// position reaches, found by trying them all.
long bestImbalance(int areaStart, int areaLength, int client, int frameBefore, int frameAfter, double scale)
{
    long best = std::numeric_limits<long>::max();
    for (int start = areaStart - 100; start <= areaStart + areaLength + 100; ++start) {
        const Gaps g = gapsAt(start, areaStart, areaLength, client, frameBefore, frameAfter, scale);
        best = std::min(best, std::abs(g.before - g.after));
    }
    return best;
}

QString writeImage(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path) ? path : QString();
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void centredToTheDevicePixel_data();
    void centredToTheDevicePixel();
    void hostileFrameKeepsTheWindowOnTheArea_data();
    void hostileFrameKeepsTheWindowOnTheArea();
    void frameExtentsAreChecked_data();
    void frameExtentsAreChecked();
    void highDpiPicturePath_data();
    void highDpiPicturePath();
    void pictureForTheScreen_data();
    void pictureForTheScreen();
};

void TestHiDpi::centredToTheDevicePixel_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("expected");  // (-1, -1): judged by the gaps alone

    // The main window, 663 x 483, under a frame of 1 at the sides and
    // below and a 21-pixel title bar (device pixels).
    const QMargins frame(1, 21, 1, 5);
    QTest::newRow("scale 1: odd pixel goes right and below")
        << QRect(0, 0, 1280, 1024) << frame << 1.0 << QPoint(308, 278);
    QTest::newRow("scale 1: no frame") << QRect(0, 0, 1280, 1024) << QMargins() << 1.0 << QPoint(308, 270);
    QTest::newRow("scale 1: area beside a panel")
        << QRect(40, 0, 1240, 1024) << frame << 1.0 << QPoint(328, 278);
    // 2560 x 2048 device pixels seen as 1280 x 1024; the frame doubled.
    QTest::newRow("scale 2: frame in device pixels")
        << QRect(0, 0, 1280, 1024) << QMargins(2, 42, 2, 10) << 2.0 << QPoint(308, 278);
    QTest::newRow("scale 2: odd frame") << QRect(0, 0, 1280, 1024) << frame << 2.0 << QPoint(308, 274);
    QTest::newRow("scale 1.25") << QRect(0, 0, 1024, 819) << frame << 1.25 << QPoint(-1, -1);
    QTest::newRow("scale 1.5") << QRect(0, 0, 853, 683) << frame << 1.5 << QPoint(-1, -1);
    QTest::newRow("scale 1.5, wide frame") << QRect(0, 0, 853, 683) << QMargins(7, 33, 3, 7) << 1.5 << QPoint(-1, -1);
    QTest::newRow("scale 1.75") << QRect(0, 0, 731, 585) << frame << 1.75 << QPoint(-1, -1);
}

// The gaps left and right (above and below) of the framed window differ as
// little as any whole logical position allows, which at scale 1 is the odd
// pixel at most.
void TestHiDpi::centredToTheDevicePixel()
{
    QFETCH(QRect, area);
    QFETCH(QMargins, frame);
    QFETCH(double, scale);
    QFETCH(QPoint, expected);
    const QSize client(663, 483);
    const QPoint got = form::centredClientPosition(area, client, frame, scale);
    if (expected != QPoint(-1, -1))
        QCOMPARE(got, expected);

    const Gaps x = gapsAt(got.x(), area.x(), area.width(), client.width(), frame.left(), frame.right(), scale);
    const Gaps y = gapsAt(got.y(), area.y(), area.height(), client.height(), frame.top(), frame.bottom(), scale);
    const long bestX = bestImbalance(area.x(), area.width(), client.width(), frame.left(), frame.right(), scale);
    const long bestY = bestImbalance(area.y(), area.height(), client.height(), frame.top(), frame.bottom(), scale);
    QVERIFY2(std::abs(x.before - x.after) == bestX,
             qPrintable(QStringLiteral("x: gaps %1 and %2, best difference %3").arg(x.before).arg(x.after).arg(bestX)));
    QVERIFY2(std::abs(y.before - y.after) == bestY,
             qPrintable(QStringLiteral("y: gaps %1 and %2, best difference %3").arg(y.before).arg(y.after).arg(bestY)));
    QVERIFY(bestX <= std::lround(std::ceil(scale)) && bestY <= std::lround(std::ceil(scale)));
}

void TestHiDpi::hostileFrameKeepsTheWindowOnTheArea_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("frameFits");
    QTest::newRow("wide left frame that just fits") << QMargins(576, 21, 1, 5) << 1.0 << true;
    QTest::newRow("wide left frame that just fits, scale 1.5") << QMargins(864, 21, 1, 5) << 1.5 << true;
    QTest::newRow("left 5000") << QMargins(5000, 21, 1, 5) << 1.0 << false;
    QTest::newRow("left 5000, scale 2") << QMargins(5000, 42, 2, 10) << 2.0 << false;
    QTest::newRow("left INT_MAX") << QMargins(INT_MAX, 21, 1, 5) << 1.0 << false;
    QTest::newRow("every side INT_MAX, scale 2") << QMargins(INT_MAX, INT_MAX, INT_MAX, INT_MAX) << 2.0 << false;
    QTest::newRow("right and bottom INT_MAX, scale 1.25")
        << QMargins(1, 21, INT_MAX, INT_MAX) << 1.25 << false;
    QTest::newRow("left INT_MIN") << QMargins(INT_MIN, 21, 1, 5) << 1.0 << false;
    QTest::newRow("top INT_MIN, bottom INT_MAX, scale 1.5")
        << QMargins(1, INT_MIN, 1, INT_MAX) << 1.5 << false;
    QTest::newRow("every side INT_MIN") << QMargins(INT_MIN, INT_MIN, INT_MIN, INT_MIN) << 1.0 << false;
}

// Whatever frame the window manager claims, the window stays on the area:
// the frame too when it fits, else at least the client.
void TestHiDpi::hostileFrameKeepsTheWindowOnTheArea()
{
    QFETCH(QMargins, frame);
    QFETCH(double, scale);
    QFETCH(bool, frameFits);
    const QRect area(40, 30, 1240, 994);
    const QSize client(663, 483);
    const QPoint got = form::centredClientPosition(area, client, frame, scale);
    const auto device = [scale](long logical) { return std::lround(double(logical) * scale); };
    const long left = device(got.x() - area.x()), top = device(got.y() - area.y());
    const long right = device(area.width()) - left - device(client.width());
    const long bottom = device(area.height()) - top - device(client.height());
    QVERIFY2(left >= 0 && top >= 0 && right >= 0 && bottom >= 0,
             qPrintable(QStringLiteral("client at %1,%2, gaps %3 %4 %5 %6").arg(got.x()).arg(got.y())
                            .arg(left).arg(top).arg(right).arg(bottom)));
    if (frameFits)
        QVERIFY(left >= frame.left() && top >= frame.top() && right >= frame.right() && bottom >= frame.bottom());
}

void TestHiDpi::frameExtentsAreChecked_data()
{
    using Property = std::array<std::uint32_t, 4>;  // left, right, top, bottom
    QTest::addColumn<Property>("property");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<std::optional<QMargins>>("expected");
    const QSize screen(1280, 1024);
    QTest::newRow("openbox's frame") << Property{1, 1, 21, 5} << screen << std::optional(QMargins(1, 21, 1, 5));
    QTest::newRow("no frame") << Property{0, 0, 0, 0} << screen << std::optional(QMargins());
    QTest::newRow("left 5000 on a 1280-wide screen") << Property{5000, 1, 21, 5} << screen
                                                     << std::optional<QMargins>();
    QTest::newRow("left 5000 on a 7680-wide screen") << Property{5000, 1, 21, 5} << QSize(7680, 4320)
                                                     << std::optional(QMargins(5000, 21, 1, 5));
    QTest::newRow("sides that fill the width") << Property{640, 640, 21, 5} << screen << std::optional<QMargins>();
    QTest::newRow("top and bottom that fill the height")
        << Property{1, 1, 1000, 24} << screen << std::optional<QMargins>();
    QTest::newRow("left INT_MAX") << Property{INT_MAX, 1, 21, 5} << screen << std::optional<QMargins>();
    QTest::newRow("left INT_MAX, no screen") << Property{INT_MAX, 1, 21, 5} << QSize()
                                             << std::optional(QMargins(INT_MAX, 21, 1, 5));
    QTest::newRow("bottom INT_MIN (2^31)") << Property{1, 1, 21, 0x80000000u} << QSize() << std::optional<QMargins>();
    QTest::newRow("right -1 (2^32 - 1)") << Property{1, 0xffffffffu, 21, 5} << screen << std::optional<QMargins>();
}

void TestHiDpi::frameExtentsAreChecked()
{
    using Property = std::array<std::uint32_t, 4>;
    QFETCH(Property, property);
    QFETCH(QSize, screen);
    QFETCH(std::optional<QMargins>, expected);
    QCOMPARE(x11::checkedFrameExtents(property, screen), expected);
}

void TestHiDpi::highDpiPicturePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("resource JPEG") << ":/assets/diagram07.jpg" << ":/assets/diagram07@2x.jpg";
    QTest::newRow("GIF") << ":/assets/banner.gif" << ":/assets/banner@2x.gif";
    QTest::newRow("dot in a folder name") << "/tmp/a.b/picture" << "/tmp/a.b/picture@2x";
    QTest::newRow("two dots") << "/tmp/pic.v2.png" << "/tmp/pic.v2@2x.png";
}

void TestHiDpi::highDpiPicturePath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(form::highDpiPicturePath(path), expected);
}

// A picture with a twice-size sibling and one without, on screens of ratio
// 1, 1.25 and 2: each keeps its logical size, and the sibling's pixels are
// the ones shown whenever the ratio is above 1.
void TestHiDpi::pictureForTheScreen_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 1.25") << 1.25;
    QTest::newRow("ratio 2") << 2.0;
}

void TestHiDpi::pictureForTheScreen()
{
    QFETCH(double, ratio);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString twin = writeImage(dir.filePath("twin.png"), QSize(10, 6), Qt::red);
    QVERIFY(!writeImage(dir.filePath("twin@2x.png"), QSize(20, 12), Qt::blue).isEmpty());
    const QString single = writeImage(dir.filePath("single.png"), QSize(10, 6), Qt::green);
    QVERIFY(!twin.isEmpty() && !single.isEmpty());

    const QImage a = form::picture(twin.toStdString(), ratio);
    QCOMPARE(a.deviceIndependentSize(), QSizeF(10, 6));
    QCOMPARE(a.pixelColor(0, 0), ratio > 1 ? QColor(Qt::blue) : QColor(Qt::red));
    const QImage b = form::picture(single.toStdString(), ratio);
    QCOMPARE(b.deviceIndependentSize(), QSizeF(10, 6));
    QCOMPARE(b.pixelColor(0, 0), QColor(Qt::green));
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
