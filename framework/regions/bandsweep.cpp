#include "bandsweep.h"

#include "winregion.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

namespace win32 {

namespace {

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

// The outer ends of a band in the sweep, its first left and its last right
// end, are numbered: end 2c is the first left end of cursor c, end 2c + 1
// its last right end. An outer end in the sweep's list is one number, its
// x times 2^32 plus its own number: numbers in order are ends in order of
// x, and each still says which end it is. There are no more cursors than
// rectangles in, which the work refuses beyond 2^22, so the end's number
// fits below the x with room to spare.
std::int64_t endKey(int x, std::uint32_t end) { return std::int64_t(x) * (std::int64_t(1) << 32) + end; }
int endX(std::int64_t key) { return int(key >> 32); }
std::uint32_t endNumber(std::int64_t key) { return std::uint32_t(key); }
bool isLeftEnd(std::uint32_t end) { return end % 2 == 0; }

// The ends that come an odd number of times, from ends that come in order
// of x: an end equal to the last one kept cancels it, so of equal ends one
// is left when they are odd in number and none when even. The last end kept
// is held apart, so that an end that cancels nothing, the common case,
// waits for no memory.
class OddEnds {
public:
    // Keeps the ends in ends[1], ends[2], ...; ends[0] is below every end.
    explicit OddEnds(int *ends)
        : m_kept(ends + 1)
    {
        ends[0] = m_last;
    }

    void add(int x)
    {
        if (x == m_last) {
            --m_kept;
            m_last = m_kept[-1];
        } else {
            *m_kept++ = x;
            m_last = x;
        }
    }

    int *end() const { return m_kept; }

private:
    int *m_kept;
    int m_last = INT_MIN;
};

// The left and the right ends merged in order of x: both lists are in
// order and hold as many ends.
void addMerged(OddEnds &kept, const std::vector<int> &lefts, const std::vector<int> &rights)
{
    const int *l = lefts.data(), *r = rights.data();
    const int *const leftsEnd = l + lefts.size(), *const rightsEnd = r + rights.size();
    while (l != leftsEnd && r != rightsEnd) {
        const bool left = *l <= *r;
        kept.add(left ? *l : *r);
        l += left;
        r += !left;
    }
    for (; l != leftsEnd; ++l)
        kept.add(*l);
    for (; r != rightsEnd; ++r)
        kept.add(*r);
}

} // namespace

// Each band is scanned for its end once, when the sweep enters it. A sweep
// over many regions reads each of them a little at a time, too many streams
// at once for the processor to foresee, so the rectangle sixteen places on
// is asked for ahead: sixteen bands on where a band is one rectangle, as in
// ellipses and lines.
void BandSweep::enter(int i)
{
    Cursor &cursor = m_cursors[std::size_t(i)];
    cursor.inside = true;
    __builtin_prefetch(cursor.band + std::min<std::ptrdiff_t>(16, cursor.end - cursor.band));
    cursor.bandEnd = cursor.band;
    while (cursor.bandEnd != cursor.end && cursor.bandEnd->top() == cursor.band->top())
        ++cursor.bandEnd;
    m_outerEnds[2 * std::size_t(i)] = cursor.band->left();
    m_outerEnds[2 * std::size_t(i) + 1] = (cursor.bandEnd - 1)->right() + 1;
}

BandSweep::BandSweep(std::span<const QRegion *const> regions, int mode)
    : m_mode(mode)
{
    for (const QRegion *region : regions) {
        m_cursors.push_back({region->begin(), region->begin(), region->end()});
        if (region->isEmpty())
            continue;
        m_first = std::min(m_first, region->boundingRect().top());
        m_last = std::max(m_last, region->boundingRect().bottom() + 1);
    }
    if (m_first >= m_last)
        return;
    m_head.assign(std::size_t(m_last - m_first + 1), -1);
    m_next.assign(m_cursors.size(), -1);
    m_outerEnds.assign(2 * m_cursors.size(), 0);
    for (std::size_t i = 0; i < m_cursors.size(); ++i)
        if (m_cursors[i].band != m_cursors[i].end)
            wait(m_cursors[i].band->top(), int(i));
}

// The work, counted without moving a cursor. A band is in as many
// stretches as there are rows within it where some band of any region
// starts or ends, and all its rectangles share its rows: so the work is,
// over the rows where a stretch starts, the rectangles that hold the row.
// One pass over the rectangles marks those rows and notes where
// rectangles start and end, one pass over the rows adds up. Each band is
// in one stretch at least, so sources of more rectangles than the budget
// are refused at once.
std::optional<std::int64_t> BandSweep::work() const
{
    std::int64_t rects = 0;
    for (const Cursor &cursor : m_cursors)
        rects += cursor.end - cursor.band;
    if (rects > kMaxSweepWork)
        return std::nullopt;
    if (m_first >= m_last)
        return 0;
    const std::size_t rows = std::size_t(m_last - m_first + 1);
    std::vector<int> starting(rows, 0);  // rectangles starting at the row, less those ending above it
    std::vector<std::uint8_t> stretchStarts(rows, 0);
    for (const Cursor &cursor : m_cursors) {
        for (const QRect *r = cursor.band; r != cursor.end; ++r) {
            const std::size_t top = std::size_t(r->top() - m_first), end = std::size_t(r->bottom() + 1 - m_first);
            ++starting[top];
            --starting[end];
            stretchStarts[top] = stretchStarts[end] = 1;
        }
    }
    std::int64_t work = 0;
    int holding = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        holding += starting[row];
        work += stretchStarts[row] ? holding : 0;
    }
    if (work > kMaxSweepWork)
        return std::nullopt;
    return work;
}

QRegion BandSweep::run(std::int64_t work)
{
    // The result has at most one rectangle for each span visited. A larger
    // one goes into its region piece by piece, so it is held once, not
    // twice, while it is built.
    BandBuilder bands{std::min(std::size_t(work), BandBuilder::kPiece)};
    for (int y = m_first; y < m_last;) {
        moveCursors(y);
        const int to = stretchEnd(y);
        stretchSpans();
        bands.addBand(y, to, m_spans);
        y = to;
    }
    return bands.finish();
}

void BandSweep::wait(int y, int cursor)
{
    m_next[std::size_t(cursor)] = m_head[std::size_t(y - m_first)];
    m_head[std::size_t(y - m_first)] = cursor;
}

int BandSweep::stretchEnd(int y) const
{
    int to = y + 1;
    while (to < m_last && m_head[std::size_t(to - m_first)] < 0)
        ++to;
    return to;
}

// Moves on the cursors that change at row y: into their band, to the next
// band, or out of the sweep.
void BandSweep::moveCursors(int y)
{
    bool someLeft = false;
    for (int i = std::exchange(m_head[std::size_t(y - m_first)], -1); i >= 0;) {
        Cursor &cursor = m_cursors[std::size_t(i)];
        const int following = m_next[std::size_t(i)];
        if (cursor.inside) {
            m_spansInside -= std::size_t(cursor.bandEnd - cursor.band);
            cursor.band = cursor.bandEnd;
            cursor.inside = false;
            if (cursor.band != cursor.end && cursor.band->top() == y)
                enter(i);
            else if (cursor.band != cursor.end)
                wait(cursor.band->top(), i);
            someLeft = someLeft || !cursor.inside;
        } else {
            enter(i);
            m_inside.push_back(i);
            m_ends.push_back(endKey(0, 2 * std::uint32_t(i)));
            m_ends.push_back(endKey(0, 2 * std::uint32_t(i) + 1));
        }
        if (cursor.inside) {
            m_spansInside += std::size_t(cursor.bandEnd - cursor.band);
            wait(cursor.band->bottom() + 1, i);
        }
        i = following;
    }
    if (!someLeft)
        return;
    std::erase_if(m_inside, [&](int i) { return !m_cursors[std::size_t(i)].inside; });
    std::erase_if(m_ends, [&](std::int64_t key) { return !m_cursors[endNumber(key) / 2].inside; });
}

std::span<const QRect> BandSweep::spansOf(int cursor) const
{
    const Cursor &c = m_cursors[std::size_t(cursor)];
    return c.inside ? std::span<const QRect>(c.band, c.bandEnd) : std::span<const QRect>();
}

void BandSweep::stretchSpans()
{
    m_spans.clear();
    if (m_mode != RGN_XOR)
        combineSpans(spansOf(0), spansOf(1), m_mode, m_spans);
    else if (m_inside.size() == 1)
        combineSpans(spansOf(m_inside[0]), {}, RGN_XOR, m_spans);
    else if (m_inside.size() == 2)
        combineSpans(spansOf(m_inside[0]), spansOf(m_inside[1]), RGN_XOR, m_spans);
    else if (m_inside.size() > 2)
        exclusiveSpans();
}

// The exclusive or of the bands the sweep is in: a pixel lies in an odd
// number of them exactly when an odd number of span ends lie at or left of
// it, since within one region the spans of a band neither touch nor
// overlap. So the ends that do not cancel, taken in pairs, are its spans.
void BandSweep::exclusiveSpans()
{
    sortEnds();
    m_odd.resize(2 * m_spansInside + 1);
    OddEnds kept(m_odd.data());
    if (m_spansInside == m_inside.size()) {
        // One span in every band, as in ellipses and lines: the outer ends
        // are all the ends.
        for (const std::int64_t key : m_ends)
            kept.add(endX(key));
    } else {
        gatherEnds(m_lefts, m_rights);
        addMerged(kept, m_lefts, m_rights);
    }
    m_spans.resize(std::size_t(kept.end() - (m_odd.data() + 1)) / 2);
    const int *x = m_odd.data() + 1;
    for (Span &span : m_spans) {
        span = {x[0], x[1]};
        x += 2;
    }
}

// Brings the outer ends up to date with the bands the cursors are in now,
// and into order. They change little from one stretch to the next, so they
// come almost in order.
void BandSweep::sortEnds()
{
    for (std::int64_t &key : m_ends)
        key = endKey(m_outerEnds[endNumber(key)], endNumber(key));
    sortAlmostSorted(m_ends, std::less<>());
}

// Every end of the bands, for bands of several spans: the left ends band by
// band in order of the bands' first left ends, the right ends in order of
// their last right ends, each list then sorted. Unless bands of different
// regions interleave, both come in order.
void BandSweep::gatherEnds(std::vector<int> &lefts, std::vector<int> &rights) const
{
    lefts.clear();
    rights.clear();
    std::size_t descents[2] = {0, 0};
    for (const std::int64_t key : m_ends) {
        const std::uint32_t end = endNumber(key);
        const Cursor &cursor = m_cursors[end / 2];
        std::vector<int> &ends = isLeftEnd(end) ? lefts : rights;
        for (const QRect *r = cursor.band; r != cursor.bandEnd; ++r) {
            const int x = isLeftEnd(end) ? r->left() : r->right() + 1;
            descents[end % 2] += !ends.empty() && x < ends.back();
            ends.push_back(x);
        }
    }
    if (descents[0] > 0)
        sortAlmostSorted(lefts, std::less<>());
    if (descents[1] > 0)
        sortAlmostSorted(rights, std::less<>());
}

} // namespace win32
