// libFuzzer target over the region layer and the outline builder. It links
// the model, the regions and the outline builder alone: no widget, no
// display.
//
// The first byte picks what the rest drives (by its value modulo 4):
// - 1: a window of up to 16 controls of every kind, some inside frames,
//   with lengths from the same extremes, any Shape and BackStyle values and
//   any density (twips per pixel, NaN, infinities and denormals included), in
//   twips or in pixels, whose outline the builder computes on the
//   display-free window model;
// - any other value: a program of up to 8 region calls (CreateRectRgn,
//   CreateEllipticRgn, CreateRoundRectRgn, CreatePolygonRgn, CombineRgn and
//   the exclusive or of many regions) over four region slots, with 32-bit
//   arguments that lean towards the extremes.
// Windows shaped whole as forms are fuzz_forms.cpp's, in the same format.
//
// Besides the sanitizers' own checks, every region must lie inside the
// 16-bit box, and the one-sweep exclusive or must agree with merging the
// regions one after another.

#include "fuzzinput.h"

#include "about/outline.h"
#include "framework/model/window.h"
#include "framework/regions/winregion.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRegion>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using namespace fuzz;

void regionCalls(FuzzedDataProvider &data)
{
    std::array<QRegion, 4> slots;
    std::size_t pointsLeft = 64;
    const int calls = data.ConsumeIntegralInRange(1, 8);
    for (int call = 0; call < calls && data.remaining_bytes() > 0; ++call) {
        QRegion &slot = slots[data.ConsumeIntegralInRange<std::size_t>(0, slots.size() - 1)];
        switch (data.ConsumeIntegralInRange(0, 5)) {
        case 0: {
            const int l = anyInt(data), t = anyInt(data), r = anyInt(data), b = anyInt(data);
            slot = win32::CreateRectRgn(l, t, r, b);
            break;
        }
        case 1: {
            const int l = anyInt(data), t = anyInt(data), r = anyInt(data), b = anyInt(data);
            slot = win32::CreateEllipticRgn(l, t, r, b);
            break;
        }
        case 2: {
            const int l = anyInt(data), t = anyInt(data), r = anyInt(data), b = anyInt(data);
            const int cw = anyInt(data), ch = anyInt(data);
            slot = win32::CreateRoundRectRgn(l, t, r, b, cw, ch);
            break;
        }
        case 3: {
            // Up to 64 points in all the polygons of an input: enough for
            // zigzags of every shape, while the work (rows times edges, up
            // to 65,536 rows each) stays within the runner's limits of time
            // and memory under the sanitizers.
            std::vector<win32::Point> points(data.ConsumeIntegralInRange<std::size_t>(0, pointsLeft));
            pointsLeft -= points.size();
            for (win32::Point &p : points)
                p = {anyInt(data), anyInt(data)};
            const int mode = data.ConsumeBool() ? win32::ALTERNATE : data.ConsumeIntegralInRange(0, 3);
            slot = win32::CreatePolygonRgn(points.data(), int(points.size()), mode);
            break;
        }
        case 4: {
            const QRegion &a = slots[data.ConsumeIntegralInRange<std::size_t>(0, slots.size() - 1)];
            const QRegion &b = slots[data.ConsumeIntegralInRange<std::size_t>(0, slots.size() - 1)];
            win32::CombineRgn(slot, a, b, data.ConsumeIntegralInRange(0, 6));
            break;
        }
        default: {
            const QRegion all = win32::exclusiveOr(slots);
            QRegion oneByOne;
            for (const QRegion &region : slots)
                win32::CombineRgn(oneByOne, oneByOne, region, win32::RGN_XOR);
            require(all == oneByOne, "the exclusive or in one sweep differs from merging one by one");
            slot = all;
        }
        }
        checkInsideBox(slot);
    }
}

void outline(FuzzedDataProvider &data)
{
    const double density = anyDensity(data);
    const form::WindowDesc desc = anyWindow(data);
    form::Window window(desc, density);
    checkInsideBox(Transparent::controlOutline(window));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    switch (data.ConsumeIntegral<std::uint8_t>() % 4) {
    case 1: outline(data); break;
    default: regionCalls(data);
    }
    return 0;
}
