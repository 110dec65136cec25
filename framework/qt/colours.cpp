#include "colours.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QWidget>

namespace form {

QColor toQColor(Colour colour, const QPalette &palette)
{
    if (colour & 0x80000000u) {
        // System colours by their number in the low byte, mapped to the
        // palette role that plays the same part.
        switch (colour & 0xFFu) {
        case 4: return palette.color(QPalette::Window);            // menu
        case 5: return palette.color(QPalette::Base);              // window background
        case 6: return palette.color(QPalette::Shadow);            // window frame
        case 7: return palette.color(QPalette::WindowText);        // menu text
        case 8: return palette.color(QPalette::WindowText);        // window text
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);           // button face
        case 16: return palette.color(QPalette::Dark);             // button shadow
        case 17: return palette.color(QPalette::Disabled, QPalette::WindowText);  // grey text
        case 18: return palette.color(QPalette::ButtonText);
        case 20: return palette.color(QPalette::Light);            // button highlight
        case 21: return palette.color(QPalette::Shadow);           // 3D dark shadow
        case 22: return palette.color(QPalette::Midlight);         // 3D light
        case 23: return palette.color(QPalette::ToolTipText);
        case 24: return palette.color(QPalette::ToolTipBase);
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

void setBackground(QWidget &widget, const QColor &colour)
{
    static QHash<QRgb, QPalette> palettes;
    auto it = palettes.find(colour.rgba());
    if (it == palettes.end()) {
        QPalette palette = QApplication::palette();
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                palette.setBrush(g, r, palette.brush(g, r));
            }
        palette.setColor(QPalette::Window, colour);
        it = palettes.insert(colour.rgba(), palette);
    }
    widget.setPalette(*it);
}

} // namespace form
