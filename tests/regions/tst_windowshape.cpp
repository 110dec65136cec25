// Window regions on a live (offscreen) window: setting and reading back a
// region, the outline builder end to end on a loaded window, the painting
// of figures lined up with the region cut for them, and the refusal of a
// window with a border, which ends the program.

#include "about/transparent.h"
#include "framework/model/window.h"
#include "framework/qt/colours.h"
#include "framework/qt/form.h"
#include "framework/qt/shapepaint.h"
#include "framework/qt/windowshape.h"
#include "framework/regions/winregion.h"

#include "outlinetestutil.h"
#include "regiontestutil.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>

#include <cstdio>
#include <cstdlib>

using testutil::describe;
using testutil::regionOf;

namespace {

constexpr const char *kRefusalChild = "TST_WINDOWSHAPE_REFUSAL_CHILD";

const form::WindowDesc &aboutLikeDesc()
{
    static const form::WindowDesc desc = testutil::aboutLike();
    return desc;
}

form::Form *g_shaped = nullptr;
void AboutLike_Load() { Transparent::ShapeWindowToControls(*g_shaped); }
constexpr form::HandlerBinding kShapeOnLoad[] = {{"Form", form::Event::Load, &AboutLike_Load}};

QRegion aboutOutline()
{
    return regionOf({{152, 112, 441, 361}, {424, 88, 441, 105}}) + win32::CreateEllipticRgn(84, 120, 134, 170)
           + win32::CreateEllipticRgn(92, 56, 150, 114) + win32::CreateEllipticRgn(112, 172, 146, 206);
}

// The pixels of an image that differ from a colour.
QRegion pixelsNot(const QImage &image, QRgb colour)
{
    return testutil::pixelsWhere([&](int x, int y) { return image.pixel(x, y) != colour; }, image.rect());
}

QRegion pixelsOf(const QImage &image, const QColor &colour)
{
    return testutil::pixelsWhere([&](int x, int y) { return image.pixel(x, y) == colour.rgb(); }, image.rect());
}

// A top-level widget whose native window can be thrown away and made anew.
class RecreatableWidget : public QWidget {
public:
    RecreatableWidget() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}
    using QWidget::destroy;
};

// A shape of an X11 window as the X server holds it.
QRegion x11Shape(const QWidget &widget, xcb_shape_kind_t kind)
{
    xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto cookie = xcb_shape_get_rectangles(connection, xcb_window_t(widget.internalWinId()), kind);
    xcb_shape_get_rectangles_reply_t *reply = xcb_shape_get_rectangles_reply(connection, cookie, nullptr);
    QRegion region;
    if (reply) {
        const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        std::free(reply);
    }
    return region;
}

// Paints the one control of a window on a blank image.
QImage paintAlone(const form::WindowDesc &desc)
{
    const form::Window window(desc, testutil::kTwipsPerPixel);
    QImage image(300, 250, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    form::paintWindowless(painter, *window.controls().front());
    return image;
}

// The child process of refusal(): a window with a border handed to the
// builder. Prints what the message box shows and dismisses it; the program
// must then end with status 0 and never come back here.
int runRefusalChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    static const form::WindowDesc framed = {.name = "Framed", .caption = "Framed",
                                            .borderStyle = form::BorderStyle::Sizable,
                                            .clientWidth = 3000, .clientHeight = 2000};
    form::Form window(framed, {});
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            std::printf("no modal message box\n");
            std::fflush(stdout);
            std::_Exit(3);
        }
        std::printf("text: %s\ntitle: %s\nicon: %s\nbuttons: %d\n", qPrintable(box->text()),
                    qPrintable(box->windowTitle()), box->icon() == QMessageBox::Critical ? "stop" : "other",
                    int(box->buttons().size()));
        std::fflush(stdout);
        box->accept();
    });
    Transparent::ShapeWindowToControls(window);
    std::printf("builder returned; scale mode %d\n", int(window.window().scaleMode()));
    return 4;
}

} // namespace

class TestWindowShape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setAndReadBack();
    void emptyRegionLeavesNothing();
    void unknownHandle();
    void x11ShapesFollowRegion();
    void builderShapesLoadedWindow();
    void paintedFigureFillsItsRegion_data();
    void paintedFigureFillsItsRegion();
    void paintedLine();
    void colours();
    void refusal();
};

void TestWindowShape::setAndReadBack()
{
    QWidget widget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    widget.resize(200, 100);
    const auto handle = form::WindowHandle(widget.winId());
    QVERIFY(!win32::GetWindowRgn(handle));

    const QRegion first = regionOf({{10, 10, 50, 40}, {60, 20, 90, 30}});
    QVERIFY(win32::SetWindowRgn(handle, first, true) != 0);
    QCOMPARE(describe(win32::GetWindowRgn(handle).value_or(QRegion())), describe(first));
    QCOMPARE(describe(widget.mask()), describe(first));

    // A second region replaces the first.
    const QRegion second = win32::CreateEllipticRgn(0, 0, 40, 40);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(win32::SetWindowRgn(handle, second, true) != 0);
    QCOMPARE(describe(win32::GetWindowRgn(handle).value_or(QRegion())), describe(second));
    QCOMPARE(describe(widget.mask()), describe(second));
}

void TestWindowShape::emptyRegionLeavesNothing()
{
    QWidget widget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    widget.resize(200, 100);
    const auto handle = form::WindowHandle(widget.winId());
    win32::SetWindowRgn(handle, regionOf({{0, 0, 10, 10}}), false);
    QVERIFY(win32::SetWindowRgn(handle, QRegion(), true) != 0);
    const std::optional<QRegion> held = win32::GetWindowRgn(handle);
    QVERIFY(held && held->isEmpty());
    // Qt knows no empty mask; what it is given must still clip away every
    // pixel of the window.
    QVERIFY(!widget.mask().isEmpty());
    QVERIFY(widget.mask().intersected(widget.rect()).isEmpty());
}

void TestWindowShape::unknownHandle()
{
    QCOMPARE(win32::SetWindowRgn(0x7ffffff0u, regionOf({{0, 0, 1, 1}}), true), 0);
    QVERIFY(!win32::GetWindowRgn(0x7ffffff0u));
}

void TestWindowShape::x11ShapesFollowRegion()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X11 display (run under tests/desktop/xsession)");
    RecreatableWidget widget;
    widget.resize(200, 100);
    const auto handle = form::WindowHandle(widget.winId());
    const QRegion region = win32::CreateEllipticRgn(0, 0, 80, 60) + regionOf({{100, 10, 190, 90}});
    win32::SetWindowRgn(handle, region, true);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Both what is drawn and what takes the mouse follow the region.
    QCOMPARE(describe(x11Shape(widget, XCB_SHAPE_SK_BOUNDING)), describe(region));
    QCOMPARE(describe(x11Shape(widget, XCB_SHAPE_SK_INPUT)), describe(region));

    // Hiding and showing again keeps the shapes.
    widget.hide();
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(describe(x11Shape(widget, XCB_SHAPE_SK_BOUNDING)), describe(region));

    // An empty region leaves nothing, for the eye or the mouse.
    win32::SetWindowRgn(handle, QRegion(), true);
    QVERIFY(x11Shape(widget, XCB_SHAPE_SK_BOUNDING).isEmpty());
    QVERIFY(x11Shape(widget, XCB_SHAPE_SK_INPUT).isEmpty());

    // A new native window (Qt recreates one, for instance) gets the shapes
    // again.
    win32::SetWindowRgn(handle, region, false);
    widget.destroy();
    widget.winId();
    QCOMPARE(describe(x11Shape(widget, XCB_SHAPE_SK_BOUNDING)), describe(region));
    QCOMPARE(describe(x11Shape(widget, XCB_SHAPE_SK_INPUT)), describe(region));
}

void TestWindowShape::builderShapesLoadedWindow()
{
    // A window that shapes itself in its Load handler, as the about window
    // does: the outline is attached before the window is first shown, and
    // loading it a second time gives the same outline afresh.
    form::Form window(aboutLikeDesc(), kShapeOnLoad);
    g_shaped = &window;
    for (int showing = 0; showing < 2; ++showing) {
        window.show();
        QCOMPARE(window.window().scaleMode(), form::ScaleMode::Pixels);
        const std::optional<QRegion> region = win32::GetWindowRgn(window.hWnd());
        QVERIFY(region);
        QCOMPARE(describe(*region), describe(aboutOutline()));
        QCOMPARE(describe(window.widget()->mask()), describe(aboutOutline()));
        window.unload();
    }
    g_shaped = nullptr;
}

void TestWindowShape::paintedFigureFillsItsRegion_data()
{
    QTest::addColumn<form::ControlDesc>("control");
    form::ControlDesc blue = aboutLikeDesc().controls[2];
    QTest::newRow("about blue disc") << blue;
    QTest::newRow("about green disc") << aboutLikeDesc().controls[3];
    QTest::newRow("about white disc") << aboutLikeDesc().controls[4];
    QTest::newRow("oval") << testutil::shape(2, 1, 10, 20, 61, 33);
    QTest::newRow("rounded rectangle") << testutil::shape(4, 1, 10, 20, 80, 45);
    QTest::newRow("rounded square") << testutil::shape(5, 1, 10, 20, 80, 45);
    QTest::newRow("square") << testutil::shape(1, 1, 10, 20, 31, 20);
    QTest::newRow("transparent circle") << testutil::shape(3, 0, 10, 20, 57, 49);
}

void TestWindowShape::paintedFigureFillsItsRegion()
{
    QFETCH(form::ControlDesc, control);
    const QImage image = paintAlone(testutil::borderless({control}));
    // The region the builder cuts for the same control, as an opaque shape.
    form::ControlDesc opaque = control;
    opaque.backStyle = 1;
    const form::WindowDesc opaqueDesc = testutil::borderless({opaque});
    form::Window model(opaqueDesc, testutil::kTwipsPerPixel);
    model.setScaleMode(form::ScaleMode::Pixels);
    const QRegion cut = Transparent::controlOutline(model);
    QVERIFY(!cut.isEmpty());

    // The outline is the region's own edge: every pixel of the region with a
    // neighbour outside it, in the window-text colour.
    const QRegion core = cut.intersected(cut.translated(1, 0)).intersected(cut.translated(-1, 0))
                             .intersected(cut.translated(0, 1)).intersected(cut.translated(0, -1));
    const QColor ink = QGuiApplication::palette().color(QPalette::WindowText);
    QCOMPARE(describe(pixelsOf(image, ink)), describe(cut.subtracted(core)));
    if (control.backStyle != 0) {
        // Filled: nothing painted outside the region, nothing of it left out.
        QCOMPARE(describe(pixelsNot(image, QColor(Qt::magenta).rgb())), describe(cut));
        const QColor fill = form::toQColor(*control.backColor, QGuiApplication::palette());
        if (control.backColor)
            QCOMPARE(describe(pixelsOf(image, fill)), describe(core));
    } else {
        QCOMPARE(describe(pixelsNot(image, QColor(Qt::magenta).rgb())), describe(cut.subtracted(core)));
    }
}

void TestWindowShape::paintedLine()
{
    const QImage image = paintAlone(testutil::borderless({testutil::line(10, 10, 40, 25)}));
    const QRegion painted = pixelsNot(image, QColor(Qt::magenta).rgb());
    QVERIFY(painted.contains(QPoint(10, 10)));
    QVERIFY(painted.contains(QPoint(40, 25)));
    // One pixel per column of a line flatter than 45 degrees.
    QCOMPARE(painted.boundingRect(), QRect(QPoint(10, 10), QPoint(40, 25)));
    int pixels = 0;
    for (const QRect &r : painted)
        pixels += r.width() * r.height();
    QCOMPARE(pixels, 31);
}

void TestWindowShape::colours()
{
    const QPalette palette = QGuiApplication::palette();
    QCOMPARE(form::toQColor(0x00FF0000, palette), QColor(0, 0, 255));
    QCOMPARE(form::toQColor(0x0000FF00, palette), QColor(0, 255, 0));
    QCOMPARE(form::toQColor(0x00C0C0C0, palette), QColor(192, 192, 192));
    QCOMPARE(form::toQColor(0x00102030, palette), QColor(0x30, 0x20, 0x10));
    QCOMPARE(form::toQColor(form::SystemColour::WindowBackground, palette), palette.color(QPalette::Base));
    QCOMPARE(form::toQColor(form::SystemColour::WindowText, palette), palette.color(QPalette::WindowText));
    QCOMPARE(form::toQColor(form::SystemColour::ButtonFace, palette), palette.color(QPalette::Button));
}

void TestWindowShape::refusal()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRefusalChild), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(out.contains(QLatin1String("text: Change the borderstyle to 0!\n")), qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("title: ACK!\n")), qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("icon: stop\n")), qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("buttons: 1\n")), qPrintable(out));
    QVERIFY2(!out.contains(QLatin1String("builder returned")), qPrintable(out));
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kRefusalChild))
        return runRefusalChild(argc, argv);
    QApplication app(argc, argv);
    TestWindowShape test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowshape.moc"
