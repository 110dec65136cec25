#include "properties.h"

#include "control.h"

#include <array>

namespace form {

namespace {

struct PropertyInfo {
    std::string_view name;
    std::uint32_t kinds;  // bits of ControlKind that answer a read
    PropertyValue (*read)(const Control &);
};

constexpr std::uint32_t kBoxKinds = bit(ControlKind::PictureBox) | bit(ControlKind::Frame)
    | bit(ControlKind::ComboBox) | bit(ControlKind::CommandButton) | bit(ControlKind::Shape);
constexpr std::uint32_t kShape = bit(ControlKind::Shape);
constexpr std::uint32_t kLine = bit(ControlKind::Line);

// The names served by a read by name, which kinds answer each, and how.
constexpr std::array<PropertyInfo, 10> kProperties = {{
    {"Left", kBoxKinds, [](const Control &c) { return PropertyValue{c.left()}; }},
    {"Top", kBoxKinds, [](const Control &c) { return PropertyValue{c.top()}; }},
    {"Width", kBoxKinds, [](const Control &c) { return PropertyValue{c.width()}; }},
    {"Height", kBoxKinds, [](const Control &c) { return PropertyValue{c.height()}; }},
    {"X1", kLine, [](const Control &c) { return PropertyValue{c.x1()}; }},
    {"Y1", kLine, [](const Control &c) { return PropertyValue{c.y1()}; }},
    {"X2", kLine, [](const Control &c) { return PropertyValue{c.x2()}; }},
    {"Y2", kLine, [](const Control &c) { return PropertyValue{c.y2()}; }},
    {"Shape", kShape, [](const Control &c) { return PropertyValue{c.shape()}; }},
    {"BackStyle", kShape, [](const Control &c) { return PropertyValue{c.backStyle()}; }},
}};

} // namespace

std::optional<PropertyValue> readProperty(const Control &control, std::string_view name)
{
    for (const PropertyInfo &property : kProperties)
        if (property.name == name)
            return property.kinds & bit(control.kind()) ? std::optional(property.read(control)) : std::nullopt;
    return std::nullopt;
}

double toDouble(const PropertyValue &value)
{
    return std::visit([](auto v) { return double(v); }, value);
}

} // namespace form
