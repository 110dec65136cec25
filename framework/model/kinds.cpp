#include "kinds.h"

#include <array>

namespace form {

namespace {

constexpr std::uint32_t kClick = bit(Event::Click);

constexpr std::array kKinds = {
    //        kind                        name             windowed container focus  events
    KindInfo{ControlKind::Form,          "Form",          true,    true,     false, bit(Event::Load) | bit(Event::CloseRequest)},
    KindInfo{ControlKind::PictureBox,    "PictureBox",    true,    true,     true,  kClick},
    KindInfo{ControlKind::Frame,         "Frame",         true,    true,     false, 0},
    KindInfo{ControlKind::ComboBox,      "ComboBox",      true,    false,    true,  kClick | bit(Event::Change)},
    KindInfo{ControlKind::CommandButton, "CommandButton", true,    false,    true,  kClick},
    KindInfo{ControlKind::Shape,         "Shape",         false,   false,    false, 0},
    KindInfo{ControlKind::Line,          "Line",          false,   false,    false, 0},
};

constexpr bool tableInEnumOrder()
{
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<std::size_t>(kKinds[i].kind) != i)
            return false;
    return true;
}
static_assert(tableInEnumOrder(), "kKinds is indexed by ControlKind");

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
