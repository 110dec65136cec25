#include "regionbands.h"

#include "bandsweep.h"
#include "winregion.h"

#include <functional>
#include <span>
#include <utility>

namespace win32 {

namespace {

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
    BandSweep sweep(regions, mode);
    const std::optional<std::int64_t> work = sweep.work();
    if (!work)
        return std::nullopt;
    return sweep.run(*work);
}

} // namespace

QRegion BandBuilder::finish()
{
    appendPiece();
    m_piece.reset();
    m_write = m_end = nullptr;
    return std::move(m_region);
}

// A new band does not fit: the bands in the piece go into the region and
// the piece is written again from its start, or another is taken when it
// is smaller than kPiece or than the band. The new band differs from the
// last band in the piece, or leaves rows between them, so QRegion appends
// the piece as it is and the region keeps its own form. After bad_alloc
// the builder cannot be used again.
void BandBuilder::nextPiece(std::size_t rects)
{
    appendPiece();
    const std::size_t room = std::size_t(m_end - m_piece.get());
    if (room < rects || (m_piece && room < kPiece)) {
        const std::size_t size = std::max({m_piece ? kPiece : m_first, rects, std::size_t(16)});
        m_piece.reset();
        m_write = m_end = nullptr;
        m_piece.reset(static_cast<QRect *>(std::malloc(size * sizeof(QRect))));
        if (!m_piece)
            throw std::bad_alloc();
        m_end = m_piece.get() + size;
    }
    m_write = m_piece.get();
}

void BandBuilder::appendPiece()
{
    if (m_write == m_piece.get())
        return;
    const int rects = int(m_write - m_piece.get());
    if (m_region.isEmpty()) {
        m_region.setRects(m_piece.get(), rects);
        return;
    }
    QRegion piece;
    piece.setRects(m_piece.get(), rects);
    m_region += piece;
}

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
