/*
 * Holds the main menu bar's layout as one flat constexpr table, which mainMenuLayout hands out as
 * a span. A Menu entry starts a new top-level menu. A SubMenu opens a nested menu that stays open
 * until its End, and Command, Separator and RecentFiles items go into the innermost open menu. The
 * builder walks the items in order with a stack of open menus. The short helpers fill only the
 * fields each kind needs and leave the rest at their defaults.
 */
#include "gui/frame/MenuLayout.h"

#include "core/base/CommandIds.h"

namespace rh {
namespace {

using K = MenuItem;
// Menu and SubMenu items carry a title and id 0.
constexpr MenuItem M(const char* t) { return {K::Menu, 0, t}; }
constexpr MenuItem Sub(const char* t) { return {K::SubMenu, 0, t}; }
constexpr MenuItem End() { return {K::EndSubMenu}; }
// A command item carries only its id; the title stays null.
constexpr MenuItem C(int id) { return {K::Command, id}; }
constexpr MenuItem Sep() { return {K::Separator}; }

// Order is meaningful: "&Farbschemata" is nested inside "Anwendungsdarstellung", so two End()
// items close both before "&Suchen" starts a new main menu. The bare {K::RecentFiles} item marks
// where the recent-file entries go in "&Datei".
constexpr MenuItem kLayout[] = {
    M("&Datei"),
    C(cmd::FileNew), C(cmd::FileOpen), C(cmd::FileClose), Sep(), C(cmd::FileSave), C(cmd::FileSaveAs), Sep(),
    C(cmd::ReadAudioFiles), C(cmd::ReadTagFile), C(cmd::SyncProject), Sep(),
    C(cmd::Export), C(cmd::WriteM3u), Sep(),
    {K::RecentFiles}, Sep(),
    C(cmd::AppExit),

    M("&Bearbeiten"),
    C(cmd::EditUndo), C(cmd::UndoFileChange), C(cmd::FileChangesWindow), Sep(), C(cmd::EditCut), C(cmd::EditCopy), C(cmd::EditPaste), Sep(),
    C(cmd::MarkAllRows), C(cmd::MarkNoRows), C(cmd::InvertMarks), C(cmd::GoToFirstMarked), Sep(),
    C(cmd::GroupTexts), C(cmd::RemoveMarkedRows), C(cmd::RemoveDuplicates), Sep(),
    C(cmd::EmptyClipboard),

    M("&Ansicht"),
    C(cmd::ShowMarkedRowsOnly), C(cmd::ShowAllRows), Sep(),
    C(cmd::PictureWindow), C(cmd::LyricsWindow), C(cmd::TagDumpWindow), C(cmd::PlayerWindow), C(cmd::StatisticsWindow), Sep(),
    C(cmd::SavePicture), Sep(),
    Sub("Anwendungsdarstellung"),
    C(cmd::StyleClassic), C(cmd::StyleFusion), C(cmd::StyleDesktop), C(cmd::StyleBlueGrey), C(cmd::StyleSand),
    Sub("&Farbschemata"), C(cmd::SchemeBlue), C(cmd::SchemeBlack), C(cmd::SchemeSilver), C(cmd::SchemeAqua), End(),
    End(),

    M("&Suchen"),
    C(cmd::Search), C(cmd::SearchWithCsv), C(cmd::SearchReplace), Sep(),
    C(cmd::NavigationWindow), Sep(),
    C(cmd::MarkModifiedFiles), C(cmd::TestExistence), C(cmd::MarkRowsWithLyrics), C(cmd::MarkRowsWithPictures), Sep(),
    C(cmd::FindDuplicateTitles),

    M("&Liste"),
    C(cmd::Sort), C(cmd::SortNumbers), C(cmd::FreeSort), Sep(),
    C(cmd::RefreshMarkedRows), C(cmd::TagsFromFileNames),

    M("&Konverter"),
    C(cmd::WriteTags), C(cmd::WriteLyrics), Sep(),
    C(cmd::TagToFileName), C(cmd::CopyAudioFiles), C(cmd::ExtendedCopy), Sep(),
    C(cmd::ConvertAudioFiles),

    M("Abs&pielen"),
    C(cmd::Play), C(cmd::Stop),

    M("&Parameter"),
    C(cmd::GlobalParameters), C(cmd::ProjectParameters),

    M("&?"),
    C(cmd::WhatsNew), C(cmd::SoftwareUpdate), Sep(), C(cmd::About),
};

} // namespace

// The span points into the static table, so it stays valid for the life of the program.
std::span<const MenuItem> mainMenuLayout()
{
    return kLayout;
}

} // namespace rh
