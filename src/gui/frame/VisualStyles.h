#pragma once
// The visual styles of the menu "Anwendungsdarstellung" (commands 510 to 518): the styles and
// colour schemes Qt offers on this desktop, each named for what it is. The choice lasts until
// the program ends; every start uses the desktop's own look (style 0, no radio mark).
#include <QString>

#include <span>

namespace rh {

struct VisualStyle {
    int id;
    const char* label;    // German menu text
    const char* styleKey; // QStyleFactory key; nullptr = the desktop's style at start
    int scheme;           // colour scheme, see VisualStyles.cpp; 0 = the style's own palette
};

class VisualStyles {
public:
    static std::span<const VisualStyle> all();
    static const VisualStyle* find(int id);
    // The submenu title of the colour schemes 515 to 518.
    static QString schemesMenuTitle();

    // Applies a style to the whole program (0 or an unknown id: the desktop's own look).
    static void apply(int id);
    static int current();
};

} // namespace rh
