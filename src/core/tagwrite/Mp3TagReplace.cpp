#include "core/tagwrite/Mp3TagReplace.h"

#include "core/audio/ReaderPool.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileErrorText.h"

#include <cerrno>
#include <fcntl.h>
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
    std::string tail;
    std::string tag;
    size_t tagSize = 0;
    std::string_view audio;
    const auto build = [&](std::string_view bytes) {
        NewContent content;
        const auto answer = pool.call({ReaderOp::RenderTag, followSymlinks(nativePath), 0, false,
                                       encodeTagWriteRequest(request)});
        if (!answer || !answer->ok) {
            content.refusal = renderFailure(answer);
            return content;
        }
        const TagRendering& r = answer->rendering;
        // The worker read the file on its own: its layout must fit the bytes we hold.
        if (r.layout.fileSize != bytes.size() || r.layout.audioStart > r.layout.audioEnd
            || r.layout.audioEnd > bytes.size()) {
            content.refusal = kChangedMeanwhileText;
            return content;
        }
        audio = bytes.substr(r.layout.audioStart, r.layout.audioEnd - r.layout.audioStart);
        tail = request.strip ? std::string() : std::string(bytes.substr(r.layout.audioEnd));
        if (!r.id3v1.empty()) {
            // The updated ID3v1 tag takes the place of the old one, the file's last 128 bytes.
            if (r.id3v1.size() != 128 || tail.size() < 128 || tail.compare(tail.size() - 128, 3, "TAG") != 0) {
                content.refusal = kChangedMeanwhileText;
                return content;
            }
            tail.replace(tail.size() - 128, 128, r.id3v1);
        }
        tag = r.tag;
        tagSize = tag.size();
        content.unchanged = bytes.substr(0, r.layout.audioStart) == tag && bytes.substr(r.layout.audioEnd) == tail;
        content.pieces = {tag, audio, tail};
        return content;
    };
    const auto check = [&](const std::string& written) { return verify(written, tagSize, audio, tail, pool); };
    return replaceFileContent(nativePath, build, check);
}

} // namespace rh
