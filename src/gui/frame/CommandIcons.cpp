#include "gui/frame/CommandIcons.h"

#include "gui/resources/Resources.h"

namespace rh {
namespace {

struct IconOf {
    int id;
    const char* own;   // our SVG
    const char* theme; // freedesktop icon name, or nullptr
};

constexpr IconOf kIcons[] = {
    {57600, "document-new", "document-new"},
    {57601, "document-open", "document-open"},
    {57603, "document-save", "document-save"},
    {32799, "read-files", nullptr},
    {32802, "export", nullptr},
    {32778, "find", "edit-find"},
    {32800, "sort", nullptr},
    {32789, "tags", nullptr},
    {32781, "picture", nullptr},
    {32814, "lyrics", nullptr},
    {32785, "play", "media-playback-start"},
    {32786, "stop", "media-playback-stop"},
    {57664, "about", "help-about"},
    {32852, "whatsnew", nullptr},
    {1314, "nav-first", "go-first"},
    {1316, "nav-previous", "go-previous"},
    {1315, "nav-next", "go-next"},
    {1317, "nav-last", "go-last"},
};

} // namespace

QIcon commandIcon(int commandId)
{
    for (const IconOf& i : kIcons) {
        if (i.id == commandId)
            return ownIcon(QString::fromLatin1(i.own), i.theme ? QString::fromLatin1(i.theme) : QString());
    }
    return {};
}

} // namespace rh
