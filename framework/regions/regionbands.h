#pragma once

// The band form that the region layer builds its regions in, and the
// exclusive or of many regions that sweeps over it. Internal to the region
// layer (winregion.cpp states the box and the representation).

#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace win32 {

// The box that every region is clipped to: kBoxMin <= x, y < kBoxMax.
inline constexpr std::int64_t kBoxMin = -32768;
inline constexpr std::int64_t kBoxMax = 32768;

inline std::int64_t clampToBox(std::int64_t v) { return std::clamp(v, kBoxMin, kBoxMax); }

using Span = std::pair<int, int>;  // left <= x < right

// Sorts a list that is almost in order, as the crossings of a row and the
// spans of a sweep are from one row to the next: by insertion, which costs
// little more than a look at each element when few are out of place. A list
// far from order falls back to std::sort after a few moves per element, so
// no list costs more than a sort.
template <typename T, typename Less>
void sortAlmostSorted(std::vector<T> &list, Less less)
{
    std::size_t descents = 0;
    for (std::size_t i = 1; i < list.size(); ++i)
        descents += less(list[i], list[i - 1]);
    if (descents == 0)
        return;
    if (descents > 2 + list.size() / 16) {
        std::sort(list.begin(), list.end(), less);
        return;
    }
    std::size_t budget = 4 * list.size() + 16;
    for (std::size_t i = 1; i < list.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(list[j], list[j - 1]); --j) {
            std::swap(list[j], list[j - 1]);
            if (--budget == 0) {
                std::sort(list.begin(), list.end(), less);
                return;
            }
        }
    }
}

// Collects a region row by row, top to bottom, in QRegion's own form, and
// clips it to the box on the way.
class BandBuilder {
public:
    // expected: how many rectangles the region is likely to hold, when the
    // caller knows; up to that many are kept in one piece from the start.
    // Reserved memory that is never written costs address space only.
    explicit BandBuilder(std::size_t expected = 0)
        : m_expected(expected)
    {
    }

    // Adds rows top <= y < bottom with the given spans, sorted by left; the
    // spans may touch, overlap or be empty and are reused by the caller.
    void addRows(std::int64_t top, std::int64_t bottom, const std::vector<std::pair<std::int64_t, std::int64_t>> &spans)
    {
        top = clampToBox(top);
        bottom = clampToBox(bottom);
        if (top >= bottom)
            return;
        m_row.clear();
        for (const auto &[first, second] : spans) {
            const int left = int(clampToBox(first)), right = int(clampToBox(second));
            if (left >= right)
                continue;
            if (!m_row.empty() && left <= m_row.back().second)
                m_row.back().second = std::max(m_row.back().second, right);
            else
                m_row.emplace_back(left, right);
        }
        addBand(int(top), int(bottom), m_row);
    }

    // Adds rows top <= y < bottom inside the box, with spans inside the box,
    // sorted, apart and not empty; takes them over, leaving others behind.
    void addBand(int top, int bottom, std::vector<Span> &spans)
    {
        if (spans.empty())
            return;
        if (top == m_bandBottom && spans == m_spans) {
            m_bandBottom = bottom;
            return;
        }
        flush();
        m_spans.swap(spans);
        m_bandTop = top;
        m_bandBottom = bottom;
    }

    void addRow(std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right)
    {
        m_one.assign(1, {left, right});
        addRows(top, bottom, m_one);
    }

    QRegion finish()
    {
        flush();
        QRegion region;
        if (m_chunks.size() == 1) {
            region.setRects(m_chunks.front().data(), int(m_chunks.front().size()));
        } else if (!m_chunks.empty()) {
            std::vector<QRect> all;
            all.reserve(m_count);
            for (std::vector<QRect> &chunk : m_chunks) {
                all.insert(all.end(), chunk.begin(), chunk.end());
                std::vector<QRect>().swap(chunk);
            }
            region.setRects(all.data(), int(all.size()));
        }
        return region;
    }

private:
    // The rectangles go into chunks of a fixed size rather than one growing
    // array, so a large region never needs its old and new copies at once.
    void flush()
    {
        for (const Span &span : m_spans) {
            if (m_chunks.empty() || m_chunks.back().size() == m_chunks.back().capacity()) {
                m_chunks.emplace_back();
                m_chunks.back().reserve(m_chunks.size() == 1 ? std::max<std::size_t>(m_expected, 16) : kChunk);
            }
            m_chunks.back().emplace_back(QPoint(span.first, m_bandTop), QPoint(span.second - 1, m_bandBottom - 1));
        }
        m_count += m_spans.size();
        m_spans.clear();
    }

    static constexpr std::size_t kChunk = 8192;
    std::vector<std::vector<QRect>> m_chunks;
    std::size_t m_count = 0;
    std::size_t m_expected;
    std::vector<Span> m_spans;  // the band being built
    std::vector<Span> m_row;    // the row being added
    std::vector<std::pair<std::int64_t, std::int64_t>> m_one;
    int m_bandTop = 0;
    int m_bandBottom = 0;
};

} // namespace win32
