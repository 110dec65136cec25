// The cost of the outline builder's region (the merge of every control's
// figure), for the about window and for windows of 100 and 1000 random
// controls. The counters give the time per control and per band (a row of
// pixels of one control's figure).

#include "about/frmtrans.h"
#include "about/outline.h"
#include "framework/model/description.h"
#include "framework/model/window.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

using form::ControlKind;

constexpr int kTwips = 15;

// Random controls of every kind the builder tells apart, 10 to 120 pixels a
// side. The window grows with the number of controls (100 controls on
// 2000 x 1500 pixels), so that the controls overlap equally often whatever
// their number and the cost per band shows how the merging scales.
form::WindowDesc randomWindow(int count, unsigned seed, double &bands)
{
    std::mt19937 random(seed);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const double scale = std::sqrt(count / 100.0);
    const int width = int(2000 * scale), height = int(1500 * scale);
    form::WindowDesc desc{.name = "Bench", .borderStyle = form::BorderStyle::None, .clientWidth = width * kTwips,
                          .clientHeight = height * kTwips};
    bands = 0;
    for (int i = 0; i < count; ++i) {
        form::ControlDesc c{.kind = ControlKind::Shape, .name = "Control"};
        const int pick = uniform(0, 9);
        if (pick < 2) {
            c.kind = ControlKind::Line;
            c.x1 = uniform(0, width - 100) * kTwips, c.y1 = uniform(0, height - 100) * kTwips;
            c.x2 = c.x1 + uniform(-100, 100) * kTwips, c.y2 = c.y1 + uniform(-100, 100) * kTwips;
            bands += std::abs(c.y2 - c.y1) / kTwips + 1;
            desc.controls.push_back(c);
            continue;
        }
        if (pick < 4)
            c.kind = ControlKind::PictureBox;
        c.shape = std::int16_t(uniform(0, 5));
        c.backStyle = std::int16_t(uniform(0, 1));
        c.left = uniform(0, width - 120) * kTwips, c.top = uniform(0, height - 120) * kTwips;
        c.width = uniform(10, 120) * kTwips, c.height = uniform(10, 120) * kTwips;
        bands += c.height / kTwips * (c.kind == ControlKind::Shape && c.backStyle == 0 ? 2 : 1);
        desc.controls.push_back(c);
    }
    return desc;
}

void perUnitCounters(benchmark::State &state, double controls, double bands)
{
    using benchmark::Counter;
    state.counters["per_control"] = Counter(controls, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["per_band"] = Counter(bands, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["bands"] = bands;
}

void aboutWindow(benchmark::State &state)
{
    form::Window window(about::frmTransDescription(), kTwips);
    window.setScaleMode(form::ScaleMode::Pixels);
    for (auto _ : state)
        benchmark::DoNotOptimize(Transparent::controlOutline(window));
    // Picture 249 rows, button 17, discs 49, 57 and 33.
    perUnitCounters(state, 5, 249 + 17 + 49 + 57 + 33);
}
BENCHMARK(aboutWindow)->Unit(benchmark::kMicrosecond);

void randomControls(benchmark::State &state)
{
    double bands = 0;
    const form::WindowDesc desc = randomWindow(int(state.range(0)), 20240611, bands);
    form::Window window(desc, kTwips);
    window.setScaleMode(form::ScaleMode::Pixels);
    for (auto _ : state)
        benchmark::DoNotOptimize(Transparent::controlOutline(window));
    perUnitCounters(state, double(state.range(0)), bands);
}
BENCHMARK(randomControls)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
