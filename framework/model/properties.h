#pragma once

// Reading a control's property by name, for code that walks a window's
// controls without knowing their kinds. One table says which kinds answer
// which names and how; a name the control's kind lacks gives no value.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace form {

class Control;

// Lengths come as single-precision values in the window's scale, Shape and
// BackStyle as 16-bit integers.
using PropertyValue = std::variant<float, std::int16_t>;

// The property's current value, or empty when the control's kind does not
// support a property of that name.
std::optional<PropertyValue> readProperty(const Control &control, std::string_view name);

// The value as a double, whatever its type.
double toDouble(const PropertyValue &value);

} // namespace form
