/*
 * Works out where "Kopieren / Verschieben" puts one record. The root text is trimmed and made
 * native. The box texts or the record's own values give the artist, album and year. copyExTarget
 * joins the non-empty levels the layout uses, then checks the final name and that the path stays
 * under the root.
 */
#include "core/fileops/CopyExRules.h"

#include "core/base/Format.h"
#include "core/base/PathText.h"
#include "core/base/Text.h"
#include "core/catalogue/ListData.h"
#include "core/fileops/FileNameRules.h"
#include "core/fileops/ValueChooser.h"

namespace rh {

const std::array<CopyExLayoutEntry, 4>& copyExLayouts()
{
    static const std::array<CopyExLayoutEntry, 4> layouts {{
        // Shown with the separator of this system.
        {"[ROOT]/", LAYOUT_ROOT},
        {"[ROOT]/[INTERPRET]/", LAYOUT_ARTIST},
        {"[ROOT]/[INTERPRET]/[ALBUM]/", LAYOUT_ARTIST_ALBUM},
        {"[ROOT]/[INTERPRET]/[JAHR] [ALBUM]/", LAYOUT_ARTIST_YEAR_ALBUM},
    }};
    return layouts;
}

bool isCopyExLayout(int code)
{
    // The enum codes run from 1 to 4, so this range holds exactly the four layouts.
    return code >= LAYOUT_ARTIST_YEAR_ALBUM && code <= LAYOUT_ARTIST;
}

std::string swapFirstAndLastName(std::string_view artist)
{
    const size_t blank = artist.find(' ');
    if (artist.empty() || blank == std::string_view::npos)
        return std::string(artist);
    // "Hans Albers" splits at index 4 into "Albers" and "Hans". Further blanks stay in the first
    // part, so "Hans de Vries" gives "de Vries, Hans".
    return trimmed(artist.substr(blank + 1)) + ", " + trimmed(artist.substr(0, blank));
}

std::string copyExRoot(std::string_view rootText)
{
    std::string root = trimmed(rootText);
    while (!root.empty() && isSeparatorIn(root, root.back()))
        root.pop_back();
    return nativePath(trimmed(root));
}

CopyExTarget copyExTarget(const CListData& record, const std::string& sourcePath, const CopyExChoice& choice)
{
    std::string artist = trimmed(ValueChooser::chosenText(choice.artistBox, record.interpret()));
    const std::string album = safeNameComponent(trimmed(ValueChooser::chosenText(choice.albumBox, record.album())));
    if (choice.swapNames)
        artist = swapFirstAndLastName(artist);
    artist = safeNameComponent(artist);
    const int year = ValueChooser::chosenYear(choice.yearBox, record.m_nJahr);
    // There is no year when the year box is empty or the chosen year is -1.
    const std::string yearText = year == -1 || choice.yearBox.empty() ? std::string() : format("%d", year);

    const std::string root = copyExRoot(choice.root);
    std::string path = root + "/";
    // An empty value adds no level, so a record without an artist goes one level higher rather
    // than into a folder with an empty name.
    const auto level = [&path](const std::string& value, const char* after) {
        if (!value.empty())
            path += value + after;
    };
    const int code = choice.layout;
    if (code == LAYOUT_ARTIST_YEAR_ALBUM || code == LAYOUT_ARTIST_ALBUM || code == LAYOUT_ARTIST)
        level(artist, "/");
    if (code == LAYOUT_ARTIST_YEAR_ALBUM)
        level(yearText, " ");
    if (code == LAYOUT_ARTIST_YEAR_ALBUM || code == LAYOUT_ARTIST_ALBUM)
        level(album, "/");
    const std::string fileName = SplitPath::of(sourcePath).fileName();
    // With no album the year and its blank begin the file name.
    const std::string lastName = path.substr(path.find_last_of('/') + 1) + fileName;
    path += fileName;

    CopyExTarget target {path, {}};
    if (const NameProblem problem = checkFileName(lastName); problem != NameProblem::None)
        target.problem = nameProblemText(problem);
    else if (!staysInside(root.empty() ? "/" : root, path))
        target.problem = nameProblemText(NameProblem::Separator);
    return target;
}

} // namespace rh
