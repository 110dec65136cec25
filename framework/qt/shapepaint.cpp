#include "shapepaint.h"

#include "colours.h"

#include "framework/model/control.h"
#include "framework/model/units.h"
#include "framework/model/window.h"
#include "framework/regions/figures.h"

#include <QGuiApplication>
#include <QLineF>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace form {

namespace {

// Edge pixels of a region: those with a neighbour left, right, above or
// below that lies outside it. They form a closed line one pixel wide.
QRegion edgePixels(const QRegion &area)
{
    const QRegion core = area.intersected(area.translated(1, 0))
                             .intersected(area.translated(-1, 0))
                             .intersected(area.translated(0, 1))
                             .intersected(area.translated(0, -1));
    return area.subtracted(core);
}

void fill(QPainter &painter, const QRegion &region, const QColor &colour)
{
    for (const QRect &rect : region)
        painter.fillRect(rect, colour);
}

QPalette paletteOf(const QPainter &painter)
{
    if (const auto *widget = dynamic_cast<const QWidget *>(painter.device()))
        return widget->palette();
    return QGuiApplication::palette();
}

} // namespace

void paintWindowless(QPainter &painter, const Control &control)
{
    const ControlDesc &d = control.description();
    const double tpp = control.window().twipsPerPixel();
    // The same single-precision pixel values that a read by name gives in
    // pixel scale, so the figure is the one the outline builder computes.
    const auto px = [tpp](int twips) { return double(twipsToScale(twips, ScaleMode::Pixels, tpp)); };
    const QPalette palette = paletteOf(painter);
    const QColor ink = palette.color(QPalette::WindowText);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (control.isKind(ControlKind::Line)) {
        painter.setPen(QPen(ink, 0));
        painter.drawLine(QLineF(px(d.x1), px(d.y1), px(d.x2), px(d.y2)));
    } else if (control.isKind(ControlKind::Shape) && d.width > 0 && d.height > 0) {
        const auto figure = shapeFigure(d.shape, px(d.left), px(d.top), px(d.width), px(d.height));
        if (const auto area = figure ? figureRegion(*figure) : std::nullopt) {
            if (d.backStyle != 0)
                fill(painter, *area, toQColor(d.backColor.value_or(SystemColour::WindowBackground), palette));
            fill(painter, edgePixels(*area), ink);
        }
    }
    painter.restore();
}

void paintWindowlessChildren(QPainter &painter, const Window &window, const Control *container)
{
    for (const auto &control : window.controls())
        if (control->container() == container && !kindInfo(control->kind()).windowed && control->isVisible())
            paintWindowless(painter, *control);
}

} // namespace form
