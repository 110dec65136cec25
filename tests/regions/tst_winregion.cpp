// The region layer: rectangles, ellipses, rounded rectangles, polygons and
// their combination, against explicit rectangle lists, the pixel model and
// the reference data recorded from a Windows implementation.

#include "framework/regions/winregion.h"

#include "pixelmodel.h"
#include "regiontestutil.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <climits>
#include <vector>

using testutil::Box;
using testutil::describe;
using testutil::difference;
using testutil::kBox;
using testutil::regionOf;
using testutil::rowsOf;
using testutil::Spans;

namespace {

std::vector<win32::Point> ring(std::initializer_list<win32::Point> points) { return points; }

QRegion polygonRegion(const std::vector<win32::Point> &points, int fillMode = win32::ALTERNATE)
{
    return win32::CreatePolygonRgn(points.data(), int(points.size()), fillMode);
}

model::Figure modelPolygon(const std::vector<win32::Point> &points, bool winding = false)
{
    std::vector<model::Point> pts;
    for (const win32::Point &p : points)
        pts.push_back({p.x, p.y});
    return model::Figure::polygon(pts, winding);
}

// Pixels where the region and the model disagree, over the model's box and a
// margin of two pixels.
QRegion modelDisagreement(const QRegion &region, const model::Figure &figure)
{
    const QRect bounds = QRect(QPoint(int(figure.left), int(figure.top)),
                               QPoint(int(figure.right) - 1, int(figure.bottom) - 1))
                             .united(region.boundingRect())
                             .adjusted(-2, -2, 2, 2);
    return testutil::disagreement(region, [&](int x, int y) { return figure.contains(x, y); }, bounds);
}

// One line of the reference data: the call, its arguments and the region
// the reference gave.
struct ReferenceLine {
    QString call;
    std::vector<int> args;
    QRegion expected;
};

std::optional<ReferenceLine> parseReference(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1String(" : "));
    if (colon < 0)
        return std::nullopt;
    ReferenceLine parsed;
    const QStringList words = line.left(colon).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    parsed.call = words.value(0);
    for (qsizetype i = 1; i < words.size(); ++i)
        parsed.args.push_back(words[i].toInt());
    const QString result = line.mid(colon + 3).trimmed();
    if (result != QLatin1String("empty")) {
        for (const QString &rect : result.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList c = rect.split(QLatin1Char(','));
            if (c.size() != 4)
                return std::nullopt;
            // The reference's bands are not always merged and may hold
            // rectangles without width: compare pixels, not lists.
            if (c[0].toInt() < c[2].toInt())
                parsed.expected += QRect(QPoint(c[0].toInt(), c[1].toInt()), QPoint(c[2].toInt() - 1, c[3].toInt() - 1));
        }
    }
    return parsed;
}

// The region layer's answer to a reference call.
std::optional<QRegion> evaluate(const ReferenceLine &ref)
{
    const std::vector<int> &a = ref.args;
    if (ref.call == QLatin1String("rect") && a.size() == 4)
        return win32::CreateRectRgn(a[0], a[1], a[2], a[3]);
    if (ref.call == QLatin1String("ellipse") && a.size() == 4)
        return win32::CreateEllipticRgn(a[0], a[1], a[2], a[3]);
    if (ref.call == QLatin1String("roundrect") && a.size() == 6)
        return win32::CreateRoundRectRgn(a[0], a[1], a[2], a[3], a[4], a[5]);
    const bool winding = ref.call == QLatin1String("winding");
    if ((ref.call == QLatin1String("polygon") || winding) && a.size() >= 4 && a.size() % 2 == 0) {
        std::vector<win32::Point> points;
        for (std::size_t i = 0; i < a.size(); i += 2)
            points.push_back({a[i], a[i + 1]});
        return polygonRegion(points, winding ? win32::WINDING : win32::ALTERNATE);
    }
    return std::nullopt;
}

} // namespace

class TestWinRegion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rectangles_data();
    void rectangles();
    void axisParallelPolygonIsRectangle_data();
    void axisParallelPolygonIsRectangle();
    void figures_data();
    void figures();
    void ellipseKeepsInsideItsBox();
    void layerAgreesWithPixelModel();
    void oversizedFiguresComeBackEmpty();
    void extremes_data();
    void extremes();
    void zigzagAgreesWithPixelModelAtTheBoxEdges();
    void combine_data();
    void combine();
    void exclusiveOrOfManyIsMergeOneByOne();
    void referenceData();
};

void TestWinRegion::rectangles_data()
{
    QTest::addColumn<Box>("args");
    QTest::addColumn<QRegion>("expected");
    QTest::newRow("(0,0,0,0) is empty") << Box{0, 0, 0, 0} << QRegion();
    QTest::newRow("one pixel") << Box{0, 0, 1, 1} << regionOf({{0, 0, 1, 1}});
    QTest::newRow("right and bottom are exclusive") << Box{3, 5, 20, 7} << regionOf({{3, 5, 20, 7}});
    QTest::newRow("reversed box is put in order") << Box{10, 10, 0, 0} << regionOf({{0, 0, 10, 10}});
    QTest::newRow("reversed in x only") << Box{10, 0, 0, 10} << regionOf({{0, 0, 10, 10}});
    QTest::newRow("reversed across the origin") << Box{20, 20, -4, -6} << regionOf({{-4, -6, 20, 20}});
    QTest::newRow("no width is empty") << Box{5, 5, 5, 20} << QRegion();
    QTest::newRow("no height is empty") << Box{5, 5, 20, 5} << QRegion();
}

void TestWinRegion::rectangles()
{
    QFETCH(Box, args);
    QFETCH(QRegion, expected);
    const QRegion got = win32::CreateRectRgn(args.l, args.t, args.r, args.b);
    QCOMPARE(describe(got), describe(expected));
}

void TestWinRegion::axisParallelPolygonIsRectangle_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("fillMode");
    const Box boxes[] = {{0, 0, 1, 1}, {0, 0, 10, 10}, {3, 5, 20, 7}, {49, 10, 51, 30}, {-5, -3, 4, 9}};
    for (const Box &b : boxes)
        for (int start = 0; start < 4; ++start)
            for (bool reversed : {false, true})
                for (int mode : {win32::ALTERNATE, win32::WINDING})
                    QTest::addRow("%d,%d,%d,%d from corner %d%s%s", b.l, b.t, b.r, b.b, start,
                                  reversed ? " anticlockwise" : "", mode == win32::WINDING ? " winding" : "")
                        << b << start << reversed << mode;
}

void TestWinRegion::axisParallelPolygonIsRectangle()
{
    QFETCH(Box, box);
    QFETCH(int, start);
    QFETCH(bool, reversed);
    QFETCH(int, fillMode);
    std::vector<win32::Point> corners = ring({{box.l, box.t}, {box.r, box.t}, {box.r, box.b}, {box.l, box.b}});
    std::rotate(corners.begin(), corners.begin() + start, corners.end());
    if (reversed)
        std::reverse(corners.begin(), corners.end());
    QCOMPARE(describe(polygonRegion(corners, fillMode)), describe(win32::CreateRectRgn(box.l, box.t, box.r, box.b)));
}

void TestWinRegion::figures_data()
{
    QTest::addColumn<QRegion>("got");
    QTest::addColumn<QRegion>("expected");
    QTest::newRow("ellipse of the empty box is the pixel up and left")
        << win32::CreateEllipticRgn(0, 0, 0, 0) << regionOf({{-1, -1, 0, 0}});
    QTest::newRow("ellipse 1 high is empty") << win32::CreateEllipticRgn(0, 0, 5, 1) << QRegion();
    QTest::newRow("ellipse 5 by 5 drops its last row and column")
        << win32::CreateEllipticRgn(0, 0, 5, 5) << regionOf({{1, 0, 3, 1}, {0, 1, 4, 3}, {1, 3, 3, 4}});
    QTest::newRow("circle of 11 is 10 across")
        << win32::CreateEllipticRgn(0, 0, 11, 11)
        << regionOf({{3, 0, 7, 1}, {2, 1, 8, 2}, {1, 2, 9, 3}, {0, 3, 10, 7}, {1, 7, 9, 8}, {2, 8, 8, 9}, {3, 9, 7, 10}});
    QTest::newRow("corner under 2 gives the rectangle")
        << win32::CreateRoundRectRgn(0, 0, 10, 8, 1, 1) << regionOf({{0, 0, 9, 7}});
    QTest::newRow("corner of 3 cuts one pixel")
        << win32::CreateRoundRectRgn(0, 0, 10, 8, 3, 3) << regionOf({{1, 0, 8, 1}, {0, 1, 9, 6}, {1, 6, 8, 7}});
    QTest::newRow("corner larger than the box is the ellipse")
        << win32::CreateRoundRectRgn(0, 0, 10, 8, 21, 17) << win32::CreateEllipticRgn(0, 0, 10, 8);
    QTest::newRow("tip of a corner 2 wide narrows by one")
        << win32::CreateRoundRectRgn(0, 0, 5, 8, 2, 4) << regionOf({{1, 0, 3, 1}, {0, 1, 4, 6}, {1, 6, 3, 7}});
    QTest::newRow("negative corner sizes count as positive")
        << win32::CreateRoundRectRgn(0, 0, 20, 16, -4, -4) << win32::CreateRoundRectRgn(0, 0, 20, 16, 4, 4);
    QTest::newRow("reversed round box is put in order")
        << win32::CreateRoundRectRgn(51, 61, 10, 10, 10, 10) << win32::CreateRoundRectRgn(10, 10, 51, 61, 10, 10);
    QTest::newRow("vertical band of a line: columns x-1 and x, upper row to just above the lower")
        << polygonRegion(ring({{49, 10}, {49, 30}, {51, 30}, {51, 10}})) << regionOf({{49, 10, 51, 30}});
    QTest::newRow("45 degree band: rows 10 to 20, one pixel at the ends and two between")
        << polygonRegion(ring({{10, 9}, {20, 19}, {20, 21}, {10, 11}}))
        << regionOf({{10, 10, 11, 11}, {10, 11, 12, 12}, {11, 12, 13, 13}, {12, 13, 14, 14}, {13, 14, 15, 15},
                     {14, 15, 16, 16}, {15, 16, 17, 17}, {16, 17, 18, 18}, {17, 18, 19, 19}, {18, 19, 20, 20},
                     {19, 20, 20, 21}});
    QTest::newRow("quadrilateral without area is empty")
        << polygonRegion(ring({{9, 10}, {9, 10}, {11, 10}, {11, 10}})) << QRegion();
    QTest::newRow("bow-tie keeps both triangles, the crossing row whole")
        << polygonRegion(ring({{0, 0}, {4, 4}, {4, 0}, {0, 4}}))
        << regionOf({{0, 1, 1, 2}, {3, 1, 4, 2}, {0, 2, 4, 3}, {0, 3, 1, 4}, {3, 3, 4, 4}});
    QTest::newRow("nested square cancels by even-odd")
        << polygonRegion(ring({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}))
        << regionOf({{0, 0, 20, 20}}).subtracted(regionOf({{5, 5, 15, 15}}));
    QTest::newRow("nested square same way round fills by winding")
        << polygonRegion(ring({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}),
                         win32::WINDING)
        << regionOf({{0, 0, 20, 20}});
}

void TestWinRegion::figures()
{
    QFETCH(QRegion, got);
    QFETCH(QRegion, expected);
    QCOMPARE(describe(got), describe(expected));
}

void TestWinRegion::ellipseKeepsInsideItsBox()
{
    // Every ellipse of a box at least one pixel a side lies within columns
    // left to right - 2 and rows top to bottom - 2, and is symmetric about
    // the middle of that smaller box. Its middle row spans the full width;
    // the tips of an ellipse an even number of pixels wide may come out
    // empty, so it need not reach the top and bottom rows.
    for (int w = 1; w <= 60; ++w) {
        for (int h = 1; h <= 60; ++h) {
            const QRegion e = win32::CreateEllipticRgn(7, -3, 7 + w, -3 + h);
            const QRect inner(QPoint(7, -3), QPoint(7 + w - 2, -3 + h - 2));
            QVERIFY2(e.subtracted(QRegion(inner)).isEmpty(), qPrintable(QStringLiteral("%1 x %2").arg(w).arg(h)));
            QTransform mirror(-1, 0, 0, -1, 2 * 7 + w - 1, 2 * -3 + h - 1);
            QCOMPARE(describe(mirror.map(e)), describe(e));
            if (w >= 3 && h >= 3) {
                QCOMPARE(e.boundingRect().left(), inner.left());
                QCOMPARE(e.boundingRect().right(), inner.right());
            }
        }
    }
}

void TestWinRegion::layerAgreesWithPixelModel()
{
    // The incremental walk of the layer and the model's step-by-step
    // evaluation of the ellipse equation give the same rows, well beyond the
    // sizes that the reference data covers.
    for (int w = 0; w <= 70; ++w)
        for (int h = 0; h <= 70; ++h) {
            const QRegion wrong =
                modelDisagreement(win32::CreateEllipticRgn(2, 3, 2 + w, 3 + h), model::Figure::ellipse(2, 3, 2 + w, 3 + h));
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("ellipse %1 x %2: %3").arg(w).arg(h).arg(describe(wrong))));
        }
    QRandomGenerator random(20240611);
    for (int i = 0; i < 2000; ++i) {
        const int l = random.bounded(-50, 50), t = random.bounded(-50, 50);
        const int r = l + random.bounded(-5, 300), b = t + random.bounded(-5, 300);
        const int cw = random.bounded(-10, 320), ch = random.bounded(-10, 320);
        const QRegion wrong =
            modelDisagreement(win32::CreateRoundRectRgn(l, t, r, b, cw, ch), model::Figure::roundRect(l, t, r, b, cw, ch));
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QStringLiteral("roundrect %1 %2 %3 %4 %5 %6: %7").arg(l).arg(t).arg(r).arg(b).arg(cw).arg(ch)
                                .arg(describe(wrong))));
    }
    for (int i = 0; i < 2000; ++i) {
        std::vector<win32::Point> points;
        for (int p = 0; p < 4; ++p)
            points.push_back({random.bounded(-20, 60), random.bounded(-20, 60)});
        const bool winding = i % 2;
        const QRegion wrong =
            modelDisagreement(polygonRegion(points, winding ? win32::WINDING : win32::ALTERNATE), modelPolygon(points, winding));
        QVERIFY2(wrong.isEmpty(), qPrintable(describe(wrong)));
    }
}

void TestWinRegion::oversizedFiguresComeBackEmpty()
{
    // Corner ellipses far larger than any screen cannot be held and
    // contribute nothing. Polygons and rectangles of any size are clipped to
    // the 16-bit box: a very tall upright band is one rectangle, cut at the
    // box.
    QVERIFY(win32::CreateEllipticRgn(0, 0, 100000, 100000).isEmpty());
    // So are polygons with more than 2^23 edge crossings inside the box:
    // here 200 edges over every one of its rows.
    std::vector<win32::Point> teeth;
    for (int i = 0; i < 200; ++i)
        teeth.push_back({i * 300, i % 2 ? 2000000 : -2000000});
    QVERIFY(polygonRegion(teeth).isEmpty());
    teeth.resize(100);
    QVERIFY(!polygonRegion(teeth).isEmpty());
    const QRegion tall = polygonRegion(ring({{-1, -2000000000}, {-1, 2000000000}, {1, 2000000000}, {1, -2000000000}}));
    QCOMPARE(describe(tall), describe(regionOf({{-1, -32768, 1, 32768}})));
    // A wide flat rounded rectangle with small corners is no problem at all.
    QCOMPARE(describe(win32::CreateRoundRectRgn(0, 0, 1000000, 11, 4, 4)),
             describe(win32::CreateRoundRectRgn(0, 0, 40000, 11, 4, 4).intersected(QRect(0, 0, 32768, 11))));
}

void TestWinRegion::extremes_data()
{
    QTest::addColumn<QRegion>("got");
    QTest::addColumn<QRegion>("expected");
    const QRegion box = regionOf({{-32768, -32768, 32768, 32768}});

    QTest::newRow("rectangle over the whole 32-bit plane is the box")
        << win32::CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << box;
    QTest::newRow("reversed rectangle over the plane is the box")
        << win32::CreateRectRgn(INT_MAX, INT_MAX, INT_MIN, INT_MIN) << box;
    QTest::newRow("rectangle wholly beyond the box is empty")
        << win32::CreateRectRgn(40000, 0, INT_MAX, 10) << QRegion();
    QTest::newRow("rectangle reaching into the box keeps its part")
        << win32::CreateRectRgn(INT_MIN, -3, -32760, 4) << regionOf({{-32768, -3, -32760, 4}});

    QTest::newRow("ellipse over the whole 32-bit plane cannot be held")
        << win32::CreateEllipticRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << QRegion();
    QTest::newRow("ellipse of an empty box at INT_MIN: its pixel lies beyond the box")
        << win32::CreateEllipticRgn(INT_MIN, 0, INT_MIN, 10) << QRegion();
    QTest::newRow("ellipse of an empty box at INT_MAX is empty too")
        << win32::CreateEllipticRgn(INT_MAX, 0, INT_MAX, 10) << QRegion();
    QTest::newRow("ellipse of an empty box at the box's left edge is its last column")
        << win32::CreateEllipticRgn(-32767, 0, -32767, 10) << regionOf({{-32768, 0, -32767, 9}});
    QTest::newRow("round rect of an empty box at INT_MIN is empty")
        << win32::CreateRoundRectRgn(INT_MIN, 0, INT_MIN, 10, 4, 4) << QRegion();
    QTest::newRow("round rect with INT_MIN corners counts them as positive")
        << win32::CreateRoundRectRgn(0, 0, 20, 16, INT_MIN, INT_MIN) << win32::CreateEllipticRgn(0, 0, 20, 16);
    QTest::newRow("round rect over the plane: its corners lie far outside, the box is whole")
        << win32::CreateRoundRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 32767, 32767) << box;
    QTest::newRow("round rect 2^32 wide, 11 high, is the box's width")
        << win32::CreateRoundRectRgn(INT_MIN, 0, INT_MAX, 11, 4, 4) << regionOf({{-32768, 0, 32768, 10}});
    QTest::newRow("largest ellipse that can be held, moved across the box")
        << win32::CreateEllipticRgn(-16000, -16000, 16767, 16767)
        << win32::CreateEllipticRgn(0, 0, 32767, 32767).translated(-16000, -16000);
    QTest::newRow("largest ellipse, half beyond the box's bottom right corner")
        << win32::CreateEllipticRgn(20000, 20000, 52767, 52767)
        << win32::CreateEllipticRgn(0, 0, 32767, 32767).translated(20000, 20000).intersected(kBox);
    QTest::newRow("largest ellipse, half beyond the box's top left corner")
        << win32::CreateEllipticRgn(-50000, -50000, -17233, -17233)
        << win32::CreateEllipticRgn(0, 0, 32767, 32767).translated(-50000, -50000).intersected(kBox);

    // A comb of 4,000,000-row teeth: upright edges, so every row of the box
    // is the same stripes.
    std::vector<win32::Point> comb;
    for (int i = 0; i < 20; ++i)
        for (int y : i % 2 ? std::array{4000000, -4000000} : std::array{-4000000, 4000000})
            comb.push_back({i * 10, y});
    Spans stripes;
    for (int i = 0; i < 20; i += 2)
        stripes.emplace_back(i * 10, i * 10 + 10);
    QTest::newRow("comb of 4,000,000-row teeth")
        << polygonRegion(comb) << rowsOf(-4000000, 4000000, [&](int) { return stripes; });

    // A sawtooth of 45-degree teeth between rows 0 and 2,000,000, closed
    // along the bottom and at x = 0. Row y crosses the edges at -8,000,000,
    // -8,000,000 + y, -4,000,000 - y, -4,000,000 + y, -y and 0, and the box
    // sees only the last span, [-y, 0).
    std::vector<win32::Point> saw;
    for (int i = 0; i <= 4; ++i)
        saw.push_back({-8000000 + 2000000 * i, i % 2 ? 2000000 : 0});
    saw.push_back({0, 2000000});
    saw.push_back({-8000000, 2000000});
    QTest::newRow("sawtooth of 45-degree teeth 2,000,000 rows tall")
        << polygonRegion(saw) << rowsOf(0, 2000000, [](int y) { return Spans{{-y, 0}}; });

    // The exclusive or of two 4,000,000-row staircases, one a pixel to the
    // right of the other: row y of the first is [0, y), of the second
    // [1, y + 1), so the result is the first column and a step at x = y.
    const win32::Point a[] = {{0, 0}, {4000000, 4000000}, {0, 4000000}};
    const win32::Point b[] = {{1, 0}, {4000001, 4000000}, {1, 4000000}};
    QRegion staircase;
    win32::CombineRgn(staircase, win32::CreatePolygonRgn(a, 3, win32::ALTERNATE),
                      win32::CreatePolygonRgn(b, 3, win32::ALTERNATE), win32::RGN_XOR);
    QTest::newRow("xor of two 4,000,000-row staircases")
        << staircase << rowsOf(1, 4000000, [](int y) { return y == 1 ? Spans{{0, 2}} : Spans{{0, 1}, {y, y + 1}}; });
}

void TestWinRegion::extremes()
{
    QFETCH(QRegion, got);
    QFETCH(QRegion, expected);
    QVERIFY(got.isEmpty() || kBox.contains(got.boundingRect()));
    const QString wrong = difference(got, expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestWinRegion::zigzagAgreesWithPixelModelAtTheBoxEdges()
{
    // Zigzags of many sloping edges over millions of rows, compared with the
    // pixel model near the box's corners and edges and in its middle, where
    // clipping could go wrong.
    QRandomGenerator random(20261213);
    const QPoint probes[] = {{-32768, -32768}, {32767 - 40, -32768}, {-32768, 32767 - 40}, {32767 - 40, 32767 - 40},
                             {-20, -20}, {0, 32767 - 40}, {-32768, 0}};
    for (int i = 0; i < 6; ++i) {
        std::vector<win32::Point> points;
        const int n = 20 + 20 * i;
        for (int p = 0; p < n; ++p)
            points.push_back({random.bounded(-3000000, 3000000), p % 2 ? random.bounded(2000000, 4000000)
                                                                      : random.bounded(-4000000, -2000000)});
        const QRegion got = polygonRegion(points);
        QVERIFY(got.isEmpty() || kBox.contains(got.boundingRect()));
        const model::Figure figure = modelPolygon(points);
        for (const QPoint &probe : probes) {
            const QRect window(probe, QSize(41, 41));
            const QRegion wrong =
                testutil::disagreement(got, [&](int x, int y) { return figure.contains(x, y); }, window);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("zigzag %1 at %2,%3: %4")
                                                     .arg(i).arg(probe.x()).arg(probe.y()).arg(describe(wrong))));
        }
    }
}

void TestWinRegion::combine_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRegion>("expected");
    QTest::addColumn<int>("kind");
    // Sources: (0,0,10,10) and (5,5,15,15).
    QTest::newRow("xor leaves a hole where they overlap")
        << win32::RGN_XOR << regionOf({{0, 0, 10, 10}, {5, 5, 15, 15}}).subtracted(regionOf({{5, 5, 10, 10}}))
        << win32::COMPLEXREGION;
    QTest::newRow("and") << win32::RGN_AND << regionOf({{5, 5, 10, 10}}) << win32::SIMPLEREGION;
    QTest::newRow("or") << win32::RGN_OR << regionOf({{0, 0, 10, 10}, {5, 5, 15, 15}}) << win32::COMPLEXREGION;
    QTest::newRow("diff") << win32::RGN_DIFF << regionOf({{0, 0, 10, 10}}).subtracted(regionOf({{5, 5, 10, 10}}))
                          << win32::COMPLEXREGION;
    QTest::newRow("copy") << win32::RGN_COPY << regionOf({{0, 0, 10, 10}}) << win32::SIMPLEREGION;
    QTest::newRow("unknown mode leaves the destination") << 9 << regionOf({{40, 40, 41, 41}}) << win32::RGN_ERROR;
}

void TestWinRegion::combine()
{
    QFETCH(int, mode);
    QFETCH(QRegion, expected);
    QFETCH(int, kind);
    const QRegion a = regionOf({{0, 0, 10, 10}}), b = regionOf({{5, 5, 15, 15}});
    QRegion dest = regionOf({{40, 40, 41, 41}});
    QCOMPARE(win32::CombineRgn(dest, a, b, mode), kind);
    QCOMPARE(describe(dest), describe(expected));
    // The destination may be the first source, as the outline builder uses it.
    QRegion inPlace = a;
    win32::CombineRgn(inPlace, inPlace, b, mode);
    if (kind != win32::RGN_ERROR)
        QCOMPARE(describe(inPlace), describe(expected));
    // An exclusive or of a region with itself is empty.
    QRegion same = b;
    QCOMPARE(win32::CombineRgn(same, same, b, win32::RGN_XOR), win32::NULLREGION);
}

void TestWinRegion::exclusiveOrOfManyIsMergeOneByOne()
{
    // The sweep over many regions at once against CombineRgn one region at
    // a time, over overlapping figures of every kind, empty ones included.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 200; ++round) {
        std::vector<QRegion> regions;
        QRegion oneByOne;
        for (int i = random.bounded(0, 12); i > 0; --i) {
            const int l = random.bounded(-40, 40), t = random.bounded(-40, 40);
            const int r = l + random.bounded(-3, 60), b = t + random.bounded(-3, 60);
            switch (random.bounded(4)) {
            case 0: regions.push_back(win32::CreateRectRgn(l, t, r, b)); break;
            case 1: regions.push_back(win32::CreateEllipticRgn(l, t, r, b)); break;
            case 2: regions.push_back(win32::CreateRoundRectRgn(l, t, r, b, 9, 15)); break;
            default: regions.push_back(polygonRegion(ring({{l, t}, {r, b}, {l, b}, {r, t}})));
            }
            win32::CombineRgn(oneByOne, oneByOne, regions.back(), win32::RGN_XOR);
        }
        QCOMPARE(describe(win32::exclusiveOr(regions)), describe(oneByOne));
        std::reverse(regions.begin(), regions.end());
        QCOMPARE(describe(win32::exclusiveOr(regions)), describe(oneByOne));
    }
}

void TestWinRegion::referenceData()
{
    // Lines the reference could not answer reliably (it read memory it never
    // wrote) are comments there, "# unreliable: ...", and are not checked.
    QFile file(QStringLiteral(GDI_REGIONS_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), GDI_REGIONS_FILE);
    int checked = 0, unreliable = 0;
    QStringList failures;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("# unreliable:")))
            ++unreliable;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const std::optional<ReferenceLine> ref = parseReference(line);
        QVERIFY2(ref, qPrintable(line));
        const std::optional<QRegion> got = evaluate(*ref);
        QVERIFY2(got, qPrintable(line));
        if (!got->xored(ref->expected).isEmpty())
            failures << QStringLiteral("%1\n    got      %2").arg(line, describe(*got));
        ++checked;
    }
    qInfo("%d reference lines checked, %d unreliable ones skipped", checked, unreliable);
    QVERIFY2(checked > 10000, "the reference data looks truncated");
    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 20).join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(TestWinRegion)
#include "tst_winregion.moc"
