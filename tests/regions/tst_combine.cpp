// Combining regions: CombineRgn's modes and the exclusive or of many
// regions against QRegion's own operators, and the bound on their work:
// cheap sources whose combination would be huge are refused with the
// documented result, quickly and before the result is allocated.

#include "framework/regions/regionbands.h"
#include "framework/regions/winregion.h"

#include "regiontestutil.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

using testutil::Box;
using testutil::describe;
using testutil::regionOf;

namespace {

QRegion polygonRegion(const std::vector<win32::Point> &points)
{
    return win32::CreatePolygonRgn(points.data(), int(points.size()), win32::ALTERNATE);
}

// A comb of upright teeth 4 pixels apart, from the box's left edge, over
// rows -32767 to 32766: every row holds teeth / 2 spans.
QRegion comb(int teeth)
{
    std::vector<win32::Point> points;
    for (int i = 0; i < teeth; ++i) {
        const int x = -32768 + 4 * i, y = i % 2 ? -32767 : 32767;
        points.push_back({x, y});
        points.push_back({x, -y});
    }
    return polygonRegion(points);
}

// The staircase over the whole box: row y holds [-32768, y).
QRegion staircase()
{
    return polygonRegion({{-32768, -32768}, {32767, 32767}, {-32768, 32767}});
}

// Sixty-four nine-pointed stars as large as the box, each turned and moved a
// little: each one is cheap, but every row of their exclusive or differs.
std::vector<QRegion> stars()
{
    std::vector<QRegion> regions;
    for (int i = 0; i < 64; ++i) {
        std::vector<win32::Point> points;
        for (int k = 0; k < 9; ++k) {
            const double angle = 0.05 * i + k * 8 * std::numbers::pi / 9;
            points.push_back({int(std::lround(-2000 + 60.0 * i + 32000 * std::sin(angle))),
                              int(std::lround(1500 - 45.0 * i - 32000 * std::cos(angle)))});
        }
        regions.push_back(polygonRegion(points));
    }
    return regions;
}

// Small figures of every kind, overlapping, for comparison with QRegion.
QRegion anyFigure(QRandomGenerator &random)
{
    const int l = random.bounded(-40, 40), t = random.bounded(-40, 40);
    const int r = l + random.bounded(-3, 60), b = t + random.bounded(-3, 60);
    switch (random.bounded(5)) {
    case 0: return win32::CreateRectRgn(l, t, r, b);
    case 1: return win32::CreateEllipticRgn(l, t, r, b);
    case 2: return win32::CreateRoundRectRgn(l, t, r, b, 9, 15);
    case 3: return QRegion();
    default: return polygonRegion({{l, t}, {r, b}, {l, b}, {r, t}});
    }
}

} // namespace

class TestCombine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modesAgreeWithQRegion_data();
    void modesAgreeWithQRegion();
    void copiesOfOneRegion_data();
    void copiesOfOneRegion();
    void combWithinTheBoundIsExact();
    void resultsOfManyPiecesAgreeWithQRegion_data();
    void resultsOfManyPiecesAgreeWithQRegion();
    void builderKeepsBandsWiderThanAPiece();
    void hugeCombinationsAreRefused_data();
    void hugeCombinationsAreRefused();
    void manyStarsAreRefused();
};

void TestCombine::modesAgreeWithQRegion_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("and") << win32::RGN_AND;
    QTest::newRow("or") << win32::RGN_OR;
    QTest::newRow("xor") << win32::RGN_XOR;
    QTest::newRow("diff") << win32::RGN_DIFF;
}

// Each mode against QRegion's operator over random figures, in both orders
// and in place; QRegion's answers are in the same banded form.
void TestCombine::modesAgreeWithQRegion()
{
    QFETCH(int, mode);
    QRandomGenerator random(20261214);
    for (int round = 0; round < 300; ++round) {
        const QRegion a = anyFigure(random), b = anyFigure(random);
        for (const auto &[first, second] : {std::pair(a, b), std::pair(b, a)}) {
            const QRegion expected = mode == win32::RGN_AND  ? first.intersected(second)
                                     : mode == win32::RGN_OR ? first.united(second)
                                     : mode == win32::RGN_XOR ? first.xored(second)
                                                              : first.subtracted(second);
            QRegion dest = regionOf({{90, 90, 91, 91}});
            const int kind = win32::CombineRgn(dest, first, second, mode);
            QCOMPARE(describe(dest), describe(expected));
            QCOMPARE(kind, expected.isEmpty()          ? win32::NULLREGION
                           : expected.rectCount() == 1 ? win32::SIMPLEREGION
                                                       : win32::COMPLEXREGION);
            QRegion inPlace = first;
            win32::CombineRgn(inPlace, inPlace, second, mode);
            QCOMPARE(describe(inPlace), describe(expected));
        }
    }
}

void TestCombine::copiesOfOneRegion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("keepsIt");
    QTest::newRow("and keeps it") << win32::RGN_AND << true;
    QTest::newRow("or keeps it") << win32::RGN_OR << true;
    QTest::newRow("xor cancels it") << win32::RGN_XOR << false;
    QTest::newRow("diff cancels it") << win32::RGN_DIFF << false;
}

// A region combined with a copy of itself, and an exclusive or in which
// copies meet in pairs.
void TestCombine::copiesOfOneRegion()
{
    QFETCH(int, mode);
    QFETCH(bool, keepsIt);
    const QRegion ring = win32::CreateEllipticRgn(0, 0, 300, 200).xored(win32::CreateEllipticRgn(5, 5, 295, 195));
    const QRegion copy = ring;
    QRegion dest;
    win32::CombineRgn(dest, ring, copy, mode);
    QCOMPARE(describe(dest), describe(keepsIt ? ring : QRegion()));

    const QRegion other = win32::CreateRectRgn(100, 50, 400, 60);
    const std::vector<QRegion> paired{ring, other, copy, ring};
    QCOMPARE(describe(win32::exclusiveOr(paired)), describe(other.xored(ring)));
}

// A comb of 64 teeth across the staircase: 65,534 rows of 33 or so spans
// each, well within the bound, and exact.
void TestCombine::combWithinTheBoundIsExact()
{
    const QRegion teeth = comb(64), steps = staircase();
    const QRegion expected = teeth.xored(steps);
    QRegion dest;
    QCOMPARE(win32::CombineRgn(dest, teeth, steps, win32::RGN_XOR), win32::COMPLEXREGION);
    QCOMPARE(dest, expected);
    const QRegion both[] = {teeth, steps};
    QCOMPARE(win32::exclusiveOr(both), expected);
}

void TestCombine::resultsOfManyPiecesAgreeWithQRegion_data()
{
    QTest::addColumn<std::vector<QRegion>>("regions");
    std::vector<QRegion> rings, lines;
    for (int i = 0; i < 6; ++i) {
        const int l = -30000 + 1000 * i, t = -30000 + 1500 * i, w = 30000 - 37 * i, h = 30000 - 53 * i;
        rings.push_back(win32::CreateEllipticRgn(l, t, l + w, t + h));
        rings.push_back(win32::CreateEllipticRgn(l + 1, t + 1, l + w - 1, t + h - 1));
        const int x = -20000 + 5000 * i, dx = (i % 2 ? 1 : -1) * 60000 / (3 + i);
        lines.push_back(polygonRegion({{x - 1, -40000}, {x - 1 + dx, 40000}, {x + 1 + dx, 40000}, {x + 1, -40000}}));
    }
    QTest::newRow("rings of six ellipses across the box") << rings;
    QTest::newRow("six lines across the box at six slopes") << lines;
}

// Sources whose exclusive or holds a few hundred thousand rectangles, which
// the sweep hands to QRegion in pieces: the region that comes out
// is the one QRegion builds merging the sources one by one.
void TestCombine::resultsOfManyPiecesAgreeWithQRegion()
{
    QFETCH(std::vector<QRegion>, regions);
    QRegion expected;
    for (const QRegion &region : regions)
        expected ^= region;
    QVERIFY(expected.rectCount() > 10 * int(win32::BandBuilder::kPiece));
    QCOMPARE(win32::exclusiveOr(regions), expected);
    QRegion first;
    QCOMPARE(win32::CombineRgn(first, regions[0], regions[1], win32::RGN_XOR), win32::COMPLEXREGION);
    QCOMPARE(first, regions[0].xored(regions[1]));
}

// Bands of more rectangles than a piece holds, coming once pieces are
// already in use, and the bands before and after them all arrive in the
// region as they were given (the asan build sees a band written past its
// piece).
void TestCombine::builderKeepsBandsWiderThanAPiece()
{
    const int wide = int(win32::BandBuilder::kPiece) + 1;
    win32::BandBuilder builder(16);
    std::vector<QRect> given;
    const auto band = [&](int top, int bottom, const std::vector<win32::Span> &spans) {
        builder.addBand(top, bottom, spans);
        for (const auto &[left, right] : spans)
            given.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
    };
    for (int row = 0; row < 20000; ++row)
        band(-30000 + row, -30000 + row + 1, {{row % 7, row % 7 + 3}});
    int top = 1000;
    for (const int teeth : {wide, wide + 5000, 100}) {
        std::vector<win32::Span> comb;
        for (int i = 0; i < teeth; ++i)
            comb.emplace_back(-32768 + 2 * i, -32768 + 2 * i + 1);
        band(top, top + 5, comb);
        top += 1000;
    }
    band(20000, 20001, {{0, 5}});
    QRegion expected;
    expected.setRects(given.data(), int(given.size()));
    const QRegion built = builder.finish();
    QCOMPARE(built.rectCount(), int(given.size()));
    QVERIFY(std::equal(built.begin(), built.end(), given.begin()));
    QCOMPARE(built, expected);
}

void TestCombine::hugeCombinationsAreRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("and") << win32::RGN_AND;
    QTest::newRow("or") << win32::RGN_OR;
    QTest::newRow("xor") << win32::RGN_XOR;
    QTest::newRow("diff") << win32::RGN_DIFF;
}

// The comb of 4,096 teeth (2,048 rectangles) across the staircase (65,534
// rectangles) would make a new row of about 2,048 rectangles on each of
// 65,534 rows, two gigabytes: CombineRgn answers RGN_ERROR and leaves the
// destination alone, the exclusive or of the two has no value.
void TestCombine::hugeCombinationsAreRefused()
{
    QFETCH(int, mode);
    const QRegion teeth = comb(4096), steps = staircase();
    QCOMPARE(teeth.rectCount(), 2048);
    QCOMPARE(steps.rectCount(), 65534);
    const QRegion before = regionOf({{1, 2, 3, 4}});
    QRegion dest = before;
    QCOMPARE(win32::CombineRgn(dest, teeth, steps, mode), win32::RGN_ERROR);
    QCOMPARE(dest, before);
    QRegion inPlace = teeth;
    QCOMPARE(win32::CombineRgn(inPlace, inPlace, steps, mode), win32::RGN_ERROR);
    QCOMPARE(inPlace, teeth);

    const QRegion both[] = {teeth, steps};
    QVERIFY(!win32::boundedExclusiveOr(both).has_value());
    QVERIFY(win32::exclusiveOr(both).isEmpty());
    // Copying is never refused.
    QCOMPARE(win32::CombineRgn(dest, teeth, steps, win32::RGN_COPY), win32::COMPLEXREGION);
    QCOMPARE(dest, teeth);
}

// The exclusive or of 64 stars as large as the box: about eleven million
// rectangles in, more out. Refused, with no value.
void TestCombine::manyStarsAreRefused()
{
    const std::vector<QRegion> regions = stars();
    QVERIFY(!win32::boundedExclusiveOr(regions).has_value());
    QVERIFY(win32::exclusiveOr(regions).isEmpty());
    // Four of them are well within the bound, and the sweep agrees with
    // merging them one by one.
    const std::vector<QRegion> few(regions.begin(), regions.begin() + 4);
    QRegion oneByOne;
    for (const QRegion &region : few)
        QVERIFY(win32::CombineRgn(oneByOne, oneByOne, region, win32::RGN_XOR) != win32::RGN_ERROR);
    const std::optional<QRegion> all = win32::boundedExclusiveOr(few);
    QVERIFY(all.has_value());
    QCOMPARE(*all, oneByOne);
}

QTEST_APPLESS_MAIN(TestCombine)
#include "tst_combine.moc"
