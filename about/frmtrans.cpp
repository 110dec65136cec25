#include "frmtrans.h"

#include "transparent.h"

#include "catalogue/form1.h"
#include "framework/form.h"

namespace about {

namespace {

using form::ControlKind;

// Lengths in twips, 15 to the pixel at 96 dots per inch. The outline builder
// meets the controls in this order; Shape3 is a control array whose member 1
// comes before member 0.
const form::WindowDesc kFrmTrans = {
    .name = "frmTrans",
    .caption = "Form1",
    .accessibleName = "About Antenna Bridge",
    .borderStyle = 0,
    .backColor = 0x00C0C0C0,
    .scaleMode = 3,
    .clientWidth = 8970,
    .clientHeight = 6000,
    .startUpPosition = 1,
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

void Form_Load() { Transparent::ShapeWindowToControls(frmTrans()); }

// Close: the main window comes back first, then this window goes.
void close()
{
    catalogue::Form1().setVisible(true);
    frmTrans().unload();
}

void Command2_Click() { close(); }
void Picture1_Click() { close(); }
// A close request from the window manager leaves the window as its "X"
// does, so the main window can never stay hidden with nothing on screen.
void Form_CloseRequest() { close(); }

constexpr form::HandlerBinding kHandlers[] = {
    {"Form", form::Event::Load, &Form_Load},
    {"Command2", form::Event::Click, &Command2_Click},
    {"Picture1", form::Event::Click, &Picture1_Click},
    {"Form", form::Event::CloseRequest, &Form_CloseRequest},
};

} // namespace

form::Form &frmTrans()
{
    // Never emptied while the program runs, so never destroyed.
    static form::Form *const instance = new form::Form(kFrmTrans, kHandlers);
    return *instance;
}

const form::WindowDesc &frmTransDescription() { return kFrmTrans; }

} // namespace about
