// The region functions of winregion.h in the Windows build: each one is the
// GDI call of the same name, and its result is read back into a QRegion with
// GetRegionData. Elsewhere winregion.cpp stands in for them with the same
// pixels (tests/data/gdi_regions.txt holds both to the same reference).

#include "framework/regions/winregion.h"
#include "win32gdi.h"

#include <memory>
#include <type_traits>
#include <vector>

// After the program's own headers: wingdi.h defines RGN_XOR, ALTERNATE and
// the other names of winregion.h as macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace win32 {

namespace {

struct RegionDeleter {
    void operator()(HRGN region) const { DeleteObject(region); }
};
using GdiRegion = std::unique_ptr<std::remove_pointer_t<HRGN>, RegionDeleter>;

// The pixels of a region just made, which is then released.
QRegion taken(HRGN made)
{
    const GdiRegion region(made);
    return region ? fromGdiRegion(region.get()) : QRegion();
}

} // namespace

HRGN toGdiRegion(const QRegion &region)
{
    std::vector<char> buffer(sizeof(RGNDATAHEADER) + sizeof(RECT) * std::size_t(region.rectCount()));
    auto *data = reinterpret_cast<RGNDATA *>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = DWORD(region.rectCount());
    data->rdh.nRgnSize = DWORD(sizeof(RECT) * std::size_t(region.rectCount()));
    const QRect bounds = region.boundingRect();
    data->rdh.rcBound = {bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    auto *rects = reinterpret_cast<RECT *>(data->Buffer);
    for (const QRect &rect : region)
        *rects++ = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    return ExtCreateRegion(nullptr, DWORD(buffer.size()), data);
}

QRegion fromGdiRegion(HRGN region)
{
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER))
        return {};
    std::vector<char> buffer(size);
    auto *data = reinterpret_cast<RGNDATA *>(buffer.data());
    if (GetRegionData(region, size, data) != size)
        return {};
    QRegion pixels;
    const auto *rects = reinterpret_cast<const RECT *>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        const RECT &r = rects[i];
        if (r.left < r.right && r.top < r.bottom)
            pixels += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    return pixels;
}

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
    return taken(::CreateRectRgn(left, top, right, bottom));
}

QRegion CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return taken(::CreateEllipticRgn(left, top, right, bottom));
}

QRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    return taken(::CreateRoundRectRgn(left, top, right, bottom, cornerWidth, cornerHeight));
}

QRegion CreatePolygonRgn(const Point *points, int count, int fillMode)
{
    std::vector<POINT> gdiPoints;
    for (int i = 0; i < count; ++i)
        gdiPoints.push_back({points[i].x, points[i].y});
    return taken(::CreatePolygonRgn(gdiPoints.data(), count, fillMode));
}

int CombineRgn(QRegion &dest, const QRegion &src1, const QRegion &src2, int mode)
{
    const GdiRegion result(::CreateRectRgn(0, 0, 0, 0));
    const GdiRegion first(toGdiRegion(src1)), second(toGdiRegion(src2));
    const int kind = ::CombineRgn(result.get(), first.get(), second.get(), mode);
    if (kind != ERROR)
        dest = fromGdiRegion(result.get());
    return kind;
}

std::optional<QRegion> boundedExclusiveOr(std::span<const QRegion> regions)
{
    const GdiRegion accumulated(::CreateRectRgn(0, 0, 0, 0));
    for (const QRegion &region : regions) {
        const GdiRegion next(toGdiRegion(region));
        if (::CombineRgn(accumulated.get(), accumulated.get(), next.get(), RGN_XOR) == ERROR)
            return std::nullopt;
    }
    return fromGdiRegion(accumulated.get());
}

QRegion exclusiveOr(std::span<const QRegion> regions) { return boundedExclusiveOr(regions).value_or(QRegion()); }

} // namespace win32
