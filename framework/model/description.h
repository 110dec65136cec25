#pragma once

// Window descriptions: what a window and its controls look like when loaded,
// as plain data. A description is a tree of named controls; the order of a
// container's list is the creation order (depth-first), the stacking order
// (the first control lies on top) and the enumeration order. A field left at
// its initializer takes the kind's default. Lengths are in twips.
//
// Descriptions are static data: a loaded window keeps references into its
// description, so the runtime refuses a temporary one.

#include "kinds.h"
#include "units.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace form {

// 0x00BBGGRR, or a system colour by number in the low byte when the top bit
// is set.
using Colour = std::uint32_t;

namespace SystemColour {
inline constexpr Colour WindowBackground = 0x80000005;
inline constexpr Colour WindowText = 0x80000008;
inline constexpr Colour ButtonFace = 0x8000000F;
} // namespace SystemColour

struct Font {
    std::string_view face = "MS Sans Serif";
    double points = 8.25;
    int weight = 400;  // 400 regular, 700 bold
    int charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const Font &) const = default;
};

// The window-level choices, with the numbers the descriptions use.
enum class BorderStyle : std::int16_t { None = 0, Sizable = 2 };  // Sizable: a frame with a title bar
// CentreOwner: centred on the owner, or on the screen for a window without
// one, when first shown after loading.
enum class StartUpPosition : std::int16_t { None = 0, CentreOwner = 1 };

struct ControlDesc {
    ControlKind kind;
    std::string_view name;
    std::optional<std::int16_t> index = {};  // set on members of a control array
    int left = 0, top = 0, width = 0, height = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;      // end points of a Line
    bool visible = true;
    bool enabled = true;
    std::optional<std::int16_t> tabIndex = {};
    std::string_view caption = {};
    // What a screen reader calls the control (empty: its caption or text)
    // and what it says about it (empty: for a picture box, the text resource
    // of its picture). Nothing on screen shows them.
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
    // What a screen reader calls a picture box while a shown sibling picture
    // box lies over it (empty: its name stays).
    std::string_view accessibleNameCovered = {};
    Font font = {};
    std::string_view picture = {};           // resource path, empty for none
    std::optional<Colour> backColor = {};    // the kind's default when empty
    std::string_view text = {};
    std::span<const std::string_view> list = {};
    std::int16_t shape = 0;
    std::int16_t backStyle = 0;
    std::vector<ControlDesc> children = {};
};

struct WindowDesc {
    std::string_view name;
    std::string_view caption = {};
    std::string_view accessibleName = {};  // what a screen reader calls the window; empty: its caption
    BorderStyle borderStyle = BorderStyle::Sizable;
    Colour backColor = SystemColour::ButtonFace;
    std::string_view icon = {};    // resource path, empty for none
    ScaleMode scaleMode = ScaleMode::Twips;
    int clientWidth = 0, clientHeight = 0;
    StartUpPosition startUpPosition = StartUpPosition::None;
    std::vector<ControlDesc> controls = {};
};

} // namespace form
