/*
 * Builds a palette from a fixed set of colours for the scheme and the caller's accent, and tells
 * from a palette which scheme it is in. One routine fills the active, inactive and disabled groups
 * in turn, the disabled one with accent and text mixed with the window colour.
 */
#include "platform/Palettes.h"

#include "platform/Colors.h"

using Colors::mixed;

namespace {

// Filled by position in coloursOf(): all fields have the same type, so a changed order here would
// still compile and put colours in the wrong roles.
struct Colours {
    QColor window, base, alternateBase, text, button, mid, shadow, link, toolTipBase;
};

const Colours& coloursOf(ColorScheme scheme) {
    static const Colours light{QColor(0xf6, 0xf5, 0xf4), QColor(0xff, 0xff, 0xff), QColor(0xf0, 0xef, 0xee),
                               QColor(0x1e, 0x1e, 0x1e), QColor(0xfa, 0xfa, 0xf9), QColor(0xc0, 0xbf, 0xbc),
                               QColor(0x77, 0x76, 0x73), QColor(0x1a, 0x5f, 0xb4), QColor(0xff, 0xff, 0xdc)};
    static const Colours dark{QColor(0x2a, 0x2a, 0x2a), QColor(0x1e, 0x1e, 0x1e), QColor(0x30, 0x30, 0x30),
                              QColor(0xf2, 0xf2, 0xf2), QColor(0x3a, 0x3a, 0x3a), QColor(0x5a, 0x5a, 0x5a),
                              QColor(0x0a, 0x0a, 0x0a), QColor(0x78, 0xae, 0xed), QColor(0x3a, 0x3a, 0x3a)};
    return scheme == ColorScheme::Dark ? dark : light;
}

// `text` comes apart from `c` because the disabled group passes a faded one; window, button,
// tooltip and placeholder texts follow it.
void setGroup(QPalette& palette, QPalette::ColorGroup group, const Colours& c, const QColor& accent,
              const QColor& text) {
    palette.setColor(group, QPalette::Window, c.window);
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Base, c.base);
    palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
    palette.setColor(group, QPalette::ToolTipBase, c.toolTipBase);
    palette.setColor(group, QPalette::ToolTipText, text);
    palette.setColor(group, QPalette::PlaceholderText, mixed(text, c.base, 0.5));
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::Button, c.button);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::BrightText, Qt::white);
    palette.setColor(group, QPalette::Light, mixed(c.button, Qt::white, 0.5));
    palette.setColor(group, QPalette::Midlight, mixed(c.button, c.mid, 0.5));
    palette.setColor(group, QPalette::Mid, c.mid);
    palette.setColor(group, QPalette::Dark, mixed(c.mid, c.shadow, 0.5));
    palette.setColor(group, QPalette::Shadow, c.shadow);
    palette.setColor(group, QPalette::Highlight, accent);
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
    palette.setColor(group, QPalette::Link, c.link);
    palette.setColor(group, QPalette::LinkVisited, c.link);
}

} // namespace

namespace Palettes {

QPalette forScheme(ColorScheme scheme, const QColor& accent) {
    const Colours& colours = coloursOf(scheme);
    QPalette palette;
    setGroup(palette, QPalette::Active, colours, accent, colours.text);
    setGroup(palette, QPalette::Inactive, colours, accent, colours.text);
    // Has to come before the Light role is set below, since setGroup() would overwrite that with
    // its mix of button colour and white.
    setGroup(palette, QPalette::Disabled, colours, mixed(accent, colours.window, 0.5),
             mixed(colours.text, colours.window, 0.55));
    // Styles that etch disabled text draw it again in Light; on the window colour the etching disappears.
    palette.setColor(QPalette::Disabled, QPalette::Light, colours.window);
    return palette;
}

// Compares HSL lightness, from 0 to 255: the dark colours have text 242 over window 42, the light
// ones 30 over 245. Equal values count as Light.
ColorScheme schemeOf(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness()
               ? ColorScheme::Dark
               : ColorScheme::Light;
}

} // namespace Palettes
