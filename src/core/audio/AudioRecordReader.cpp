#include "core/audio/AudioRecordReader.h"

#include "core/audio/AudioFields.h"
#include "core/audio/Util_WAV.h"
#include "core/base/PathText.h"
#include "core/base/Text.h"
#include "core/catalogue/ListData.h"

#include <sys/stat.h>

namespace rh {
namespace {

// What one job needs: a record with the directory data, and a worker request when the format
// is read there.
struct Prepared {
    std::unique_ptr<CListData> record;
    std::optional<ReaderRequest> request;
    bool failed = false;
    bool factsFromReader = false; // size and time from the worker's answer
};

Prepared prepare(const FileJob& job, bool shellCorrection)
{
    Prepared p;
    p.record = std::make_unique<CListData>(job.storedPath);
    CListData& r = *p.record;
    const std::string ext = toUpperCodePage(SplitPath::of(job.storedPath).ext);
    const bool given = job.facts && job.facts->known;
    p.factsFromReader = !given && ext == ".MP3";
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
        p.request = ReaderRequest {ReaderOp::Mp3Record, job.nativePath, 0, shellCorrection};
    } else if (ext == ".MIDI" || ext == ".MID") {
        r.m_nDateityp = DATEITYP_MIDI;
        r.setVersion(ext == ".MIDI" ? "MIDI" : "MID");
    } else if (ext == ".WMA" || ext == ".M4A") {
        r.m_nDateityp = ext == ".WMA" ? DATEITYP_WMA : DATEITYP_M4A;
        p.request = ReaderRequest {ReaderOp::ShellRecord, job.nativePath};
    }
    return p;
}

// Takes a worker's answer into the prepared record; false when the file counts as unreadable.
bool finish(Prepared& p, const std::optional<ReaderAnswer>& answer)
{
    if (p.request->op == ReaderOp::Mp3Record) {
        if (!answer || !answer->ok)
            return false;
        applyAudioFields(answer->fields, *p.record);
        if (p.factsFromReader && answer->fields.modified >= 0)
            p.record->m_dtDatei = DateTime::fromTimeT(static_cast<std::time_t>(answer->fields.modified));
        return true;
    }
    // WMA and M4A: a file that delivers nothing keeps its directory data.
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
    std::vector<Prepared> prepared;
    std::vector<ReaderRequest> requests;
    std::vector<size_t> requestJob; // job index of each request
    prepared.reserve(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (shouldStop && shouldStop())
            break;
        prepared.push_back(prepare(jobs[i], m_shellCorrection));
        Prepared& p = prepared.back();
        if (p.request) {
            requests.push_back(*p.request);
            requestJob.push_back(i);
        } else {
            onRecord(i, p.failed ? nullptr : std::move(p.record));
        }
    }
    m_pool.runAll(requests, [&](size_t k, std::optional<ReaderAnswer> answer) {
        Prepared& p = prepared[requestJob[k]];
        onRecord(requestJob[k], finish(p, answer) ? std::move(p.record) : nullptr);
    }, shouldStop);
}

} // namespace rh
