/*
 * Computes a project digest by running the normal save serialization into a sink that hashes the
 * bytes instead of storing them. The digest therefore changes exactly when the saved bytes would.
 */
#include "core/catalogue/ProjectFingerprint.h"

#include "core/catalogue/ArchiveSink.h"
#include "core/catalogue/ArchiveWriter.h"
#include "core/catalogue/ListDataArchive.h"
#include "core/catalogue/ProjektDataArchive.h"

namespace rh {
namespace {

// FNV-1a over every byte handed to it.
class DigestSink final : public ArchiveSink {
public:
    bool write(const char* data, size_t size) override
    {
        for (size_t i = 0; i < size; ++i) {
            m_hash ^= static_cast<uint8_t>(data[i]);
            m_hash *= 0x100000001b3ull;
        }
        return true;
    }
    uint64_t value() const { return m_hash; }

private:
    uint64_t m_hash = 0xcbf29ce484222325ull;
};

} // namespace

uint64_t projectFingerprint(const CProjektData& params, std::span<const CListData* const> records)
{
    DigestSink digest;
    {
        ArchiveWriter ar(digest);
        writeProjektData(ar, params);
        // Writing the record count first means the digest also covers how many records follow.
        ar.writeUInt64(records.size());
        for (const CListData* record : records)
            writeListData(ar, *record);
    }
    return digest.value();
}

} // namespace rh
