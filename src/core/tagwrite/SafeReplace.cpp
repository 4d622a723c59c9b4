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

// Tells the journal which stretch of the old file the new one keeps (the largest piece that
// points into the old bytes, usually the audio), so that only the parts around it are kept
// for an undo. Without such a piece the journal keeps the whole old file.
void describeKeptMiddle(AtomicFile& out, std::string_view old, const std::vector<std::string_view>& pieces)
{
    const std::string_view* kept = nullptr;
    for (const std::string_view& piece : pieces) {
        const bool inOld = piece.data() >= old.data() && piece.data() + piece.size() <= old.data() + old.size();
        if (inOld && !piece.empty() && (!kept || piece.size() > kept->size()))
            kept = &piece;
    }
    if (!kept)
        return;
    uint64_t newHead = 0;
    uint64_t newTotal = 0;
    for (const std::string_view& piece : pieces) {
        if (&piece == kept)
            newHead = newTotal;
        newTotal += piece.size();
    }
    const uint64_t oldHead = static_cast<uint64_t>(kept->data() - old.data());
    out.keepsMiddle(oldHead, old.size() - oldHead - kept->size(), newHead, newTotal - newHead - kept->size());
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
    describeKeptMiddle(out, original.bytes(), content.pieces);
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
