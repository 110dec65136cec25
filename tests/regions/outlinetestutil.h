#pragma once

// Window descriptions for the outline builder's tests, written in pixels at
// 15 twips to the pixel (96 dots per inch).

#include "framework/description.h"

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
    return {.name = "Probe", .borderStyle = 0, .clientWidth = 600 * kTwipsPerPixel,
            .clientHeight = 400 * kTwipsPerPixel, .controls = std::move(controls)};
}

// The about window's description: the five controls, in twips, in their
// order.
inline form::WindowDesc aboutLike()
{
    using form::ControlKind;
    return {
        .name = "AboutLike",
        .caption = "Form1",
        .borderStyle = 0,
        .backColor = 0x00C0C0C0,
        .scaleMode = 3,
        .clientWidth = 8970,
        .clientHeight = 6000,
        .startUpPosition = 1,
        .controls = {
            {.kind = ControlKind::PictureBox, .name = "Picture1", .left = 2280, .top = 1680, .width = 4335,
             .height = 3735, .tabIndex = 1},
            {.kind = ControlKind::CommandButton, .name = "Command2", .left = 6360, .top = 1320, .width = 255,
             .height = 255, .tabIndex = 0, .caption = "X", .font = {.weight = 700}},
            {.kind = ControlKind::Shape, .name = "Shape3", .index = 1, .left = 1200, .top = 1800, .width = 855,
             .height = 735, .backColor = 0x00FF0000, .shape = 3, .backStyle = 1},
            {.kind = ControlKind::Shape, .name = "Shape3", .index = 0, .left = 1320, .top = 840, .width = 975,
             .height = 855, .backColor = 0x0000FF00, .shape = 3, .backStyle = 1},
            {.kind = ControlKind::Shape, .name = "Shape2", .left = 1680, .top = 2520, .width = 495, .height = 615,
             .backColor = 0x00FFFFFF, .shape = 3, .backStyle = 1},
        },
    };
}

} // namespace testutil
