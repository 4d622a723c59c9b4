/*
 * Moves the settings pages' values between the profile and plain page structures, each page with
 * read and write, and some with a range check. It also builds the column-choice rows and
 * substitution rows the dialogs edit, and writes the edited rows back.
 */
#include "core/app/ParameterPages.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ColumnTable.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/ProjektData.h"
#include "core/catalogue/SettingsKeys.h"

namespace rh {
namespace {

// Parallel tables: index i holds the use flag, label text and width setting of user field i+1.
const IntKey* const kUse[3] = {&key::kUserUser1, &key::kUserUser2, &key::kUserUser3};
const StrKey* const kText[3] = {&key::kUserTextUser1, &key::kUserTextUser2, &key::kUserTextUser3};
const IntKey* const kWidth[3] = {&key::kUserCBUser1, &key::kUserCBUser2, &key::kUserCBUser3};

std::optional<PageRangeError> outside(int field, int value, int low, int high)
{
    if (value >= low && value <= high)
        return std::nullopt;
    // `field` is the index of the offending value. The message is string 341 filled with the two
    // bounds.
    return PageRangeError {field, format(loadString(341), low, high)};
}

} // namespace

GeneralPage GeneralPage::read(const Profile& s)
{
    GeneralPage p;
    // Any nonzero setting counts as on.
    p.wav = s.get(key::kAllgemeinWav) != 0;
    p.mp3 = s.get(key::kAllgemeinMp3) != 0;
    p.shell = s.get(key::kAllgemeinShell) != 0;
    p.midi = s.get(key::kAllgemeinMidi) != 0;
    p.wma = s.get(key::kAllgemeinWma) != 0;
    p.m4a = s.get(key::kAllgemeinM4a) != 0;
    p.flac = s.get(key::kAllgemeinFlac) != 0;
    p.ogg = s.get(key::kAllgemeinOgg) != 0;
    p.opus = s.get(key::kAllgemeinOpus) != 0;
    p.aiff = s.get(key::kAllgemeinAiff) != 0;
    p.pictures = s.get(key::kAllgemeinBildanzeige) != 0;
    p.quickDelete = s.get(key::kAllgemeinQuickDelete) != 0;
    p.saveSubProjects = s.get(key::kAllgemeinSaveSubProjekte) != 0;
    p.lyrics = s.get(key::kAllgemeinLiedtextanzeige) != 0;
    return p;
}

FileTypeChoice GeneralPage::fileTypes() const
{
    // Only the nine audio types are copied; shell, pictures and the other options are not file
    // types.
    FileTypeChoice t;
    t.wav = wav;
    t.mp3 = mp3;
    t.midi = midi;
    t.wma = wma;
    t.m4a = m4a;
    t.flac = flac;
    t.ogg = ogg;
    t.opus = opus;
    t.aiff = aiff;
    return t;
}

void GeneralPage::write(Profile& s) const
{
    s.set(key::kAllgemeinWav, wav);
    s.set(key::kAllgemeinMp3, mp3);
    s.set(key::kAllgemeinShell, shell);
    s.set(key::kAllgemeinMidi, midi);
    s.set(key::kAllgemeinWma, wma);
    s.set(key::kAllgemeinM4a, m4a);
    s.set(key::kAllgemeinFlac, flac);
    s.set(key::kAllgemeinOgg, ogg);
    s.set(key::kAllgemeinOpus, opus);
    s.set(key::kAllgemeinAiff, aiff);
    s.set(key::kAllgemeinBildanzeige, pictures);
    s.set(key::kAllgemeinQuickDelete, quickDelete);
    s.set(key::kAllgemeinSaveSubProjekte, saveSubProjects);
    s.set(key::kAllgemeinLiedtextanzeige, lyrics);
}

UserFieldsPage UserFieldsPage::read(const Profile& s)
{
    UserFieldsPage p;
    for (size_t i = 0; i < 3; ++i) {
        p.use[i] = s.get(*kUse[i]) != 0;
        p.text[i] = s.get(*kText[i]);
        p.width[i] = s.get(*kWidth[i]);
    }
    return p;
}

void UserFieldsPage::write(Profile& s) const
{
    for (size_t i = 0; i < 3; ++i) {
        // The flag is stored as 1 or 0.
        s.set(*kUse[i], use[i] ? 1 : 0);
        s.set(*kText[i], text[i]);
        s.set(*kWidth[i], width[i]);
    }
}

std::optional<PageRangeError> UserFieldsPage::check() const
{
    // Reports the first width out of range, with field 0 … 2 naming the user field.
    for (int i = 0; i < 3; ++i)
        if (auto error = outside(i, width[static_cast<size_t>(i)], kMinWidth, kMaxWidth))
            return error;
    return std::nullopt;
}

Mp3Page Mp3Page::read(const Profile& s)
{
    return Mp3Page {s.get(key::kParamMp3WarnFrameCount)};
}

void Mp3Page::write(Profile& s) const
{
    s.set(key::kParamMp3WarnFrameCount, warnFrameCount);
}

std::optional<PageRangeError> Mp3Page::check() const
{
    // The page has one value, so the error always names field 0.
    return outside(0, warnFrameCount, kMin, kMax);
}

PlayPage PlayPage::read(const Profile& s)
{
    // Any nonzero engine setting reads as 1, and write stores only 0 or 1.
    return PlayPage {s.get(key::kParamPlay) == 0 ? 0 : 1};
}

void PlayPage::write(Profile& s) const
{
    s.set(key::kParamPlay, engine == 0 ? 0 : 1);
}

std::vector<ColumnEntry> columnEntries(const ColumnLayout& layout, const Profile& settings,
                                       const std::array<bool, 3>& users)
{
    std::vector<ColumnEntry> entries;
    for (int c = 0; c < ColumnLayout::kColumns; ++c) {
        // A column of a user field that is not in use is left out of the list entirely, so
        // applyColumnEntries never changes its visibility.
        if (const int field = userFieldOfColumn(c); field != 0 && !users[static_cast<size_t>(field - 1)])
            continue;
        std::string text = ColumnLayout::headerText(c, settings);
        // The header of the Kennzeichen column gets string 226 appended.
        if (c == COL_KENNZEICHEN)
            text += loadString(226);
        entries.push_back({c, std::move(text), layout[c].bVisible != 0});
    }
    return entries;
}

void applyColumnEntries(ColumnLayout& layout, const std::vector<ColumnEntry>& entries)
{
    // Only columns present in `entries` change. Visibility is stored as 1 or 0.
    for (const ColumnEntry& e : entries)
        layout[e.column].bVisible = e.shown ? 1 : 0;
}

std::vector<SubstitutionRow> substitutionRows(const CProjektData& params)
{
    std::vector<SubstitutionRow> rows;
    // Old and new texts sit in parallel lists under the same index.
    for (size_t i = 0; i < params.count(); ++i)
        rows.push_back({params.isActive(i), params.m_listAlt[i], params.m_listNeu[i]});
    return rows;
}

void writeSubstitutions(CProjektData& params, const std::vector<SubstitutionRow>& rows)
{
    // Replaces all substitutions: the old ones are dropped, and the rows are added in their order.
    params.clear();
    for (const SubstitutionRow& r : rows)
        params.add(r.alt, r.neu, r.active);
}

} // namespace rh
