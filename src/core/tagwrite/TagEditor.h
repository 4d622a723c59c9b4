#pragma once
// The frame operations a tag write needs, over either tag library (id3lib for ID3v2.2/2.3 and
// files without a tag, TagLib for ID3v2.4). applyTagWrite() holds the rules; the back ends
// only move frames. Runs in a reader worker.
#include "core/tagwrite/TagWriteRequest.h"

#include <optional>
#include <string>

namespace rh {

enum class TextFrame { Title, Artist, Album, Genre, Year, Track };

class TagEditor {
public:
    virtual ~TagEditor() = default;
    // Removes every frame of the kind; adds one with the text when the text is not empty.
    virtual void setText(TextFrame kind, const std::string& text) = 0;
    // Removes every comment; adds one (language "ger", description "Rillenhof") when not empty.
    virtual void setComment(const std::string& text) = 0;
    // The data of the first private frame of our owner, if there is one.
    virtual std::optional<std::string> ownPrivateData() = 0;
    // Replaces the private frames of our owner (only those) by one with `data`.
    virtual void setOwnPrivateData(const std::string& data) = 0;
    virtual void removePictures() = 0;
    virtual void addPicture(const PictureData& picture) = 0;
    virtual void removeLyrics() = 0;
    // Removes every lyrics frame and adds one with the text.
    virtual void setLyrics(const std::string& text) = 0;
    // Removes every frame outside the keep list (pictures, comments, private frames, album,
    // title, artist, genre, year, track, lyrics).
    virtual void keepListOnly() = 0;
};

// Applies a request to a tag, with the file's own fields merged into the private frame.
void applyTagWrite(TagEditor& tag, const TagWriteRequest& request);

// True when the text can be written as ISO-8859-1 (and read back unchanged by readers that take
// 8-bit frames as Windows-1252: so no C1 control characters either).
bool fitsLatin1Frame(std::string_view utf8);

} // namespace rh
