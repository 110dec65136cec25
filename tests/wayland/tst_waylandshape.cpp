// The about window on a real Wayland compositor (weston, started by
// westonsession): what lies outside its outline is fully see-through and
// takes no input; the outline itself is painted and takes input, at Qt's
// scale 1 and 2, at its first showing and at the next.
//
// The test program runs itself a second time as the Wayland client, with
// the protocol traced (WAYLAND_DEBUG). The pixels come from weston's
// screenshots, the input region from the trace: weston's headless backend
// has no input devices to click with. Qt's Wayland plugin sends a window's
// stored mask again, unscaled, whenever the window is shown; the trace shows
// whether the right region is in force when the window's picture arrives.

#include "about/frmtrans.h"
#include "framework/qt/form.h"
#include "framework/regions/winregion.h"

#include "regiontestutil.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

constexpr const char *kClient = "TST_WAYLANDSHAPE_CLIENT";
// weston.ini paints the desktop this colour; nothing of the program is.
constexpr QRgb kDesktop = qRgb(255, 0, 255);
constexpr int kTimeoutMs = 15000;

// The client: shows the about window, hides it and shows it again, saying
// on stderr (where the protocol trace goes too, in order) when a showing has
// been painted and committed, and waits for a line on stdin before the next
// step.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

int runClient(int argc, char **argv)
{
    QApplication app(argc, argv);
    form::Form &about = about::frmTrans();
    PaintCounter counter;
    about.widget()->installEventFilter(&counter);
    char line[16];
    for (int showing = 1; showing <= 2; ++showing) {
        const int before = counter.paints;
        about.show();
        if (!QTest::qWaitFor([&] { return counter.paints > before; }, kTimeoutMs))
            return 2;
        QCoreApplication::processEvents();
        std::fprintf(stderr, "@@ shown %d\n", showing);
        std::fflush(stderr);
        if (!std::fgets(line, sizeof line, stdin))
            return 3;
        about.widget()->hide();
    }
    return 0;
}

// The about window's outline in its own pixels, built here from the
// description's boxes, and the same at a whole scale.
QRegion outline()
{
    return win32::CreateRectRgn(152, 112, 441, 361) | win32::CreateRectRgn(424, 88, 441, 105)
           | win32::CreateEllipticRgn(84, 120, 134, 170) | win32::CreateEllipticRgn(92, 56, 150, 114)
           | win32::CreateEllipticRgn(112, 172, 146, 206);
}

QRegion scaled(const QRegion &region, int scale)
{
    QRegion result;
    for (const QRect &r : region)
        result += QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    return result;
}

qint64 area(const QRegion &region)
{
    qint64 sum = 0;
    for (const QRect &r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

QString describe(const QRegion &region)
{
    const QRect b = region.boundingRect();
    return QStringLiteral("%1 px in (%2, %3, %4 x %5)").arg(area(region)).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
}

// The pixels of a screenshot that are not the desktop's colour.
QRegion notDesktop(const QImage &shot)
{
    return testutil::pixelsWhere([&](int x, int y) { return shot.pixel(x, y) != kDesktop; }, shot.rect());
}

// What weston shows now, through its screenshot protocol (weston --debug).
QImage screenshot()
{
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(kTimeoutMs) || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    if (shots.isEmpty())
        return {};
    return QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

// The input regions of a protocol trace: for each surface, the region that
// was in force when a buffer was last committed to it.
class InputRegions {
public:
    void read(const QByteArray &trace)
    {
        // libwayland 1.21 (Debian 12) writes an object as wl_surface@7,
        // 1.23 (Debian 13) as wl_surface#7.
        static const QRegularExpression create(QStringLiteral(R"(create_region\(new id wl_region[@#](\d+)\))"));
        static const QRegularExpression add(
            QStringLiteral(R"(wl_region[@#](\d+)\.add\((-?\d+), (-?\d+), (\d+), (\d+)\))"));
        static const QRegularExpression set(
            QStringLiteral(R"(wl_surface[@#](\d+)\.set_input_region\(wl_region[@#](\d+)\))"));
        static const QRegularExpression attach(QStringLiteral(R"(wl_surface[@#](\d+)\.attach\(wl_buffer[@#])"));
        static const QRegularExpression commit(QStringLiteral(R"(wl_surface[@#](\d+)\.commit\(\))"));
        for (const QByteArray &line : trace.split('\n')) {
            const QString text = QString::fromLatin1(line);
            QRegularExpressionMatch m;
            if ((m = create.match(text)).hasMatch()) {
                m_regions[m.captured(1)] = QRegion();
            } else if ((m = add.match(text)).hasMatch()) {
                m_regions[m.captured(1)] += QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                                                  m.captured(5).toInt());
            } else if ((m = set.match(text)).hasMatch()) {
                m_pending[m.captured(1)] = m_regions.value(m.captured(2));
            } else if ((m = attach.match(text)).hasMatch()) {
                m_attached.insert(m.captured(1));
            } else if ((m = commit.match(text)).hasMatch()) {
                const QString surface = m.captured(1);
                if (m_pending.contains(surface))
                    m_current[surface] = m_pending.take(surface);
                if (m_attached.remove(surface)) {
                    m_shown = m_current.value(surface);
                    m_anyShown = true;
                }
            }
        }
    }

    // The input region in force at the last commit of a picture; empty
    // optional when no picture has been committed.
    std::optional<QRegion> lastShown() const { return m_anyShown ? std::optional(m_shown) : std::nullopt; }

private:
    QHash<QString, QRegion> m_regions, m_pending, m_current;
    QSet<QString> m_attached;
    QRegion m_shown;
    bool m_anyShown = false;
};

} // namespace

class TestWaylandShape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void outsideSeeThroughInsidePainted_data();
    void outsideSeeThroughInsidePainted();
};

void TestWaylandShape::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        QSKIP("needs a Wayland compositor (run under tests/wayland/westonsession)");
}

void TestWaylandShape::outsideSeeThroughInsidePainted_data()
{
    QTest::addColumn<int>("qtScale");
    QTest::newRow("Qt scale 1") << 1;
    QTest::newRow("Qt scale 2") << 2;
}

void TestWaylandShape::outsideSeeThroughInsidePainted()
{
    QFETCH(int, qtScale);
    const int outputScale = qEnvironmentVariableIntValue("WESTON_SCALE") > 0 ? qEnvironmentVariableIntValue("WESTON_SCALE") : 1;
    // Pixels on the screen per pixel of the window's description; the input
    // region is in the surface's own units, which are Qt's own scale times.
    const int screenScale = qtScale * outputScale;
    const QRegion expectedPixels = scaled(outline(), screenScale);
    const QRegion expectedInput = scaled(outline(), qtScale);

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kClient), QStringLiteral("1"));
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(qtScale));
    client.setProcessEnvironment(env);
    client.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(client.waitForStarted(kTimeoutMs), qPrintable(client.errorString()));
    const auto finish = qScopeGuard([&] {
        if (client.state() != QProcess::NotRunning) {
            client.kill();
            client.waitForFinished(kTimeoutMs);
        }
    });

    QByteArray trace;
    InputRegions inputs;
    for (int showing = 1; showing <= 2; ++showing) {
        const QByteArray marker = "@@ shown " + QByteArray::number(showing);
        QElapsedTimer timer;
        timer.start();
        while (!trace.contains(marker) && timer.elapsed() < kTimeoutMs && client.state() == QProcess::Running) {
            client.waitForReadyRead(100);
            trace += client.readAllStandardError();
        }
        QVERIFY2(trace.contains(marker), qPrintable(QStringLiteral("showing %1 was never painted; client status %2")
                                                         .arg(showing).arg(client.exitCode())));
        const QString at = QStringLiteral("showing %1: ").arg(showing);

        // The screen: the outline exactly, wherever the shell placed the
        // window, and the desktop's colour all around it.
        QRegion shown;
        QImage shot;
        timer.restart();
        do {
            shot = screenshot();
            QVERIFY2(!shot.isNull(), "weston-screenshooter gave no picture");
            shown = notDesktop(shot);
        } while (area(shown) != area(expectedPixels) && timer.elapsed() < kTimeoutMs);
        const QPoint origin = shown.boundingRect().topLeft() - expectedPixels.boundingRect().topLeft();
        QVERIFY2((shown ^ expectedPixels.translated(origin)).isEmpty(),
                 qPrintable(at + QStringLiteral("the screen shows %1 of the window, expected %2; they differ in %3")
                                     .arg(describe(shown), describe(expectedPixels.translated(origin)),
                                          describe(shown ^ expectedPixels.translated(origin)))));

        // Nothing inside shows the window's own grey background: the "X"
        // fills the corners that the style rounds.
        const QRegion grey = testutil::pixelsWhere(
            [&](int x, int y) { return (shot.pixel(x, y) & 0xffffff) == 0xc0c0c0; }, shot.rect()) & shown;
        QVERIFY2(grey.isEmpty(), qPrintable(at + QStringLiteral("the background shows in %1").arg(describe(grey))));

        // The input region in force when the window's picture arrived.
        inputs.read(trace);
        trace.clear();
        const std::optional<QRegion> input = inputs.lastShown();
        QVERIFY2(input, qPrintable(at + QStringLiteral("no picture was committed")));
        QVERIFY2((*input ^ expectedInput).isEmpty(), qPrintable(at + QStringLiteral("input region %1, expected %2")
                                                                .arg(describe(*input), describe(expectedInput))));
        client.write("next\n");
    }
    QVERIFY(client.waitForFinished(kTimeoutMs));
    QCOMPARE(client.exitCode(), 0);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kClient))
        return runClient(argc, argv);
    QCoreApplication app(argc, argv);
    TestWaylandShape test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_waylandshape.moc"
