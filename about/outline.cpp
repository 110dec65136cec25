#include "outline.h"

#include "framework/model/properties.h"
#include "framework/model/units.h"
#include "framework/model/window.h"
#include "framework/regions/figures.h"
#include "framework/regions/winregion.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

// The routine runs as a sequence of small units. A unit that fails leaves the
// value it would have set as it was, and the next unit runs: reads by name
// return std::optional, arithmetic on an empty value stays empty, and a unit
// only assigns when every value it needs is there. A failed test goes on in
// the branch that runs when the test holds.

namespace Transparent {

namespace {

using Number = std::optional<double>;

Number read(const form::Control &control, std::string_view name)
{
    if (const auto value = form::readProperty(control, name))
        return form::toDouble(*value);
    return std::nullopt;
}

Number operator+(Number a, double b) { return a ? Number(*a + b) : std::nullopt; }
Number operator-(Number a, double b) { return a ? Number(*a - b) : std::nullopt; }
Number operator+(Number a, Number b) { return a && b ? Number(*a + *b) : std::nullopt; }

std::optional<std::int32_t> toInt(Number value) { return value ? form::roundHalfEven(*value) : std::nullopt; }

// The accumulated region, which every contribution is merged into by
// exclusive or. Merging each control straight into one region costs time in
// proportion to everything merged before it, which adds up to the square of
// the number of controls. Exclusive or does not care about order or
// grouping, so the contributions are kept until the end and merged in one
// sweep over all of them; the region that comes out is the same.
class Accumulated {
public:
    void merge(QRegion region)
    {
        if (!region.isEmpty())
            m_contributions.push_back(std::move(region));
    }

    QRegion region() const
    {
        if (std::optional<QRegion> all = win32::boundedExclusiveOr(m_contributions))
            return *std::move(all);
        // Too much work for one sweep: merge one contribution at a time, as
        // the steps of the builder do, and skip a merge that is refused like
        // any other step that fails.
        QRegion accumulated;
        for (const QRegion &contribution : m_contributions)
            win32::CombineRgn(accumulated, accumulated, contribution, win32::RGN_XOR);
        return accumulated;
    }

private:
    std::vector<QRegion> m_contributions;
};

// The working values of one run. The control region is a region that may
// not exist: it is empty before the first creation and once it has been
// merged (it is released then), and merging a region that does not exist
// changes nothing. The line points and the control region belong to the
// run, not to one control: a unit that fails leaves the previous value.
struct Run {
    Accumulated accumulated;
    std::optional<QRegion> controlRegion;
    std::array<win32::Point, 4> linePoints{};

    void merge()
    {
        if (!controlRegion)
            return;
        accumulated.merge(std::move(*controlRegion));
        controlRegion.reset();
    }
};

// The steep test: steep when |(Y1 - Y2) / (X1 - X2)| > 1. Empty when the
// test fails: a vertical line divides by zero.
std::optional<bool> isSteep(Number x1, Number y1, Number x2, Number y2)
{
    if (!x1 || !y1 || !x2 || !y2 || *x1 == *x2)
        return std::nullopt;
    return std::abs((*y1 - *y2) / (*x1 - *x2)) > 1;
}

// A line: a band two pixels thick along the line, across it in x for a
// steep line and in y otherwise.
void addLine(Run &run, const form::Control &line)
{
    const Number x1 = read(line, "X1"), y1 = read(line, "Y1");
    const Number x2 = read(line, "X2"), y2 = read(line, "Y2");
    const bool steep = isSteep(x1, y1, x2, y2).value_or(true);
    const std::array<Number, 8> coordinates =
        steep ? std::array{x1 - 1, y1, x2 - 1, y2, x2 + 1, y2, x1 + 1, y1}
              : std::array{x1, y1 - 1, x2, y2 - 1, x2, y2 + 1, x1, y1 + 1};
    // The eight coordinates are set one at a time, each on its own.
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        if (const auto value = toInt(coordinates[i])) {
            win32::Point &point = run.linePoints[i / 2];
            (i % 2 == 0 ? point.x : point.y) = *value;
        }
    }
    run.controlRegion = win32::CreatePolygonRgn(run.linePoints.data(), 4, win32::ALTERNATE);
}

// A shape: its figure; a transparent shape merges its figure at once and
// leaves its inset figure for the merge after the Width test, so the two
// cancel inside and only the rim is left.
void addShape(Run &run, const form::Control &shape)
{
    const Number left = read(shape, "Left"), top = read(shape, "Top");
    const Number width = read(shape, "Width"), height = read(shape, "Height");
    // The Shape value is tested against 0 to 5 in turn. One that cannot be
    // read fails the first test, "Shape is 0", and goes on in its branch, the
    // rectangle; one that is none of them gives no figure.
    const double number = read(shape, "Shape").value_or(0);
    const bool known = number >= 0 && number <= 5 && number == std::floor(number);
    const std::int16_t figureNumber = known ? std::int16_t(number) : std::int16_t(-1);
    std::optional<form::FigureBox> figure;
    if (left && top && width && height)
        figure = form::shapeFigure(figureNumber, *left, *top, *width, *height);
    if (const auto region = figure ? form::figureRegion(*figure) : std::nullopt)
        run.controlRegion = *region;

    const bool transparent = read(shape, "BackStyle").value_or(0) == 0;
    if (transparent) {
        run.merge();
        if (const auto inset = figure ? form::figureRegion(form::insetFigure(*figure)) : std::nullopt)
            run.controlRegion = *inset;
    }
}

// Any other control: its rectangle.
void addRectangle(Run &run, const form::Control &control)
{
    const Number left = read(control, "Left"), top = read(control, "Top");
    const Number width = read(control, "Width"), height = read(control, "Height");
    const auto l = toInt(left), t = toInt(top), r = toInt(left + width), b = toInt(top + height);
    if (l && t && r && b)
        run.controlRegion = win32::CreateRectRgn(*l, *t, *r, *b);
}

void addControl(Run &run, const form::Control &control)
{
    const bool isLine = control.isKind(form::ControlKind::Line);
    if (isLine)
        addLine(run, control);
    else if (control.isKind(form::ControlKind::Shape))
        addShape(run, control);
    else
        addRectangle(run, control);

    // The Width test: a line is always merged (it has no Width to read);
    // any other control only when its Width reads as something other than 0.
    const double width = read(control, "Width").value_or(0);
    if (isLine || width != 0)
        run.merge();
}

} // namespace

QRegion controlOutline(const form::Window &window)
{
    Run run;
    for (const auto &control : window.controls())
        addControl(run, *control);
    return run.accumulated.region();
}

} // namespace Transparent
