#include "core/catalogue/ProjektDataArchive.h"

#include "core/catalogue/ArchiveReader.h"
#include "core/catalogue/ArchiveWriter.h"

namespace rh {

bool isReadableProjektDataSchema(int schema)
{
    return schema >= 1 && schema <= kProjektDataSchema;
}

void readProjektData(ArchiveReader& ar, int schema, CProjektData& data)
{
    if (schema == 1) {
        std::string alt = ar.readString();
        std::string neu = ar.readString();
        if (!ar.failed())
            data.add(std::move(alt), std::move(neu), true);
        return;
    }
    // A count larger than the data can hold ends in a truncation failure; nothing is
    // reserved ahead, so it never allocates more than the entries actually present.
    const int32_t count = ar.readInt32();
    for (int32_t i = 0; i < count && !ar.failed(); ++i) {
        const bool active = schema >= 3 ? ar.readInt32() != 0 : true;
        std::string alt = ar.readString();
        std::string neu = ar.readString();
        if (!ar.failed())
            data.add(std::move(alt), std::move(neu), active);
    }
}

void writeProjektData(ArchiveWriter& ar, const CProjektData& data)
{
    const size_t count = data.count();
    ar.writeInt32(static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        ar.writeInt32(data.isActive(i) ? 1 : 0);
        ar.writeString(data.m_listAlt[i]);
        ar.writeString(data.m_listNeu[i]);
    }
}

} // namespace rh
