#include "gui/frame/MenuLayout.h"

namespace rh {
namespace {

using K = MenuItem;
constexpr MenuItem M(const char* t) { return {K::Menu, 0, t}; }
constexpr MenuItem Sub(const char* t) { return {K::SubMenu, 0, t}; }
constexpr MenuItem End() { return {K::EndSubMenu}; }
constexpr MenuItem C(int id) { return {K::Command, id}; }
constexpr MenuItem Sep() { return {K::Separator}; }

constexpr MenuItem kLayout[] = {
    M("&Datei"),
    C(57600), C(57601), C(57602), Sep(), C(57603), C(57604), Sep(),
    C(32799), C(32820), Sep(),
    C(32802), C(32790), Sep(),
    {K::RecentFiles}, Sep(),
    C(57665),

    M("&Bearbeiten"),
    C(57643), Sep(), C(57635), C(57634), C(57637), Sep(),
    C(32772), C(32774), C(32775), C(32777), Sep(),
    C(32776), C(32793), C(32822), Sep(),
    C(32826),

    M("&Ansicht"),
    C(32780), C(32797), Sep(),
    C(32781), C(32814), C(32801), C(32784), Sep(),
    C(32782), Sep(),
    Sub("Anwendungsdarstellung"),
    C(510), C(511), C(512), C(513), C(514),
    Sub("&Farbschemata"), C(515), C(516), C(517), C(518), End(),
    End(),

    M("&Suchen"),
    C(32778), C(32824), C(32779), Sep(),
    C(32804), Sep(),
    C(32792), C(32794), C(32816), C(32817),

    M("&Liste"),
    C(32800), C(32783), C(32818), Sep(),
    C(32791),

    M("&Konverter"),
    C(32789), C(32813), Sep(),
    C(32796), C(32810), C(32811), Sep(),
    C(32798),

    M("Abs&pielen"),
    C(32785), C(32786),

    M("&Parameter"),
    C(32771), C(32787),

    M("&?"),
    C(32852), C(32812), Sep(), C(57664),
};

} // namespace

std::span<const MenuItem> mainMenuLayout()
{
    return kLayout;
}

} // namespace rh
