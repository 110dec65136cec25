#pragma once

// The about window: borderless, cut to the outline of its picture, its "X"
// button and three discs, and closed by a click on the picture or the "X".
//
// Its description lives here, in the header, because the outline builder's
// tests and benchmark work on the about window as the program declares it
// without linking the program's windows.

#include "framework/model/description.h"

namespace form {
class Form;
} // namespace form

namespace about {

// The single instance of the about window, created on first use.
form::Form &frmTrans();

// Lengths in twips, 15 to the pixel at 96 dots per inch. The outline builder
// meets the controls in this order; Shape3 is a control array whose member 1
// comes before member 0.
inline const form::WindowDesc &frmTransDescription()
{
    using form::ControlKind;
    static const form::WindowDesc desc = {
        .name = "frmTrans",
        .caption = "Form1",
        .accessibleName = "About Antenna Bridge",
        .borderStyle = form::BorderStyle::None,
        .backColor = 0x00C0C0C0,
        .scaleMode = form::ScaleMode::Pixels,
        .clientWidth = 8970,
        .clientHeight = 6000,
        .startUpPosition = form::StartUpPosition::CentreOwner,
        .controls = {
            {.kind = ControlKind::PictureBox, .name = "Picture1", .left = 2280, .top = 1680, .width = 4335,
             .height = 3735, .tabIndex = 1, .accessibleName = "Title, version 1.00 and credits",
             .picture = ":/assets/about.jpg"},
            {.kind = ControlKind::CommandButton, .name = "Command2", .left = 6360, .top = 1320, .width = 255,
             .height = 255, .tabIndex = 0, .caption = "X", .accessibleName = "Close",
             .font = {.weight = 700}},
            {.kind = ControlKind::Shape, .name = "Shape3", .index = 1, .left = 1200, .top = 1800, .width = 855,
             .height = 735, .backColor = 0x00FF0000, .shape = 3, .backStyle = 1},
            {.kind = ControlKind::Shape, .name = "Shape3", .index = 0, .left = 1320, .top = 840, .width = 975,
             .height = 855, .backColor = 0x0000FF00, .shape = 3, .backStyle = 1},
            {.kind = ControlKind::Shape, .name = "Shape2", .left = 1680, .top = 2520, .width = 495, .height = 615,
             .backColor = 0x00FFFFFF, .shape = 3, .backStyle = 1},
        },
    };
    return desc;
}

} // namespace about
