#include "core/audio/PictureFiles.h"

#include "core/audio/Id3Tables.h"
#include "core/base/PathText.h"
#include "core/base/Text.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/DirectoryWalk.h"

#include <fstream>

namespace rh {

std::vector<std::string> externalPictureCandidates(const std::string& audioNativePath)
{
    std::vector<std::string> found;
    const std::string folder = SplitPath::of(audioNativePath).folder();
    walkDirectory(folder.empty() ? "." : folder, false, [&](const DirectoryEntry& file, const std::string&) {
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
    const auto info = mimeByType(mime);
    return joinPath(targetFolder, SplitPath::of(audioNativePath).name + std::string(info ? info->extension : ".jpg"));
}

int exportPictures(const std::vector<std::string>& audioNativePaths, const std::string& targetFolder, ReaderPool& pool)
{
    int written = 0;
    for (const std::string& path : audioNativePaths) {
        const auto answer = pool.call({ReaderOp::Mp3Picture, path, 0, false});
        if (!answer || !answer->ok || answer->picture.data.empty())
            continue;
        const std::string target = exportedPicturePath(path, targetFolder, answer->picture.mime);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(answer->picture.data.data(), static_cast<std::streamsize>(answer->picture.data.size()));
        out.close();
        if (out)
            ++written;
    }
    return written;
}

std::optional<EmbeddedPicture> firstEmbeddedPicture(const std::string& audioNativePath, ReaderPool& pool)
{
    const auto answer = pool.call({ReaderOp::Mp3Picture, audioNativePath, 0, false});
    if (!answer || !answer->ok || answer->picture.mime.empty() || answer->picture.data.empty())
        return std::nullopt;
    return answer->picture;
}

std::optional<std::string> savePictureFile(const EmbeddedPicture& picture, const std::string& target)
{
    AtomicFile file(target);
    if (!file.write(picture.data.data(), picture.data.size()) || !file.commit())
        return fileErrorText(file.error());
    return std::nullopt;
}

} // namespace rh
