#pragma once

// The sweep that combines regions: one pass over the bands of all of them
// from top to bottom. Internal to the region layer (regionbands.h holds the
// band form it reads and writes).

#include "regionbands.h"

#include <QRect>
#include <QRegion>

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace win32 {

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
class BandSweep {
public:
    BandSweep(std::span<const QRegion *const> regions, int mode);
    std::optional<std::int64_t> work() const;
    QRegion run(std::int64_t work);

private:
    // A cursor over the bands of one region.
    struct Cursor {
        const QRect *band;     // first rectangle of the current band
        const QRect *bandEnd;  // one past its last, once the sweep is in it
        const QRect *end;      // end of the region's rectangles
        bool inside = false;   // the sweep has reached the current band
    };

    void wait(int y, int cursor);
    void moveCursors(int y);
    void enter(int cursor);
    int stretchEnd(int y) const;
    std::span<const QRect> spansOf(int cursor) const;
    void stretchSpans();
    void exclusiveSpans();
    void sortEnds();
    void gatherEnds(std::vector<int> &lefts, std::vector<int> &rights) const;

    int m_mode;
    std::vector<Cursor> m_cursors;
    int m_first = INT_MAX;  // first row of any region
    int m_last = INT_MIN;   // row after the last of any region
    std::vector<int> m_head, m_next;
    std::vector<int> m_inside;      // the cursors in a band, in no order
    std::size_t m_spansInside = 0;  // the spans of their bands
    // The first left and the last right end of each cursor's band, once
    // the sweep is in it, and those of the bands it is in as a list kept
    // roughly in order from one stretch to the next (endKey).
    std::vector<int> m_outerEnds;
    std::vector<std::int64_t> m_ends;
    std::vector<int> m_lefts, m_rights;  // every end, for bands of several spans
    std::vector<int> m_odd;              // the ends that do not cancel
    std::vector<Span> m_spans;
};

} // namespace win32
