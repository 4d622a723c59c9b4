/*
 * Turns journal records into framed bytes and back, and reads a file's cheap stat identity.
 * frameRecord serializes a record through payloadOf (type byte, index, then only the fields its
 * type uses) and puts the magic, the payload length and its CRC-32 in front. parseRecords walks
 * the frames in order, checking magic, length, checksum and decodability, and stops at the first
 * frame that fails. 64-bit values go on the wire as two u32 halves, low half first, so writer and
 * reader must use u64() in the same order. partsHash combines CRC-32 and Adler-32 into one 64-bit
 * value.
 */
#include "core/journal/JournalRecord.h"

#include "core/base/Wire.h"

#include <sys/stat.h>
#include <zlib.h>

namespace rh {
namespace {

constexpr std::string_view kMagic = "RHJ1";
// Four bytes of magic plus the u32 length and the u32 CRC that frameRecord writes before each
// payload.
constexpr size_t kFrameHead = 12;
// Upper bound on a declared payload length; a larger length ends parsing as damage instead of
// being trusted.
constexpr uint32_t kMostPayload = uint32_t(1) << 30;

// CRC-32 of the bytes, continued from `crc`; 0 starts from zlib's initial value. zlib's crc32
// takes a uInt length, so the bytes are fed in pieces of at most 2^30.
uint32_t crcOf(std::string_view bytes, uint32_t crc = 0)
{
    crc = crc == 0 ? static_cast<uint32_t>(crc32(0L, Z_NULL, 0)) : crc;
    while (!bytes.empty()) {
        const auto n = static_cast<uInt>(std::min<size_t>(bytes.size(), 1u << 30));
        crc = static_cast<uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), n));
        bytes.remove_prefix(n);
    }
    return crc;
}

// Adler-32 continued from `sum`, in the same bounded pieces. The caller passes the start value,
// because an Adler sum of nothing is not 0.
uint32_t adlerOf(std::string_view bytes, uint32_t sum)
{
    while (!bytes.empty()) {
        const auto n = static_cast<uInt>(std::min<size_t>(bytes.size(), 1u << 30));
        sum = static_cast<uint32_t>(adler32(sum, reinterpret_cast<const Bytef*>(bytes.data()), n));
        bytes.remove_prefix(n);
    }
    return sum;
}

// Writes a 64-bit value as two u32 halves, low half first.
void u64(WireWriter& w, uint64_t v)
{
    w.u32(static_cast<uint32_t>(v));
    w.u32(static_cast<uint32_t>(v >> 32));
}

uint64_t u64(WireReader& r)
{
    // The low half is read in its own statement. Inside one expression, the order of the two
    // r.u32() calls would not be fixed.
    const uint64_t low = r.u32();
    return low | (uint64_t(r.u32()) << 32);
}

// Field order is device, inode, size, mtime; the reader below must mirror it exactly.
void identity(WireWriter& w, const FileIdentity& id)
{
    u64(w, id.device);
    u64(w, id.inode);
    u64(w, id.size);
    u64(w, static_cast<uint64_t>(id.mtimeNs));
}

FileIdentity identity(WireReader& r)
{
    FileIdentity id;
    id.device = u64(r);
    id.inode = u64(r);
    id.size = u64(r);
    // The time goes through uint64_t and back, so a negative time survives bit for bit.
    id.mtimeNs = static_cast<int64_t>(u64(r));
    return id;
}

// Little-endian u32 from the first four bytes. The caller must supply at least four bytes;
// parseRecords checks kFrameHead before calling.
uint32_t readU32(std::string_view bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[static_cast<size_t>(i)])) << (8 * i);
    return v;
}

// Header records carry only the header fields. The intent and done types share one layout, and End
// has no fields beyond type and index. recordOf must read the same fields in the same order.
std::string payloadOf(const JournalRecord& r)
{
    WireWriter w;
    w.u8(static_cast<uint8_t>(r.type));
    w.u32(r.index);
    switch (r.type) {
    case RecordType::Header:
        u64(w, static_cast<uint64_t>(r.header.time));
        w.str(r.header.kind);
        w.str(r.header.project);
        u64(w, r.header.undoes);
        break;
    case RecordType::Replace:
        w.str(r.path);
        u64(w, r.oldSize);
        w.str(r.oldHead);
        w.str(r.oldTail);
        u64(w, r.newSize);
        u64(w, r.newHeadSize);
        u64(w, r.newTailSize);
        u64(w, r.newPartsHash);
        identity(w, r.identity);
        break;
    case RecordType::Move:
    case RecordType::NewFile:
    case RecordType::Trash:
    case RecordType::Restore:
    case RecordType::Done:
    case RecordType::NewFolder:
        w.str(r.path);
        w.str(r.target);
        w.str(r.extra);
        identity(w, r.identity);
        w.u8(r.acrossFileSystems ? 1 : 0);
        break;
    case RecordType::End: break;
    }
    return w.take();
}

std::optional<JournalRecord> recordOf(std::string_view payload)
{
    WireReader in(payload);
    JournalRecord r;
    const uint8_t type = in.u8();
    // A type byte outside Header..NewFolder yields nothing, so an unknown type ends parsing
    // instead of being cast into the enum.
    if (type < 1 || type > static_cast<uint8_t>(RecordType::NewFolder))
        return std::nullopt;
    r.type = static_cast<RecordType>(type);
    r.index = in.u32();
    switch (r.type) {
    case RecordType::Header:
        r.header.time = static_cast<int64_t>(u64(in));
        r.header.kind = in.str();
        r.header.project = in.str();
        r.header.undoes = u64(in);
        break;
    case RecordType::Replace:
        r.path = in.str();
        r.oldSize = u64(in);
        r.oldHead = in.str();
        r.oldTail = in.str();
        r.newSize = u64(in);
        r.newHeadSize = u64(in);
        r.newTailSize = u64(in);
        r.newPartsHash = u64(in);
        r.identity = identity(in);
        break;
    case RecordType::Move:
    case RecordType::NewFile:
    case RecordType::Trash:
    case RecordType::Restore:
    case RecordType::Done:
    case RecordType::NewFolder:
        r.path = in.str();
        r.target = in.str();
        r.extra = in.str();
        r.identity = identity(in);
        r.acrossFileSystems = in.u8() != 0;
        break;
    case RecordType::End: break;
    }
    // A record is returned only when the reader still reports ok after every field of its type was
    // read.
    if (!in.ok())
        return std::nullopt;
    return r;
}

} // namespace

// Only regular files have an identity: a missing path, a folder or any stat failure gives nothing.
std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = static_cast<uint64_t>(st.st_size);
    // Nanoseconds since the epoch: tv_sec 2 with tv_nsec 5 gives 2000000005.
    id.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

bool sameSizeAndTime(const FileIdentity& a, const FileIdentity& b)
{
    return a.size == b.size && a.mtimeNs == b.mtimeNs;
}

// Device and inode are compared too. A rename keeps them, but a copy with the same size and time
// does not.
bool sameFileVersion(const FileIdentity& a, const FileIdentity& b)
{
    return a.device == b.device && a.inode == b.inode && sameSizeAndTime(a, b);
}

std::string frameRecord(const JournalRecord& record)
{
    const std::string payload = payloadOf(record);
    WireWriter head;
    head.u32(static_cast<uint32_t>(payload.size()));
    head.u32(crcOf(payload));
    std::string frame(kMagic);
    frame += head.bytes();
    frame += payload;
    return frame;
}

std::vector<JournalRecord> parseRecords(std::string_view bytes)
{
    std::vector<JournalRecord> records;
    // Trailing bytes too short for a frame head, or not starting with the magic, end the loop; the
    // records before them are kept.
    while (bytes.size() >= kFrameHead && bytes.substr(0, 4) == kMagic) {
        const uint32_t size = readU32(bytes.substr(4));
        const uint32_t crc = readU32(bytes.substr(8));
        // The subtraction cannot wrap, because the loop condition guarantees at least kFrameHead
        // bytes. A length reaching past the end is a record cut off.
        if (size > kMostPayload || bytes.size() - kFrameHead < size)
            break;
        const std::string_view payload = bytes.substr(kFrameHead, size);
        if (crcOf(payload) != crc)
            break;
        const std::optional<JournalRecord> record = recordOf(payload);
        if (!record)
            break;
        records.push_back(*record);
        bytes.remove_prefix(kFrameHead + size);
    }
    return records;
}

// CRC-32 goes in the low 32 bits and Adler-32 in the high. Each runs over head then tail as one
// stream, so the hash is that of the two joined: head "ab" with tail "c" hashes like head "a" with
// tail "bc".
uint64_t partsHash(std::string_view head, std::string_view tail)
{
    const uint32_t crc = crcOf(tail, crcOf(head));
    const uint32_t adler = adlerOf(tail, adlerOf(head, static_cast<uint32_t>(adler32(0L, Z_NULL, 0))));
    return (uint64_t(adler) << 32) | crc;
}

} // namespace rh
