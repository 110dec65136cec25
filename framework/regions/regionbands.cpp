#include "regionbands.h"

#include "winregion.h"

#include <climits>
#include <functional>
#include <span>
#include <utility>

namespace win32 {

namespace {

// A cursor over the bands of a region, for the exclusive or of many regions
// in one sweep.
struct BandCursor {
    const QRect *band;  // first rectangle of the current band
    const QRect *end;   // end of the region's rectangles
    bool inside;        // the sweep has reached the current band

    const QRect *bandEnd() const
    {
        const QRect *r = band;
        while (r != end && r->top() == band->top())
            ++r;
        return r;
    }
};

// The exclusive or of many regions, in one sweep over their bands from top
// to bottom; each band is visited once. The rows where a band starts or ends
// cut the sweep into stretches, and within one the result is the same on
// every row: a pixel lies in an odd number of the regions exactly when an
// odd number of span ends lie at or left of it, since within one region the
// spans of a band neither touch nor overlap. Each cursor waits in the list
// of the row where it changes next (m_head[y - m_first], then m_next[cursor]).
class XorSweep {
public:
    explicit XorSweep(std::span<const QRegion> regions);
    QRegion run();

private:
    void wait(int y, int cursor);
    void moveCursors(int y);
    void stretchSpans();

    std::vector<QRegion> m_cut;  // regions from elsewhere, cut to the box
    std::vector<BandCursor> m_cursors;
    int m_first = INT_MAX;  // first row of any region
    int m_last = INT_MIN;   // row after the last of any region
    std::vector<int> m_head, m_next;
    std::vector<int> m_inside;  // the cursors in a band, roughly left to right
    std::vector<int> m_lefts, m_rights, m_ends;
    std::vector<Span> m_spans;
};

XorSweep::XorSweep(std::span<const QRegion> regions)
{
    // The regions of this layer lie in the box; any other is cut to it.
    const QRect box{QPoint(int(kBoxMin), int(kBoxMin)), QPoint(int(kBoxMax) - 1, int(kBoxMax) - 1)};
    m_cut.reserve(regions.size());
    for (const QRegion &region : regions) {
        const QRegion *r = &region;
        if (!region.isEmpty() && !box.contains(region.boundingRect()))
            r = &m_cut.emplace_back(region.intersected(box));
        if (r->isEmpty())
            continue;
        m_cursors.push_back({r->begin(), r->end(), false});
        m_first = std::min(m_first, r->boundingRect().top());
        m_last = std::max(m_last, r->boundingRect().bottom() + 1);
    }
    if (m_cursors.empty())
        return;
    m_head.assign(std::size_t(m_last - m_first + 1), -1);
    m_next.assign(m_cursors.size(), -1);
    for (std::size_t i = 0; i < m_cursors.size(); ++i)
        wait(m_cursors[i].band->top(), int(i));
}

QRegion XorSweep::run()
{
    // The result often has about as many rectangles as went in, or more.
    std::size_t rects = 0;
    for (const BandCursor &cursor : m_cursors)
        rects += std::size_t(cursor.end - cursor.band);
    BandBuilder bands(2 * rects);
    for (int y = m_first; y < m_last;) {
        moveCursors(y);
        int to = y + 1;
        while (to < m_last && m_head[std::size_t(to - m_first)] < 0)
            ++to;
        stretchSpans();
        bands.addBand(y, to, m_spans);
        y = to;
    }
    return bands.finish();
}

void XorSweep::wait(int y, int cursor)
{
    m_next[std::size_t(cursor)] = m_head[std::size_t(y - m_first)];
    m_head[std::size_t(y - m_first)] = cursor;
}

// Moves on the cursors that change at row y: into their band, to the next
// band, or out of the sweep.
void XorSweep::moveCursors(int y)
{
    for (int i = std::exchange(m_head[std::size_t(y - m_first)], -1); i >= 0;) {
        BandCursor &cursor = m_cursors[std::size_t(i)];
        const int following = m_next[std::size_t(i)];
        if (cursor.inside) {
            cursor.band = cursor.bandEnd();
            cursor.inside = cursor.band != cursor.end && cursor.band->top() == y;
            if (!cursor.inside && cursor.band != cursor.end)
                wait(cursor.band->top(), i);
        } else {
            cursor.inside = true;
            m_inside.push_back(i);
        }
        if (cursor.inside)
            wait(cursor.band->bottom() + 1, i);
        i = following;
    }
    std::erase_if(m_inside, [&](int i) { return !m_cursors[std::size_t(i)].inside; });
}

// The spans of the current stretch, from the span ends of the bands the
// sweep is in.
void XorSweep::stretchSpans()
{
    // With the cursors in order of their first span, the left ends come
    // almost in order; the right ends of nested spans do not, so they are
    // sorted on their own and the two lists merged.
    sortAlmostSorted(m_inside, [&](int a, int b) {
        return m_cursors[std::size_t(a)].band->left() < m_cursors[std::size_t(b)].band->left();
    });
    m_lefts.clear();
    m_rights.clear();
    for (const int i : m_inside) {
        const BandCursor &cursor = m_cursors[std::size_t(i)];
        for (const QRect *r = cursor.band; r != cursor.end && r->top() == cursor.band->top(); ++r) {
            m_lefts.push_back(r->left());
            m_rights.push_back(r->right() + 1);
        }
    }
    sortAlmostSorted(m_lefts, std::less<>());
    sortAlmostSorted(m_rights, std::less<>());
    m_ends.resize(m_lefts.size() + m_rights.size());
    std::merge(m_lefts.begin(), m_lefts.end(), m_rights.begin(), m_rights.end(), m_ends.begin());

    // Ends that meet in pairs cancel; the others start or end a span.
    m_spans.clear();
    bool in = false;
    for (std::size_t i = 0; i < m_ends.size();) {
        std::size_t same = i;
        while (same < m_ends.size() && m_ends[same] == m_ends[i])
            ++same;
        if ((same - i) % 2 == 1) {
            if (in)
                m_spans.back().second = m_ends[i];
            else
                m_spans.emplace_back(m_ends[i], m_ends[i]);
            in = !in;
        }
        i = same;
    }
}

} // namespace

QRegion exclusiveOr(std::span<const QRegion> regions)
{
    XorSweep sweep(regions);
    return sweep.run();
}

} // namespace win32
