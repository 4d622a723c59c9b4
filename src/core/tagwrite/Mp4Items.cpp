/*
 * Edits the item list of an MP4 "ilst" atom. readMp4Items splits the list into named items that
 * keep their raw atom bytes. applyToMp4Items changes that list through Items, whose put removes
 * every item of the given names and inserts the new one where the first of them stood, so
 * untouched items keep their bytes and their order. Text, year, track, own fields and cover each
 * compare the wanted value with the current one first, so a request that matches the file reports
 * no change.
 */
#include "core/tagwrite/Mp4Items.h"

#include "core/audio/CommentKeys.h"
#include "core/tagwrite/TagNumbers.h"
#include "core/tagwrite/ByteFields.h"
#include "core/tagwrite/Mp4Atoms.h"

#include <algorithm>
#include <functional>

namespace rh {
namespace {

// Type indicators stored in a data atom: UTF-8 text, JPEG picture, PNG picture.
constexpr uint32_t kUtf8 = 1;
constexpr uint32_t kJpeg = 13;
constexpr uint32_t kPng = 14;
constexpr std::string_view kCover = "covr";

// The children of an item's atom (a freeform item's "mean" and "name" among them).
std::optional<std::vector<Mp4Atom>> partsOf(std::string_view raw)
{
    // The raw bytes must be exactly one atom, and its children must then fill its payload.
    const auto top = mp4Children(raw, 0, raw.size());
    if (!top || top->size() != 1)
        return std::nullopt;
    return mp4Children(raw, top->front().payload(), raw.size());
}

// The payload of every "data" atom of an item, with its type indicator.
struct DataAtom {
    uint32_t type;
    std::string_view value;
};
std::vector<DataAtom> dataOf(std::string_view raw)
{
    std::vector<DataAtom> out;
    if (const auto parts = partsOf(raw)) {
        for (const Mp4Atom& a : *parts) {
            // A data payload starts with 4 bytes of type, whose top byte the mask drops, then 4
            // bytes of locale, and the value follows; data atoms too short for both are skipped.
            if (a.type != "data" || a.size < a.headerSize + 8)
                continue;
            ByteCursor in(raw.substr(a.payload(), 4));
            out.push_back({in.be(4) & 0xFFFFFF, raw.substr(a.payload() + 8, a.end() - a.payload() - 8)});
        }
    }
    return out;
}

std::string dataAtom(uint32_t type, std::string_view value)
{
    std::string payload;
    putBe(payload, type, 4);
    putBe(payload, 0, 4); // locale
    payload += value;
    return mp4Atom("data", payload);
}

// An item of this name (freeform "----:mean:name" too) holding the data atoms.
std::string itemAtom(std::string_view name, const std::string& data)
{
    // A plain name is the atom type itself. A freeform name "----:m:n" becomes a "----" atom
    // holding a "mean" atom with "m" and a "name" atom with "n", each after four zero bytes of
    // version and flags, followed by the data atoms.
    if (name.substr(0, 5) != "----:")
        return mp4Atom(name, data);
    const std::string_view rest = name.substr(5);
    const size_t colon = rest.find(':');
    std::string mean(4, '\0'), label(4, '\0');
    mean += rest.substr(0, colon);
    label += rest.substr(colon + 1);
    return mp4Atom("----", mp4Atom("mean", mean) + mp4Atom("name", label) + data);
}

std::string nameOf(std::string_view raw)
{
    // Bytes 4 to 8 of the raw item are its type; a freeform item gets its name back from its mean
    // and name texts, the same form itemAtom writes.
    const std::string type(raw.substr(4, 4));
    if (type != "----")
        return type;
    std::string mean, label;
    if (const auto parts = partsOf(raw)) {
        for (const Mp4Atom& a : *parts) {
            if (a.size < a.headerSize + 4)
                continue;
            const std::string_view text = raw.substr(a.payload() + 4, a.end() - a.payload() - 4);
            if (a.type == "mean")
                mean = text;
            else if (a.type == "name")
                label = text;
        }
    }
    return "----:" + mean + ":" + label;
}

class Items {
public:
    explicit Items(std::vector<Mp4Item>& items) : m_items(items) {}

    bool changed() const { return m_changed; }

    const Mp4Item* first(std::string_view name) const
    {
        for (const Mp4Item& i : m_items)
            if (i.name == name)
                return &i;
        return nullptr;
    }

    std::optional<std::string> text(std::string_view name) const
    {
        const Mp4Item* item = first(name);
        if (!item)
            return std::nullopt;
        // The first UTF-8 data atom is the text; an item without one reads as empty, while a
        // missing item gives nothing.
        for (const DataAtom& d : dataOf(item->raw))
            if (d.type == kUtf8)
                return std::string(d.value);
        return std::string();
    }

    size_t removeWhere(const std::function<bool(const Mp4Item&)>& doomed)
    {
        size_t at = std::string::npos;
        std::vector<Mp4Item> kept;
        for (Mp4Item& i : m_items) {
            if (doomed(i)) {
                if (at == std::string::npos)
                    at = kept.size();
                m_changed = true;
                continue;
            }
            kept.push_back(std::move(i));
        }
        m_items = std::move(kept);
        // Returns the index in the kept list where the first removed item stood, or the list's
        // size when nothing was removed; removing B from [A, B, C] gives [A, C] and 1.
        return std::min(at, m_items.size());
    }

    // Every item of the names replaced by `raw` (none for an empty one) at the first one's place.
    void put(std::vector<std::string> names, std::string name, std::string raw)
    {
        names.push_back(name);
        const size_t at = removeWhere([&](const Mp4Item& i) {
            return std::find(names.begin(), names.end(), i.name) != names.end();
        });
        if (raw.empty())
            return;
        // With the genre name and "gnre" both named and "gnre" at index 3, the new genre item
        // takes index 3.
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), {std::move(name), std::move(raw)});
        m_changed = true;
    }

    void setText(CommentField field, const std::optional<std::string>& wanted, std::vector<std::string> also = {})
    {
        const std::string name = mp4AtomBytes(mp4AtomOf(field));
        // An unset field is left alone. A missing item counts as empty, so an empty value for an
        // absent item changes nothing, while an empty value for a present item removes it.
        if (!wanted || *wanted == text(name).value_or(std::string()))
            return;
        put(std::move(also), name, wanted->empty() ? std::string() : itemAtom(name, dataAtom(kUtf8, *wanted)));
    }

    std::vector<Mp4Item>& items() { return m_items; }

private:
    std::vector<Mp4Item>& m_items;
    bool m_changed = false;
};

void setTrack(Items& items, int32_t number)
{
    const std::string name = mp4AtomBytes(mp4AtomOf(CommentField::Track));
    const Mp4Item* old = items.first(name);
    // Eight bytes with the number in bytes 2 and 3; an existing value of at least 6 bytes is
    // reused so that its other bytes stay.
    std::string value(8, '\0');
    if (old) {
        const auto data = dataOf(old->raw);
        if (!data.empty() && data.front().value.size() >= 6) {
            ByteCursor in(data.front().value);
            in.take(2);
            // The number stored in bytes 2 and 3 is compared with the wanted one through
            // sameTagNumber; if they are the same, nothing changes.
            if (sameTagNumber(static_cast<int>(in.be(2)), number))
                return;
            value = std::string(data.front().value);
        }
    } else if (number <= 0) {
        return;
    }
    // Big-endian, so 300 gives the bytes 0x01 and 0x2C; a number of 0 or less removes the item
    // instead.
    value[2] = static_cast<char>((number >> 8) & 0xFF);
    value[3] = static_cast<char>(number & 0xFF);
    items.put({}, name, number <= 0 ? std::string() : itemAtom(name, dataAtom(0, value)));
}

void setYear(Items& items, int32_t year)
{
    const std::string name = mp4AtomBytes(mp4AtomOf(CommentField::Jahr));
    // The leading number of the current text, as leadingTagNumber reads it, is compared with the
    // year.
    if (sameTagNumber(leadingTagNumber(items.text(name).value_or(std::string())), year))
        return;
    // A negative year removes the item; otherwise the year is written as decimal text, 1999 as
    // "1999".
    items.put({}, name, year < 0 ? std::string() : itemAtom(name, dataAtom(kUtf8, std::to_string(year))));
}

void setOwnFields(Items& items, const TagWriteRequest& r)
{
    const std::string name = mp4AtomBytes(mp4AtomOf(CommentField::Own));
    std::array<std::string, 8> entries;
    const auto old = items.text(name);
    // All eight fields live in one item; the existing ones are parsed so that fields the request
    // leaves unset keep their values.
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
    // The item is written only when a field changed, or when there was no item and some field
    // holds text; if every field ends up empty, the item is removed.
    if ((old && !changed) || (!old && !anything))
        return;
    items.put({}, name, anything ? itemAtom(name, dataAtom(kUtf8, buildOwnComment(entries))) : std::string());
}

// The new picture in the cover's first place; the other pictures stay as they were.
void setPicture(Items& items, const PictureData& picture)
{
    // Any MIME type other than image/png is stored as JPEG.
    const std::string made = dataAtom(picture.mime == "image/png" ? kPng : kJpeg, picture.bytes);
    std::string data = made;
    if (const Mp4Item* old = items.first(kCover)) {
        const auto parts = partsOf(old->raw);
        bool first = true;
        // If the old cover cannot be parsed, its parts are dropped and the cover holds only the
        // new picture.
        for (const Mp4Atom& a : parts.value_or(std::vector<Mp4Atom>())) {
            const std::string_view raw = std::string_view(old->raw).substr(a.offset, a.size);
            // Only the first data atom is replaced, and identical bytes mean there is nothing to
            // do; every other part of the old cover follows the new picture in its old order.
            if (a.type == "data" && first) {
                if (raw == made)
                    return;
                first = false;
                continue;
            }
            data += raw;
        }
    }
    items.put({}, std::string(kCover), itemAtom(kCover, data));
}

bool keptByStrip(const Mp4Item& item)
{
    // Strip keeps the cover and the items of these nine fields; every other item goes.
    static const CommentField kept[] = {CommentField::Titel, CommentField::Interpret, CommentField::Album,
                                        CommentField::Jahr,  CommentField::Genre,     CommentField::Track,
                                        CommentField::Kommentar, CommentField::Lyrics, CommentField::Own};
    return item.name == kCover || std::any_of(std::begin(kept), std::end(kept), [&](CommentField f) {
               return item.name == mp4AtomBytes(mp4AtomOf(f));
           });
}

} // namespace

bool readMp4Items(std::string_view ilstPayload, std::vector<Mp4Item>& out)
{
    const auto atoms = mp4Children(ilstPayload, 0, ilstPayload.size());
    if (!atoms)
        return false;
    out.clear();
    for (const Mp4Atom& a : *atoms) {
        const std::string_view raw = ilstPayload.substr(a.offset, a.size);
        // Each item must have an 8-byte header and children that fill it. On a false return after
        // the first check, `out` may hold the items read so far.
        if (a.headerSize != 8 || !partsOf(raw))
            return false;
        out.push_back({nameOf(raw), std::string(raw)});
    }
    return true;
}

bool applyToMp4Items(std::vector<Mp4Item>& list, const TagWriteRequest& r)
{
    Items items(list);
    if (r.hasOwnFields())
        setOwnFields(items, r);
    items.setText(CommentField::Titel, r.title);
    items.setText(CommentField::Interpret, r.artist);
    items.setText(CommentField::Album, r.album);
    items.setText(CommentField::Kommentar, r.comment);
    items.setText(CommentField::Genre, r.genre, {"gnre"});
    if (r.year)
        setYear(items, *r.year);
    if (r.track)
        setTrack(items, *r.track);
    const std::string lyrics = mp4AtomBytes(mp4AtomOf(CommentField::Lyrics));
    // Removal comes before setting, so a request doing both ends with the new lyrics; an empty
    // lyrics value removes nothing.
    if (r.removeLyrics)
        items.removeWhere([&](const Mp4Item& i) { return i.name == lyrics; });
    if (r.lyrics && !r.lyrics->empty())
        items.setText(CommentField::Lyrics, r.lyrics);
    // Pictures are removed before the new one is set, so together they leave the new picture as
    // the cover's only data atom.
    if (r.removePictures)
        items.removeWhere([](const Mp4Item& i) { return i.name == kCover; });
    if (r.picture)
        setPicture(items, *r.picture);
    if (r.strip)
        items.removeWhere([](const Mp4Item& i) { return !keptByStrip(i); });
    // True when any step above removed or inserted an item.
    return items.changed();
}

} // namespace rh
