// The outline builder without a display: the figure and inset boxes of every
// Shape value, the about window's outline, the builder's edge cases and a
// seeded comparison of random windows with a brute-force pixel model.

#include "about/outline.h"
#include "framework/model/units.h"
#include "framework/model/window.h"
#include "framework/regions/figures.h"
#include "framework/regions/winregion.h"

#include "outlinemodel.h"
#include "outlinetestutil.h"
#include "regiontestutil.h"

#include <QTest>

#include <array>
#include <climits>

using testutil::Box;
using testutil::describe;
using testutil::regionOf;

namespace {

// A figure's numbers as the builder hands them to the region functions.
struct Call {
    int l, t, r, b, corner;
    bool operator==(const Call &) const = default;
};

Call rounded(const form::FigureBox &box)
{
    const auto round = [](double v) { return form::roundHalfEven(v).value_or(INT32_MIN); };
    return {round(box.left), round(box.top), round(box.right), round(box.bottom), round(box.corner)};
}

char *toString(const Call &c)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4; corner %5)").arg(c.l).arg(c.t).arg(c.r).arg(c.b).arg(c.corner));
}

QRegion outlineOf(const form::WindowDesc &desc, double twipsPerPixel = testutil::kTwipsPerPixel)
{
    form::Window window(desc, twipsPerPixel);
    window.setScaleMode(form::ScaleMode::Pixels);
    return Transparent::controlOutline(window);
}

QRegion ellipse(Box b) { return win32::CreateEllipticRgn(b.l, b.t, b.r, b.b); }

} // namespace

class TestOutline : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figureAndInset_data();
    void figureAndInset();
    void aboutWindow();
    void aboutWindowAt120Dpi();
    void transparentCirclesGiveRings();
    void edgeCases_data();
    void edgeCases();
    void randomWindowsMatchPixelModel();
    void extremeWindows_data();
    void extremeWindows();
};

void TestOutline::figureAndInset_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<QRectF>("box");  // L, T, W, H in pixels
    QTest::addColumn<Call>("expected");
    QTest::addColumn<Call>("inset");
    QTest::newRow("about Shape3(1): circle centred across, 133.5 -> 134, 169.5 -> 170")
        << 3 << QRectF(80, 120, 57, 49) << Call{84, 120, 134, 170, 0} << Call{85, 121, 132, 168, 0};
    QTest::newRow("about Shape3(0): 149.5 -> 150, 113.5 -> 114")
        << 3 << QRectF(88, 56, 65, 57) << Call{92, 56, 150, 114, 0} << Call{93, 57, 148, 112, 0};
    QTest::newRow("about Shape2: circle centred down, 145.5 -> 146, 205.5 -> 206")
        << 3 << QRectF(112, 168, 33, 41) << Call{112, 172, 146, 206, 0} << Call{113, 173, 144, 204, 0};
    QTest::newRow("oval 20 x 20: 30.5 -> 30 on both edges")
        << 2 << QRectF(10, 10, 20, 20) << Call{10, 10, 30, 30, 0} << Call{11, 11, 30, 30, 0};
    QTest::newRow("oval 21 x 21: 31.5 -> 32, inset 30.5 -> 30")
        << 2 << QRectF(10, 10, 21, 21) << Call{10, 10, 32, 32, 0} << Call{11, 11, 30, 30, 0};
    QTest::newRow("square with half-pixel offset: the halves go to even neighbours")
        << 1 << QRectF(10, 10, 20, 31) << Call{10, 16, 30, 36, 0} << Call{11, 16, 29, 34, 0};
    QTest::newRow("square of a wide box") << 1 << QRectF(10, 10, 31, 20) << Call{16, 10, 36, 30, 0}
                                          << Call{16, 11, 34, 29, 0};
    QTest::newRow("rectangle") << 0 << QRectF(10, 10, 20, 30) << Call{10, 10, 30, 40, 0} << Call{11, 11, 29, 39, 0};
    QTest::newRow("rounded rectangle: + 1, corner a quarter of the width")
        << 4 << QRectF(10, 10, 40, 50) << Call{10, 10, 51, 61, 10} << Call{11, 11, 50, 60, 10};
    QTest::newRow("rounded rectangle: corner 12.5 -> 12 (height 50)")
        << 4 << QRectF(0, 0, 100, 50) << Call{0, 0, 101, 51, 12} << Call{1, 1, 100, 50, 12};
    QTest::newRow("rounded rectangle: corner 13.5 -> 14 (height 54)")
        << 4 << QRectF(0, 0, 100, 54) << Call{0, 0, 101, 55, 14} << Call{1, 1, 100, 54, 14};
    QTest::newRow("rounded square: corner 7.5 -> 8")
        << 5 << QRectF(10, 10, 50, 30) << Call{20, 10, 51, 41, 8} << Call{21, 11, 50, 40, 8};
    QTest::newRow("rounded square of a tall box")
        << 5 << QRectF(10, 10, 30, 50) << Call{10, 20, 41, 51, 8} << Call{11, 21, 40, 50, 8};
    QTest::newRow("equal sides: both branches agree") << 5 << QRectF(10, 10, 30, 30) << Call{10, 10, 41, 41, 8}
                                                      << Call{11, 11, 40, 40, 8};
}

void TestOutline::figureAndInset()
{
    QFETCH(int, figure);
    QFETCH(QRectF, box);
    QFETCH(Call, expected);
    QFETCH(Call, inset);
    const auto f = form::shapeFigure(std::int16_t(figure), box.x(), box.y(), box.width(), box.height());
    QVERIFY(f);
    QCOMPARE(rounded(*f), expected);
    QCOMPARE(rounded(form::insetFigure(*f)), inset);

    // The builder cuts exactly these figures: the whole figure for an opaque
    // shape, the figure without the inset for a transparent one.
    const auto region = [&](const Call &c) {
        switch (figure) {
        case 0:
        case 1: return win32::CreateRectRgn(c.l, c.t, c.r, c.b);
        case 2:
        case 3: return win32::CreateEllipticRgn(c.l, c.t, c.r, c.b);
        default: return win32::CreateRoundRectRgn(c.l, c.t, c.r, c.b, c.corner, c.corner);
        }
    };
    const int l = int(box.x()), t = int(box.y()), w = int(box.width()), h = int(box.height());
    const auto opaque = testutil::borderless({testutil::shape(std::int16_t(figure), 1, l, t, w, h)});
    QCOMPARE(describe(outlineOf(opaque)), describe(region(expected)));
    const auto clear = testutil::borderless({testutil::shape(std::int16_t(figure), 0, l, t, w, h)});
    QCOMPARE(describe(outlineOf(clear)), describe(region(expected).xored(region(inset))));
}

void TestOutline::aboutWindow()
{
    const QRegion outline = outlineOf(testutil::aboutLike());
    const QRegion picture = regionOf({{152, 112, 441, 361}});
    const QRegion button = regionOf({{424, 88, 441, 105}});
    const QRegion blue = ellipse({84, 120, 134, 170});
    const QRegion green = ellipse({92, 56, 150, 114});
    const QRegion white = ellipse({112, 172, 146, 206});
    // The five contributions do not touch, so the exclusive or is their union.
    const QRegion parts[] = {picture, button, blue, green, white};
    for (const QRegion &a : parts)
        for (const QRegion &b : parts)
            QVERIFY(&a == &b || a.intersected(b).isEmpty());
    QCOMPARE(describe(outline), describe(picture + button + blue + green + white));
    QVERIFY(!outline.contains(QPoint(20, 20)));
    QVERIFY(!outline.contains(QPoint(300, 50)));
    QVERIFY(outline.contains(QPoint(440, 88)));
}

void TestOutline::aboutWindowAt120Dpi()
{
    // At 12 twips to the pixel the lengths are no longer whole pixels; each
    // edge is rounded on its own, halves going to the even neighbour.
    // Picture1: 190, 140, 361.25, 311.25. Command2: 530, 110, 21.25, 21.25.
    // Shape3(1): 100, 150, 71.25, 61.25, dX = 5: right 105 + 61.25 + 0.5.
    // Shape3(0): 110, 70, 81.25, 71.25, dX = 5. Shape2: 140, 210, 41.25,
    // 51.25, dY = 5.
    const QRegion expected = regionOf({{190, 140, 551, 451}, {530, 110, 551, 131}}) + ellipse({105, 150, 167, 212})
                             + ellipse({115, 70, 187, 142}) + ellipse({140, 215, 182, 257});
    QCOMPARE(describe(outlineOf(testutil::aboutLike(), 12.0)), describe(expected));
}

void TestOutline::transparentCirclesGiveRings()
{
    struct Case {
        QRect box;
        Box figure, inset;
    };
    const Case cases[] = {
        {{80, 120, 57, 49}, {84, 120, 134, 170}, {85, 121, 132, 168}},
        {{88, 56, 65, 57}, {92, 56, 150, 114}, {93, 57, 148, 112}},
        {{112, 168, 33, 41}, {112, 172, 146, 206}, {113, 173, 144, 204}},
    };
    for (const Case &c : cases) {
        const auto desc = testutil::borderless({testutil::shape(3, 0, c.box.x(), c.box.y(), c.box.width(), c.box.height())});
        const QRegion ring = outlineOf(desc);
        QVERIFY(ellipse(c.inset).subtracted(ellipse(c.figure)).isEmpty());  // the inset lies inside
        QCOMPARE(describe(ring), describe(ellipse(c.figure).subtracted(ellipse(c.inset))));
        QVERIFY(!ring.isEmpty());
        // The middle of the disc is cut away.
        QVERIFY(!ring.contains(ellipse(c.figure).boundingRect().center()));
    }
}

void TestOutline::edgeCases_data()
{
    using namespace testutil;
    QTest::addColumn<form::WindowDesc>("window");
    QTest::addColumn<QRegion>("expected");

    QTest::newRow("window without controls: empty") << borderless({}) << QRegion();
    form::ControlDesc hidden = picture(10, 10, 20, 20);
    hidden.visible = false;
    QTest::newRow("hidden control counts like a visible one") << borderless({hidden}) << regionOf({{10, 10, 30, 30}});
    QTest::newRow("control with Width 0 adds nothing, the one before stays")
        << borderless({picture(10, 10, 20, 20), picture(50, 10, 0, 20)}) << regionOf({{10, 10, 30, 30}});
    QTest::newRow("opaque shape with Width 0 adds nothing")
        << borderless({picture(10, 10, 20, 20), shape(2, 1, 50, 10, 0, 20)}) << regionOf({{10, 10, 30, 30}});
    QTest::newRow("two overlapping opaque controls leave a hole")
        << borderless({picture(0, 0, 20, 20), button(10, 10, 20, 20)})
        << regionOf({{0, 0, 20, 20}, {10, 10, 30, 30}}).subtracted(regionOf({{10, 10, 20, 20}}));
    QTest::newRow("transparent shape on an opaque control cuts its rim out")
        << borderless({picture(0, 0, 100, 100), shape(0, 0, 20, 20, 30, 30)})
        << regionOf({{0, 0, 100, 100}}).xored(regionOf({{20, 20, 50, 50}}).subtracted(regionOf({{21, 21, 49, 49}})));
    QTest::newRow("transparent rectangle two pixels wide: the inset is empty, all of it stays")
        << borderless({shape(0, 0, 10, 10, 2, 10)}) << regionOf({{10, 10, 12, 20}});
    QTest::newRow("transparent rectangle one pixel wide: the reversed inset is put in order")
        << borderless({shape(0, 0, 10, 10, 1, 10)}) << regionOf({{10, 10, 11, 11}, {10, 19, 11, 20}});
    QTest::newRow("vertical line at x = 50 from 10 to 30: columns 49 and 50, rows 10 to 29")
        << borderless({line(50, 10, 50, 30)}) << regionOf({{49, 10, 51, 30}});
    QTest::newRow("vertical line drawn upwards gives the same band")
        << borderless({line(50, 30, 50, 10)}) << regionOf({{49, 10, 51, 30}});
    const win32::Point diagonal[] = {{10, 9}, {20, 19}, {20, 21}, {10, 11}};
    QTest::newRow("45 degree line is not steep: band across y")
        << borderless({line(10, 10, 20, 20)}) << win32::CreatePolygonRgn(diagonal, 4, win32::ALTERNATE);
    const win32::Point steep[] = {{9, 10}, {19, 40}, {21, 40}, {11, 10}};
    QTest::newRow("steep line: band across x")
        << borderless({line(10, 10, 20, 40)}) << win32::CreatePolygonRgn(steep, 4, win32::ALTERNATE);
    QTest::newRow("line with equal end points adds nothing") << borderless({line(40, 40, 40, 40)}) << QRegion();
    QTest::newRow("line is merged though it has no Width; a line crossing a panel cuts through it")
        << borderless({picture(0, 0, 100, 100), line(50, 10, 50, 30)})
        << regionOf({{0, 0, 100, 100}}).subtracted(regionOf({{49, 10, 51, 30}}));
    form::ControlDesc frame = picture(100, 100, 200, 100);
    frame.kind = form::ControlKind::Frame;
    frame.children = {picture(10, 10, 20, 20)};
    QTest::newRow("a control in a frame is taken where it reports itself, relative to the frame")
        << borderless({frame}) << regionOf({{100, 100, 300, 200}}).xored(regionOf({{10, 10, 30, 30}}));
    QTest::newRow("enumeration order does not matter")
        << borderless({shape(3, 1, 5, 5, 40, 30), picture(0, 0, 30, 30), line(0, 0, 60, 10)})
        << outlineOf(borderless({line(0, 0, 60, 10), picture(0, 0, 30, 30), shape(3, 1, 5, 5, 40, 30)}));
}

void TestOutline::edgeCases()
{
    QFETCH(form::WindowDesc, window);
    QFETCH(QRegion, expected);
    QCOMPARE(describe(outlineOf(window)), describe(expected));
}

void TestOutline::randomWindowsMatchPixelModel()
{
    // Random windows of rectangles, the six figures opaque and transparent,
    // and lines, some at 12 twips to the pixel so that quarter and half
    // pixels occur; every pixel of the window and a margin around it must be
    // inside the outline exactly when an odd number of the model's
    // contributions cover it.
    QRandomGenerator random(4041);
    for (int round = 0; round < 300; ++round) {
        const double twipsPerPixel = round % 3 == 0 ? 12.0 : 15.0;
        const form::WindowDesc desc = outlinemodel::randomWindow(random, twipsPerPixel);
        const outlinemodel::Outline model(desc, twipsPerPixel);
        const QRegion outline = outlineOf(desc, twipsPerPixel);
        const QRegion wrong = testutil::disagreement(
            outline, [&](int x, int y) { return model.contains(x, y); }, QRect(-20, -20, 280, 220));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("round %1: %2\nwrong pixels: %3")
                                                 .arg(round)
                                                 .arg(outlinemodel::describeWindow(desc))
                                                 .arg(describe(wrong))));
    }
}

void TestOutline::extremeWindows_data()
{
    using namespace testutil;
    QTest::addColumn<form::WindowDesc>("window");
    QTest::addColumn<double>("twipsPerPixel");  // 0: read in twips, the numbers as given
    QTest::addColumn<QRegion>("expected");

    // Line i runs at 45 degrees from (x, 0) to (x + 4,000,000, 4,000,000),
    // x = 10 + 20 i. It is not steep, so its band covers [x, x + 1) on row 0
    // and [x + y - 1, x + y + 1) on every row y below, as the short line
    // from (10, 10) to (20, 20) does; the bands lie apart.
    std::vector<form::ControlDesc> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back(line(10 + 20 * i, 0, 4000010 + 20 * i, 4000000));
    QTest::newRow("ten lines 4,000,000 px long, seen inside the box")
        << borderless(lines) << 15.0 << rowsOf(0, 4000001, [](int y) {
               Spans spans;
               for (int i = 0; i < 10; ++i) {
                   const int x = 10 + 20 * i;
                   spans.emplace_back(y == 0 ? x : x + y - 1, x + y + 1);
               }
               return spans;
           });

    // At a thousandth of a twip to the pixel the second line's x lies at
    // 3,000,000,000 pixels, which no 32-bit integer holds, so its points keep
    // the x of the first line's: a band two columns wide and 30,000,000 rows
    // long, which the first line's band cuts into.
    const auto rawLine = [](int x1, int y1, int x2, int y2) {
        return form::ControlDesc{.kind = form::ControlKind::Line, .name = "Line", .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
    };
    QTest::newRow("line whose x fails to convert keeps the previous points, cut to the box")
        << borderless({rawLine(0, 0, 0, 1), rawLine(3000000, 0, 3000000, 30000)}) << 0.001
        << regionOf({{-1, 1000, 1, 32768}});

    QTest::newRow("rectangle from INT_MIN with Width INT_MAX is the box's top left quarter")
        << borderless({{.kind = form::ControlKind::PictureBox, .name = "Picture", .left = INT_MIN, .top = INT_MIN,
                        .width = INT_MAX, .height = INT_MAX}})
        << 0.0 << regionOf({{-32768, -32768, 0, 0}});
    QTest::newRow("transparent ellipse larger than any screen cannot be held: nothing")
        << borderless({picture(0, 0, 100, 100), shape(2, 0, -50000, -50000, 100000, 100000)}) << 15.0
        << regionOf({{0, 0, 100, 100}});
    QTest::newRow("opaque rectangle over the plane, in pixels, is the box")
        << borderless({shape(0, 1, -140000000, -140000000, 143000000, 143000000)}) << 15.0
        << regionOf({{-32768, -32768, 32768, 32768}});
}

void TestOutline::extremeWindows()
{
    QFETCH(form::WindowDesc, window);
    QFETCH(double, twipsPerPixel);
    QFETCH(QRegion, expected);
    form::Window model(window, twipsPerPixel == 0 ? testutil::kTwipsPerPixel : twipsPerPixel);
    if (twipsPerPixel != 0)
        model.setScaleMode(form::ScaleMode::Pixels);
    const QRegion got = Transparent::controlOutline(model);
    QVERIFY(got.isEmpty() || testutil::kBox.contains(got.boundingRect()));
    const QString wrong = testutil::difference(got, expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_APPLESS_MAIN(TestOutline)
#include "tst_outline.moc"
