#include "form1.h"

#include "catalogue.h"

#include "about/frmtrans.h"
#include "framework/model/control.h"
#include "framework/qt/form.h"
#include "framework/qt/program.h"

#include <QString>

namespace catalogue {

namespace {

using form::ControlDesc;
using form::ControlKind;

// A diagram panel of the stack at the lower left, hidden until its entry is
// chosen. A screen reader calls it by its model group; the text resource of
// its picture describes it.
ControlDesc diagram(std::string_view name, int left, int top, int width, int height, std::int16_t tabIndex,
                    std::string_view picture, std::string_view accessibleName)
{
    return {.kind = ControlKind::PictureBox, .name = name, .left = left, .top = top, .width = width,
            .height = height, .visible = false, .tabIndex = tabIndex, .accessibleName = accessibleName,
            .picture = picture};
}

// Lengths in twips, 15 to the pixel at 96 dots per inch. List order is
// creation, stacking (the first lies on top) and enumeration order: the
// sixteen diagram panels come before the placeholder Picture0, so whichever
// is shown covers it.
const form::WindowDesc kForm1 = {
    .name = "Form1",
    .caption = "                     ..::  NOKIA  Wendrel-- Beeta Version -  By Quennick, India  ::..",
    .accessibleName = "Antenna Bridge",
    .borderStyle = form::BorderStyle::Sizable,
    .icon = ":/assets/form1.ico",
    .scaleMode = form::ScaleMode::Twips,
    .clientWidth = 9945,
    .clientHeight = 7245,
    .startUpPosition = form::StartUpPosition::CentreOwner,
    .controls = {
        diagram("Picture14", 240, 3360, 7815, 3615, 25, ":/assets/diagram14.jpg", "Diagram: NOKIA N91"),
        diagram("Picture4", 360, 3240, 7695, 3615, 24, ":/assets/diagram04.jpg", "Diagram: NOKIA 3310"),
        diagram("Picture11", 360, 3360, 7815, 3615, 23, ":/assets/diagram11.jpg", "Diagram: NOKIA 6630"),
        diagram("Picture12", 360, 3360, 7815, 3615, 22, ":/assets/diagram12.jpg", "Diagram: NOKIA 7610, 6670"),
        diagram("Picture16", 360, 3360, 7815, 3615, 21, ":/assets/diagram16.jpg", "Diagram: NOKIA Ngage QD"),
        diagram("Picture15", 360, 3240, 7455, 3615, 20, ":/assets/diagram15.jpg", "Diagram: NOKIA Ngage"),
        diagram("Picture13", 480, 3240, 7695, 3615, 19, ":/assets/diagram13.jpg", "Diagram: NOKIA N72"),
        diagram("Picture10", 360, 3240, 7695, 3735, 18, ":/assets/diagram10.jpg", "Diagram: NOKIA 6610, 7210"),
        diagram("Picture9", 240, 3240, 7695, 3615, 17, ":/assets/diagram09.jpg", "Diagram: NOKIA 6600"),
        diagram("Picture8", 360, 3240, 7575, 3615, 16, ":/assets/diagram08.jpg", "Diagram: NOKIA 6260"),
        diagram("Picture7", 240, 3240, 7695, 3735, 15, ":/assets/diagram07.jpg", "Diagram: NOKIA 6230"),
        diagram("Picture6", 360, 3240, 7695, 3615, 14, ":/assets/diagram06.jpg", "Diagram: NOKIA 6101"),
        diagram("Picture5", 240, 3120, 7575, 3735, 13, ":/assets/diagram05.jpg", "Diagram: NOKIA 3650, 3660"),
        diagram("Picture3", 240, 3120, 7815, 3615, 12, ":/assets/diagram03.jpg", "Diagram: NOKIA 3220"),
        diagram("Picture2", 240, 3120, 7815, 3735, 11, ":/assets/diagram02.jpg", "Diagram: NOKIA 3100, 6100"),
        diagram("Picture1", 240, 3120, 7815, 3735, 10, ":/assets/diagram01.jpg", "Diagram: NOKIA 1100, 2300, 2600"),
        // Tab visits the placeholder even under a shown diagram; its name
        // then says what it is rather than ask for a choice already made.
        {.kind = ControlKind::PictureBox, .name = "Picture0", .left = 240, .top = 3240, .width = 7815,
         .height = 3735, .tabIndex = 9, .accessibleName = "Placeholder: select a phone model",
         .accessibleNameCovered = "Placeholder, covered by the diagram shown",
         .picture = ":/assets/placeholder.jpg"},
        {.kind = ControlKind::Frame, .name = "Frame4", .left = 120, .top = 2280, .width = 2895, .height = 735,
         .tabIndex = 7,
         .children = {
             {.kind = ControlKind::ComboBox, .name = "Combo2", .left = 120, .top = 240, .width = 2415,
              .height = 315, .enabled = false, .tabIndex = 8, .accessibleName = "Brand",
              .text = "Select  Brand"},
         }},
        {.kind = ControlKind::Frame, .name = "Frame3", .left = 8160, .top = 3000, .width = 1575, .height = 3975,
         .tabIndex = 2,
         .children = {
             {.kind = ControlKind::CommandButton, .name = "Command2", .left = 240, .top = 3480, .width = 1095,
              .height = 375, .tabIndex = 4, .caption = "&About"},
             {.kind = ControlKind::CommandButton, .name = "Command1", .left = 240, .top = 2880, .width = 1095,
              .height = 375, .tabIndex = 3, .caption = "E&xit"},
         }},
        {.kind = ControlKind::Frame, .name = "Frame2", .left = 3120, .top = 2280, .width = 2895, .height = 735,
         .tabIndex = 1,
         .children = {
             {.kind = ControlKind::ComboBox, .name = "Combo1", .left = 120, .top = 240, .width = 2535,
              .height = 315, .tabIndex = 6, .accessibleName = "Phone model",
              .accessibleDescription = "Choosing a model shows its diagram.", .text = "Select Phone Model",
              .list = kEntries},
         }},
        {.kind = ControlKind::Frame, .name = "Frame1", .left = 120, .top = 0, .width = 9615, .height = 2295,
         .tabIndex = 0,
         .children = {
             {.kind = ControlKind::PictureBox, .name = "Picturea", .left = 120, .top = 240, .width = 9375,
              .height = 1935, .tabIndex = 5, .accessibleName = "Banner", .picture = ":/assets/banner.gif"},
         }},
    },
};

void Form_Load() {}

// The selection rule: the entry whose text equals the list's text exactly
// shows its panel, and every other diagram panel is hidden. A text that
// equals no entry changes nothing.
void Combo1_Click()
{
    form::Form &window = Form1();
    const QString text = window.control("Combo1").text();
    const std::optional<int> entry = findEntry(text);
    if (!entry)
        return;
    for (int k = 1; k <= int(kEntries.size()); ++k)
        window.control("Picture" + std::to_string(k)).setVisible(k == *entry);
}

void Combo1_Change() {}

void Command1_Click() { form::end(); }

void Command2_Click()
{
    Form1().setVisible(false);
    about::frmTrans().show();
}

constexpr form::HandlerBinding kHandlers[] = {
    {"Form", form::Event::Load, &Form_Load},
    {"Combo1", form::Event::Click, &Combo1_Click},
    {"Combo1", form::Event::Change, &Combo1_Change},
    {"Command1", form::Event::Click, &Command1_Click},
    {"Command2", form::Event::Click, &Command2_Click},
};

} // namespace

form::Form &Form1()
{
    // Never emptied while the program runs, so never destroyed.
    static form::Form *const instance = new form::Form(kForm1, kHandlers);
    return *instance;
}

const form::WindowDesc &form1Description() { return kForm1; }

} // namespace catalogue
