#pragma once
// Everything the program reads out of an MP3 file's tag, collected in one pass by one of two
// back ends: id3lib for ID3v2.2/2.3 and ID3v1, TagLib for ID3v2.4 (which id3lib cannot read).
#include "core/audio/AudioFields.h"

#include <string>
#include <vector>

namespace rh {

class Id3File;

struct EmbeddedPicture {
    std::string mime;
    std::string description;
    int type = 0;      // ID3 picture type (3 = front cover)
    size_t size = 0;   // bytes of picture data
    std::string data;  // the bytes, when they were asked for
};

struct TagView {
    AudioFields texts;                     // tag texts and own fields (no technical data)
    bool hasTcon = false;
    std::vector<EmbeddedPicture> pictures; // in tag order, every APIC frame
    std::vector<std::string> lyrics;       // texts of the USLT frames, in tag order
    int frameCount = 0;
    bool hasMcdi = false;
    bool hasUfid = false;
};

// Collects the tag of an opened file with the field mapping of the catalogue.
void collectTag(Id3File& file, TagView& view, bool withPictureData);

// The two back ends (collectTag picks one).
void collectWithId3lib(Id3File& file, TagView& view, bool withPictureData);
void collectWithTagLib(std::string_view fileBytes, size_t tagSize, TagView& view, bool withPictureData);

} // namespace rh
