#pragma once

// Between the program's region values (QRegion, in pixels) and GDI's own
// region objects, for the Windows build: the region functions there are
// GDI's, and a window's region is read back from the window itself.

#include <QRegion>

struct HRGN__;
using HRGN = HRGN__ *;

namespace win32 {

// A new GDI region holding exactly the pixels of region; the caller owns it
// (DeleteObject). Null when GDI cannot make it.
HRGN toGdiRegion(const QRegion &region);

// The pixels of a GDI region, read back with GetRegionData.
QRegion fromGdiRegion(HRGN region);

} // namespace win32
