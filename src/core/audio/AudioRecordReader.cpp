#include "core/audio/AudioRecordReader.h"

#include "core/audio/AudioFields.h"
#include "core/audio/Util_WAV.h"
#include "core/base/PathText.h"
#include "core/base/Text.h"
#include "core/catalogue/ListData.h"

#include <sys/stat.h>

namespace rh {
namespace {

std::string upperExtension(const FileJob& job)
{
    return toUpperCodePage(SplitPath::of(job.storedPath).ext);
}

// The worker request a file gets by its extension: MP3 through id3lib, WMA and M4A through
// TagLib, FLAC, Ogg Vorbis, Opus and AIFF through FormatFiles. Other files are read here or taken by their name.
std::optional<ReaderOp> workerOp(const std::string& ext)
{
    if (ext == ".MP3")
        return ReaderOp::Mp3Record;
    if (ext == ".WMA" || ext == ".M4A")
        return ReaderOp::ShellRecord;
    if (ext == ".FLAC" || ext == ".OGG" || ext == ".OGA" || ext == ".OPUS" || ext == ".AIF" || ext == ".AIFF")
        return ReaderOp::FormatRecord;
    return std::nullopt;
}

// One job's record with the directory data and what this process reads itself; a worker's
// answer completes it (see finish) when the format is read there.
struct Prepared {
    std::unique_ptr<CListData> record;
    std::optional<ReaderOp> op;
    bool failed = false;
    bool factsFromReader = false; // size and time from the worker's answer
};

Prepared prepare(const FileJob& job)
{
    Prepared p;
    p.record = std::make_unique<CListData>(job.storedPath);
    CListData& r = *p.record;
    const std::string ext = upperExtension(job);
    p.op = workerOp(ext);
    const bool given = job.facts && job.facts->known;
    p.factsFromReader = !given && p.op == ReaderOp::Mp3Record;
    if (!p.factsFromReader) {
        if (const std::optional<FileFacts> facts = given ? job.facts : fileFactsOf(job.nativePath)) {
            r.m_nDateigroesse = facts->size;
            r.m_dtDatei = facts->modified;
        }
    }
    r.touchListDate();

    if (ext == ".WAV") {
        r.m_nDateityp = DATEITYP_WAV;
        WavInfo wav;
        if (!CUtil_WAV::read(job.nativePath, wav)) {
            p.failed = true;
            return p;
        }
        r.setVersion(wav.version);
        r.setKanal(wav.channelText);
        r.m_nBitRate = static_cast<int32_t>(wav.bitRate);
        r.m_nSampleRate = static_cast<int32_t>(wav.sampleRate);
        r.m_nLaenge = static_cast<int32_t>(wav.lengthSeconds);
    } else if (ext == ".MP3") {
        r.m_nDateityp = DATEITYP_MP3;
    } else if (ext == ".MIDI" || ext == ".MID") {
        r.m_nDateityp = DATEITYP_MIDI;
        r.setVersion(ext == ".MIDI" ? "MIDI" : "MID");
    } else if (ext == ".WMA" || ext == ".M4A") {
        r.m_nDateityp = ext == ".WMA" ? DATEITYP_WMA : DATEITYP_M4A;
    } else if (p.op == ReaderOp::FormatRecord) {
        r.setDateitypFromPath();
    }
    return p;
}

// Takes a worker's answer into the prepared record; false when the file counts as unreadable.
bool finish(Prepared& p, const std::optional<ReaderAnswer>& answer)
{
    if (p.op == ReaderOp::Mp3Record) {
        if (!answer || !answer->ok)
            return false;
        applyAudioFields(answer->fields, *p.record);
        if (p.factsFromReader && answer->fields.modified >= 0)
            p.record->m_dtDatei = DateTime::fromTimeT(static_cast<std::time_t>(answer->fields.modified));
        return true;
    }
    // WMA, M4A and the formats read with TagLib: a file that delivers nothing keeps its
    // directory data (and its name in the list).
    if (answer && answer->ok)
        applyAudioFields(answer->fields, *p.record);
    return true;
}

} // namespace

std::optional<FileFacts> fileFactsOf(const std::string& nativePath)
{
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0)
        return std::nullopt;
    FileFacts f;
    f.modified = DateTime::fromTimeT(st.st_mtime);
    f.size = static_cast<int32_t>(static_cast<uint32_t>(st.st_size & 0xFFFFFFFF));
    return f;
}

void applyAudioFields(const AudioFields& f, CListData& r)
{
    if (f.dateigroesse >= 0)
        r.m_nDateigroesse = f.dateigroesse;
    r.setVersion(f.version);
    r.setLayer(f.layer);
    r.m_nBitRate = f.bitRate;
    r.m_bVBR = f.vbr;
    r.m_nSampleRate = f.sampleRate;
    r.setKanal(f.kanal);
    r.m_nLaenge = f.laenge;
    r.setInterpret(f.interpret);
    r.setTitel(f.titel);
    r.m_nTrack = f.track;
    r.setAlbum(f.album);
    r.m_nJahr = f.jahr;
    r.setGenre(f.genre);
    r.setKommentar(f.kommentar);
    r.setKomponist(f.komponist);
    r.setKodiertVon(f.kodiertVon);
    r.setOrigInterpret(f.origInterpret);
    r.setUrl(f.url);
    r.setRechtevermerk(f.rechtevermerk);
    r.setSuchbegriff(f.suchbegriff);
    r.setBewertung(f.bewertung);
    r.setTempo(f.tempo);
    r.setUser1(f.user1);
    r.setUser2(f.user2);
    r.setUser3(f.user3);
    r.setAlbumzusatz(f.albumzusatz);
    r.setCoInterpret(f.coInterpret);
}

AudioRecordReader::AudioRecordReader(ReaderPool& pool, bool shellCorrection)
    : m_pool(pool), m_shellCorrection(shellCorrection)
{
}

std::unique_ptr<CListData> AudioRecordReader::read(const FileJob& job)
{
    std::unique_ptr<CListData> result;
    readMany({job}, [&](size_t, std::unique_ptr<CListData> r) { result = std::move(r); });
    return result;
}

void AudioRecordReader::readMany(const std::vector<FileJob>& jobs, const RecordFn& onRecord,
                                 const std::function<bool()>& shouldStop)
{
    std::vector<ReaderRequest> requests;
    std::vector<size_t> requestJob; // job index of each request
    std::vector<size_t> ownJobs;    // files read here or taken by their name
    requests.reserve(jobs.size());
    requestJob.reserve(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (const std::optional<ReaderOp> op = workerOp(upperExtension(jobs[i]))) {
            requests.push_back({*op, jobs[i].nativePath, 0, *op == ReaderOp::Mp3Record && m_shellCorrection});
            requestJob.push_back(i);
        } else {
            ownJobs.push_back(i);
        }
    }
    // Records are made as the answers come in, and the files this process reads itself are read
    // in between: the workers start at once and never wait for it.
    size_t nextOwn = 0;
    const auto readOwn = [&] {
        const size_t i = ownJobs[nextOwn++];
        Prepared p = prepare(jobs[i]);
        onRecord(i, p.failed ? nullptr : std::move(p.record));
    };
    m_pool.runAll(requests, [&](size_t k, std::optional<ReaderAnswer> answer) {
        const size_t i = requestJob[k];
        Prepared p = prepare(jobs[i]);
        onRecord(i, finish(p, answer) ? std::move(p.record) : nullptr);
        if (nextOwn < ownJobs.size())
            readOwn();
    }, shouldStop);
    while (nextOwn < ownJobs.size() && !(shouldStop && shouldStop()))
        readOwn();
}

} // namespace rh
