#pragma once
// Reading MP3 files: the record's technical data and tag texts, pictures, lyrics and the tag
// summary. Every operation opens the file anew and keeps nothing. Paths are native paths.
// These run inside reader workers (see ReaderPool); the program itself never calls id3lib.
#include "core/audio/AudioFields.h"
#include "core/audio/TagView.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct TagSummary {
    int frameCount = -1;
    bool hasMcdi = false;
    bool hasUfid = false;
    bool hasLyrics = false;
    int pictureCount = 0; // at most kMaxPictures
};

class CUtil_MP3 {
public:
    static constexpr int kMaxPictures = 5;

    // Technical data, tag texts and the own fields. False when the file has no MPEG frame
    // header (cannot be opened, is empty, holds tags only): the file is unreadable.
    // `withBytes`, when given, is called after a successful read with the whole file's bytes
    // while they are still in memory (the shell correction reads its texts from them).
    static bool readRecord(const std::string& path, AudioFields& out,
                           const std::function<void(std::string_view bytes)>& withBytes = {});

    static TagSummary readSummary(const std::string& path);

    // The index-th picture (0 … 4) in tag order; with testOnly no picture data is copied and a
    // picture counts when it has a MIME type and data.
    static std::optional<EmbeddedPicture> readPicture(const std::string& path, int index, bool testOnly);

    // The text of the first lyrics frame, or empty.
    static std::string readLyrics(const std::string& path);
};

} // namespace rh
