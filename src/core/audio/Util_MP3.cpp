/*
 * Each public method opens the file anew with Id3File, fills a fresh TagView through collectTag
 * and copies out only what it needs, so nothing is kept between calls. readRecord also reads the
 * MPEG technical data through MP3FileInfo and fails when either the open or that read fails. The
 * other methods return their empty value when the open fails.
 */
#include "core/audio/Util_MP3.h"

#include "core/audio/Id3File.h"
#include "core/audio/MP3FileInfo.h"

namespace rh {
namespace {

void takeTechnicalData(const MP3FileInfo& info, AudioFields& out)
{
    out.dateigroesse = info.fileSize();
    out.version = info.versionText();
    out.layer = info.layerText();
    out.bitRate = info.bitRateKbit();
    // The flag is 1 whenever MP3FileInfo reports a positive average bit rate, and 0 otherwise.
    out.vbr = info.averageBitRate() > 0 ? 1 : 0;
    out.sampleRate = info.sampleRate();
    out.kanal = info.channelText();
    out.laenge = info.playingTime();
}

// A picture counts only with a MIME type and a non-zero size. Size is filled even when the data is
// not copied, so the test also works under testOnly.
bool usable(const EmbeddedPicture& p)
{
    return !p.mime.empty() && p.size > 0;
}

} // namespace

bool CUtil_MP3::readRecord(const std::string& path, AudioFields& out,
                           const std::function<void(std::string_view bytes)>& withBytes)
{
    Id3File file;
    if (!file.open(path))
        return false;
    MP3FileInfo info;
    if (!info.read(path, file))
        return false;
    TagView view;
    collectTag(file, view, false);
    // This replaces the whole record with the tag texts, so the technical fields must be written
    // after it.
    out = view.texts;
    takeTechnicalData(info, out);
    out.hasLyrics3 = info.hasLyrics3();
    out.modified = file.modificationTime();
    // The callback runs only after a successful read, while the file and its bytes are still held.
    if (withBytes)
        withBytes(file.bytes());
    return true;
}

TagSummary CUtil_MP3::readSummary(const std::string& path)
{
    TagSummary s;
    Id3File file;
    if (!file.open(path))
        return s;
    TagView view;
    collectTag(file, view, false);
    s.frameCount = view.frameCount;
    s.hasMcdi = view.hasMcdi;
    s.hasUfid = view.hasUfid;
    s.hasLyrics = !view.lyrics.empty();
    // The count is capped, for example 7 pictures in the tag give 5.
    s.pictureCount = static_cast<int>(std::min<size_t>(view.pictures.size(), kMaxPictures));
    return s;
}

std::optional<EmbeddedPicture> CUtil_MP3::readPicture(const std::string& path, int index, bool testOnly)
{
    if (index < 0 || index >= kMaxPictures)
        return std::nullopt;
    Id3File file;
    if (!file.open(path))
        return std::nullopt;
    TagView view;
    // Picture bytes are copied only when testOnly is false.
    collectTag(file, view, !testOnly);
    // An index past the pictures read gives nothing, for example index 3 when the tag holds 2
    // pictures, and so does an unusable picture.
    if (static_cast<size_t>(index) >= view.pictures.size() || !usable(view.pictures[index]))
        return std::nullopt;
    return std::move(view.pictures[index]);
}

std::string CUtil_MP3::readLyrics(const std::string& path)
{
    Id3File file;
    if (!file.open(path))
        return {};
    TagView view;
    collectTag(file, view, false);
    // Only the first lyrics frame is returned.
    return view.lyrics.empty() ? std::string() : view.lyrics.front();
}

} // namespace rh
