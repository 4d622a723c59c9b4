/*
 * Comments wraps the caller's entry vector by reference and sets a flag whenever it removes or
 * inserts an entry. applyToComments drives it in a fixed order: own fields, the plain texts, year,
 * track, lyrics, pictures and finally strip. It returns that flag. Each removal reports where its
 * first removed entry sat, so the replacement entry goes into that slot and the surrounding
 * entries keep their order.
 */
#include "core/tagwrite/CommentEdit.h"

#include "core/audio/CommentKeys.h"
#include "core/tagwrite/TagNumbers.h"
#include "core/tagwrite/Base64.h"
#include "core/tagwrite/FlacPicture.h"
#include "core/tagwrite/VorbisComments.h"

#include <algorithm>
#include <functional>

namespace rh {
namespace {

using Entries = std::vector<std::string>;

class Comments {
public:
    // Only a reference is kept, so the vector must outlive this object.
    explicit Comments(Entries& entries) : m_entries(entries) {}

    bool changed() const { return m_changed; }

    // What a reader shows for the field: the first entry under its first name present.
    std::optional<std::string> shown(CommentField field) const
    {
        // Keys form the outer loop, so key order wins over entry order. With read keys A then B
        // and entries "B=x", "A=y", the result is "y".
        for (const std::string_view key : vorbisReadKeysOf(field))
            for (const std::string& e : m_entries)
                if (hasCommentKey(e, key))
                    return std::string(commentValue(e));
        return std::nullopt;
    }

    std::optional<std::string> first(std::string_view key) const
    {
        for (const std::string& e : m_entries)
            if (hasCommentKey(e, key))
                return std::string(commentValue(e));
        return std::nullopt;
    }

    // Removes the entries the test picks; the position of the first removed, or the end.
    size_t removeWhere(const std::function<bool(const std::string&)>& doomed)
    {
        size_t at = std::string::npos;
        Entries kept;
        for (std::string& e : m_entries) {
            if (doomed(e)) {
                // The position is an index into the list being rebuilt. For entries [a, X, b, X]
                // with X doomed, at is 1 and the result is [a, b].
                if (at == std::string::npos)
                    at = kept.size();
                m_changed = true;
                continue;
            }
            kept.push_back(std::move(e));
        }
        m_entries = std::move(kept);
        // min turns "nothing removed" (npos) into the size, so a following insert appends at the
        // end.
        return std::min(at, m_entries.size());
    }

    size_t removeKeys(const std::vector<std::string_view>& keys)
    {
        return removeWhere([&](const std::string& e) {
            return std::any_of(keys.begin(), keys.end(), [&](std::string_view k) { return hasCommentKey(e, k); });
        });
    }

    void insert(size_t at, std::string entry)
    {
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_entries.size())),
                         std::move(entry));
        m_changed = true;
    }

    // Every entry under the field's written name (and `alsoRemoved`) replaced by one with the text.
    void set(CommentField field, const std::string& text, std::vector<std::string_view> alsoRemoved = {})
    {
        const std::string_view key = vorbisKeyOf(field);
        // alsoRemoved is a by-value copy, so this push does not reach the caller's list.
        alsoRemoved.push_back(key);
        const size_t at = removeKeys(alsoRemoved);
        // An empty text only removes. changed is still set if anything was removed.
        if (!text.empty())
            insert(at, std::string(key) + "=" + text);
    }

    void setText(CommentField field, const std::optional<std::string>& wanted)
    {
        // A field with no entry counts as empty, so an empty wanted text for an absent field
        // changes nothing. A nullopt wanted leaves the field alone.
        if (wanted && *wanted != shown(field).value_or(std::string()))
            set(field, *wanted);
    }

    Entries& entries() { return m_entries; }

private:
    Entries& m_entries;
    bool m_changed = false;
};

void setOwnFields(Comments& c, const TagWriteRequest& r)
{
    const std::string_view key = vorbisKeyOf(CommentField::Own);
    // The own comment holds 8 slots, parsed from the first entry under the Own key. A slot whose
    // request is nullopt keeps its old text.
    std::array<std::string, 8> entries;
    const auto old = c.first(key);
    if (old)
        parseOwnComment(*old, entries);
    bool changed = false, anything = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (r.own[i] && *r.own[i] != entries[i]) {
            entries[i] = *r.own[i];
            changed = true;
        }
        anything = anything || !entries[i].empty();
    }
    // An existing own comment with no slot changed stays untouched. When none exists and every
    // slot is empty, none is created. When slots that had text all end empty, set gets an empty
    // text and removes the entry.
    if (old && !changed)
        return;
    if (!old && !anything)
        return;
    c.set(CommentField::Own, anything ? buildOwnComment(entries) : std::string());
}

std::optional<int> pictureTypeOfEntry(const std::string& entry)
{
    // Undecodable base64 or a malformed picture body gives nothing, and the caller turns that into
    // type -1.
    const auto body = base64Decode(commentValue(entry));
    const auto type = body ? flacPictureType(*body) : std::nullopt;
    return type ? std::optional<int>(static_cast<int>(*type)) : std::nullopt;
}

void setPicture(Comments& c, const PictureData& picture)
{
    std::vector<int> types;
    std::vector<size_t> where;
    for (size_t i = 0; i < c.entries().size(); ++i) {
        if (hasCommentKey(c.entries()[i], kPictureCommentKey)) {
            // types and where run in parallel: types[k] describes the entry at index where[k].
            types.push_back(pictureTypeOfEntry(c.entries()[i]).value_or(-1));
            where.push_back(i);
        }
    }
    std::string entry = std::string(kPictureCommentKey) + "="
                      + base64Encode(flacPictureBody(picture, kFrontCoverPicture));
    const int slot = frontCoverSlot(types);
    if (slot >= 0) {
        // An identical front cover is left in place and changed stays false.
        if (c.entries()[where[static_cast<size_t>(slot)]] == entry)
            return;
        // Erasing and then inserting at the same index keeps the picture's position. The insert is
        // what sets changed.
        c.entries().erase(c.entries().begin() + static_cast<std::ptrdiff_t>(where[static_cast<size_t>(slot)]));
        c.insert(where[static_cast<size_t>(slot)], std::move(entry));
    } else {
        // With no front cover, the new one goes right after the last picture entry, or at the end
        // when there are no pictures.
        c.insert(where.empty() ? c.entries().size() : where.back() + 1, std::move(entry));
    }
}

std::string trackText(const std::optional<std::string>& old, int32_t number)
{
    // Zero or a negative number gives an empty text, which set turns into a removal of the track
    // entries.
    if (number <= 0)
        return {};
    const size_t slash = old ? old->find('/') : std::string::npos;
    // The old part from the slash on is kept. An old "3/12" with number 5 gives "5/12"; an old "7"
    // gives "5".
    return std::to_string(number) + (slash == std::string::npos ? std::string() : old->substr(slash));
}

bool keptByStrip(const std::string& entry)
{
    // Strip keeps entries under these fields' written names and every picture entry. Alternate
    // names such as YEAR are removed.
    static const CommentField kept[] = {CommentField::Titel, CommentField::Interpret, CommentField::Album,
                                        CommentField::Jahr,  CommentField::Genre,     CommentField::Track,
                                        CommentField::Kommentar, CommentField::Lyrics, CommentField::Own};
    if (hasCommentKey(entry, kPictureCommentKey))
        return true;
    return std::any_of(std::begin(kept), std::end(kept),
                       [&](CommentField f) { return hasCommentKey(entry, vorbisKeyOf(f)); });
}

} // namespace

int frontCoverSlot(const std::vector<int>& types)
{
    // The first front cover wins. For types [-1, 0, 3, 3] the slot is 2.
    const auto it = std::find(types.begin(), types.end(), static_cast<int>(kFrontCoverPicture));
    return it == types.end() ? -1 : static_cast<int>(it - types.begin());
}

bool applyToComments(std::vector<std::string>& entries, const TagWriteRequest& r, bool picturesInComments)
{
    Comments c(entries);
    if (r.hasOwnFields())
        setOwnFields(c, r);
    c.setText(CommentField::Titel, r.title);
    c.setText(CommentField::Interpret, r.artist);
    c.setText(CommentField::Album, r.album);
    c.setText(CommentField::Kommentar, r.comment);
    c.setText(CommentField::Genre, r.genre);
    // The year is compared as a number with what a reader shows. A negative year clears the field,
    // and the clearing also removes YEAR entries.
    if (r.year && !sameTagNumber(leadingTagNumber(c.shown(CommentField::Jahr).value_or(std::string())), *r.year))
        c.set(CommentField::Jahr, *r.year < 0 ? std::string() : std::to_string(*r.year), {"YEAR"});
    if (r.track) {
        // Unlike the other fields, the track looks only at the first entry under its written name,
        // and that entry also supplies the "/total".
        const auto old = c.first(vorbisKeyOf(CommentField::Track));
        if (!sameTagNumber(leadingTagNumber(old.value_or(std::string())), *r.track))
            c.set(CommentField::Track, trackText(old, *r.track));
    }
    const std::vector<std::string_view> lyricsKeys = vorbisReadKeysOf(CommentField::Lyrics);
    // Removal runs before the new lyrics are set, so a request with both ends up with exactly the
    // new lyrics.
    if (r.removeLyrics)
        c.removeKeys(lyricsKeys);
    if (r.lyrics && !r.lyrics->empty()) {
        const auto old = c.shown(CommentField::Lyrics);
        // The count covers every lyrics key. The field stays untouched only when exactly one such
        // entry exists and shows the wanted text. Otherwise all of them collapse into one entry
        // under the written name, placed at the first old position.
        const size_t count = std::count_if(entries.begin(), entries.end(), [&](const std::string& e) {
            return std::any_of(lyricsKeys.begin(), lyricsKeys.end(), [&](std::string_view k) { return hasCommentKey(e, k); });
        });
        if (!(count == 1 && old == *r.lyrics))
            c.set(CommentField::Lyrics, *r.lyrics, lyricsKeys);
    }
    // The FLAC writer passes false and edits its PICTURE blocks itself.
    if (picturesInComments) {
        if (r.removePictures)
            c.removeKeys({kPictureCommentKey});
        if (r.picture)
            setPicture(c, *r.picture);
    }
    // Strip runs last, so it also judges the entries written above. All of those fall under kept
    // names.
    if (r.strip)
        c.removeWhere([](const std::string& e) { return !keptByStrip(e); });
    return c.changed();
}

} // namespace rh
