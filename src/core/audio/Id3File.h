#pragma once
// One MP3 file opened for reading its tags: mapped into memory and linked to an id3lib tag
// through a memory reader (id3lib's own file reading is slow, and every byte it sees stays
// within the mapping).
#include "core/audio/Id3RawTag.h"
#include "core/base/MappedFile.h"

#include <memory>
#include <optional>
#include <string>

class ID3_Tag;

namespace rh {

// Size of a leading ID3v2 tag (header, frames, footer), 0 when there is none; `majorVersion`
// gets the tag's version (2, 3, 4).
size_t id3v2TagSize(std::string_view fileBytes, int& majorVersion);

class Id3File {
public:
    Id3File();
    ~Id3File();
    Id3File(const Id3File&) = delete;
    Id3File& operator=(const Id3File&) = delete;

    // False when the file is no regular file or cannot be read. An empty file opens.
    bool open(const std::string& nativePath);

    ID3_Tag& tag() { return *m_tag; }
    std::string_view bytes() const { return m_file.bytes(); }
    int64_t modificationTime() const { return m_file.modificationTime(); }

    bool hasId3v2() const { return m_hasV2; }
    // An ID3v2.4 tag, which id3lib cannot read, or a tag with a compressed frame, on which
    // id3lib crashes: its frames come through TagLib instead (id3lib does not see the tag).
    bool readsWithTagLib() const { return m_withTagLib; }
    bool hasId3v1() const { return m_hasV1; }
    bool hasLyrics3() const;
    size_t id3v2Size() const { return m_v2Size; }
    // The ID3v2 tag as our own walker reads it; nullptr when there is none or it cannot be walked.
    const RawTag* rawTag() const { return m_raw ? &*m_raw : nullptr; }

private:
    MappedFile m_file;
    std::unique_ptr<ID3_Tag> m_tag;
    bool m_hasV2 = false;
    bool m_withTagLib = false;
    std::optional<RawTag> m_raw;
    bool m_hasV1 = false;
    size_t m_v2Size = 0;
};

} // namespace rh
