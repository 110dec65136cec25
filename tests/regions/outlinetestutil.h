#pragma once

// Window descriptions for the outline builder's tests, written in pixels at
// 15 twips to the pixel (96 dots per inch).

#include "about/frmtrans.h"
#include "framework/model/description.h"

namespace testutil {

inline constexpr int kTwipsPerPixel = 15;

inline form::ControlDesc picture(int l, int t, int w, int h)
{
    const int k = kTwipsPerPixel;
    return {.kind = form::ControlKind::PictureBox, .name = "Picture", .left = l * k, .top = t * k, .width = w * k,
            .height = h * k};
}

inline form::ControlDesc button(int l, int t, int w, int h)
{
    form::ControlDesc d = picture(l, t, w, h);
    d.kind = form::ControlKind::CommandButton;
    d.name = "Command";
    return d;
}

// BackStyle 0: transparent, 1: opaque.
inline form::ControlDesc shape(std::int16_t figure, std::int16_t backStyle, int l, int t, int w, int h)
{
    form::ControlDesc d = picture(l, t, w, h);
    d.kind = form::ControlKind::Shape;
    d.name = "Shape";
    d.shape = figure;
    d.backStyle = backStyle;
    return d;
}

inline form::ControlDesc line(int x1, int y1, int x2, int y2)
{
    const int k = kTwipsPerPixel;
    return {.kind = form::ControlKind::Line, .name = "Line", .x1 = x1 * k, .y1 = y1 * k, .x2 = x2 * k, .y2 = y2 * k};
}

inline form::WindowDesc borderless(std::vector<form::ControlDesc> controls)
{
    return {.name = "Probe", .borderStyle = form::BorderStyle::None, .clientWidth = 600 * kTwipsPerPixel,
            .clientHeight = 400 * kTwipsPerPixel, .controls = std::move(controls)};
}

// The about window's description, as the program declares it.
inline form::WindowDesc aboutLike() { return about::frmTransDescription(); }

} // namespace testutil
