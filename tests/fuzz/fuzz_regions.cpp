// libFuzzer target over the region layer and the outline builder.
//
// The first byte picks what the rest drives (by its value modulo 4):
// - 0, 2: a program of up to 8 region calls (CreateRectRgn,
//   CreateEllipticRgn, CreateRoundRectRgn, CreatePolygonRgn, CombineRgn and
//   the exclusive or of many regions) over four region slots, with 32-bit
//   arguments that lean towards the extremes;
// - 1: a window of up to 16 controls of every kind, some inside frames,
//   with lengths from the same extremes, any Shape and BackStyle values and
//   any density (twips per pixel, NaN, infinities and denormals included), in
//   twips or in pixels, whose outline the builder computes on the
//   display-free window model;
// - 3: such a window loaded as a form on Qt's offscreen platform (at the
//   screen's own density), which ShapeWindowToControls shapes whole: scale
//   mode, border test, outline and the region set on the window.
//
// Besides the sanitizers' own checks, every region must lie inside the
// 16-bit box, the one-sweep exclusive or must agree with merging the
// regions one after another, and a combination refused as too much work
// must leave its destination as it was.

#include "about/transparent.h"
#include "framework/description.h"
#include "framework/form.h"
#include "framework/window.h"
#include "framework/windowshape.h"
#include "framework/winregion.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QEvent>
#include <QRect>
#include <QRegion>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {

const QRect kBox(-32768, -32768, 65536, 65536);

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_regions: %s\n", what);
        std::abort();
    }
}

void checkInsideBox(const QRegion &region)
{
    require(region.isEmpty() || kBox.contains(region.boundingRect()), "a region reaches outside the 16-bit box");
}

// A 32-bit value: often one of the edges where arithmetic goes wrong, often
// a small one, otherwise anything.
int anyInt(FuzzedDataProvider &data)
{
    static constexpr int kEdges[] = {0, 1, -1, 2, -2, 3, 15, 16, 32766, 32767, 32768, -32767, -32768, -32769, 65535,
                                     65536, 1 << 24, 4000000, -4000000, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1,
                                     INT_MAX / 2, INT_MIN / 2, 491520, -491520};
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return data.PickValueInArray(kEdges);
    case 1: return data.ConsumeIntegralInRange(-64, 64);
    case 2: {
        // Next to an edge, wrapping around as 32-bit arithmetic does.
        const std::int64_t near = std::int64_t(data.PickValueInArray(kEdges)) + data.ConsumeIntegralInRange(-3, 3);
        return int(std::uint32_t(near));
    }
    default: return data.ConsumeIntegral<int>();
    }
}

std::int16_t anyInt16(FuzzedDataProvider &data)
{
    return data.ConsumeBool() ? std::int16_t(data.ConsumeIntegralInRange(-1, 7)) : data.ConsumeIntegral<std::int16_t>();
}

double anyDensity(FuzzedDataProvider &data)
{
    static constexpr double kDensities[] = {15, 12, 7.5, 1, 0, -15, 1e-30, 1e30, 1e-310,
                                            std::numeric_limits<double>::infinity(),
                                            -std::numeric_limits<double>::infinity(),
                                            std::numeric_limits<double>::quiet_NaN()};
    if (data.ConsumeBool())
        return data.PickValueInArray(kDensities);
    double value = 0;
    const auto bytes = data.ConsumeBytes<unsigned char>(sizeof value);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<unsigned char *>(&value));
    return value;
}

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
            const QRegion before = slot;
            if (win32::CombineRgn(slot, a, b, data.ConsumeIntegralInRange(0, 6)) == win32::RGN_ERROR)
                require(slot == before, "a refused CombineRgn changed its destination");
            break;
        }
        default: {
            // Either may be refused as too much work where the other is not;
            // where both answer, they agree.
            const std::optional<QRegion> all = win32::boundedExclusiveOr(slots);
            QRegion oneByOne;
            bool refused = false;
            for (const QRegion &region : slots)
                refused = win32::CombineRgn(oneByOne, oneByOne, region, win32::RGN_XOR) == win32::RGN_ERROR || refused;
            require(!all || refused || *all == oneByOne, "the exclusive or in one sweep differs from merging one by one");
            require(all.has_value() || win32::exclusiveOr(slots).isEmpty(), "a refused exclusive or is not empty");
            slot = all.value_or(QRegion());
        }
        }
        checkInsideBox(slot);
    }
}

form::ControlDesc anyControl(FuzzedDataProvider &data, int depth)
{
    static constexpr form::ControlKind kKinds[] = {
        form::ControlKind::Line,     form::ControlKind::Shape,    form::ControlKind::Shape,
        form::ControlKind::PictureBox, form::ControlKind::Frame, form::ControlKind::ComboBox,
        form::ControlKind::CommandButton};
    form::ControlDesc c{.kind = data.PickValueInArray(kKinds), .name = "Control"};
    c.left = anyInt(data), c.top = anyInt(data), c.width = anyInt(data), c.height = anyInt(data);
    c.x1 = anyInt(data), c.y1 = anyInt(data), c.x2 = anyInt(data), c.y2 = anyInt(data);
    c.shape = anyInt16(data);
    c.backStyle = anyInt16(data);
    c.visible = data.ConsumeBool();
    if (c.kind == form::ControlKind::Frame && depth == 0)
        for (int i = data.ConsumeIntegralInRange(0, 3); i > 0; --i)
            c.children.push_back(anyControl(data, depth + 1));
    return c;
}

std::size_t countControls(const std::vector<form::ControlDesc> &controls)
{
    std::size_t n = controls.size();
    for (const form::ControlDesc &c : controls)
        n += countControls(c.children);
    return n;
}

form::WindowDesc anyWindow(FuzzedDataProvider &data)
{
    form::WindowDesc desc{.name = "Fuzz", .borderStyle = form::BorderStyle::None,
                          .scaleMode = data.ConsumeBool() ? form::ScaleMode::Pixels : form::ScaleMode::Twips};
    while (countControls(desc.controls) < 16 && data.remaining_bytes() > 0) {
        desc.controls.push_back(anyControl(data, 0));
        while (countControls(desc.controls) > 16)
            desc.controls.back().children.pop_back();
    }
    return desc;
}

void outline(FuzzedDataProvider &data)
{
    const double density = anyDensity(data);
    const form::WindowDesc desc = anyWindow(data);
    form::Window window(desc, density);
    checkInsideBox(Transparent::controlOutline(window));
}

void shapedForm(FuzzedDataProvider &data)
{
    const form::WindowDesc desc = anyWindow(data);
    {
        form::Form window(desc, {});
        Transparent::ShapeWindowToControls(window);
        const std::optional<QRegion> region = win32::GetWindowRgn(window.hWnd());
        require(region.has_value(), "the shaped window has no region");
        checkInsideBox(*region);
        window.unload();
    }
    // The widgets of an unloaded form go at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    switch (data.ConsumeIntegral<std::uint8_t>() % 4) {
    case 1: outline(data); break;
    case 3: shapedForm(data); break;
    default: regionCalls(data);
    }
    return 0;
}
