#include "fuzzinput.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRect>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace fuzz {

namespace {

const QRect kBox(-32768, -32768, 65536, 65536);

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

} // namespace

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

void checkInsideBox(const QRegion &region)
{
    require(region.isEmpty() || kBox.contains(region.boundingRect()), "a region reaches outside the 16-bit box");
}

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

} // namespace fuzz
