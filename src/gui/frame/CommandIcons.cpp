/*
 * Maps command ids to their icons through one fixed table. Each entry names the program's own SVG
 * and, where there is one, an icon-theme name, and commandIcon hands both to ownIcon.
 */
#include "gui/frame/CommandIcons.h"

#include "core/base/CommandIds.h"
#include "gui/resources/Resources.h"

namespace rh {
namespace {

// One table row: the command id, the name of the bundled SVG, and a theme icon name that may be
// null.
struct IconOf {
    int id;
    const char* own;   // our SVG
    const char* theme; // freedesktop icon name, or nullptr
};

// Searched from the top, so if an id were listed twice only its first row would count; an id that
// is not listed gets a null icon.
constexpr IconOf kIcons[] = {
    {cmd::FileNew, "document-new", "document-new"},
    {cmd::FileOpen, "document-open", "document-open"},
    {cmd::FileSave, "document-save", "document-save"},
    {cmd::ReadAudioFiles, "read-files", nullptr},
    {cmd::Export, "export", nullptr},
    {cmd::Search, "find", "edit-find"},
    {cmd::Sort, "sort", nullptr},
    {cmd::WriteTags, "tags", nullptr},
    {cmd::PictureWindow, "picture", nullptr},
    {cmd::LyricsWindow, "lyrics", nullptr},
    {cmd::Play, "play", "media-playback-start"},
    {cmd::Stop, "stop", "media-playback-stop"},
    {cmd::About, "about", "help-about"},
    {cmd::WhatsNew, "whatsnew", nullptr},
    {cmd::NavFirst, "nav-first", "go-first"},
    {cmd::NavPrevious, "nav-previous", "go-previous"},
    {cmd::NavNext, "nav-next", "go-next"},
    {cmd::NavLast, "nav-last", "go-last"},
};

} // namespace

QIcon commandIcon(int commandId)
{
    for (const IconOf& i : kIcons) {
        // A row without a theme name passes an empty QString to ownIcon rather than a null
        // pointer.
        if (i.id == commandId)
            return ownIcon(QString::fromLatin1(i.own), i.theme ? QString::fromLatin1(i.theme) : QString());
    }
    return {};
}

} // namespace rh
