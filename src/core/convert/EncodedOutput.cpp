/*
 * Creates a locked temporary file beside the planned output, publishes it under a name that
 * replaces nothing, and checks a finished encoder output for usable audio. The constructor opens
 * and locks the temporary. publish records a journal entry, renames the file and stores where it
 * ended up. The destructor removes any temporary still unpublished and then releases the lock.
 * encodedFileProblem maps the file; for MP3 output it skips a leading ID3v2 tag before looking for
 * MPEG frames and a Xing length.
 */
#include "core/convert/EncodedOutput.h"

#include "core/audio/MpegFrame.h"
#include "core/audio/Util_WAV.h"
#include "core/audio/XingHeader.h"
#include "core/base/MappedFile.h"
#include "core/base/PathText.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/SafeFileOps.h"
#include "core/fileops/TemporaryFiles.h"
#include "core/journal/JournalOperation.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

namespace {

constexpr size_t kFrameSearchBytes = 64 * 1024;

// The size bytes 6 to 9 carry 7 bits each, e.g. 00 00 02 01 gives (2 << 7) | 1 = 257, plus the
// 10-byte header makes 267; flag 0x10 in byte 5 adds a 10-byte footer. The result is capped at the
// file size, so the frame search never starts past the end; with no "ID3" prefix it is 0.
size_t id3v2Size(std::string_view f)
{
    if (f.size() < 10 || f.substr(0, 3) != "ID3")
        return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<uint8_t>(f[i]) & 0x7f);
    const bool footer = (static_cast<uint8_t>(f[5]) & 0x10) != 0;
    return std::min(f.size(), 10 + size + (footer ? 10 : 0));
}

std::optional<std::string> mp3Problem(std::string_view bytes)
{
    const size_t start = id3v2Size(bytes);
    // The search starts after the tag, so tag bytes are never taken for audio.
    const auto first = findMpegFrames(bytes, start, bytes.size(), kFrameSearchBytes, 2);
    if (!first)
        return "Die erzeugte Datei enthält keine MPEG-Audiodaten.";
    // The length is checked only when a Xing header gives a frame count, e.g. 10 frames × 1152
    // samples = 11520, minus delay 576 and padding 1000 leaves 9944, which passes; a negative
    // encoderDelay skips the subtraction.
    if (const auto xing = readXingHeader(bytes, *first); xing && xing->frames > 0) {
        long long samples = static_cast<long long>(xing->frames) * xing->samplesPerFrame;
        if (xing->encoderDelay >= 0)
            samples -= xing->encoderDelay + xing->encoderPadding;
        if (samples <= 0)
            return "Die erzeugte Datei hat die Länge 0.";
    }
    return std::nullopt;
}

} // namespace

EncodedOutput::EncodedOutput(std::string plannedOutput) : m_planned(std::move(plannedOutput))
{
    // An output name without a folder puts the temporary into the current directory.
    const SplitPath parts = SplitPath::of(m_planned);
    // Locked while this object lives, so that no other run takes it for a leftover.
    const LockedTemporary t = createLockedTemporary(parts.folder().empty() ? "." : parts.folder(), parts.ext, O_WRONLY, 0600);
    // On failure m_temporary stays empty, so ok() is false and the destructor has nothing to
    // remove or close.
    if (t.fd < 0) {
        m_error = FileError {errno, fileErrorText(errno)};
        return;
    }
    (void)::fchmod(t.fd, 0644); // the new file gets the usual mode, not a temporary one's 0600
    m_lock = t.fd;
    m_temporary = t.path;
}

EncodedOutput::~EncodedOutput()
{
    // After publish m_temporary is cleared, so the published file is not unlinked here.
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    if (m_lock >= 0)
        ::close(m_lock);
}

bool EncodedOutput::publish()
{
    if (m_temporary.empty())
        return false;
    // The journal entry is made before the rename and marked done only when the rename succeeded.
    const uint32_t ticket = journal::intendNewFile(m_planned, {});
    const FileOpResult result = renameToNewName(m_temporary, m_planned, OnClash::NextFreeName);
    if (result.ok)
        journal::done(ticket, result.path);
    if (!result.ok) {
        m_error = result.error;
        return false;
    }
    // Clearing the temporary path keeps the destructor from deleting the published file;
    // result.path differs from m_planned when a clash led to the next free name.
    m_temporary.clear();
    m_final = result.path;
    m_nameChanged = result.nameChanged;
    return true;
}

std::optional<std::string> encodedFileProblem(const std::string& path, OutputType type)
{
    // Any type other than Wav is checked as MP3; a WAV must parse and have a non-empty data chunk.
    const MappedFile file(path);
    if (!file.isOpen())
        return "Die erzeugte Datei kann nicht gelesen werden.";
    if (type != OutputType::Wav)
        return mp3Problem(file.bytes());
    WavInfo info;
    const auto* data = reinterpret_cast<const uint8_t*>(file.bytes().data());
    if (!CUtil_WAV::read(data, file.size(), info) || info.dataBytes == 0)
        return "Die erzeugte Datei enthält keine Audiodaten.";
    return std::nullopt;
}

} // namespace rh
