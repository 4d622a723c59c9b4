/*
 * Rewrites the tag items of an MP4 file by building an edited copy of its moov atom and handing
 * the bytes before moov, that copy and the bytes after it to replaceFileContent, which then has
 * the written file checked. editItems finds or creates udta/meta/ilst, puts in the items from
 * applyToMp4Items, and lets MoovCopy correct the size of every enclosing atom. A free or skip atom
 * beside the ilst or right after moov absorbs the size change where it can. Only when moov still
 * changes size and an mdat lies behind it does moveChunkOffsets shift the stco/co64 entries. The
 * Plan filled by build is what check compares against.
 */
#include "core/tagwrite/Mp4TagWrite.h"

#include "core/base/MappedFile.h"
#include "core/tagwrite/ByteFields.h"
#include "core/tagwrite/Mp4Atoms.h"
#include "core/tagwrite/Mp4Items.h"

#include <algorithm>

namespace rh {
namespace {

// Refusal text for every atom list that cannot be walked; a set refusal is reported as a refusal,
// not as an unchanged file.
constexpr const char* kDamaged = "Die Atome der MP4-Datei sind beschädigt oder abgeschnitten; die Datei bleibt unverändert";

// Accepts null, so an ilst with no following sibling counts as having no padding.
bool isPadding(const Mp4Atom* a)
{
    return a && (a->type == "free" || a->type == "skip");
}

// A copy of moov in which parts are replaced, the sizes of the atoms around them following.
class MoovCopy {
public:
    // Copies only the moov atom into a string; m_base maps file positions to copy positions, so
    // splice takes file offsets.
    MoovCopy(std::string_view bytes, const Mp4Atom& moov) : m_base(moov.offset), m_bytes(bytes.substr(moov.offset, moov.size)) {}

    // Replaces [at, at + length) (file positions of the old file before any change, or after
    // `changedBefore` bytes of change in front of it) by `with`; `around` are the enclosing
    // atoms' file positions, none of them after `at`.
    void splice(size_t at, size_t length, std::string_view with, const std::vector<size_t>& around)
    {
        // Each atom in `around` starts before `at`, so its size field stays at the same place in
        // the copy after earlier splices; only its value changes by delta.
        const size_t rel = at - m_base;
        m_bytes.replace(rel, length, with);
        // Example: a 100-byte ilst replaced by 140 bytes gives delta +40, and moov, udta and meta
        // each grow by 40.
        const int64_t delta = static_cast<int64_t>(with.size()) - static_cast<int64_t>(length);
        for (const size_t atom : around) {
            const size_t r = atom - m_base;
            ByteCursor in(std::string_view(m_bytes).substr(r, 16));
            const uint32_t small = in.be(4);
            in.take(4);
            // A 32-bit size of 1 means the real size is the 64-bit field after the type, at bytes
            // 8 to 15 of the atom; it is rewritten there big-endian.
            if (small == 1) {
                const uint64_t size = in.be64() + static_cast<uint64_t>(delta);
                for (int i = 0; i < 8; ++i)
                    m_bytes[r + 8 + static_cast<size_t>(i)] = static_cast<char>((size >> (8 * (7 - i))) & 0xFF);
            } else {
                // Otherwise the 32-bit size at the atom's start takes the change, added in signed
                // arithmetic so a negative delta works.
                setBe32(m_bytes, r, static_cast<uint32_t>(static_cast<int64_t>(small) + delta));
            }
        }
        // The sum of all splices, which callers use to place later splices and as moov's final
        // growth.
        m_delta += delta;
    }

    int64_t delta() const { return m_delta; }
    std::string& bytes() { return m_bytes; }

private:
    size_t m_base;
    std::string m_bytes;
    int64_t m_delta = 0;
};

// Handler for a newly made meta: eight zero bytes of version/flags and pre_defined, handler type
// "mdir", twelve reserved bytes starting "appl", then an empty name terminator.
std::string hdlrAtom()
{
    std::string payload(8, '\0');
    payload += "mdirappl";
    payload += std::string(9, '\0');
    return mp4Atom("hdlr", payload);
}

// A free atom of exactly `size` bytes including its 8-byte header; every caller asks for 8 or
// more.
std::string padding(size_t size)
{
    return mp4Atom("free", std::string(size - 8, '\0'));
}

struct Plan {
    std::vector<Mp4Atom> top;
    // Points into top, so top must not be changed after it is set.
    const Mp4Atom* moov = nullptr;
    std::vector<Mp4Item> items;
    std::string moovBytes;
    std::string topFree; // a replaced free atom right after moov (empty: none)
    int64_t shift = 0;   // how far everything after moov moved
    // Set when moov holds an mvex; it blocks moving the chunk offsets.
    bool fragmented = false;
};

// Edits the ilst inside the moov copy; false when nothing changes.
bool editItems(std::string_view bytes, Plan& plan, const TagWriteRequest& r, std::string& refusal)
{
    const Mp4Atom& moov = *plan.moov;
    const auto moovKids = mp4Children(bytes, moov.payload(), moov.end());
    if (!moovKids) {
        refusal = kDamaged;
        return false;
    }
    plan.fragmented = findAtom(*moovKids, "mvex") != nullptr;
    const Mp4Atom* udta = findAtom(*moovKids, "udta");
    std::optional<std::vector<Mp4Atom>> udtaKids, metaKids;
    const Mp4Atom* meta = nullptr;
    const Mp4Atom* ilst = nullptr;
    const Mp4Atom* afterIlst = nullptr;
    // A present udta whose children cannot be walked is refused rather than treated as absent.
    if (udta && !(udtaKids = mp4Children(bytes, udta->payload(), udta->end()))) {
        refusal = kDamaged;
        return false;
    }
    if (udtaKids && (meta = findAtom(*udtaKids, "meta"))) {
        if (!(metaKids = mp4Children(bytes, metaChildrenStart(bytes, *meta), meta->end()))) {
            refusal = kDamaged;
            return false;
        }
        ilst = findAtom(*metaKids, "ilst");
        // afterIlst is the next element after ilst in metaKids, the only padding that may absorb
        // the change inside meta.
        if (ilst && ilst != &metaKids->back())
            afterIlst = ilst + 1;
    }
    plan.items.clear();
    if (ilst && !readMp4Items(bytes.substr(ilst->payload(), ilst->size - ilst->headerSize), plan.items)) {
        refusal = "Die Einträge (ilst) der MP4-Datei lassen sich nicht Atom für Atom lesen; die Datei bleibt unverändert";
        return false;
    }
    // No field changes: false with an empty refusal, which build reports as unchanged.
    if (!applyToMp4Items(plan.items, r))
        return false;
    std::string list;
    for (const Mp4Item& i : plan.items)
        list += i.raw;
    const std::string newIlst = mp4Atom("ilst", list);

    MoovCopy copy(bytes, moov);
    std::vector<size_t> around {moov.offset};
    // Four cases, from the deepest atom the file already has: replace ilst, append an ilst to
    // meta, append a meta (4 zero version/flags bytes, hdlr, ilst) to udta, or append a udta to
    // moov; `around` lists the existing atoms enclosing the splice.
    if (ilst) {
        around = {moov.offset, udta->offset, meta->offset};
        copy.splice(ilst->offset, ilst->size, newIlst, around);
    } else if (meta) {
        around = {moov.offset, udta->offset, meta->offset};
        copy.splice(meta->end(), 0, newIlst, around);
    } else if (udta) {
        around = {moov.offset, udta->offset};
        copy.splice(udta->end(), 0, mp4Atom("meta", std::string(4, '\0') + hdlrAtom() + newIlst), around);
    } else {
        copy.splice(moov.end(), 0, mp4Atom("udta", mp4Atom("meta", std::string(4, '\0') + hdlrAtom() + newIlst)), around);
    }

    // Padding beside the ilst takes up the change, or new padding the room it left.
    const int64_t delta = copy.delta();
    // The padding now sits delta bytes further in the copy, and it may shrink only while its
    // 8-byte header remains. Example: ilst grew by 40 and a 100-byte free follows, so it becomes
    // 60 bytes and moov's delta returns to 0.
    if (isPadding(afterIlst) && (delta < 0 || static_cast<int64_t>(afterIlst->size) >= delta + 8)) {
        copy.splice(static_cast<size_t>(static_cast<int64_t>(afterIlst->offset) + delta), afterIlst->size,
                    padding(static_cast<size_t>(static_cast<int64_t>(afterIlst->size) - delta)), around);
    } else if (ilst && delta <= -8) {
        copy.splice(ilst->offset + newIlst.size(), 0, padding(static_cast<size_t>(-delta)), around);
    }
    plan.moovBytes = std::move(copy.bytes());
    plan.shift = copy.delta();

    // Else padding right after moov.
    const auto next = std::find_if(plan.top.begin(), plan.top.end(), [&](const Mp4Atom& a) { return a.offset == moov.end(); });
    if (plan.shift != 0 && next != plan.top.end() && isPadding(&*next) && next->headerSize == 8
        && static_cast<int64_t>(next->size) >= plan.shift + 8) {
        plan.topFree = padding(static_cast<size_t>(static_cast<int64_t>(next->size) - plan.shift));
        plan.shift = 0;
    }
    return true;
}

// Moves every chunk offset that points behind moov; false when one would not fit.
bool moveChunkOffsets(Plan& plan, std::string& refusal)
{
    // A moov placed at offset 0 over the edited copy, so the entry positions found are positions
    // in moovBytes.
    const Mp4Atom moov {0, plan.moov->headerSize, plan.moovBytes.size(), "moov"};
    const auto offsets = mp4ChunkOffsets(plan.moovBytes, moov);
    if (!offsets) {
        refusal = "Die Tabelle der Audioblöcke (stco/co64) der MP4-Datei ist beschädigt; die Datei bleibt unverändert";
        return false;
    }
    for (size_t i = 0; i < offsets->at.size(); ++i) {
        const uint64_t old = readChunkOffset(plan.moovBytes, offsets->at[i], offsets->width[i]);
        // Offsets before the old moov's end point at data that does not move, such as an mdat in
        // front of moov.
        if (old < plan.moov->end())
            continue;
        // A negative shift is added through unsigned wraparound: old 5000 with shift -16 gives
        // 4984.
        const uint64_t moved = old + static_cast<uint64_t>(plan.shift);
        if (offsets->width[i] == 4 && moved > 0xFFFFFFFFu) {
            refusal = "Die Audiodaten der MP4-Datei lägen nach dem Schreiben jenseits von 4 GiB; die Datei bleibt unverändert";
            return false;
        }
        for (int k = 0; k < offsets->width[i]; ++k)
            plan.moovBytes[offsets->at[i] + static_cast<size_t>(k)] =
                static_cast<char>((moved >> (8 * (offsets->width[i] - 1 - k))) & 0xFF);
    }
    return true;
}

// Every chunk offset of moov in the given bytes, as stored; check compares the old file's values
// with the new.
std::optional<std::vector<uint64_t>> chunkOffsetValues(std::string_view bytes, const Mp4Atom& moov)
{
    const auto offsets = mp4ChunkOffsets(bytes, moov);
    if (!offsets)
        return std::nullopt;
    std::vector<uint64_t> values;
    for (size_t i = 0; i < offsets->at.size(); ++i)
        values.push_back(readChunkOffset(bytes, offsets->at[i], offsets->width[i]));
    return values;
}

} // namespace

TagWriteOutcome writeMp4Tags(const std::string& nativePath, const TagWriteRequest& request)
{
    Plan plan;
    std::string_view oldBytes;
    const auto build = [&](std::string_view bytes) {
        oldBytes = bytes;
        NewContent content;
        auto top = mp4Children(bytes, 0, bytes.size(), true);
        // The file must parse into a non-empty top-level list that starts with ftyp.
        if (!top || top->empty() || top->front().type != "ftyp") {
            content.refusal = kDamaged;
            return content;
        }
        plan.top = std::move(*top);
        const auto count = [&](std::string_view type) {
            return std::count_if(plan.top.begin(), plan.top.end(), [&](const Mp4Atom& a) { return a.type == type; });
        };
        if (count("moov") != 1 || count("mdat") < 1) {
            content.refusal = "Die MP4-Datei hat nicht genau ein moov-Atom und mindestens ein mdat-Atom; die Datei bleibt unverändert";
            return content;
        }
        plan.moov = findAtom(plan.top, "moov");
        if (!editItems(bytes, plan, request, content.refusal)) {
            // A set refusal means refused; an empty one means the request changes nothing.
            content.unchanged = content.refusal.empty();
            return content;
        }
        // Only an mdat behind moov moves when moov changes size; audio entirely in front of moov
        // keeps its offsets.
        const bool audioBehind = std::any_of(plan.top.begin(), plan.top.end(), [&](const Mp4Atom& a) {
            return a.offset > plan.moov->offset && a.type == "mdat";
        });
        if (plan.shift != 0 && audioBehind) {
            // Offsets inside moof atoms are not adjusted, so a fragmented file is refused once the
            // audio would move.
            if (count("moof") || plan.fragmented) {
                content.refusal = "Eine fragmentierte MP4-Datei ohne Platz für die Tags wird nicht geschrieben";
                return content;
            }
            if (!moveChunkOffsets(plan, content.refusal))
                return content;
        }
        content.pieces.push_back(bytes.substr(0, plan.moov->offset));
        content.pieces.push_back(plan.moovBytes);
        // With topFree, the old padding atom after moov is replaced, and copying resumes at that
        // atom's end.
        size_t rest = plan.moov->end();
        if (!plan.topFree.empty()) {
            content.pieces.push_back(plan.topFree);
            rest = (plan.moov + 1)->end();
        }
        content.pieces.push_back(bytes.substr(rest));
        return content;
    };
    // Compares the written file with plan and oldBytes, both filled by build, so it only makes
    // sense after build has run.
    const auto check = [&](const std::string& written) {
        MappedFile file;
        if (!file.open(written, MappedFile::Load::Whole))
            return false;
        const std::string_view now = file.bytes();
        const auto top = mp4Children(now, 0, now.size(), true);
        if (!top || top->size() != plan.top.size())
            return false;
        const Mp4Atom* moov = nullptr;
        for (size_t i = 0; i < top->size(); ++i) {
            const Mp4Atom& is = (*top)[i];
            const Mp4Atom& was = plan.top[i];
            if (is.type != was.type)
                return false;
            // Every mdat payload must equal the old one byte for byte, and the top-level types
            // must match in order.
            if (is.type == "mdat"
                && now.substr(is.payload(), is.size - is.headerSize) != oldBytes.substr(was.payload(), was.size - was.headerSize))
                return false;
            if (is.type == "moov")
                moov = &is;
        }
        if (!moov || now.substr(moov->offset, moov->size) != plan.moovBytes)
            return false;
        const auto before = chunkOffsetValues(oldBytes, *plan.moov);
        const auto after = chunkOffsetValues(now, *moov);
        if (!before || !after || before->size() != after->size())
            return false;
        for (size_t i = 0; i < before->size(); ++i) {
            // An offset past either file's end points at no audio and is skipped.
            if ((*before)[i] >= oldBytes.size() || (*after)[i] >= now.size())
                continue; // pointed nowhere before either
            // Up to 32 bytes at each new offset must match those at its old one; an offset 10
            // bytes before the old end compares only 10.
            const size_t n = std::min<size_t>(32, oldBytes.size() - (*before)[i]);
            if (now.substr((*after)[i], n) != oldBytes.substr((*before)[i], n))
                return false;
        }
        return true;
    };
    return replaceFileContent(nativePath, build, check);
}

} // namespace rh
