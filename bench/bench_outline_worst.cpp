// The worst cases of the region layer and the outline builder: figures far
// larger than any screen, polygons with many sloping edges, the exclusive or
// of long staircases, and windows of 16 controls with hostile values. Each
// case runs in a child process of its own, so the peak memory printed
// (VmHWM) is that case's alone. The times are those of the slowest round:
// wall time, and the processor time the process used in it (user and
// system), which a machine busy with other work inflates less.
//
//     build/release/bench/bench_outline_worst [--rounds N] [case-name ...]

#include "about/outline.h"
#include "framework/model/description.h"
#include "framework/model/window.h"
#include "framework/regions/winregion.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using form::ControlKind;

struct Case {
    const char *name;
    std::function<int()> run;  // returns the rectangle count of what it built
};

// A window of the given controls, its lengths read as they are given
// (ScaleMode 1: the numbers of the description), or in pixels at the given
// twips per pixel, where a tiny or odd density turns them into huge,
// infinite or undefined values.
int outline(const std::vector<form::ControlDesc> &controls, double twipsPerPixel = 0)
{
    const form::WindowDesc desc{.name = "Worst", .borderStyle = form::BorderStyle::None, .controls = controls};
    form::Window window(desc, twipsPerPixel == 0 ? 15 : twipsPerPixel);
    window.setScaleMode(twipsPerPixel == 0 ? form::ScaleMode::Twips : form::ScaleMode::Pixels);
    return Transparent::controlOutline(window).rectCount();
}

form::ControlDesc line(int x1, int y1, int x2, int y2)
{
    return {.kind = ControlKind::Line, .name = "Line", .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
}

form::ControlDesc shape(std::int16_t figure, std::int16_t backStyle, int l, int t, int w, int h)
{
    return {.kind = ControlKind::Shape, .name = "Shape", .left = l, .top = t, .width = w, .height = h,
            .shape = figure, .backStyle = backStyle};
}

// Sixteen diagonal lines, each crossing every row of the 16-bit box at its
// own slope, so no two rows of the outline are alike.
std::vector<form::ControlDesc> crossingLines(int length)
{
    std::vector<form::ControlDesc> controls;
    for (int i = 0; i < 16; ++i) {
        const int x = -20000 + 2500 * i;
        controls.push_back(line(x, -length / 2, x + (i % 2 ? 1 : -1) * (length / (3 + i)), length / 2));
    }
    return controls;
}

// A polygon of n points whose edges all run from the top to the bottom of
// the rows given, so every row crosses every edge.
int teeth(int n, int rows)
{
    std::vector<win32::Point> points;
    for (int i = 0; i < n; ++i)
        points.push_back({i * 300, i % 2 ? rows : 0});
    return win32::CreatePolygonRgn(points.data(), n, win32::ALTERNATE).rectCount();
}

// A polygon of n points that zigzags down the rows given: each row crosses
// two edges, every row differs.
int switchback(int n, int rows)
{
    std::vector<win32::Point> points;
    for (int i = 0; i < n; ++i)
        points.push_back({i % 2 ? 30000 : 0, int(std::int64_t(rows) * i / (n - 1))});
    return win32::CreatePolygonRgn(points.data(), n, win32::ALTERNATE).rectCount();
}

// The exclusive or of two staircases (right triangles) of the given rows,
// one shifted a pixel to the right: a one-pixel step on every row.
int staircaseXor(int rows)
{
    const win32::Point a[] = {{0, 0}, {rows, rows}, {0, rows}};
    const win32::Point b[] = {{1, 0}, {rows + 1, rows}, {1, rows}};
    QRegion dest;
    win32::CombineRgn(dest, win32::CreatePolygonRgn(a, 3, win32::ALTERNATE),
                      win32::CreatePolygonRgn(b, 3, win32::ALTERNATE), win32::RGN_XOR);
    return dest.rectCount();
}

// Sixteen random controls of every kind with values drawn from the extremes.
std::vector<form::ControlDesc> hostileControls(std::mt19937 &random)
{
    static const int values[] = {0, 1, -1, 2, 15, 32767, -32768, 32768, 65535, 65536, 4000000, -4000000,
                                 1 << 24, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 491520, -491520};
    const auto pick = [&] {
        return random() % 3 ? values[random() % std::size(values)] : int(random() % 1000000) - 500000;
    };
    std::vector<form::ControlDesc> controls;
    for (int i = 0; i < 16; ++i) {
        switch (random() % 4) {
        case 0: controls.push_back(line(pick(), pick(), pick(), pick())); break;
        case 1: controls.push_back({.kind = ControlKind::PictureBox, .name = "Picture", .left = pick(), .top = pick(),
                                    .width = pick(), .height = pick()});
            break;
        default:
            controls.push_back(shape(std::int16_t(random() % 7), std::int16_t(random() % 2), pick(), pick(), pick(), pick()));
        }
    }
    return controls;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    all.push_back({"polygon: 200-point teeth over 10^6 rows", [] { return teeth(200, 1000000); }});
    all.push_back({"polygon: 200-point zigzag down 10^6 rows", [] { return switchback(200, 1000000); }});
    all.push_back({"polygon: 1000-point teeth over 2^31 rows", [] { return teeth(1000, INT_MAX); }});
    all.push_back({"xor of two 4,000,000-row staircases", [] { return staircaseXor(4000000); }});
    all.push_back({"ellipse INT_MIN..INT_MAX", [] { return win32::CreateEllipticRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX).rectCount(); }});
    all.push_back({"ellipse 32767 a side across the box",
                   [] { return win32::CreateEllipticRgn(-16000, -16000, 16767, 16767).rectCount(); }});
    all.push_back({"round rect 2^32 wide, corners 32767",
                   [] { return win32::CreateRoundRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 32767, 32767).rectCount(); }});
    all.push_back({"outline: ten diagonal lines 4,000,000 px long", [] {
                       std::vector<form::ControlDesc> controls;
                       for (int i = 0; i < 10; ++i)
                           controls.push_back(line(10 * i, 0, 10 * i + 4000000, 4000000));
                       return outline(controls);
                   }});
    all.push_back({"outline: 16 lines across the box at 16 slopes", [] { return outline(crossingLines(200000)); }});
    all.push_back({"outline: 16 lines 2^31 px long", [] { return outline(crossingLines(INT_MAX)); }});
    all.push_back({"outline: 16 transparent ellipses 32767 a side", [] {
                       std::vector<form::ControlDesc> controls;
                       for (int i = 0; i < 16; ++i)
                           controls.push_back(shape(2, 0, -32000 + 1000 * i, -32000 + 1500 * i, 32767 - 37 * i, 32767 - 53 * i));
                       return outline(controls);
                   }});
    all.push_back({"outline: 16 transparent rounded squares 131068 a side", [] {
                       std::vector<form::ControlDesc> controls;
                       for (int i = 0; i < 16; ++i)
                           controls.push_back(shape(5, 0, -100000 + 3000 * i, -90000 + 2000 * i, 131068 - 3 * i, 131068));
                       return outline(controls);
                   }});
    all.push_back({"outline: 16 controls at 1e-30 twips/px (1e30, infinite)", [] {
                       std::mt19937 random(7);
                       return outline(hostileControls(random), 1e-30);
                   }});
    all.push_back({"outline: 16 controls at NaN twips per pixel", [] {
                       std::mt19937 random(8);
                       return outline(hostileControls(random), std::numeric_limits<double>::quiet_NaN());
                   }});
    all.push_back({"outline: 300 random hostile 16-control windows, all", [] {
                       std::mt19937 random(20261213);
                       int rects = 0;
                       for (int i = 0; i < 300; ++i)
                           rects = std::max(rects, outline(hostileControls(random)));
                       return rects;
                   }});
    return all;
}

double processorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Runs one case in a child and prints its line.
void runCase(const Case &c, int rounds)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const long before = peakKilobytes();
        double worst = 0, worstProcessor = 0;
        int rects = 0;
        for (int i = 0; i < rounds; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double processorStart = processorMilliseconds();
            rects = c.run();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
            worstProcessor = std::max(worstProcessor, processorMilliseconds() - processorStart);
        }
        std::printf("%-60s %9.1f %9.1f %9.1f %9.1f %9d\n", c.name, worst, worstProcessor, peakKilobytes() / 1024.0,
                    before / 1024.0, rects);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("%-60s failed (status %d)\n", c.name, status);
}

} // namespace

int main(int argc, char **argv)
{
    int rounds = 3;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            only.emplace_back(argv[i]);
    }
    std::printf("%-60s %9s %9s %9s %9s %9s\n", "case", "wall ms", "cpu ms", "peak MB", "start MB", "rects");
    for (const Case &c : cases()) {
        bool wanted = only.empty();
        for (const std::string &name : only)
            wanted = wanted || std::strstr(c.name, name.c_str()) != nullptr;
        if (wanted)
            runCase(c, rounds);
    }
    return 0;
}
