#include "core/tagwrite/Mp3TagReplace.h"

#include "core/audio/ReaderPool.h"
#include "core/base/MappedFile.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/FileMetadata.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace rh {
namespace {

uLong checksum(uLong crc, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto n = static_cast<uInt>(std::min<size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), n);
        bytes.remove_prefix(n);
    }
    return crc;
}

// The checksum of `audioSize` bytes from `from`, and the rest of the file after them, read in
// pieces: a mapping would die with a bus error if another program shortened the file meanwhile.
bool readBack(const std::string& path, size_t from, size_t audioSize, size_t fileSize, uLong& crc, std::string& rest)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    std::vector<char> buffer(size_t(1) << 20);
    crc = crc32(0L, Z_NULL, 0);
    size_t at = from;
    while (at < fileSize) {
        const ssize_t n = ::pread(fd, buffer.data(), std::min(buffer.size(), fileSize - at), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        const std::string_view piece(buffer.data(), static_cast<size_t>(n));
        const size_t audioPart = at < from + audioSize ? std::min(piece.size(), from + audioSize - at) : 0;
        crc = checksum(crc, piece.substr(0, audioPart));
        rest.append(piece.substr(audioPart));
        at += piece.size();
    }
    ::close(fd);
    return at == fileSize;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

TagWriteOutcome failed(std::string reason)
{
    TagWriteOutcome out;
    out.reason = std::move(reason);
    return out;
}

std::string renderFailure(const std::optional<ReaderAnswer>& answer)
{
    if (!answer)
        return "Das Lesen der Datei ist abgebrochen (der Leseprozess ist ausgefallen)";
    switch (answer->rendering.status) {
    case RenderStatus::NotMpeg: return "Die Datei enthält keine MPEG-Audiodaten";
    case RenderStatus::BadTag:
        return "Der ID3-Tag der Datei lässt sich nicht Frame für Frame lesen; die Datei bleibt unverändert";
    case RenderStatus::WouldLoseFrames:
        return "Der ID3-Tag enthält Frames, die beim Schreiben nicht unverändert blieben; die Datei bleibt unverändert";
    case RenderStatus::UnknownVersion:
        return "Der ID3-Tag hat eine unbekannte Version (nur ID3v2.2, 2.3 und 2.4 werden geschrieben); "
               "die Datei bleibt unverändert";
    case RenderStatus::NoV23Counterpart:
        return "Der ID3v2.2-Tag enthält Frames ohne verlustfreie Entsprechung in ID3v2.3 ("
             + answer->rendering.detail + "); die Datei bleibt unverändert";
    case RenderStatus::Unreadable:
    case RenderStatus::Ok: break;
    }
    return "Die Datei ist nicht lesbar";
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

constexpr const char* kVerifyFailed = "Die geschriebene Datei stimmt nicht mit den Audiodaten überein; "
                                      "die Originaldatei ist unverändert";
constexpr const char* kChangedMeanwhile = "Die Datei wurde während des Schreibens von einem anderen Programm geändert";

// The new file, read again by a worker and by us: its audio and the kept tags at its end must
// be the old ones, byte for byte as far as a checksum can tell.
bool verify(const std::string& written, size_t tagSize, std::string_view audio, std::string_view tail,
            ReaderPool& pool)
{
    const auto answer = pool.call({ReaderOp::Mp3Layout, written});
    if (!answer || !answer->ok)
        return false;
    const Mp3Layout& l = answer->rendering.layout;
    if (!l.isMpeg || l.audioStart != tagSize || l.audioEnd - l.audioStart != audio.size()
        || l.fileSize != tagSize + audio.size() + tail.size())
        return false;
    uLong crc = 0;
    std::string rest;
    return readBack(written, tagSize, audio.size(), l.fileSize, crc, rest)
        && crc == checksum(crc32(0L, Z_NULL, 0), audio) && rest == tail;
}

} // namespace

TagWriteOutcome writeMp3Tag(const std::string& nativePath, const TagWriteRequest& request, ReaderPool& pool)
{
    const std::string target = followSymlinks(nativePath);
    if (target.empty())
        return failed(fileErrorText(ELOOP));
    struct stat before {};
    if (::stat(target.c_str(), &before) != 0)
        return failed(fileErrorText(errno));
    if (!S_ISREG(before.st_mode))
        return failed(fileErrorText(kErrorNotRegularFile));
    if (const int refusal = replaceRefusal(target, before))
        return failed(fileErrorText(refusal));

    // Read, not mapped: the bytes are held through the whole write, while others may shorten the file.
    MappedFile original;
    if (!original.open(target, MappedFile::Load::Whole))
        return failed(fileErrorText(errno ? errno : EIO));
    const std::string_view bytes = original.bytes();

    const auto answer = pool.call({ReaderOp::RenderTag, target, 0, false, encodeTagWriteRequest(request)});
    if (!answer || !answer->ok)
        return failed(renderFailure(answer));
    const TagRendering& r = answer->rendering;
    // The worker read the file on its own: its layout must fit the bytes we hold.
    if (r.layout.fileSize != bytes.size() || r.layout.audioStart > r.layout.audioEnd || r.layout.audioEnd > bytes.size())
        return failed(kChangedMeanwhile);
    const std::string_view audio = bytes.substr(r.layout.audioStart, r.layout.audioEnd - r.layout.audioStart);
    std::string tail = request.strip ? std::string() : std::string(bytes.substr(r.layout.audioEnd));
    if (!r.id3v1.empty()) {
        // The updated ID3v1 tag takes the place of the old one, the file's last 128 bytes.
        if (r.id3v1.size() != 128 || tail.size() < 128 || tail.compare(tail.size() - 128, 3, "TAG") != 0)
            return failed(kChangedMeanwhile);
        tail.replace(tail.size() - 128, 128, r.id3v1);
    }
    if (bytes.substr(0, r.layout.audioStart) == r.tag && bytes.substr(r.layout.audioEnd) == tail)
        return succeeded(target);

    AtomicFile out(target);
    out.keepsMiddle(r.layout.audioStart, bytes.size() - r.layout.audioEnd, r.tag.size(), tail.size());
    out.write(r.tag.data(), r.tag.size());
    out.write(audio.data(), audio.size());
    out.write(tail.data(), tail.size());
    if (!out.prepare())
        return failed(fileErrorText(out.error()));
    if (!verify(out.temporaryPath(), r.tag.size(), audio, tail, pool))
        return failed(kVerifyFailed);
    struct stat now {};
    if (::stat(target.c_str(), &now) != 0 || !sameFile(before, now))
        return failed(kChangedMeanwhile);
    if (!out.commit())
        return failed(fileErrorText(out.error()));

    return succeeded(target);
}

} // namespace rh
