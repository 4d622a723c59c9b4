/*
 * Moves the search dialog's persisted choices between the settings Profile and
 * SearchDialogSettings, one integer key per switch plus the sort column. searchDialogSettingsOf
 * and applySearchDialogSettings copy that same part out of and into a SearchCriteria, leaving
 * texts, years and scope alone. readSearchUserFields reads the three user-field rows from their
 * own keys. The unknown-type switch has no key, so it is neither read nor written.
 */
#include "core/search/SearchDialogSettings.h"

#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <algorithm>

namespace rh {
namespace {

// A width typed into the settings file by hand may be nonsense; a list narrower than this
// cannot be used at all.
constexpr int kMinListWidth = 30;

// Any nonzero stored value reads as on, for example 2 or -1.
bool flag(const Profile& s, const IntKey& k)
{
    return s.get(k) != 0;
}

// Stored as 1 or 0.
void setFlag(Profile& s, const IntKey& k, bool on)
{
    s.set(k, on ? 1 : 0);
}

} // namespace

SearchDialogSettings readSearchDialogSettings(const Profile& s)
{
    // Starts from the defaults, so fileTypes.unbekannt stays true, since no key holds it.
    SearchDialogSettings v;
    v.fileTypes.wav = flag(s, key::kSearchWav);
    v.fileTypes.mp3 = flag(s, key::kSearchMp3);
    v.fileTypes.midi = flag(s, key::kSearchMidi);
    v.fileTypes.wma = flag(s, key::kSearchWma);
    v.fileTypes.m4a = flag(s, key::kSearchM4a);
    v.fileTypes.flac = flag(s, key::kSearchFlac);
    v.fileTypes.ogg = flag(s, key::kSearchOgg);
    v.fileTypes.opus = flag(s, key::kSearchOpus);
    v.fileTypes.aiff = flag(s, key::kSearchAiff);
    v.prefill.album = flag(s, key::kSearchMitAlbum);
    v.prefill.interpret = flag(s, key::kSearchMitInterpret);
    v.prefill.titel = flag(s, key::kSearchMitTitel);
    v.prefill.albumzusatz = flag(s, key::kSearchMitAlbumZusatz);
    v.prefill.kommentar = flag(s, key::kSearchMitKommentar);
    v.prefill.suchbegriff = flag(s, key::kSearchMitSuchbegriff);
    v.prefill.verzeichnis = flag(s, key::kSearchMitVerzeichnis);
    // Taken as stored, with no range check; -1 means no sort column.
    v.sortColumn = s.get(key::kSearchSortNr);
    v.sortAscending = flag(s, key::kSearchSortRichtung);
    return v;
}

void writeSearchDialogSettings(Profile& s, const SearchDialogSettings& v)
{
    setFlag(s, key::kSearchWav, v.fileTypes.wav);
    setFlag(s, key::kSearchMp3, v.fileTypes.mp3);
    setFlag(s, key::kSearchMidi, v.fileTypes.midi);
    setFlag(s, key::kSearchWma, v.fileTypes.wma);
    setFlag(s, key::kSearchM4a, v.fileTypes.m4a);
    setFlag(s, key::kSearchFlac, v.fileTypes.flac);
    setFlag(s, key::kSearchOgg, v.fileTypes.ogg);
    setFlag(s, key::kSearchOpus, v.fileTypes.opus);
    setFlag(s, key::kSearchAiff, v.fileTypes.aiff);
    setFlag(s, key::kSearchMitAlbum, v.prefill.album);
    setFlag(s, key::kSearchMitInterpret, v.prefill.interpret);
    setFlag(s, key::kSearchMitTitel, v.prefill.titel);
    setFlag(s, key::kSearchMitAlbumZusatz, v.prefill.albumzusatz);
    setFlag(s, key::kSearchMitKommentar, v.prefill.kommentar);
    setFlag(s, key::kSearchMitSuchbegriff, v.prefill.suchbegriff);
    setFlag(s, key::kSearchMitVerzeichnis, v.prefill.verzeichnis);
    s.set(key::kSearchSortNr, v.sortColumn);
    setFlag(s, key::kSearchSortRichtung, v.sortAscending);
}

SearchDialogSettings searchDialogSettingsOf(const SearchCriteria& c)
{
    return {c.fileTypes, c.prefill, c.sortColumn, c.sortAscending};
}

void applySearchDialogSettings(const SearchDialogSettings& v, SearchCriteria& c)
{
    c.fileTypes = v.fileTypes;
    c.prefill = v.prefill;
    c.sortColumn = v.sortColumn;
    c.sortAscending = v.sortAscending;
}

std::array<SearchUserField, 3> readSearchUserFields(const Profile& s)
{
    struct Keys {
        const IntKey& on;
        const StrKey& label;
        const IntKey& width;
        std::string_view section;
    };
    // One fixed set of keys per user field, in field order.
    const Keys keys[] = {
        {key::kUserUser1, key::kUserTextUser1, key::kUserCBUser1, kCbUser1},
        {key::kUserUser2, key::kUserTextUser2, key::kUserCBUser2, kCbUser2},
        {key::kUserUser3, key::kUserTextUser3, key::kUserCBUser3, kCbUser3},
    };
    std::array<SearchUserField, 3> fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i].shown = flag(s, keys[i].on);
        fields[i].label = s.get(keys[i].label);
        // Raised to at least kMinListWidth: a stored 0 gives 30, while 200 stays 200. The default
        // of 150 is always replaced.
        fields[i].listWidth = std::max(s.get(keys[i].width), kMinListWidth);
        fields[i].section = std::string(keys[i].section);
    }
    return fields;
}

} // namespace rh
