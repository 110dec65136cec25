// Screens of other scales: a window is centred frame and all, to the device
// pixel, with the window manager's frame in device pixels; and a picture on
// a screen of ratio above 1 is its twice-size sibling, painted at the size
// of the 1x one, or the 1x one when there is no sibling.

#include "framework/qt/centring.h"
#include "framework/qt/picturepath.h"
#include "framework/qt/pictures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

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
    void highDpiPicturePath_data();
    void highDpiPicturePath();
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
void TestHiDpi::pictureForTheScreen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString twin = writeImage(dir.filePath("twin.png"), QSize(10, 6), Qt::red);
    QVERIFY(!writeImage(dir.filePath("twin@2x.png"), QSize(20, 12), Qt::blue).isEmpty());
    const QString single = writeImage(dir.filePath("single.png"), QSize(10, 6), Qt::green);
    QVERIFY(!twin.isEmpty() && !single.isEmpty());

    for (const double ratio : {1.0, 1.25, 2.0}) {
        const QByteArray tag = QByteArray::number(ratio);
        const QImage &a = form::picture(twin.toStdString(), ratio);
        QCOMPARE(a.deviceIndependentSize(), QSizeF(10, 6));
        QCOMPARE(a.pixelColor(0, 0), ratio > 1 ? QColor(Qt::blue) : QColor(Qt::red));
        const QImage &b = form::picture(single.toStdString(), ratio);
        QCOMPARE(b.deviceIndependentSize(), QSizeF(10, 6));
        QCOMPARE(b.pixelColor(0, 0), QColor(Qt::green));
        QVERIFY2(!QTest::currentTestFailed(), tag.constData());
    }
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
