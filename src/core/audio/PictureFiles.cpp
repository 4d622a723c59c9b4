/*
 * Finds the image files beside an audio file and writes an MP3 file's first embedded picture out
 * as an image file. Each picture is fetched from the ReaderPool as an Mp3Picture request for index
 * 0; firstPicture drops answers without bytes, and firstEmbeddedPicture also drops those without a
 * MIME type. savePicture and exportPicture both end in writePicture, which checks the target
 * before anything is written. exportPictures repeats exportPicture with replacing on and counts
 * the Written results.
 */
#include "core/audio/PictureFiles.h"

#include "core/audio/Id3Tables.h"
#include "core/base/PathText.h"
#include "core/base/Text.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/DirectoryWalk.h"

#include <filesystem>

namespace rh {

std::vector<std::string> externalPictureCandidates(const std::string& audioNativePath)
{
    std::vector<std::string> found;
    const std::string folder = SplitPath::of(audioNativePath).folder();
    // An audio path without a folder part is searched in the current directory, ".".
    walkDirectory(folder.empty() ? "." : folder, false, [&](const DirectoryEntry& file, const std::string&) {
        // The extension is upper-cased, so ".jpg" and ".Png" match; ".jpeg" or ".tif" never does.
        const std::string ext = toUpperCodePage(SplitPath::of(file.name).ext);
        if (ext == ".JPG" || ext == ".BMP" || ext == ".PNG" || ext == ".GIF")
            found.push_back(file.path);
        return true;
    });
    return found;
}

std::string exportedPicturePath(const std::string& audioNativePath, const std::string& targetFolder,
                                const std::string& mime)
{
    // An empty or unknown MIME type has no table entry, so the exported file gets ".jpg".
    const auto info = mimeByType(mime);
    return joinPath(targetFolder, SplitPath::of(audioNativePath).name + std::string(info ? info->extension : ".jpg"));
}

namespace {

PictureExport writePicture(const EmbeddedPicture& picture, const std::string& target, bool replace, bool trial)
{
    PictureExport result;
    std::error_code ec;
    // Any status other than not_found, including a dangling symlink or a failed status query, is
    // reported as Exists.
    if (!replace && std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) {
        result.state = PictureExport::State::Exists;
        result.reason = "Die Bilddatei gibt es schon";
        return result;
    }
    // A trial comes after the existence check, so it reports Exists exactly as a real run would.
    if (trial) {
        result.state = PictureExport::State::Written;
        return result;
    }
    // savePictureFile returns nothing on success, hence the negation.
    const bool written = !savePictureFile(picture, target);
    result.state = written ? PictureExport::State::Written : PictureExport::State::Failed;
    if (!written)
        result.reason = "Die Bilddatei konnte nicht geschrieben werden";
    return result;
}

// The first picture with its bytes, also one without a MIME type (exported under ".jpg").
std::optional<EmbeddedPicture> firstPicture(const std::string& audioNativePath, ReaderPool& pool)
{
    auto answer = pool.call({ReaderOp::Mp3Picture, audioNativePath, 0, false});
    // No answer (pool busy or worker lost), a failed read or empty picture data all count as no
    // picture.
    if (!answer || !answer->ok || answer->picture.data.empty())
        return std::nullopt;
    return std::move(answer->picture);
}

} // namespace

PictureExport savePicture(const std::string& audioNativePath, const std::string& target, bool replace, ReaderPool& pool,
                          bool trial)
{
    const auto picture = firstPicture(audioNativePath, pool);
    // A default PictureExport has state NoPicture.
    return picture ? writePicture(*picture, target, replace, trial) : PictureExport {};
}

PictureExport exportPicture(const std::string& audioNativePath, const std::string& targetFolder, bool replace,
                            ReaderPool& pool, std::string* target, bool trial)
{
    const auto picture = firstPicture(audioNativePath, pool);
    if (!picture)
        return {};
    const std::string path = exportedPicturePath(audioNativePath, targetFolder, picture->mime);
    // The path is handed back before writing, so the caller has it for Exists and Failed results
    // too.
    if (target)
        *target = path;
    return writePicture(*picture, path, replace, trial);
}

int exportPictures(const std::vector<std::string>& audioNativePaths, const std::string& targetFolder, ReaderPool& pool)
{
    int written = 0;
    for (const std::string& path : audioNativePaths)
        written += exportPicture(path, targetFolder, true, pool).state == PictureExport::State::Written ? 1 : 0;
    return written;
}

std::optional<EmbeddedPicture> firstEmbeddedPicture(const std::string& audioNativePath, ReaderPool& pool)
{
    auto picture = firstPicture(audioNativePath, pool);
    // Unlike the export, which falls back to ".jpg", a picture without a MIME type is dropped
    // here.
    if (!picture || picture->mime.empty())
        return std::nullopt;
    return picture;
}

std::optional<std::string> savePictureFile(const EmbeddedPicture& picture, const std::string& target)
{
    AtomicFile file(target);
    // Either a failed write or a failed commit yields the file's error text.
    if (!file.write(picture.data.data(), picture.data.size()) || !file.commit())
        return fileErrorText(file.error());
    return std::nullopt;
}

} // namespace rh
