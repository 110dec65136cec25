#include "kinds.h"

#include <array>

namespace form {

namespace {

constexpr std::uint32_t kClick = bit(Event::Click);

using Role = AccessibleRole;

constexpr std::array kKinds = {
    //        kind                        name             windowed container focus  events                                         role
    KindInfo{ControlKind::Form,          "Form",          true,    true,     false, bit(Event::Load) | bit(Event::CloseRequest), Role::Window},
    KindInfo{ControlKind::PictureBox,    "PictureBox",    true,    true,     true,  kClick,                                      Role::Graphic},
    KindInfo{ControlKind::Frame,         "Frame",         true,    true,     false, 0,                                           Role::Grouping},
    KindInfo{ControlKind::ComboBox,      "ComboBox",      true,    false,    true,  kClick | bit(Event::Change),                 Role::ComboBox},
    KindInfo{ControlKind::CommandButton, "CommandButton", true,    false,    true,  kClick,                                      Role::PushButton},
    KindInfo{ControlKind::Shape,         "Shape",         false,   false,    false, 0,                                           Role::None},
    KindInfo{ControlKind::Line,          "Line",          false,   false,    false, 0,                                           Role::None},
};

constexpr bool tableInEnumOrder()
{
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<std::size_t>(kKinds[i].kind) != i)
            return false;
    return true;
}
static_assert(tableInEnumOrder(), "kKinds is indexed by ControlKind");

// A windowless control is painted on its container's widget, so a container
// must have one.
constexpr bool containersAreWindowed()
{
    for (const KindInfo &info : kKinds)
        if (info.container && !info.windowed)
            return false;
    return true;
}
static_assert(containersAreWindowed(), "a kind that holds controls needs a widget to paint them on");

// The focus and the screen reader's role live on a widget: a kind that
// takes the focus or has a role of its own must have one.
constexpr bool focusAndRolesAreWindowed()
{
    for (const KindInfo &info : kKinds)
        if ((info.canTakeFocus || info.role != AccessibleRole::None) && !info.windowed)
            return false;
    return true;
}
static_assert(focusAndRolesAreWindowed(), "focus and accessible roles need a widget");

} // namespace

const KindInfo &kindInfo(ControlKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

std::string_view eventName(Event event)
{
    switch (event) {
    case Event::Load: return "Load";
    case Event::Click: return "Click";
    case Event::Change: return "Change";
    case Event::CloseRequest: return "CloseRequest";
    }
    return "?";
}

} // namespace form
