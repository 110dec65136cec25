#pragma once

// Helpers shared by the region tests: regions from explicit rectangle lists,
// comparison with the pixel model, and readable printing on mismatch.

#include "pixelmodel.h"

#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace testutil {

// Half-open l, t, r, b boxes, as the Win32 calls and the reference data
// write them.
struct Box {
    int l, t, r, b;
};

inline QRegion regionOf(std::initializer_list<Box> boxes)
{
    QRegion region;
    for (const Box &box : boxes)
        region += QRect(QPoint(box.l, box.t), QPoint(box.r - 1, box.b - 1));
    return region;
}

inline QString describe(const QRegion &region)
{
    if (region.isEmpty())
        return QStringLiteral("empty");
    QStringList parts;
    for (const QRect &r : region)
        parts << QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1);
    return parts.join(QLatin1Char(' '));
}

// The pixels within the given bounds for which a membership test holds,
// gathered run by run into a region in QRegion's own form (rows with the
// same runs merged into one band), so that describe() can compare it.
template <typename Inside>
QRegion pixelsWhere(Inside inside, const QRect &bounds)
{
    std::vector<QRect> rects;
    std::size_t bandStart = 0;  // first rectangle of the band above
    std::vector<std::pair<int, int>> previous, runs;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        runs.clear();
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (!inside(x, y))
                continue;
            const int start = x;
            while (x + 1 <= bounds.right() && inside(x + 1, y))
                ++x;
            runs.emplace_back(start, x);
        }
        if (!runs.empty() && runs == previous && rects.back().bottom() == y - 1) {
            for (std::size_t i = bandStart; i < rects.size(); ++i)
                rects[i].setBottom(y);
            continue;
        }
        bandStart = rects.size();
        for (const auto &[first, last] : runs)
            rects.emplace_back(QPoint(first, y), QPoint(last, y));
        previous = runs;
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

// The pixels within the given bounds where the region and a membership test
// disagree (empty when they agree).
template <typename Inside>
QRegion disagreement(const QRegion &region, Inside inside, const QRect &bounds)
{
    return pixelsWhere(inside, bounds).xored(region.intersected(bounds));
}

// The 16-bit box that every region is clipped to.
inline const QRect kBox(-32768, -32768, 65536, 65536);

using Spans = std::vector<std::pair<int, int>>;

// A region given row by row: spans(y) lists the spans of row y, left to
// right and apart, clipped to the box here. The rows are not merged into
// bands, so compare it by difference(), not by rectangle list.
inline QRegion rowsOf(int top, int bottom, const std::function<Spans(int)> &spans)
{
    std::vector<QRect> rects;
    for (int y = std::max(top, kBox.top()); y < std::min(bottom, kBox.bottom() + 1); ++y)
        for (auto [left, right] : spans(y)) {
            left = std::max(left, kBox.left());
            right = std::min(right, kBox.right() + 1);
            if (left < right)
                rects.emplace_back(QPoint(left, y), QPoint(right - 1, y));
        }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

// The first few pixels where two regions differ, or empty when they agree.
inline QString difference(const QRegion &got, const QRegion &expected)
{
    const QRegion wrong = got.xored(expected);
    if (wrong.isEmpty())
        return {};
    QRegion first;
    for (const QRect &r : wrong) {
        first += r;
        if (first.rectCount() >= 8)
            break;
    }
    return QStringLiteral("differ at %1 (%2 rectangles in all)").arg(describe(first)).arg(wrong.rectCount());
}

} // namespace testutil
