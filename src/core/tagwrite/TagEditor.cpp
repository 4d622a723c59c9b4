/*
 * Applies a tag write request in place to the frame list of an ID3v2.3 or v2.4 tag. The Frames
 * helper wraps the tag and offers lookup, removal that reports where the removed frames stood, and
 * insertion at such a position, so a replaced frame keeps its place among the others.
 * withoutUnchanged drops requested values the file already shows, and applyTagWrite then edits
 * field by field. requestTouches tells which frame identifiers a request may alter.
 */
#include "core/tagwrite/TagEditor.h"

#include "core/audio/AudioFields.h"
#include "core/audio/CommentChoice.h"
#include "core/audio/PrivateFrame.h"
#include "core/base/Text.h"
#include "core/base/TextHelpers.h"
#include "core/tagwrite/Id3FrameText.h"

#include <algorithm>
#include <functional>

namespace rh {
namespace {

// Frames a strip keeps. Every identifier applyTagWrite inserts is in this list, so stripping last
// never removes a frame just written.
constexpr std::string_view kKeepList[] = {"APIC", "COMM", "PRIV", "TALB", "TIT2", "TPE1",
                                          "TCON", "TYER", "TDRC", "TRCK", "USLT"};
// Language for lyrics when no old lyrics frame gives a three-letter one; a new comment frame gets
// kNewCommentLanguage instead.
constexpr std::string_view kFallbackLanguage = "deu";
constexpr std::string_view kNewCommentLanguage = "ger";
// ID3 picture type codes.
constexpr int kFrontCover = 3;
constexpr int kOtherPicture = 0;

// ID3v2.4 keeps the year in TDRC, earlier versions in TYER; otherYearId gives the identifier of
// the other version.
std::string_view yearId(int major)
{
    return major >= 4 ? "TDRC" : "TYER";
}

std::string_view otherYearId(int major)
{
    return major >= 4 ? "TYER" : "TDRC";
}

// An empty text gives -1, so through sameNumber an absent value equals a request for zero or less.
int numberOf(const std::string& text)
{
    return text.empty() ? -1 : leadingNumber(text);
}

// Any two values of zero or less count as the same, since both mean no number. An empty year (-1)
// and a request to clear it (0) therefore leave the frame alone.
bool sameNumber(int old, int wanted)
{
    return old == wanted || (old <= 0 && wanted <= 0);
}

// Three ASCII letters of either case; anything else is not kept as the lyrics language.
bool isLanguage(std::string_view l)
{
    return l.size() == 3 && std::all_of(l.begin(), l.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Edits the frames of one RawTag through a reference; content decodes a frame by the tag's major
// version.
class Frames {
public:
    explicit Frames(RawTag& tag) : m_tag(tag) {}

    int major() const { return m_tag.major; }

    std::optional<std::string> content(const RawFrame& f) const { return frameContent(f, m_tag.major); }

    // The first text of the first frame with this identifier ("" when there is none).
    std::string firstText(std::string_view id) const
    {
        // A frame whose content cannot be decoded is passed over for the next one with this
        // identifier; a decoded frame without text gives an empty string.
        for (const RawFrame& f : m_tag.frames)
            if (f.id == id)
                if (const auto c = content(f))
                    return firstTextOf(*c).value_or(std::string());
        return {};
    }

    bool has(std::string_view id) const
    {
        return std::any_of(m_tag.frames.begin(), m_tag.frames.end(), [&](const RawFrame& f) { return f.id == id; });
    }

    std::vector<size_t> indicesOf(std::string_view id) const
    {
        std::vector<size_t> out;
        for (size_t i = 0; i < m_tag.frames.size(); ++i)
            if (m_tag.frames[i].id == id)
                out.push_back(i);
        return out;
    }

    // The descriptions of the comment frames, in tag order ("\x01" for one that cannot be read,
    // which no choice takes for the program's own or a plain one).
    std::vector<std::string> commentDescriptions() const
    {
        std::vector<std::string> out;
        for (size_t i : indicesOf("COMM")) {
            const auto c = content(m_tag.frames[i]);
            const auto parts = c ? languageTextOf(*c) : std::nullopt;
            out.push_back(parts ? parts->description : std::string("\x01"));
        }
        return out;
    }

    const RawFrame& at(size_t i) const { return m_tag.frames[i]; }

    // Removes the frames the test picks; the position of the first removed, or the end.
    size_t removeWhere(const std::function<bool(const RawFrame&)>& doomed)
    {
        // first is counted in the kept list, so after the removal it is where the first removed
        // frame stood. For example, A B C B with B removed leaves A C and gives 1, and inserting
        // at 1 puts the new frame where B was.
        size_t first = std::string::npos;
        std::vector<RawFrame> kept;
        for (RawFrame& f : m_tag.frames) {
            if (doomed(f)) {
                if (first == std::string::npos)
                    first = kept.size();
                continue;
            }
            kept.push_back(std::move(f));
        }
        m_tag.frames = std::move(kept);
        return first == std::string::npos ? m_tag.frames.size() : first;
    }

    size_t removeAt(size_t i)
    {
        m_tag.frames.erase(m_tag.frames.begin() + static_cast<std::ptrdiff_t>(i));
        return i;
    }

    size_t removeAll(std::string_view id)
    {
        return removeWhere([&](const RawFrame& f) { return f.id == id; });
    }

    void insert(size_t at, std::string_view id, const std::string& content)
    {
        RawFrame f;
        f.id = std::string(id);
        // An unsynchronised ID3v2.4 tag: readers may undo it for every frame, so ours is too.
        if (m_tag.major >= 4 && (m_tag.flags & 0x80)) {
            f.data = unsynchronised(content);
            f.format = 0x02;
        } else {
            f.data = content;
        }
        // An index past the end, such as npos, appends.
        m_tag.frames.insert(m_tag.frames.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_tag.frames.size())),
                            std::move(f));
    }

    // Replaces every frame with this identifier by one with the text (none for an empty text).
    void setText(std::string_view id, const std::string& text)
    {
        // An empty text only removes, so setting a field to nothing deletes its frame.
        const size_t at = removeAll(id);
        if (!text.empty())
            insert(at, id, textFrameContent(text, m_tag.major));
    }

private:
    RawTag& m_tag;
};

// The new track text: the number, with the total of the old text ("1/12") kept.
std::string trackText(const std::string& old, int32_t number)
{
    // A number of zero or less gives an empty text, which setText turns into removing TRCK. For
    // example, old "3/12" with number 5 gives "5/12", and old "3" gives "5".
    if (number <= 0)
        return {};
    const size_t slash = old.find('/');
    return std::to_string(number) + (slash == std::string::npos ? std::string() : old.substr(slash));
}

void setComment(Frames& frames, const std::string& text)
{
    const std::vector<std::string> descriptions = frames.commentDescriptions();
    // Only the comment that preferredComment picks is replaced; other comment frames stay. When
    // that pick is not writable, the new frame gets "ger" and the program's own description and
    // goes to the end of the tag (npos).
    const size_t chosen = preferredComment(descriptions);
    const std::vector<size_t> comments = frames.indicesOf("COMM");
    LanguageText made {std::string(kNewCommentLanguage), kPrivateOwner, text};
    size_t at = std::string::npos;
    if (isWritableComment(descriptions, chosen)) {
        // The comment the file shows keeps its language and description.
        const auto parts = languageTextOf(*frames.content(frames.at(comments[chosen])));
        made.language = parts->language;
        made.description = parts->description;
        at = frames.removeAt(comments[chosen]);
    }
    // An empty text removes the chosen comment and writes none.
    if (!text.empty())
        frames.insert(at, "COMM", languageTextContent(made, frames.major()));
}

bool isOwnPrivate(const Frames& frames, const RawFrame& f)
{
    if (f.id != "PRIV")
        return false;
    const auto c = frames.content(f);
    const auto parts = c ? privatePartsOf(*c) : std::nullopt;
    return parts && parts->owner == kPrivateOwner;
}

void setOwnFields(Frames& frames, const TagWriteRequest& r)
{
    AudioFields old;
    bool hadOwn = false;
    // The first own private frame gives the old values.
    for (size_t i : frames.indicesOf("PRIV")) {
        if (isOwnPrivate(frames, frames.at(i))) {
            parsePrivateFrame(privatePartsOf(*frames.content(frames.at(i)))->data, old);
            hadOwn = true;
            break;
        }
    }
    AudioFields merged = old;
    bool changed = false, anything = false;
    for (int i = 0; i < 8; ++i) {
        const auto& wanted = r.own[static_cast<size_t>(i)];
        // A field changes only when the request names it and its value differs from the old one;
        // ownField reaches a field by its index in the private frame's order.
        if (wanted && *wanted != *ownField(old, i)) {
            *ownField(merged, i) = *wanted;
            changed = true;
        }
        anything = anything || !ownField(merged, i)->empty();
    }
    // An existing own frame with nothing changed is left byte for byte.
    if (hadOwn && !changed)
        return;
    // Every own private frame is removed, duplicates too, and the merged one takes the place of
    // the first. When all eight fields end up empty, none is written, which removes the own frame.
    const size_t at = frames.removeWhere([&](const RawFrame& f) { return isOwnPrivate(frames, f); });
    // The private frame is written only when it holds something.
    if (anything)
        frames.insert(at, "PRIV", privateContent(kPrivateOwner, buildPrivateFrame(merged)));
}

// The new picture takes the place of the first picture of its type: a front cover when the
// file's only picture was one, else "Other".
void addPicture(Frames& frames, const PictureData& picture, int type)
{
    bool removed = false;
    // The removed flag stops the test after the first picture of this type, so later pictures of
    // this or any other type stay. When there is no such picture, the new one goes to the end.
    const size_t at = frames.removeWhere([&](const RawFrame& f) {
        if (removed || f.id != "APIC")
            return false;
        const auto c = frames.content(f);
        removed = c && pictureTypeOf(*c) == type;
        return removed;
    });
    frames.insert(at, "APIC", pictureContent(picture, type, frames.major()));
}

int newPictureType(const Frames& frames)
{
    const std::vector<size_t> pictures = frames.indicesOf("APIC");
    // No picture or several give Other; only a single front cover makes the new picture a front
    // cover too.
    if (pictures.size() != 1)
        return kOtherPicture;
    const auto c = frames.content(frames.at(pictures.front()));
    return c && pictureTypeOf(*c) == kFrontCover ? kFrontCover : kOtherPicture;
}

void setLyrics(Frames& frames, const std::string& text)
{
    const std::vector<size_t> lyrics = frames.indicesOf("USLT");
    LanguageText made {std::string(kFallbackLanguage), "", text};
    if (!lyrics.empty()) {
        const auto c = frames.content(frames.at(lyrics.front()));
        if (const auto old = c ? languageTextOf(*c) : std::nullopt) {
            // A single lyrics frame with the same text stays. Several frames are reduced to one
            // even when the text is the same.
            if (lyrics.size() == 1 && old->text == text)
                return;
            // The old description is kept, and so is its language when it is three letters;
            // otherwise the language is "deu".
            if (isLanguage(old->language))
                made.language = old->language;
            made.description = old->description;
        }
    }
    // Every lyrics frame is removed, and the one new frame takes the place of the first.
    const size_t at = frames.removeAll("USLT");
    frames.insert(at, "USLT", languageTextContent(made, frames.major()));
}

} // namespace

bool fitsLatin1Frame(std::string_view utf8)
{
    // Invalid UTF-8 never fits. Code points up to 0xFF fit except 0x80 to 0x9F, so "é" (U+00E9)
    // fits and "€" (U+20AC) does not.
    if (!isValidUtf8(utf8))
        return false;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, pos);
        if (cp > 0xFF || (cp >= 0x80 && cp <= 0x9F))
            return false;
    }
    return true;
}

bool requestTouches(const TagWriteRequest& r, std::string_view id)
{
    // With strip, any identifier outside kKeepList may be removed.
    if (r.strip && std::find(std::begin(kKeepList), std::end(kKeepList), id) == std::end(kKeepList))
        return true;
    // The remaining cases follow applyTagWrite: empty lyrics without removeLyrics change nothing,
    // so they touch no frame.
    return (id == "TIT2" && r.title) || (id == "TPE1" && r.artist) || (id == "TALB" && r.album)
        || (id == "COMM" && r.comment) || (id == "TCON" && r.genre) || ((id == "TYER" || id == "TDRC") && r.year)
        || (id == "TRCK" && r.track) || (id == "PRIV" && r.hasOwnFields())
        || (id == "APIC" && (r.picture || r.removePictures))
        || (id == "USLT" && (r.removeLyrics || (r.lyrics && !r.lyrics->empty())));
}

TagWriteRequest withoutUnchanged(const RawTag& tag, const TagWriteRequest& request)
{
    // A copy, since Frames needs a tag it may change; the caller's tag is not altered.
    RawTag copy = tag;
    const Frames frames(copy);
    TagWriteRequest r = request;
    const auto dropSame = [&](std::optional<std::string>& wanted, std::string_view id) {
        if (wanted && *wanted == frames.firstText(id))
            wanted.reset();
    };
    dropSame(r.title, "TIT2");
    dropSame(r.artist, "TPE1");
    dropSame(r.album, "TALB");
    dropSame(r.genre, "TCON");
    // The comment is compared with the text of the comment preferredComment picks, or with an
    // empty text when it picks none. An empty request for a file without comment is therefore
    // dropped.
    if (r.comment) {
        const std::vector<std::string> descriptions = frames.commentDescriptions();
        const size_t chosen = preferredComment(descriptions);
        std::string shown;
        if (chosen < descriptions.size()) {
            const auto c = frames.content(frames.at(frames.indicesOf("COMM")[chosen]));
            const auto parts = c ? languageTextOf(*c) : std::nullopt;
            shown = parts ? parts->text : std::string();
        }
        if (*r.comment == shown)
            r.comment.reset();
    }
    if (r.year) {
        // The year falls back to the other version's frame, so a v2.3 file that holds only TDRC is
        // compared with that frame.
        std::string year = frames.firstText(yearId(tag.major));
        if (year.empty())
            year = frames.firstText(otherYearId(tag.major));
        if (sameNumber(numberOf(year), *r.year))
            r.year.reset();
    }
    if (r.track && sameNumber(numberOf(frames.firstText("TRCK")), *r.track))
        r.track.reset();
    // Own fields, pictures and lyrics pass unchanged; setOwnFields and setLyrics themselves spare
    // frames whose content stays the same.
    return r;
}

void applyTagWrite(RawTag& tag, const TagWriteRequest& r)
{
    Frames frames(tag);
    // Taken before any removal, so that with removePictures and a new picture together, a file
    // whose only picture was a front cover still gets a front cover.
    const int pictureType = newPictureType(frames);
    if (r.hasOwnFields())
        setOwnFields(frames, r);
    if (r.album)
        frames.setText("TALB", *r.album);
    if (r.artist)
        frames.setText("TPE1", *r.artist);
    if (r.title)
        frames.setText("TIT2", *r.title);
    if (r.comment)
        setComment(frames, *r.comment);
    if (r.genre)
        frames.setText("TCON", *r.genre);
    if (r.year) {
        frames.removeAll(otherYearId(tag.major)); // a leftover of the other version would contradict it
        // A negative year gives an empty text, which removes the frame.
        frames.setText(yearId(tag.major), *r.year < 0 ? std::string() : std::to_string(*r.year));
    }
    // The total after the slash comes from the TRCK frame as it stands at this point.
    if (r.track)
        frames.setText("TRCK", trackText(frames.firstText("TRCK"), *r.track));
    // Removals come before additions of the same kind, so removing and adding together leaves only
    // the new picture or lyrics.
    if (r.removePictures)
        frames.removeAll("APIC");
    if (r.picture)
        addPicture(frames, *r.picture, pictureType);
    if (r.removeLyrics)
        frames.removeAll("USLT");
    if (r.lyrics && !r.lyrics->empty())
        setLyrics(frames, *r.lyrics);
    // Strip runs last; every frame written above is in kKeepList.
    if (r.strip)
        frames.removeWhere([](const RawFrame& f) {
            return std::find(std::begin(kKeepList), std::end(kKeepList), f.id) == std::end(kKeepList);
        });
}

} // namespace rh
