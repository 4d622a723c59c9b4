/*
 * Applies one entry of a fixed table of Qt styles and colour schemes to the whole application.
 * apply() looks the id up in kStyles, creates the style by its factory key, falls back to the
 * desktop's style captured on the first call, and then sets either the desktop's palette or a
 * scheme palette derived from the new style's standard palette. The applied id is kept in
 * g_current for current().
 */
#include "gui/frame/VisualStyles.h"

#include "core/base/CommandIds.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <array>

namespace rh {
namespace {

// Values of VisualStyle::scheme; Own means the style's own palette, which schemePalette returns
// unchanged.
enum Scheme { Own = 0, BlueGrey, Sand, Blue, Black, Silver, Aqua };

// find() scans this table in order and returns the first entry with the id.
constexpr std::array<VisualStyle, 9> kStyles {{
    {cmd::StyleClassic, "&Klassisch (Windows-Stil von Qt)", "Windows", Own},
    {cmd::StyleFusion, "&Fusion", "Fusion", Own},
    {cmd::StyleDesktop, "&Desktop-Standard", nullptr, Own},
    {cmd::StyleBlueGrey, "Fusion &Blaugrau", "Fusion", BlueGrey},
    {cmd::StyleSand, "Fusion &Sand", "Fusion", Sand},
    {cmd::SchemeBlue, "Stil '&Blau'", "Fusion", Blue},
    {cmd::SchemeBlack, "Stil 'S&chwarz'", "Fusion", Black},
    {cmd::SchemeSilver, "Stil '&Silber'", "Fusion", Silver},
    {cmd::SchemeAqua, "Stil '&Aqua'", "Fusion", Aqua},
}};

// The id last passed to apply(), or 0 when that id was not in the table.
int g_current = 0;

// What the desktop gave the program at start.
struct DesktopLook {
    QString styleName;
    QPalette palette;
};
const DesktopLook& desktopLook()
{
    // Captured once, on the first call; apply() calls this before it changes the style, so it
    // holds the look the program had before its first style change.
    static const DesktopLook look {QApplication::style()->name(), QApplication::palette()};
    return look;
}

// Tints a copy of base: window, button and highlight change, highlighted text turns white and
// links take the highlight darkened by a factor of 115 percent; every other role stays as base has
// it.
QPalette lightScheme(const QPalette& base, QColor window, QColor button, QColor highlight)
{
    QPalette p = base;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, highlight.darker(115));
    // Disabled entries grey but still legible on the tinted window.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

QPalette darkScheme()
{
    // Starts from a default palette and sets each role it relies on, since the dark scheme cannot
    // take the style's light colours.
    QPalette p;
    const QColor window(0x2d, 0x2f, 0x33), base(0x1e, 0x1f, 0x22), text(0xe8, 0xe8, 0xe8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3d, 0x42));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(0x4a, 0x7f, 0xc1));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf0));
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    // The shades styles draw frames, bevels and the etched shadow of disabled text with: the
    // light ones a default palette brings would make disabled entries glow.
    p.setColor(QPalette::Light, QColor(0x4a, 0x4d, 0x52));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x43, 0x48));
    p.setColor(QPalette::Mid, QColor(0x26, 0x28, 0x2b));
    p.setColor(QPalette::Dark, QColor(0x1a, 0x1b, 0x1d));
    p.setColor(QPalette::Shadow, QColor(0x0d, 0x0d, 0x0e));
    p.setColor(QPalette::BrightText, Qt::white);
    const QColor disabled(0x78, 0x7a, 0x7e);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Light, window); // no etched copy below disabled text
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x3a, 0x3d, 0x42));
    return p;
}

// The light schemes only tint the palette passed in; Black replaces it completely; any other
// value, Own included, returns it unchanged.
QPalette schemePalette(int scheme, const QPalette& stylePalette)
{
    switch (scheme) {
    case BlueGrey: return lightScheme(stylePalette, QColor(0xdf, 0xe6, 0xee), QColor(0xe6, 0xec, 0xf3), QColor(0x3a, 0x6f, 0xb5));
    case Sand: return lightScheme(stylePalette, QColor(0xec, 0xe6, 0xda), QColor(0xf1, 0xec, 0xe2), QColor(0x8a, 0x6a, 0x3a));
    case Blue: return lightScheme(stylePalette, QColor(0xd6, 0xe4, 0xf5), QColor(0xdf, 0xea, 0xf8), QColor(0x2f, 0x5f, 0x9e));
    case Black: return darkScheme();
    case Silver: return lightScheme(stylePalette, QColor(0xe4, 0xe6, 0xea), QColor(0xec, 0xee, 0xf1), QColor(0x6b, 0x7a, 0x8f));
    case Aqua: return lightScheme(stylePalette, QColor(0xd9, 0xee, 0xf0), QColor(0xe3, 0xf3, 0xf5), QColor(0x1f, 0x8a, 0x99));
    default: return stylePalette;
    }
}

} // namespace

std::span<const VisualStyle> VisualStyles::all()
{
    return kStyles;
}

const VisualStyle* VisualStyles::find(int id)
{
    for (const VisualStyle& s : kStyles) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

QString VisualStyles::schemesMenuTitle()
{
    return QStringLiteral("&Farbschemata");
}

int VisualStyles::current()
{
    return g_current;
}

void VisualStyles::apply(int id)
{
    const DesktopLook& desktop = desktopLook();
    const VisualStyle* s = find(id);
    // Unknown ids and entries without a factory key use the desktop's style name.
    const QString key = s && s->styleKey ? QString::fromLatin1(s->styleKey) : desktop.styleName;
    QStyle* style = QStyleFactory::create(key);
    // If the key is not available on this system, the desktop's style is tried; if that fails too,
    // the current style stays.
    if (!style)
        style = QStyleFactory::create(desktop.styleName);
    if (style)
        QApplication::setStyle(style);
    const bool desktopPalette = !s || !s->styleKey;
    // standardPalette is read from the style just set, so scheme colours are laid over the new
    // style's defaults, not over an earlier scheme.
    QApplication::setPalette(desktopPalette ? desktop.palette : schemePalette(s->scheme, QApplication::style()->standardPalette()));
    g_current = s ? id : 0;
}

} // namespace rh
