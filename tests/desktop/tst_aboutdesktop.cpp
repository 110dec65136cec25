// Desktop tests of the about window: About hides the main window and opens
// frmTrans cut to its picture, its "X" and three discs; clicks outside that
// outline fall through to whatever lies beneath; the picture, the "X" and a
// close request bring the main window back as it was; and the cycle can be
// repeated without the outline changing or the program growing. Each case
// starts the real program and judges it by what the X server reports and
// shows.

#include "aboutfixture.h"
#include "desktopfixture.h"
#include "xharness.h"

#include "regiontestutil.h"

#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>

using namespace xharness;

namespace {

using Opening = AboutRun::Opening;

#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kCycleGrowthKiB = 8 * 1024;
#else
constexpr qint64 kCycleGrowthKiB = 96;
#endif

enum class Closing {
    PictureClick,
    CloseButtonClick,
    SpaceOnX,
    ReturnOnX,
    NetCloseWindow,
    DeleteWindow,
    DestroyedByAnotherClient,
};

QString describe(const QRegion &region)
{
    const QRect b = region.boundingRect();
    return QStringLiteral("%1 rectangles in (%2, %3, %4 x %5)")
        .arg(region.rectCount()).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
}

// Both SHAPE regions of the about window against the outline: empty, or
// how they differ.
QString checkShapes(const XConnection &x, Window about)
{
    const QRegion expected = toDevice(frmtrans::outline());
    // Wine differs from Windows and from the program on X11: it turns the
    // window region into the bounding shape only and leaves the input shape
    // the whole window. The server takes input only where both shapes
    // are, so what takes the mouse is their intersection, and that is what
    // is checked for input under Wine (ANTENNABRIDGE_EXE, tests/windows).
    const bool underWine = !qEnvironmentVariableIsEmpty("ANTENNABRIDGE_EXE");
    for (ShapeKind kind : {ShapeKind::Bounding, ShapeKind::Input}) {
        QRegion got = x.shape(about, kind);
        if (underWine && kind == ShapeKind::Input)
            got &= x.shape(about, ShapeKind::Bounding);
        if (got == expected)
            continue;
        const QRegion wrong = got ^ expected;
        const QRect first = *wrong.begin();
        return QStringLiteral("%1 shape: got %2, expected %3; wrong: %4, first (%5, %6, %7 x %8)")
            .arg(kind == ShapeKind::Bounding ? "bounding" : "input", describe(got), describe(expected),
                 describe(wrong))
            .arg(first.x()).arg(first.y()).arg(first.width()).arg(first.height());
    }
    return {};
}

QString describeColour(QRgb rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

// The outermost device pixels of region (in the window's own pixels) on
// the row and the column through centre, each with the step that leads
// inward past the one-pixel outline, which is as wide as the scale.
QList<QPair<QPoint, QPoint>> rimPixels(const QRegion &region, QPoint centre)
{
    const QRegion device = toDevice(region);
    const QPoint middle = toDevice(centre);
    const int step = displayScale();
    const QRect all = device.boundingRect();
    const QRect row = (device & QRect(all.left(), middle.y(), all.width(), 1)).boundingRect();
    const QRect column = (device & QRect(middle.x(), all.top(), 1, all.height())).boundingRect();
    return {{QPoint(row.left(), middle.y()), QPoint(step, 0)},
            {QPoint(row.right(), middle.y()), QPoint(-step, 0)},
            {QPoint(middle.x(), column.top()), QPoint(0, step)},
            {QPoint(middle.x(), column.bottom()), QPoint(0, -step)}};
}

// Where a list draws its text: inside its frame and left of its drop-down
// button. The frame and the button show the focus, which may return to the
// list or not when the main window comes back.
QRect textArea(const QRect &list)
{
    return list.adjusted(2, 2, -24, -2);
}

// The looks of a field whose text caret blinks: the one it has now and, if
// it changes within a blink, the other one.
QList<QImage> blinkingLooks(const Form1Run &run, const QRect &field)
{
    QList<QImage> looks{run.grab(field)};
    QImage other;
    if (waitUntil([&] { return (other = run.grab(field)) != looks.first(); }, 1500))
        looks.append(other);
    return looks;
}

// Whether a compositing manager owns the screen's _NET_WM_CM_S0 selection.
bool compositing(const XConnection &x)
{
    xcb_connection_t *c = x.connection();
    static const char name[] = "_NET_WM_CM_S0";
    const auto atom = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr));
    if (!atom)
        return false;
    const auto owner = reply(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}

} // namespace

Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Closing)

class TestAboutDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aboutOpensTheShapedWindow_data();
    void aboutOpensTheShapedWindow();
    void clickOutsideTheOutlineFallsThrough_data();
    void clickOutsideTheOutlineFallsThrough();
    void clickOnADiscDoesNothing_data();
    void clickOnADiscDoesNothing();
    void drawsThePictureAndTheDiscs();
    void noBackgroundFringe();
    void noShadowInTheCutAwayParts();
    void closingBringsTheMainWindowBack_data();
    void closingBringsTheMainWindowBack();
    void fiftyCyclesNeitherChangeNorGrow();

private:
    void closeAbout(AboutRun &run, Window about, Closing how);
    // Starts the program, opens the about window by a click on About and
    // waits until it stands centred with the focus; 0 on failure.
    Window openSettled(AboutRun &run);

    XConnection m_x;
};

void TestAboutDesktop::initTestCase()
{
    QVERIFY2(m_x.isValid(), qPrintable(m_x.error()));
    QCOMPARE(m_x.screenSize(), QSize(1280, 1024) * displayScale());
}

Window TestAboutDesktop::openSettled(AboutRun &run)
{
    if (!run.start()) {
        qWarning("%s", qPrintable(run.why()));
        return 0;
    }
    const Window about = run.open(Opening::AboutClick);
    if (!about)
        qWarning("%s", qPrintable(run.why()));
    else if (!waitUntil([&] { return m_x.geometry(about) == frmtrans::centredOn(m_x.screenSize()); }))
        qWarning("the about window is not centred");
    else if (!run.waitForFocus(about))
        qWarning("the about window did not take the focus");
    else
        return about;
    return 0;
}

// The keys go to the "X", which holds the focus when the window opens.
void TestAboutDesktop::closeAbout(AboutRun &run, Window about, Closing how)
{
    switch (how) {
    case Closing::PictureClick: m_x.click(run.toScreen(about, frmtrans::kPicture.center())); break;
    case Closing::CloseButtonClick: m_x.click(run.toScreen(about, frmtrans::kCloseButton.center())); break;
    case Closing::SpaceOnX: m_x.key(Key::Space); break;
    case Closing::ReturnOnX: m_x.key(Key::Return); break;
    case Closing::NetCloseWindow: m_x.requestClose(about); break;
    case Closing::DeleteWindow: m_x.sendDeleteWindow(about); break;
    case Closing::DestroyedByAnotherClient:
        xcb_destroy_window(m_x.connection(), about);
        m_x.sync();
        break;
    }
}

void TestAboutDesktop::aboutOpensTheShapedWindow_data()
{
    QTest::addColumn<Opening>("how");
    QTest::newRow("click on About") << Opening::AboutClick;
    QTest::newRow("Alt+A") << Opening::AltA;
}

// The about window replaces the main window: borderless, centred, 598 x 400
// and cut to the outline from the moment it is first seen, for drawing and
// for the mouse alike.
void TestAboutDesktop::aboutOpensTheShapedWindow()
{
    QFETCH(Opening, how);
    AboutRun run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const Window about = run.open(how);
    QVERIFY2(about, qPrintable(run.why()));
    // Read at once: the outline is attached before the window is shown.
    const QString firstShapes = checkShapes(m_x, about);
    QVERIFY2(firstShapes.isEmpty(), qPrintable(QStringLiteral("when first shown: ") + firstShapes));

    QVERIFY2(run.waitForMainHidden(), "the main window is still shown or still managed");
    const std::optional<QMargins> frame = m_x.frameExtents(about);
    if (frame)
        QCOMPARE(*frame, QMargins());
    QVERIFY(waitUntil([&] { return m_x.geometry(about) == frmtrans::centredOn(m_x.screenSize()); }));
    QVERIFY2(run.waitForFocus(about), "the about window did not take the focus");
    QCOMPARE(m_x.geometry(about), frmtrans::centredOn(m_x.screenSize()));
    const QString shapes = checkShapes(m_x, about);
    QVERIFY2(shapes.isEmpty(), qPrintable(shapes));
}

void TestAboutDesktop::clickOutsideTheOutlineFallsThrough_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("top-left corner area (20, 20)") << QPoint(20, 20);
    QTest::newRow("above the picture (300, 50)") << QPoint(300, 50);
    QTest::newRow("corner of the green disc's box (93, 57)") << QPoint(93, 57);
    QTest::newRow("between the X and the picture (432, 108)") << QPoint(432, 108);
    QTest::newRow("between the blue disc and the picture (140, 145)") << QPoint(140, 145);
}

// A click inside the window's rectangle but outside its outline reaches the
// window beneath (one of the test's own) and leaves the About state as it
// is.
void TestAboutDesktop::clickOutsideTheOutlineFallsThrough()
{
    QFETCH(QPoint, point);
    QVERIFY(!frmtrans::outline().contains(point));
    AboutRun run(m_x);
    const Window about = openSettled(run);
    QVERIFY(about);

    Backdrop backdrop(m_x.geometry(about).adjusted(-20, -20, 20, 20));
    QVERIFY(backdrop.isValid());
    QVERIFY(waitUntil([&] { return m_x.isViewable(backdrop.window()); }));
    const QPoint target = run.toScreen(about, point);
    m_x.click(target);
    QVERIFY2(backdrop.waitForPress(target), "the click did not reach the window beneath");
    QVERIFY2(m_x.isViewable(about), "the about window went away");
    QVERIFY2(!m_x.isViewable(run.mainWindow()), "the main window came back");
}

void TestAboutDesktop::clickOnADiscDoesNothing_data()
{
    QTest::addColumn<int>("disc");
    for (int i = 0; i < 3; ++i)
        QTest::addRow("%s disc", frmtrans::discs()[std::size_t(i)].name) << i;
}

// A click on a disc reaches the about window, which has nothing to do with
// it. Tab then moves the focus from the "X" to the picture, which draws a
// focus mark over the picture; input is handled in order, so once the mark
// shows the click has been handled too.
void TestAboutDesktop::clickOnADiscDoesNothing()
{
    QFETCH(int, disc);
    AboutRun run(m_x);
    const Window about = openSettled(run);
    QVERIFY(about);
    QString unmarked;
    QVERIFY2(waitUntil([&] { return (unmarked = run.checkPicture(about)).isEmpty(); }),
             qPrintable(QStringLiteral("the about picture: ") + unmarked));

    m_x.click(run.toScreen(about, frmtrans::discs()[std::size_t(disc)].centre()));
    m_x.key(Key::Tab);
    QVERIFY2(waitUntil([&] { return !run.checkPicture(about).isEmpty(); }),
             "Tab drew no focus mark on the about picture");
    QVERIFY2(m_x.isViewable(about), "the about window went away");
    QVERIFY2(!m_x.isViewable(run.mainWindow()), "the main window came back");
    QCOMPARE(checkShapes(m_x, about), QString());
}

// The picture shows in its panel, and each disc is filled with its colour
// and outlined in the window's text colour, one pixel wide, right at the
// edge of its cut.
void TestAboutDesktop::drawsThePictureAndTheDiscs()
{
    AboutRun run(m_x);
    const Window about = openSettled(run);
    QVERIFY(about);
    QString picture;
    QVERIFY2(waitUntil([&] { return (picture = run.checkPicture(about)).isEmpty(); }), qPrintable(picture));
    const auto &discs = frmtrans::discs();
    QImage window;
    const bool painted = waitUntil([&] {
        window = run.grab(about, QRect(QPoint(0, 0), frmtrans::kSize));
        return std::all_of(discs.begin(), discs.end(), [&](const frmtrans::Disc &disc) {
            return (window.pixel(toDevice(disc.centre())) & 0xffffff) == disc.fill;
        });
    });
    for (const frmtrans::Disc &disc : discs)
        QVERIFY2(painted || (window.pixel(toDevice(disc.centre())) & 0xffffff) == disc.fill,
                 qPrintable(QStringLiteral("%1 disc: centre is %2")
                                .arg(disc.name, describeColour(window.pixel(toDevice(disc.centre()))))));
    for (const frmtrans::Disc &disc : discs) {
        for (const auto &[rim, inward] : rimPixels(disc.region(), disc.centre())) {
            const QRgb outline = window.pixel(rim) & 0xffffff;
            const QRgb inside = window.pixel(rim + inward) & 0xffffff;
            QVERIFY2(outline == frmtrans::kWindowText && inside == disc.fill,
                     qPrintable(QStringLiteral("%1 disc: rim (%2, %3) is %4, next inward %5")
                                    .arg(disc.name).arg(rim.x()).arg(rim.y())
                                    .arg(describeColour(outline), describeColour(inside))));
        }
    }
}

// At any scale, fractional ones included, no pixel of the window's shape
// shows the window's own background: the outline is cut exactly where the
// controls are painted, with no fringe around the picture or the discs,
// and none at the corners of the "X", whose rectangle the outline keeps
// whole however round the style draws the button.
void TestAboutDesktop::noBackgroundFringe()
{
    AboutRun run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const Window about = run.open(Opening::AltA);
    QVERIFY2(about, qPrintable(run.why()));
    QVERIFY2(run.waitForFocus(about), "the about window did not take the focus");
    const QRegion shape = m_x.shape(about, ShapeKind::Bounding);
    QVERIFY2(!(shape ^ QRect(QPoint(0, 0), m_x.geometry(about).size())).isEmpty(), "the window is not shaped");
    QRegion fringe;
    bool painted = false;
    // The window may not have painted all of itself when it is first seen.
    waitUntil([&] {
        const QImage window = m_x.grab(m_x.geometry(about));
        const auto &discs = frmtrans::discs();
        painted = std::all_of(discs.begin(), discs.end(), [&](const frmtrans::Disc &disc) {
            return (window.pixel(toDevice(disc.centre())) & 0xffffff) == disc.fill;
        });
        fringe = testutil::pixelsWhere(
            [&](int x, int y) { return (window.pixel(x, y) & 0xffffff) == frmtrans::kBackColour; }, window.rect());
        fringe &= shape;
        return painted && fringe.isEmpty();
    });
    QVERIFY2(painted, "the discs were never painted");
    QVERIFY2(fringe.isEmpty(), qPrintable(QStringLiteral("the background shows in %1").arg(describe(fringe))));
}

// A compositor that draws shadows (picom, with the shadow rules of Debian's
// sample configuration) leaves the parts cut away between the picture, the
// "X" and the discs as they were: no dark rectangle fills the window's
// rectangle. Where nothing of the window is, the screen shows what it shows
// well away from it.
void TestAboutDesktop::noShadowInTheCutAwayParts()
{
    QProcess picom;
    picom.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    picom.start(QStringLiteral("picom"), {QStringLiteral("--config"), QStringLiteral(PICOM_CONF)});
    QVERIFY2(picom.waitForStarted(), "picom did not start (scripts/deps installs it)");
    const auto stop = qScopeGuard([&] {
        picom.terminate();
        if (!picom.waitForFinished())
            picom.kill();
    });
    QVERIFY2(waitUntil([&] { return compositing(m_x) || picom.state() != QProcess::Running; }) && compositing(m_x),
             "picom never took the screen");
    AboutRun run(m_x);
    const Window about = openSettled(run);
    QVERIFY(about);
    // The compositor draws a window's shadow together with the window.
    QString picture;
    QVERIFY2(waitUntil([&] { return (picture = run.checkPicture(about)).isEmpty(); }), qPrintable(picture));
    const QPoint away = run.toScreen(about, QPoint(-60, 200));
    const QList<QPoint> gaps = {{20, 20}, {300, 50}, {150, 140}, {20, 380}, {580, 380}};
    QString shaded;
    const bool clear = waitUntil([&] {
        shaded.clear();
        const QRgb beneath = m_x.grab(QRect(away, QSize(1, 1))).pixel(0, 0) & 0xffffff;
        for (const QPoint gap : gaps) {
            const QRgb seen = m_x.grab(QRect(run.toScreen(about, gap), QSize(1, 1))).pixel(0, 0) & 0xffffff;
            if (seen != beneath)
                shaded += QStringLiteral(" (%1, %2) is %3, not %4;")
                              .arg(gap.x()).arg(gap.y()).arg(describeColour(seen), describeColour(beneath));
        }
        return shaded.isEmpty();
    });
    QVERIFY2(clear, qPrintable(QStringLiteral("the cut-away parts are shaded:") + shaded));
}

void TestAboutDesktop::closingBringsTheMainWindowBack_data()
{
    QTest::addColumn<Closing>("how");
    QTest::newRow("click on the picture") << Closing::PictureClick;
    QTest::newRow("click on the X") << Closing::CloseButtonClick;
    QTest::newRow("Space on the X") << Closing::SpaceOnX;
    QTest::newRow("Return on the X") << Closing::ReturnOnX;
    QTest::newRow("_NET_CLOSE_WINDOW") << Closing::NetCloseWindow;
    QTest::newRow("WM_DELETE_WINDOW") << Closing::DeleteWindow;
    // Any X client may destroy any window: the program then acts as after a
    // close, rather than run on with no window at all.
    QTest::newRow("destroyed by another client") << Closing::DestroyedByAnotherClient;
}

// Every way out of the about window brings the main window back where it
// was, with the diagram and the list text it had, and the next About opens
// the same outline again. The entry is chosen and About pressed by keys
// alone, so no pointer rests on the list: its text must then look exactly as
// it did, with the text caret shown or not.
void TestAboutDesktop::closingBringsTheMainWindowBack()
{
    QFETCH(Closing, how);
    AboutRun run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const Window main = run.mainWindow();
    // Exit, About, the banner, then the model list.
    for (int i = 0; i < 3; ++i)
        m_x.key(Key::Tab);
    for (int i = 0; i < 7; ++i)
        m_x.key(Key::Down);
    const QString chosen = run.form1().waitForPanel(7);
    QVERIFY2(chosen.isEmpty(), qPrintable(QStringLiteral("choosing 6230: ") + chosen));
    const QRect place = m_x.geometry(main);
    const QRect panel = form1::inside(form1::panel(7));
    const QImage diagram = run.form1().grab(panel);
    const QRect text = textArea(form1::kModelList);
    const QList<QImage> looks = blinkingLooks(run.form1(), text);

    const Window about = run.open(Opening::AltA);
    QVERIFY2(about, qPrintable(run.why()));
    QVERIFY(run.waitForMainHidden());
    QVERIFY(waitUntil([&] { return m_x.geometry(about) == frmtrans::centredOn(m_x.screenSize()); }));
    QVERIFY(run.waitForFocus(about));
    closeAbout(run, about, how);
    const QString back = run.waitForMainBack(about);
    QVERIFY2(back.isEmpty(), qPrintable(back));
    QVERIFY(!m_x.managedWindows(run.pid()).contains(about));

    // The window may still be placed and drawn after it is mapped; the
    // list's text caret blinks, so its pixels match at some moment.
    waitUntil([&] { return m_x.geometry(main) == place; });
    QCOMPARE(m_x.geometry(main), place);
    const QString shown = run.form1().waitForPanel(7);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QVERIFY(waitUntil([&] { return run.form1().grab(panel) == diagram; }));
    QVERIFY2(waitUntil([&] { return looks.contains(run.form1().grab(text)); }),
             "the model list's text does not look as before");

    const Window again = run.open(Opening::AltA);
    QVERIFY2(again, qPrintable(run.why()));
    const QString shapes = checkShapes(m_x, again);
    QVERIFY2(shapes.isEmpty(), qPrintable(QStringLiteral("second About: ") + shapes));
}

// Fifty About cycles by keys: the same outline every time, the same X
// resources after cycle 50 as after cycle 5, and a resident memory that
// holds still between them. A release build grows by nothing measurable
// there (it grew by about 4 KiB a cycle while the style's cache filled with
// entries of every load). Under AddressSanitizer freed memory waits in a
// quarantine and the sanitizer's allocator keeps caches of its own, so only
// a gross leak shows there; bench/soak_about draws the long curve.
void TestAboutDesktop::fiftyCyclesNeitherChangeNorGrow()
{
    AboutRun run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const Window main = run.mainWindow();
    ClientUsage atFive, atFifty;
    for (int cycle = 1; cycle <= 50; ++cycle) {
        const auto at = [cycle](const QString &what) { return QStringLiteral("cycle %1: %2").arg(cycle).arg(what); };
        const Window about = run.open(Opening::AltA);
        QVERIFY2(about, qPrintable(at(run.why())));
        const QString shapes = checkShapes(m_x, about);
        QVERIFY2(shapes.isEmpty(), qPrintable(at(shapes)));
        QVERIFY2(run.waitForMainHidden(), qPrintable(at(QStringLiteral("the main window is still shown"))));
        QVERIFY2(run.waitForFocus(about), qPrintable(at(QStringLiteral("the about window did not take the focus"))));
        m_x.key(Key::Return);
        const QString back = run.waitForMainBack(about);
        QVERIFY2(back.isEmpty(), qPrintable(at(back)));
        if (cycle == 5 || cycle == 50) {
            // Let the program finish what closing started before counting.
            QVERIFY(m_x.ping(main) && m_x.ping(main));
            (cycle == 5 ? atFive : atFifty) = measureUsage(m_x, run.pid(), main);
        }
    }
    qInfo("after cycle 5:  %s", qPrintable(atFive.describe()));
    qInfo("after cycle 50: %s", qPrintable(atFifty.describe()));
    QVERIFY(atFive.rssKiB > 0 && atFifty.rssKiB > 0);
    const qint64 growth = atFifty.rssKiB - atFive.rssKiB;
    QVERIFY2(growth < kCycleGrowthKiB, qPrintable(QStringLiteral("the resident memory grew by %1 KiB, %2 KiB allowed")
                                                       .arg(growth).arg(kCycleGrowthKiB)));
    QCOMPARE(atFifty.treeWindows, atFive.treeWindows);
    if (atFive.windows && atFifty.windows) {
        QCOMPARE(*atFifty.windows, *atFive.windows);
        QCOMPARE(*atFifty.pixmaps, *atFive.pixmaps);
    }
}

QTEST_GUILESS_MAIN(TestAboutDesktop)
#include "tst_aboutdesktop.moc"
