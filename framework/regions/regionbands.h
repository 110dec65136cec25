#pragma once

// The band form that the region layer builds its regions in, and the
// combinations of regions by a sweep over it (bandsweep.h). Internal to the
// region layer (winregion.cpp states the box and the representation).

#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <span>
#include <utility>
#include <vector>

namespace win32 {

// The box that every region is clipped to: kBoxMin <= x, y < kBoxMax.
inline constexpr std::int64_t kBoxMin = -32768;
inline constexpr std::int64_t kBoxMax = 32768;

inline std::int64_t clampToBox(std::int64_t v) { return std::clamp(v, kBoxMin, kBoxMax); }

using Span = std::pair<int, int>;  // left <= x < right

// The most work a combination may take: the spans of the bands a sweep is
// in, summed over the stretches of rows where none of them changes. It is
// also the most rectangles the result can have (2^22 of them, 64 MB), as
// for the largest polygon.
inline constexpr std::int64_t kMaxSweepWork = std::int64_t(1) << 22;

// a combined with b by a CombineRgn mode other than RGN_COPY, both cut to
// the box; empty when the sweep would take more than kMaxSweepWork, found
// out before anything is allocated for the result.
std::optional<QRegion> combineRegions(const QRegion &a, const QRegion &b, int mode);

// Sorts a list that is almost in order, as the crossings of a row and the
// ends of a sweep are from one row to the next: by insertion, which costs
// little more than a look at each element when few are out of place. A list
// far from order falls back to std::sort after a few moves per element, so
// no list costs much more than a sort.
template <typename T, typename Less>
void sortAlmostSorted(std::vector<T> &list, Less less)
{
    std::size_t budget = 4 * list.size() + 16;
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (!less(list[i], list[i - 1]))
            continue;
        T item = std::move(list[i]);
        std::size_t j = i;
        do {
            list[j] = std::move(list[j - 1]);
            --j;
        } while (j > 0 && less(item, list[j - 1]));
        list[j] = std::move(item);
        if (budget <= i - j) {
            std::sort(list.begin(), list.end(), less);
            return;
        }
        budget -= i - j;
    }
}

// Collects a region row by row, top to bottom, in QRegion's own form, and
// clips it to the box on the way. Each band goes straight into a piece of
// memory as its rectangles; rows that repeat the band above only move its
// bottom. A full piece is appended to the region, which holds the bands
// before it in QRegion's own list, and is then written again from its
// start. So a large region costs its own list and one piece, where a piece
// as large as the region would cost it twice over.
class BandBuilder {
public:
    // The rectangles of a piece taken once the first is full, unless that
    // one holds more or a band needs more: 256 KB, so that the piece, and
    // the region it becomes to be appended, cost little beside the region
    // they go into.
    static constexpr std::size_t kPiece = 16384;

    // first: the rectangles of the first piece. A region of up to that many
    // is built in one piece and handed over whole; room never used costs
    // address space only.
    explicit BandBuilder(std::size_t first = 0)
        : m_first(first)
    {
    }

    // Adds rows top <= y < bottom inside the box, with spans inside the box,
    // sorted, apart and not empty.
    void addBand(int top, int bottom, const std::vector<Span> &spans)
    {
        if (spans.empty())
            return;
        if (top == m_bandBottom && spans.size() == m_bandSize) {
            const QRect *band = m_write - m_bandSize;
            if (std::equal(spans.begin(), spans.end(), band, [](const Span &span, const QRect &r) {
                    return span.first == r.left() && span.second == r.right() + 1;
                })) {
                extendLastBand(bottom);
                return;
            }
        }
        makeRoom(spans.size());
        for (const auto &[left, right] : spans)
            *m_write++ = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        startBand(bottom, spans.size());
    }

    // Rows top <= y < bottom with the one span left <= x < right, which
    // is how ellipses and rounded rectangles come, a run of rows of one
    // inset at a time.
    void addRow(std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right)
    {
        top = clampToBox(top), bottom = clampToBox(bottom), left = clampToBox(left), right = clampToBox(right);
        if (top < bottom && left < right)
            addSpan(int(top), int(bottom), int(left), int(right));
    }

    QRegion finish();

private:
    struct FreeDeleter {
        void operator()(QRect *rects) const { std::free(rects); }
    };

    void addSpan(int top, int bottom, int left, int right)
    {
        if (top == m_bandBottom && m_bandSize == 1) {
            QRect &last = m_write[-1];
            if (last.left() == left && last.right() + 1 == right) {
                extendLastBand(bottom);
                return;
            }
        }
        makeRoom(1);
        *m_write++ = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        startBand(bottom, 1);
    }

    // Room for a new band of the given rectangles in the piece.
    void makeRoom(std::size_t rects)
    {
        if (std::size_t(m_end - m_write) < rects)
            nextPiece(rects);
    }

    void nextPiece(std::size_t rects);
    void appendPiece();

    void startBand(int bottom, std::size_t rects)
    {
        m_bandBottom = bottom;
        m_bandSize = rects;
    }

    void extendLastBand(int bottom)
    {
        for (QRect *r = m_write - m_bandSize; r != m_write; ++r)
            r->setBottom(bottom - 1);
        m_bandBottom = bottom;
    }

    static_assert(std::is_trivially_copyable_v<QRect> && std::is_trivially_destructible_v<QRect>);
    QRegion m_region;  // the bands of the pieces before this one
    // Allocated raw and written rectangle by rectangle, so room never used
    // costs address space only.
    std::unique_ptr<QRect[], FreeDeleter> m_piece;
    QRect *m_write = nullptr;  // where the next rectangle goes, in the piece
    QRect *m_end = nullptr;    // the end of the piece
    std::size_t m_first;
    std::size_t m_bandSize = 0;  // rectangles of the last band, just before m_write
    int m_bandBottom = 0;
};

} // namespace win32
