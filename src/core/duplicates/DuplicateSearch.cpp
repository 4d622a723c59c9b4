/*
 * Finds duplicate groups among catalogue rows in three stages: rows are folded into distinct files
 * by path, each file gets a key, and rows whose files share a non-empty key become a group, which
 * is then sorted best first. For SameAudio the key is a payload hash, taken cheaply from a FLAC
 * file's stored MD5 and hashed in full only when that MD5 is shared. For SameSound it is the index
 * of the first file of a fingerprint group from groupBySound. Both kinds read and write a
 * FileStampCache checked against each file's stamp, and both list unreadable files in the result's
 * failed list. A cancel leaves the groups empty but still saves the cache.
 */
#include "core/duplicates/DuplicateSearch.h"

#include "core/audio/AudioPayloadHash.h"
#include "core/audio/ReaderPool.h"
#include "core/base/Ports.h"
#include "core/base/Wire.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/duplicates/FileStampCache.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace rh {
namespace {

// One file, however many rows name it.
struct FileEntry {
    std::string path;
    ProjectFileStamp stamp;
};

// files holds each distinct path once; fileOfRow[r] is the index into files of input.rows[r], so
// several rows naming one path share one hash or fingerprint.
struct Files {
    std::vector<FileEntry> files;
    std::vector<size_t> fileOfRow;
};

// The first row with a path adds its file, and later rows reuse that index. For example, rows with
// paths A, B, A give files A, B and fileOfRow 0, 1, 0.
Files filesOf(const DuplicateSearchInput& input)
{
    Files f;
    std::unordered_map<std::string, size_t> known;
    for (CListData* row : input.rows) {
        std::string path = input.pathOf(*row);
        auto [it, added] = known.try_emplace(path, f.files.size());
        if (added)
            f.files.push_back({std::move(path), {}});
        f.fileOfRow.push_back(it->second);
    }
    return f;
}

// Rows whose files have the same key, in the order of their first row; empty keys are no key.
std::vector<std::vector<CListData*>> groupByKey(const DuplicateSearchInput& input, const Files& f,
                                                const std::vector<std::string>& keyOfFile)
{
    std::map<std::string, std::vector<CListData*>> byKey;
    // These point at keys stored in the map, whose nodes never move, so the order of first
    // appearance survives the insertions that come later.
    std::vector<const std::string*> order;
    for (size_t r = 0; r < input.rows.size(); ++r) {
        const std::string& key = keyOfFile[f.fileOfRow[r]];
        if (key.empty())
            continue;
        auto [it, added] = byKey.try_emplace(key);
        if (added)
            order.push_back(&it->first);
        it->second.push_back(input.rows[r]);
    }
    std::vector<std::vector<CListData*>> groups;
    // Keys reached by only one row are dropped, so each group has at least two rows. Each key
    // occurs once in order, so moving its vector out is done only once.
    for (const std::string* key : order)
        if (byKey[*key].size() >= 2)
            groups.push_back(std::move(byKey[*key]));
    return groups;
}

// The cache value is the payload key, a bar, then the FLAC MD5, which is empty for other files;
// run() splits it again at the first bar.
std::string payloadValue(const AudioPayloadHash& h) { return h.key() + "|" + h.flacMd5; }

class SameAudio {
public:
    SameAudio(const Files& f, ProgressPort& progress, DuplicateResult& result)
        : m_f(f), m_progress(progress), m_result(result), m_keys(f.files.size())
    {
    }

    // The key of every file ("" for a failed one); false when cancelled.
    bool run()
    {
        // Loaded before the loop so that each lookup is a map search and does not read the file.
        m_cache.load();
        const size_t n = m_f.files.size();
        std::vector<std::string> md5Key(n); // FLAC files, cached or not
        // md5Key also holds the MD5 of cached FLAC files. A pending file whose MD5 matches a
        // cached file is therefore counted as shared and hashed in full.
        std::vector<bool> pending(n);        // FLAC files known only by their MD5 so far
        for (size_t i = 0; i < n; ++i) {
            if (m_progress.cancelRequested())
                return false;
            m_progress.position(static_cast<int>(i));
            const FileEntry& file = m_f.files[i];
            // A cached hit restores both the payload key and the MD5 key without opening the file.
            if (auto cached = m_cache.lookup(file.path, file.stamp)) {
                const size_t bar = cached->find('|');
                m_keys[i] = cached->substr(0, bar);
                if (bar != std::string::npos && bar + 1 < cached->size())
                    md5Key[i] = "flac-md5:" + cached->substr(bar + 1);
                continue;
            }
            // FLAC first by STREAMINFO's MD5: only files that share one need their frames hashed.
            const AudioPayloadHash h = audioPayloadHashOfFile(file.path, PayloadDepth::FirstKey);
            if (!h.ok())
                m_result.failed.push_back({file.path, h.error});
            else if (h.kind == PayloadKind::Flac && h.payloadBytes == 0 && h.hash == 0 && !h.flacMd5.empty()) {
                md5Key[i] = "flac-md5:" + h.flacMd5;
                pending[i] = true;
            } else
                keep(i, h);
        }
        // Counts every FLAC MD5 seen in this run, cached or new, so that a second pass can tell
        // unique samples from shared ones.
        std::map<std::string, int> md5Count;
        for (const std::string& k : md5Key)
            if (!k.empty())
                ++md5Count[k];
        for (size_t i = 0; i < n; ++i) {
            if (!pending[i])
                continue;
            // A unique MD5 becomes the key directly. No other file can share it, so it can form no
            // group. It is not stored in the cache.
            if (md5Count[md5Key[i]] < 2) {
                m_keys[i] = md5Key[i]; // no other file has these samples
                continue;
            }
            if (m_progress.cancelRequested())
                return false;
            // The default depth hashes the whole payload, which is needed because an equal MD5
            // alone does not settle the match here.
            const AudioPayloadHash h = audioPayloadHashOfFile(m_f.files[i].path);
            if (h.ok())
                keep(i, h);
            else
                m_result.failed.push_back({m_f.files[i].path, h.error});
        }
        return true;
    }

    // Called by findDuplicates even after a cancel, so hashes already worked out are kept for the
    // next run.
    void save() { m_cache.save(); }
    const std::vector<std::string>& keys() const { return m_keys; }

private:
    void keep(size_t i, const AudioPayloadHash& h)
    {
        m_keys[i] = h.key();
        m_cache.store(m_f.files[i].path, m_f.files[i].stamp, payloadValue(h));
    }

    const Files& m_f;
    ProgressPort& m_progress;
    DuplicateResult& m_result;
    std::vector<std::string> m_keys;
    FileStampCache m_cache {"payload-hashes.bin"};
};

// Serialised as a 32-bit duration followed by the encoded items as one string; printOf reads back
// exactly this layout.
std::string printValue(const AudioFingerprint& p)
{
    WireWriter w;
    w.i32(p.durationMs);
    w.str(encodeFingerprintItems(p.items));
    return w.take();
}

std::optional<AudioFingerprint> printOf(const std::string& value)
{
    WireReader r(value);
    AudioFingerprint p;
    p.durationMs = r.i32();
    const std::string items = r.str();
    // A value that is cut short, has trailing bytes, or holds an item string that is not a
    // multiple of four bytes counts as absent, so the file is fingerprinted anew.
    if (!r.ok() || !r.atEnd() || items.size() % 4 != 0)
        return std::nullopt;
    p.items = decodeFingerprintItems(items);
    return p;
}

// The fingerprint of every file (empty items for a failed one); false when cancelled.
bool fingerprintAll(const Files& f, ReaderPool& pool, ProgressPort& progress, DuplicateResult& result,
                    std::vector<AudioFingerprint>& prints)
{
    FileStampCache cache("fingerprints.bin");
    // Every file starts with empty items. A file that fails or is skipped by a cancel keeps them,
    // and findDuplicates leaves such files out of the sound grouping.
    prints.assign(f.files.size(), {});
    std::vector<ReaderRequest> requests;
    std::vector<size_t> fileOfRequest;
    for (size_t i = 0; i < f.files.size(); ++i) {
        if (auto value = cache.lookup(f.files[i].path, f.files[i].stamp))
            if (auto p = printOf(*value)) {
                prints[i] = std::move(*p);
                continue;
            }
        requests.push_back({ReaderOp::Fingerprint, f.files[i].path});
        fileOfRequest.push_back(i);
    }
    // Cached files count as already done, so the bar starts at their number and each answer
    // advances it by one. For example, with 10 files of which 7 are cached, it starts at 7.
    int done = static_cast<int>(f.files.size() - requests.size());
    progress.position(done);
    bool cancelled = false;
    pool.runAll(requests, [&](size_t k, std::optional<ReaderAnswer> answer) {
        const FileEntry& file = f.files[fileOfRequest[k]];
        progress.position(++done);
        // The cancel predicate passed below latches cancelled once it is true, so answers lost
        // after a cancel are told apart from a decoder failure.
        if (!answer) {
            if (cancelled)
                return; // skipped or ended by the cancel, not failed
            result.failed.push_back({file.path, "Der Dekoder ist abgestürzt oder hat nicht geantwortet."});
        } else if (!answer->fingerprint.ok()) {
            result.failed.push_back({file.path, answer->fingerprint.error});
        } else {
            cache.store(file.path, file.stamp, printValue(answer->fingerprint));
            prints[fileOfRequest[k]] = std::move(answer->fingerprint);
        }
    }, [&] { return cancelled = cancelled || progress.cancelRequested(); });
    cache.save(); // what was worked out stays, even after a cancel
    return !cancelled;
}

} // namespace

DuplicateOptions duplicateOptionsFrom(const Profile& settings, DuplicateKind kind)
{
    DuplicateOptions o;
    o.kind = kind;
    // The setting is in parts per thousand, clamped to 0…1000. For example, 200 gives a rate of
    // 0.2.
    o.sound.maxBitErrorRate = std::clamp(settings.get(key::kDoppelteMaxBitfehlerPromille), 0, 1000) / 1000.0;
    // At least one second of overlap and no negative length tolerance, whatever the settings file
    // holds.
    o.sound.minOverlapSeconds = std::max(1, settings.get(key::kDoppelteMinUeberdeckungSekunden));
    o.sound.maxLengthDifferenceSeconds = std::max(0, settings.get(key::kDoppelteMaxLaengenabweichungSekunden));
    o.rules = rankRulesOf(settings.get(key::kDoppelteRangfolge));
    return o;
}

DuplicateResult findDuplicates(const DuplicateSearchInput& input, const DuplicateOptions& options, ReaderPool& pool,
                               ProgressPort& progress)
{
    DuplicateResult result;
    Files f = filesOf(input);
    for (FileEntry& file : f.files)
        file.stamp = ProjectFileStamp::of(file.path);
    // The progress range is the number of distinct files, not rows, because both searches step
    // once per file.
    progress.start(static_cast<int>(f.files.size()), 0);
    std::vector<std::vector<CListData*>> groups;
    if (options.kind == DuplicateKind::SameAudio) {
        SameAudio same(f, progress, result);
        result.cancelled = !same.run();
        // Saved before the cancel check so that a cancelled run still keeps its cached hashes.
        same.save();
        if (!result.cancelled)
            groups = groupByKey(input, f, same.keys());
    } else {
        std::vector<AudioFingerprint> prints;
        result.cancelled = !fingerprintAll(f, pool, progress, result, prints);
        if (!result.cancelled) {
            std::vector<SoundPrint> sound;
            std::vector<size_t> fileOfPrint;
            for (size_t i = 0; i < prints.size(); ++i)
                if (!prints[i].items.empty()) {
                    sound.push_back({prints[i].items, prints[i].durationMs});
                    fileOfPrint.push_back(i);
                }
            std::vector<std::string> keyOfFile(f.files.size());
            // Every member of a sound group gets the index of the group's first file as its key.
            // For example, prints 0 and 2 for files 1 and 5 both get "1". Files in no group keep
            // "" and groupByKey skips them.
            for (const std::vector<size_t>& g : groupBySound(sound, options.sound))
                for (size_t member : g)
                    keyOfFile[fileOfPrint[member]] = std::to_string(fileOfPrint[g.front()]);
            groups = groupByKey(input, f, keyOfFile);
        }
    }
    progress.end();
    // On a cancel the groups are discarded, while the failed list gathered so far stays in the
    // result.
    if (result.cancelled)
        return result;
    for (auto& g : groups)
        orderBestFirst(g, options.rules);
    result.groups = std::move(groups);
    return result;
}

int markAllButBest(const std::vector<std::vector<CListData*>>& groups)
{
    int marked = 0;
    for (const auto& g : groups)
        for (size_t i = 0; i < g.size(); ++i) {
            // The first row of each group is the best after orderBestFirst. Its mark is cleared,
            // and the others are marked. A group of three adds two to the count.
            g[i]->setMarked(i > 0);
            marked += i > 0;
        }
    return marked;
}

} // namespace rh
