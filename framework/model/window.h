#pragma once

// The display-free model of a loaded window: its controls in creation order,
// its scale and the lookups that handlers and the outline builder use.

#include "control.h"
#include "description.h"
#include "units.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace form {

class Window {
public:
    Window(const WindowDesc &desc, double twipsPerPixel);
    Window(const WindowDesc &&, double) = delete;  // the model keeps references into it

    const WindowDesc &description() const { return m_desc; }
    std::string_view name() const { return m_desc.name; }

    // Every control exactly once, in creation order: description order,
    // depth-first, a container right before its children. Never the window.
    std::span<const std::unique_ptr<Control>> controls() const { return m_controls; }

    // The control of that name (and index, for a member of a control array),
    // or null.
    Control *find(std::string_view name, std::optional<std::int16_t> index = {}) const;

    ScaleMode scaleMode() const { return m_scaleMode; }
    // Changes the unit of later reads; moves nothing.
    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    BorderStyle borderStyle() const { return m_desc.borderStyle; }

    double twipsPerPixel() const { return m_twipsPerPixel; }
    float toScale(int twips) const { return twipsToScale(twips, m_scaleMode, m_twipsPerPixel); }
    int toPixels(int twips) const;

    // Controls with a TabIndex, in ascending TabIndex.
    std::vector<Control *> tabOrder() const;
    // The first control in tab order that can take the focus now.
    Control *firstTabStop() const;

private:
    void addControls(const std::vector<ControlDesc> &list, Control *container);

    const WindowDesc &m_desc;
    double m_twipsPerPixel;
    ScaleMode m_scaleMode;
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace form
