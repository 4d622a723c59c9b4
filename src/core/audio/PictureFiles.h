#pragma once
// Pictures outside the tag: the image files beside an audio file (shown when the file has no
// embedded picture), and the export of embedded pictures into image files.
#include "core/audio/ReaderPool.h"
#include "core/audio/TagView.h"

#include <optional>
#include <string>
#include <vector>

namespace rh {

// The image files (".JPG", ".BMP", ".PNG", ".GIF", case ignored) in the audio file's own folder,
// not its subfolders, in directory order. The display takes the first one that decodes.
std::vector<std::string> externalPictureCandidates(const std::string& audioNativePath);

// Where an embedded picture of `audioNativePath` is exported into `targetFolder`: the audio
// file's name with the picture's extension (".jpg" for a MIME type outside the table).
std::string exportedPicturePath(const std::string& audioNativePath, const std::string& targetFolder,
                                const std::string& mime);

// One file's first embedded picture written to `target` (nothing there, or `replace`); a
// `trial` run writes nothing and says what it would do.
struct PictureExport {
    enum class State { Written, NoPicture, Exists, Failed };
    State state = State::NoPicture;
    std::string reason; // German, for Failed
};
PictureExport savePicture(const std::string& audioNativePath, const std::string& target, bool replace, ReaderPool& pool,
                          bool trial = false);
// The same into `targetFolder` under exportedPicturePath's name; `target` gets that name.
PictureExport exportPicture(const std::string& audioNativePath, const std::string& targetFolder, bool replace,
                            ReaderPool& pool, std::string* target = nullptr, bool trial = false);

// Writes the first embedded picture of each MP3 file into `targetFolder` (an existing image file
// of that name is replaced); files without a picture, or that cannot be written, are skipped.
// Returns the number of image files written.
int exportPictures(const std::vector<std::string>& audioNativePaths, const std::string& targetFolder, ReaderPool& pool);

// The first embedded picture of an MP3 file, with its bytes; none when the file has no
// picture with a MIME type and data (or cannot be read).
std::optional<EmbeddedPicture> firstEmbeddedPicture(const std::string& audioNativePath, ReaderPool& pool);

// "Bild als Bilddatei speichern": writes the picture's bytes as the image file `target`, as a
// whole or not at all (an existing file is replaced). Nothing on success, else why not (German).
std::optional<std::string> savePictureFile(const EmbeddedPicture& picture, const std::string& target);

} // namespace rh
