#include "core/tagwrite/SafeReplace.h"

#include "core/base/MappedFile.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/FileMetadata.h"

#include <cerrno>
#include <sys/stat.h>

namespace rh {
namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A file written, or one that already holds what the request asks for.
TagWriteOutcome succeeded(const std::string& target)
{
    TagWriteOutcome done;
    done.ok = true;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        done.fileSize = st.st_size;
        done.modificationTime = st.st_mtim.tv_sec;
    }
    return done;
}

} // namespace

TagWriteOutcome failedWrite(std::string reason)
{
    TagWriteOutcome out;
    out.reason = std::move(reason);
    return out;
}

TagWriteOutcome replaceFileContent(const std::string& nativePath, const ContentBuilder& build,
                                   const WrittenCheck& check)
{
    const std::string target = followSymlinks(nativePath);
    if (target.empty())
        return failedWrite(fileErrorText(ELOOP));
    struct stat before {};
    if (::stat(target.c_str(), &before) != 0)
        return failedWrite(fileErrorText(errno));
    if (!S_ISREG(before.st_mode))
        return failedWrite(fileErrorText(kErrorNotRegularFile));
    if (const int refusal = replaceRefusal(target, before))
        return failedWrite(fileErrorText(refusal));

    // Read, not mapped: the bytes are held through the whole write, while others may shorten the file.
    MappedFile original;
    if (!original.open(target, MappedFile::Load::Whole))
        return failedWrite(fileErrorText(errno ? errno : EIO));

    const NewContent content = build(original.bytes());
    if (!content.refusal.empty())
        return failedWrite(content.refusal);
    if (content.unchanged)
        return succeeded(target);

    AtomicFile out(target);
    for (const std::string_view piece : content.pieces)
        out.write(piece.data(), piece.size());
    if (!out.prepare())
        return failedWrite(fileErrorText(out.error()));
    if (!check(out.temporaryPath()))
        return failedWrite(kVerifyFailedText);
    struct stat now {};
    if (::stat(target.c_str(), &now) != 0 || !sameFile(before, now))
        return failedWrite(kChangedMeanwhileText);
    if (!out.commit())
        return failedWrite(fileErrorText(out.error()));
    return succeeded(target);
}

} // namespace rh
