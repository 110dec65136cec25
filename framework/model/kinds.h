#pragma once

// The control kinds of the form runtime and what each can do. This table is
// the one place that says which kinds are windowed, contain others, take the
// focus and raise which events; everything else asks it.

#include <cstdint>
#include <string_view>

namespace form {

enum class ControlKind : std::uint8_t { Form, PictureBox, Frame, ComboBox, CommandButton, Shape, Line };

// CloseRequest: the user asked the window manager to close the window. A
// window that binds no handler to it is unloaded.
enum class Event : std::uint8_t { Load, Click, Change, CloseRequest };

// A set of kinds or events as bits, indexed by the enumerators.
template <typename E>
constexpr std::uint32_t bit(E e) { return 1u << static_cast<unsigned>(e); }

struct KindInfo {
    ControlKind kind;
    std::string_view name;
    bool windowed;      // a child window of the platform, with a handle
    bool container;     // may hold child controls
    bool canTakeFocus;  // visited by the tab order when visible and enabled
    std::uint32_t events;  // bits of Event
};

const KindInfo &kindInfo(ControlKind kind);

inline bool raises(ControlKind kind, Event event) { return (kindInfo(kind).events & bit(event)) != 0; }

std::string_view eventName(Event event);

} // namespace form
