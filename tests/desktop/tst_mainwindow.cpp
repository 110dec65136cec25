// Desktop tests of the main window: how it opens, the ways it ends, the tab
// order, the disabled brand list and resizing. Each case starts the real
// program and judges it by what the X server reports and shows.

#include "desktopfixture.h"
#include "xharness.h"

#include <QTest>

#include <chrono>
#include <csignal>
#include <thread>

using namespace xharness;

namespace {

const QString kCaption =
    QStringLiteral("                     ..::  NOKIA  Wendrel-- Beeta Version -  By Quennick, India  ::..");

enum class Ending { Return, KeypadEnter, Space, AltX, AltXFromList, DeleteWindow, NetCloseWindow, AltF4 };

// Every control that takes the focus shows it: the buttons and the list in
// their style's way, a picture box by a focus rectangle inside its border.
// The tab walk therefore reads the focus from the looks. FocusLooks records
// how each stop looks while the focus is on Exit and names the focus by the
// one stop whose look has changed since: 'X' Exit (recorded focused, so its
// look changes the other way), 'A' About, 'B' the banner, 'L' the model
// list, 'P' the visible part of the placeholder, 'D' the diagram shown;
// '?' when no stop or several show the focus.
class FocusLooks
{
public:
    FocusLooks(const Form1Run &run, int entry) : m_run(run)
    {
        const QImage client = run.grabClient();
        const QRect diagram = entry ? form1::panel(entry) : QRect();
        add(client, u'X', form1::kExit);
        add(client, u'A', form1::kAbout);
        add(client, u'B', form1::kBanner);
        add(client, u'L', form1::kModelList);
        add(client, u'P', QRegion(form1::kPlaceholder) - diagram);
        if (entry)
            add(client, u'D', diagram);
    }

    QChar focus() const
    {
        const QImage client = m_run.grabClient();
        QChar focused = u'?';
        int count = 0;
        for (const Stop &stop : m_stops) {
            const bool changed = part(client, stop.region) != stop.look;
            if (changed != (stop.name == u'X')) {
                focused = stop.name;
                ++count;
            }
        }
        return count == 1 ? focused : QChar(u'?');
    }

    // Waits until the looks name `expected`; returns what they name then.
    QChar waitFor(QChar expected) const
    {
        QChar seen;
        waitUntil([&] { return (seen = focus()) == expected; });
        return seen;
    }

private:
    struct Stop {
        QChar name;
        QRegion region;
        QImage look;
    };

    // The pixels of client inside region, black elsewhere in its bounds.
    static QImage part(const QImage &client, const QRegion &region)
    {
        const QRect bounds = region.boundingRect();
        QImage image = client.copy(bounds);
        for (int y = 0; y < bounds.height(); ++y)
            for (int x = 0; x < bounds.width(); ++x)
                if (!region.contains(bounds.topLeft() + QPoint(x, y)))
                    image.setPixel(x, y, 0);
        return image;
    }

    void add(const QImage &client, QChar name, const QRegion &region)
    {
        const QRegion device = toDevice(region);
        m_stops.append({name, device, part(client, device)});
    }

    const Form1Run &m_run;
    QList<Stop> m_stops;
};

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startUp();
    void startUpBesideASlowWindowManager_data();
    void startUpBesideASlowWindowManager();
    void icon_data();
    void icon();
    void ends_data();
    void ends();
    void tabWalk_data();
    void tabWalk();
    void brandListCannotBeOpened();
    void brandListTakesNoFocus();
    void resizeMovesNothing_data();
    void resizeMovesNothing();

private:
    QString centringFault(const Form1Run &run);

    XConnection m_x;
};

void TestMainWindow::initTestCase()
{
    QVERIFY2(m_x.isValid(), qPrintable(m_x.error()));
    QCOMPARE(m_x.screenSize(), QSize(1280, 1024) * displayScale());
}

// The window opens alone, with its caption and client size, centred on the
// screen frame and all; Picture0 is the only panel shown (Form1Run::start
// waits for that).
void TestMainWindow::startUp()
{
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const Window window = run.window();
    QCOMPARE(m_x.managedWindows(run.program().pid()), QList<Window>{window});
    QCOMPARE(m_x.popupWindows(run.program().pid()), QList<Window>{});
    QCOMPARE(m_x.netWmName(window), kCaption);
    QCOMPARE(m_x.wmName(window), kCaption);
    QCOMPARE(m_x.geometry(window).size(), form1::kClientSize * displayScale());
    // A plain rectangle: only the about window is cut to an outline.
    const QRegion whole(QRect(QPoint(0, 0), form1::kClientSize * displayScale()));
    QCOMPARE(m_x.shape(window, ShapeKind::Bounding), whole);
    QCOMPARE(m_x.shape(window, ShapeKind::Input), whole);

    const QString fault = centringFault(run);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The window manager answers the question about its frame only once the
// program has stopped waiting for the answer and shown the window centred
// without one. The window must still end up centred, frame and all. Whether
// anything moves the window once it is framed depends on the order in which
// the window manager's work and the program's meet, so the answer comes
// after each of twenty delays.
void TestMainWindow::startUpBesideASlowWindowManager_data()
{
    QTest::addColumn<int>("delayMs");
    for (int delay = 50; delay <= 1000; delay += 50)
        QTest::addRow("answers after %d ms", delay) << delay;
}

void TestMainWindow::startUpBesideASlowWindowManager()
{
    if (!qEnvironmentVariableIsEmpty("ANTENNABRIDGE_EXE"))
        QSKIP("the Windows build learns its frame from Windows, not from the window manager");
    QFETCH(int, delayMs);
    const pid_t windowManager = pid_t(qEnvironmentVariableIntValue("XSESSION_WM_PID"));
    QVERIFY2(windowManager > 0, "the session does not name its window manager (XSESSION_WM_PID)");
    Form1Run run(m_x);
    QVERIFY(::kill(windowManager, SIGSTOP) == 0);
    const std::jthread resume([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(windowManager, SIGCONT);
    });
    QVERIFY2(run.start(), qPrintable(run.why()));
    const QString fault = centringFault(run);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Empty when the window stands centred on the screen, frame and all: the
// gaps on opposite sides differ by the odd pixel at most, which at a scale
// is the odd pixel of the program's own.
QString TestMainWindow::centringFault(const Form1Run &run)
{
    const Window window = run.window();
    std::optional<QMargins> frame = m_x.frameExtents(window);
    if (!frame)
        return QStringLiteral("the window manager published no frame extents");
    if (!qEnvironmentVariableIsEmpty("ANTENNABRIDGE_EXE")) {
        // Wine differs from Windows here: openbox draws the frame (1, 18, 1
        // and 5 pixels), and nothing on the Windows side knows it, so the
        // program centres the frame that Windows would draw, by Wine's
        // metrics in a fresh prefix: a 4-pixel sizing border and a 19-pixel
        // caption, 23 pixels above the client area.
        frame = QMargins(4, 23, 4, 4);
    }
    const QRect outer = m_x.geometry(window).marginsAdded(*frame);
    const QSize screen = m_x.screenSize();
    const int left = outer.left(), right = screen.width() - 1 - outer.right();
    const int top = outer.top(), bottom = screen.height() - 1 - outer.bottom();
    const int odd = displayScale();
    if (qAbs(left - right) <= odd && qAbs(top - bottom) <= odd)
        return {};
    return QStringLiteral("frame at %1,%2 %3x%4: gaps left %5 right %6 top %7 bottom %8")
        .arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())
        .arg(left).arg(right).arg(top).arg(bottom);
}

void TestMainWindow::icon_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("32 x 32") << 32;
    QTest::newRow("16 x 16") << 16;
}

// The window offers both images of its icon, pixel for pixel as the icon
// file holds them (colour compared where a pixel is not fully transparent).
void TestMainWindow::icon()
{
    QFETCH(int, size);
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const QImage expected = form1::icon(size);
    QVERIFY2(!expected.isNull(), "form1.ico holds no image of that size");
    QImage got;
    for (const QImage &image : m_x.icons(run.window()))
        if (image.size() == QSize(size, size))
            got = image;
    QVERIFY2(!got.isNull(), "_NET_WM_ICON holds no image of that size");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb g = got.pixel(x, y), e = expected.pixel(x, y);
            if (qAlpha(g) != qAlpha(e) || (qAlpha(e) && g != e))
                QFAIL(qPrintable(QStringLiteral("icon pixel (%1, %2) is %3, expected %4")
                                     .arg(x).arg(y).arg(g, 8, 16, QLatin1Char('0')).arg(e, 8, 16, QLatin1Char('0'))));
        }
}

void TestMainWindow::ends_data()
{
    QTest::addColumn<Ending>("ending");
    // The focus starts on Exit, so its keys end the program at once.
    QTest::newRow("Return on Exit at start") << Ending::Return;
    QTest::newRow("keypad Enter on Exit at start") << Ending::KeypadEnter;
    QTest::newRow("Space on Exit at start") << Ending::Space;
    QTest::newRow("Alt+X") << Ending::AltX;
    QTest::newRow("Alt+X while the model list has the focus") << Ending::AltXFromList;
    QTest::newRow("WM_DELETE_WINDOW from a window manager") << Ending::DeleteWindow;
    QTest::newRow("_NET_CLOSE_WINDOW through openbox") << Ending::NetCloseWindow;
    QTest::newRow("Alt+F4 through openbox") << Ending::AltF4;
}

// Each way ends the process normally with status 0, and its window goes.
void TestMainWindow::ends()
{
    QFETCH(Ending, ending);
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const qint64 pid = run.program().pid();
    const Window window = run.window();
    switch (ending) {
    case Ending::Return: m_x.key(Key::Return); break;
    case Ending::KeypadEnter: m_x.key(Key::KeypadEnter); break;
    case Ending::Space: m_x.key(Key::Space); break;
    case Ending::AltX: m_x.key('x', Qt::AltModifier); break;
    case Ending::AltXFromList: {
        const QImage unfocused = run.grab(form1::kModelList);
        run.click(form1::fieldOf(form1::kModelList));
        QVERIFY2(waitUntil([&] { return run.grab(form1::kModelList) != unfocused; }),
                 "the model list never showed the focus");
        m_x.key('x', Qt::AltModifier);
        break;
    }
    case Ending::DeleteWindow: m_x.sendDeleteWindow(window); break;
    case Ending::NetCloseWindow: m_x.requestClose(window); break;
    case Ending::AltF4: m_x.key(Key::F4, Qt::AltModifier); break;
    }
    QVERIFY2(run.program().waitForExit(), "the program still runs");
    QCOMPARE(run.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.program().exitCode(), 0);
    QVERIFY2(waitUntil([&] { return m_x.managedWindows(pid).isEmpty() && m_x.geometry(window).isEmpty(); }),
             "the window outlived the program");
}

void TestMainWindow::tabWalk_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("stops");
    // Stops as FocusLooks names them. Combo2, the frames and the hidden
    // panels never take the focus.
    QTest::newRow("Tab, nothing chosen") << 0 << false << QStringLiteral("XABLPX");
    QTest::newRow("Tab, entry 1 shown") << 1 << false << QStringLiteral("XABLPDX");
    QTest::newRow("Tab, entry 13 shown") << 13 << false << QStringLiteral("XABLPDX");
    QTest::newRow("Shift+Tab, nothing chosen") << 0 << true << QStringLiteral("XPLBAX");
    QTest::newRow("Shift+Tab, entry 7 shown") << 7 << true << QStringLiteral("XDPLBAX");
}

// The focus visits the stops in order and comes back to Exit, where Return
// proves it by ending the program.
void TestMainWindow::tabWalk()
{
    QFETCH(int, entry);
    QFETCH(bool, backwards);
    QFETCH(QString, stops);
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    if (entry) {
        // Choose the entry from the list, then go back to Exit: the About
        // and banner look as at the start again once Exit has the focus.
        const QList<QImage> atStart = {run.grab(form1::kExit), run.grab(form1::kAbout), run.grab(form1::kBanner)};
        const FocusLooks looks(run, 0);
        for (int i = 0; i < 3; ++i)
            m_x.key(Key::Tab);
        QCOMPARE(looks.waitFor(u'L'), QChar(u'L'));
        for (int i = 0; i < entry; ++i)
            m_x.key(Key::Down);
        const QString shown = run.waitForPanel(entry);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        for (int i = 0; i < 3; ++i)
            m_x.key(Key::Tab, Qt::ShiftModifier);
        QVERIFY2(waitUntil([&] {
                     return QList<QImage>{run.grab(form1::kExit), run.grab(form1::kAbout), run.grab(form1::kBanner)}
                         == atStart;
                 }),
                 "Shift+Tab did not lead back to Exit");
    }
    const FocusLooks looks(run, entry);
    for (qsizetype step = 1; step < stops.size(); ++step) {
        m_x.key(Key::Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        const QChar seen = looks.waitFor(stops[step]);
        QVERIFY2(seen == stops[step],
                 qPrintable(QStringLiteral("after %1 Tab(s) the focus looks like '%2', expected '%3'")
                                .arg(step).arg(seen).arg(stops[step])));
    }
    m_x.key(Key::Return);
    QVERIFY2(run.program().waitForExit(), "Return did not end the program: the focus is not on Exit");
    QCOMPARE(run.program().exitCode(), 0);
}

// A click on the disabled brand list's button opens nothing; the model
// list's button, clicked next, opens exactly its own list, below it. That
// second click also proves the first was handled before anything is judged.
void TestMainWindow::brandListCannotBeOpened()
{
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    run.click(form1::arrowOf(form1::kBrandList));
    const Window popup = run.openModelList();
    QVERIFY2(popup, "the model list did not open alone");
    const QRect list = toDevice(form1::kModelList).translated(m_x.geometry(run.window()).topLeft());
    const QRect opened = m_x.geometry(popup);
    QCOMPARE(opened.left(), list.left());
    QVERIFY2(qAbs(opened.top() - (list.bottom() + 1)) <= 2,
             qPrintable(QStringLiteral("the list opened at y %1, the model list ends at %2")
                            .arg(opened.top()).arg(list.bottom())));
    m_x.key(Key::Escape);
    QVERIFY2(waitUntil([&] { return m_x.popupWindows(run.program().pid()).isEmpty(); }), "the list stayed open");
    QVERIFY(run.program().isRunning());
}

// Clicks on the disabled brand list, on its field and on its button, leave
// the focus on Exit, where Return ends the program.
void TestMainWindow::brandListTakesNoFocus()
{
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    run.click(form1::fieldOf(form1::kBrandList));
    run.click(form1::arrowOf(form1::kBrandList));
    m_x.key(Key::Return);
    QVERIFY2(run.program().waitForExit(), "Return did not end the program: the focus left Exit");
    QCOMPARE(run.program().exitCode(), 0);
}

void TestMainWindow::resizeMovesNothing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider and taller") << QSize(800, 600);
    QTest::newRow("only wider") << QSize(900, 483);
    QTest::newRow("narrower and shorter") << QSize(400, 300);
}

// After a resize the controls keep their places: what the old client area
// showed is still there pixel for pixel, as far as the new size reaches,
// and any new area is plain background.
void TestMainWindow::resizeMovesNothing()
{
    QFETCH(QSize, size);
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const QImage before = run.grabClient();
    const QRgb face = run.background();
    m_x.resize(run.window(), size);
    QVERIFY2(waitUntil([&] { return m_x.geometry(run.window()).size() == size; }),
             "the window manager did not resize the window");
    const QRect kept = QRect(QPoint(0, 0), size) & before.rect();
    const QRegion added = QRegion(QRect(QPoint(0, 0), size)) - before.rect();
    // Wait for the repaint: until the new area shows background and the old
    // area what it did, or the time is up.
    QString error;
    waitUntil([&] {
        const QImage now = run.grabClient();
        error = compareWithPicture(now, before, QPoint(0, 0), kept);
        for (const QRect &rect : added)
            if (error.isEmpty())
                error = compareWithColour(now, face, rect);
        return error.isEmpty();
    });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(run.program().isRunning());
}

QTEST_GUILESS_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
