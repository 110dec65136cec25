#include "regionbands.h"

#include "winregion.h"

#include <climits>
#include <functional>
#include <span>
#include <utility>

namespace win32 {

namespace {

// A cursor over the bands of a region, for a sweep over many regions.
struct BandCursor {
    const QRect *band;     // first rectangle of the current band
    const QRect *bandEnd;  // one past its last, once the sweep is in it
    const QRect *end;      // end of the region's rectangles
    bool inside;           // the sweep has reached the current band
    int firstLeft = 0;     // of the band, once the sweep is in it
    int lastRight = 0;

    // Each band is scanned for its end once, when the sweep enters it. A
    // sweep over many regions reads each of them a little at a time, too
    // many streams at once for the processor to foresee, so the rectangles
    // a few bands on are asked for ahead.
    void enter()
    {
        inside = true;
        __builtin_prefetch(band + 16);
        bandEnd = band;
        while (bandEnd != end && bandEnd->top() == band->top())
            ++bandEnd;
        firstLeft = band->left();
        lastRight = (bandEnd - 1)->right() + 1;
    }
};

// Writes the left or the right ends of the spans of the cursors' bands, in
// the cursors' order, and INT_MAX after them; returns how many come in
// below the end before them.
template <bool Left>
std::size_t gatherEnds(const std::vector<BandCursor> &cursors, const std::vector<int> &order, int *ends)
{
    std::size_t descents = 0;
    int previous = INT_MIN;
    for (const int i : order) {
        const BandCursor &cursor = cursors[std::size_t(i)];
        for (const QRect *r = cursor.band; r != cursor.bandEnd; ++r) {
            const int x = Left ? r->left() : r->right() + 1;
            descents += x < previous;
            previous = x;
            *ends++ = x;
        }
    }
    *ends = INT_MAX;
    return descents;
}

// Which states a CombineRgn mode keeps, as a set of bits: state bit 0 says
// that the first source holds the pixel, bit 1 the second.
int keptStates(int mode)
{
    switch (mode) {
    case RGN_AND: return 0b1000;
    case RGN_OR: return 0b1110;
    case RGN_DIFF: return 0b0010;
    default: return 0b0110;
    }
}

// A walk over the ends of a band's spans, left to right: the ends rise
// strictly, since the spans of a band neither touch nor overlap.
class SpanEnds {
public:
    explicit SpanEnds(std::span<const QRect> spans)
        : m_spans(spans)
        , m_x(spans.empty() ? INT_MAX : spans.front().left())
    {
    }

    int x() const { return m_x; }  // INT_MAX after the last end
    bool inside() const { return m_inside; }

    void next()
    {
        m_inside = !m_inside;
        if (m_inside) {
            m_x = m_spans[m_index].right() + 1;
        } else {
            ++m_index;
            m_x = m_index < m_spans.size() ? m_spans[m_index].left() : INT_MAX;
        }
    }

private:
    std::span<const QRect> m_spans;
    std::size_t m_index = 0;
    int m_x;
    bool m_inside = false;
};

// The spans of a band of two regions combined by a CombineRgn mode: one walk
// over the ends of both, left to right.
void combineSpans(std::span<const QRect> a, std::span<const QRect> b, int mode, std::vector<Span> &out)
{
    const int kept = keptStates(mode);
    // A band of one region alone is kept whole or not at all.
    if (a.empty() || b.empty()) {
        if (kept >> (a.empty() ? 2 : 1) & 1)
            for (const QRect &r : a.empty() ? b : a)
                out.emplace_back(r.left(), r.right() + 1);
        return;
    }
    SpanEnds first(a), second(b);
    bool in = false;
    for (int x = std::min(first.x(), second.x()); x != INT_MAX; x = std::min(first.x(), second.x())) {
        if (first.x() == x)
            first.next();
        if (second.x() == x)
            second.next();
        const int state = int(first.inside()) | int(second.inside()) << 1;
        if (bool(kept >> state & 1) != in) {
            in = !in;
            if (in)
                out.emplace_back(x, x);
            else
                out.back().second = x;
        }
    }
}

// One sweep over the bands of many regions from top to bottom, for the
// exclusive or of all of them (RGN_XOR) or for two of them combined by a
// CombineRgn mode. The rows where a band starts or ends cut the sweep into
// stretches, and within one the result is the same on every row. Each
// cursor waits in the list of the row where it changes next
// (m_head[y - m_first], then m_next[cursor]), so each band is visited once
// however tall it is.
//
// The work of a sweep is the spans of the bands it is in, summed over its
// stretches: that is its time, give or take a logarithm, and a bound on the
// rectangles it makes. It is counted first, from the bands alone, so a
// sweep over its budget is refused before it allocates.
class Sweep {
public:
    Sweep(std::span<const QRegion *const> regions, int mode);
    std::optional<std::int64_t> work() const;
    QRegion run(std::int64_t work);

private:
    template <typename Visit>
    void forEachBand(Visit visit) const;
    void wait(int y, int cursor);
    void moveCursors(int y);
    int stretchEnd(int y) const;
    std::span<const QRect> spansOf(int cursor) const;
    void stretchSpans();
    void exclusiveSpans();

    int m_mode;
    std::vector<BandCursor> m_cursors;
    int m_first = INT_MAX;  // first row of any region
    int m_last = INT_MIN;   // row after the last of any region
    std::vector<int> m_head, m_next;
    std::vector<int> m_byLeft, m_byRight;  // the cursors in a band, roughly in order
    std::size_t m_spansInside = 0;         // the spans of their bands
    std::vector<int> m_lefts, m_rights;
    std::vector<Span> m_spans;
};

Sweep::Sweep(std::span<const QRegion *const> regions, int mode)
    : m_mode(mode)
{
    for (const QRegion *region : regions) {
        m_cursors.push_back({region->begin(), region->begin(), region->end(), false});
        if (region->isEmpty())
            continue;
        m_first = std::min(m_first, region->boundingRect().top());
        m_last = std::max(m_last, region->boundingRect().bottom() + 1);
    }
    if (m_first >= m_last)
        return;
    m_head.assign(std::size_t(m_last - m_first + 1), -1);
    m_next.assign(m_cursors.size(), -1);
    for (std::size_t i = 0; i < m_cursors.size(); ++i)
        if (m_cursors[i].band != m_cursors[i].end)
            wait(m_cursors[i].band->top(), int(i));
}

// The work, counted without moving a cursor: a band is in as many stretches
// as there are rows within it where some band of any region starts or
// ends, which one array over the rows tells for every band. Each band is in
// one stretch at least, so sources of more rectangles than the budget are
// refused at once.
std::optional<std::int64_t> Sweep::work() const
{
    std::int64_t rects = 0;
    for (const BandCursor &cursor : m_cursors)
        rects += cursor.end - cursor.band;
    if (rects > kMaxSweepWork)
        return std::nullopt;
    if (m_first >= m_last)
        return 0;
    std::vector<int> stretchesBefore(std::size_t(m_last - m_first + 1), 0);
    forEachBand([&](const QRect &band, std::int64_t) {
        stretchesBefore[std::size_t(band.top() - m_first)] = 1;
        stretchesBefore[std::size_t(band.bottom() + 1 - m_first)] = 1;
    });
    int starts = 0;
    for (int &row : stretchesBefore)
        starts += std::exchange(row, starts);
    std::int64_t work = 0;
    forEachBand([&](const QRect &band, std::int64_t spans) {
        work += spans * (stretchesBefore[std::size_t(band.bottom() + 1 - m_first)] -
                         stretchesBefore[std::size_t(band.top() - m_first)]);
    });
    if (work > kMaxSweepWork)
        return std::nullopt;
    return work;
}

// Calls visit(first rectangle, spans) for every band of every region.
template <typename Visit>
void Sweep::forEachBand(Visit visit) const
{
    for (const BandCursor &cursor : m_cursors) {
        for (const QRect *band = cursor.band, *r = band; r != cursor.end; band = r) {
            while (r != cursor.end && r->top() == band->top())
                ++r;
            visit(*band, r - band);
        }
    }
}

QRegion Sweep::run(std::int64_t work)
{
    // The result has at most one rectangle for each span visited, so room
    // for that many is taken at once: the result is then always one piece,
    // which finish() hands over without gathering chunks first. What is
    // never written costs address space only, and the budget caps it at
    // 64 MB.
    BandBuilder bands{std::size_t(work)};
    for (int y = m_first; y < m_last;) {
        moveCursors(y);
        const int to = stretchEnd(y);
        stretchSpans();
        bands.addBand(y, to, m_spans);
        y = to;
    }
    return bands.finish();
}

void Sweep::wait(int y, int cursor)
{
    m_next[std::size_t(cursor)] = m_head[std::size_t(y - m_first)];
    m_head[std::size_t(y - m_first)] = cursor;
}

int Sweep::stretchEnd(int y) const
{
    int to = y + 1;
    while (to < m_last && m_head[std::size_t(to - m_first)] < 0)
        ++to;
    return to;
}

// Moves on the cursors that change at row y: into their band, to the next
// band, or out of the sweep.
void Sweep::moveCursors(int y)
{
    bool someLeft = false;
    for (int i = std::exchange(m_head[std::size_t(y - m_first)], -1); i >= 0;) {
        BandCursor &cursor = m_cursors[std::size_t(i)];
        const int following = m_next[std::size_t(i)];
        if (cursor.inside) {
            m_spansInside -= std::size_t(cursor.bandEnd - cursor.band);
            cursor.band = cursor.bandEnd;
            cursor.inside = false;
            if (cursor.band != cursor.end && cursor.band->top() == y)
                cursor.enter();
            else if (cursor.band != cursor.end)
                wait(cursor.band->top(), i);
            someLeft = someLeft || !cursor.inside;
        } else {
            cursor.enter();
            m_byLeft.push_back(i);
            m_byRight.push_back(i);
        }
        if (cursor.inside) {
            m_spansInside += std::size_t(cursor.bandEnd - cursor.band);
            wait(cursor.band->bottom() + 1, i);
        }
        i = following;
    }
    if (!someLeft)
        return;
    const auto out = [&](int i) { return !m_cursors[std::size_t(i)].inside; };
    std::erase_if(m_byLeft, out);
    std::erase_if(m_byRight, out);
}

std::span<const QRect> Sweep::spansOf(int cursor) const
{
    const BandCursor &c = m_cursors[std::size_t(cursor)];
    return c.inside ? std::span<const QRect>(c.band, c.bandEnd) : std::span<const QRect>();
}

void Sweep::stretchSpans()
{
    m_spans.clear();
    if (m_mode != RGN_XOR)
        combineSpans(spansOf(0), spansOf(1), m_mode, m_spans);
    else if (m_byLeft.size() == 1)
        combineSpans(spansOf(m_byLeft[0]), {}, RGN_XOR, m_spans);
    else if (m_byLeft.size() == 2)
        combineSpans(spansOf(m_byLeft[0]), spansOf(m_byLeft[1]), RGN_XOR, m_spans);
    else if (m_byLeft.size() > 2)
        exclusiveSpans();
}

// The exclusive or of the bands the sweep is in: a pixel lies in an odd
// number of them exactly when an odd number of span ends lie at or left of
// it, since within one region the spans of a band neither touch nor
// overlap. The cursors are kept in order of their first left end and of
// their last right end, which change little from one stretch to the next,
// so both lists of ends come almost in order.
void Sweep::exclusiveSpans()
{
    sortAlmostSorted(m_byLeft, [&](int a, int b) {
        return m_cursors[std::size_t(a)].firstLeft < m_cursors[std::size_t(b)].firstLeft;
    });
    sortAlmostSorted(m_byRight, [&](int a, int b) {
        return m_cursors[std::size_t(a)].lastRight < m_cursors[std::size_t(b)].lastRight;
    });
    // Each list ends in INT_MAX, which no end reaches.
    m_lefts.resize(m_spansInside + 1);
    m_rights.resize(m_spansInside + 1);
    if (m_spansInside == m_byLeft.size()) {
        // One span in every band, as in ellipses and lines: the cursors in
        // order give their ends in order.
        for (std::size_t i = 0; i < m_byLeft.size(); ++i) {
            m_lefts[i] = m_cursors[std::size_t(m_byLeft[i])].firstLeft;
            m_rights[i] = m_cursors[std::size_t(m_byRight[i])].lastRight;
        }
        m_lefts.back() = m_rights.back() = INT_MAX;
    } else {
        if (gatherEnds<true>(m_cursors, m_byLeft, m_lefts.data()) > 0)
            sortAlmostSorted(m_lefts, std::less<>());
        if (gatherEnds<false>(m_cursors, m_byRight, m_rights.data()) > 0)
            sortAlmostSorted(m_rights, std::less<>());
    }

    // Ends that meet in pairs cancel; the others start or end a span.
    const int *l = m_lefts.data(), *r = m_rights.data();
    bool in = false;
    for (int x = std::min(*l, *r); x != INT_MAX; x = std::min(*l, *r)) {
        int same = 0;
        for (; *l == x; ++l)
            ++same;
        for (; *r == x; ++r)
            ++same;
        if (same % 2 == 1) {
            if (in)
                m_spans.back().second = x;
            else
                m_spans.emplace_back(x, x);
            in = !in;
        }
    }
}

const QRect kBoxRect{QPoint(int(kBoxMin), int(kBoxMin)), QPoint(int(kBoxMax) - 1, int(kBoxMax) - 1)};

// The regions of this layer lie in the box; any other is cut to it.
QRegion cutToBox(const QRegion &region)
{
    if (region.isEmpty() || kBoxRect.contains(region.boundingRect()))
        return region;
    return region.intersected(kBoxRect);
}

// Whether two regions share their rectangles, as copies of one region do.
bool sameStorage(const QRegion &a, const QRegion &b)
{
    return a.rectCount() == b.rectCount() && a.begin() == b.begin();
}

std::optional<QRegion> sweep(std::span<const QRegion *const> regions, int mode)
{
    Sweep sweep(regions, mode);
    const std::optional<std::int64_t> work = sweep.work();
    if (!work)
        return std::nullopt;
    return sweep.run(*work);
}

} // namespace

std::optional<QRegion> combineRegions(const QRegion &a, const QRegion &b, int mode)
{
    const QRegion first = cutToBox(a), second = cutToBox(b);
    if (first.isEmpty() || second.isEmpty()) {
        if (mode == RGN_AND)
            return QRegion();
        return mode == RGN_DIFF || second.isEmpty() ? first : second;
    }
    if (sameStorage(first, second))
        return mode == RGN_AND || mode == RGN_OR ? first : QRegion();
    const QRegion *both[] = {&first, &second};
    return sweep(both, mode);
}

std::optional<QRegion> boundedExclusiveOr(std::span<const QRegion> regions)
{
    std::vector<QRegion> cut;
    cut.reserve(regions.size());
    for (const QRegion &region : regions)
        if (!region.isEmpty())
            cut.push_back(cutToBox(region));
    // A region met twice cancels out: copies of one region are paired off
    // without a look at their rectangles.
    std::sort(cut.begin(), cut.end(), [](const QRegion &a, const QRegion &b) {
        return std::less<>()(a.begin(), b.begin());
    });
    std::vector<const QRegion *> odd;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        if (cut[i].isEmpty())
            continue;
        if (i + 1 < cut.size() && sameStorage(cut[i], cut[i + 1]))
            ++i;
        else
            odd.push_back(&cut[i]);
    }
    if (odd.empty())
        return QRegion();
    if (odd.size() == 1)
        return *odd.front();
    return sweep(odd, RGN_XOR);
}

QRegion exclusiveOr(std::span<const QRegion> regions)
{
    return boundedExclusiveOr(regions).value_or(QRegion());
}

} // namespace win32
