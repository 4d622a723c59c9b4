// Fuzz harness: what another program drops on the list, as a URI list and as a record stream.
//
// Checked on every input:
//  - the paths read from a URI list are absolute, and written as a URI list again they read
//    back the same, byte for byte;
//  - a record stream is read as a drop reads it (merge mode); what it yields, dragged out
//    again, reads back with the same number of rows.
#include "core/base/Ports.h"
#include "core/catalogue/ProjectReader.h"
#include "core/document/DragFormats.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

rh::ProjectReadResult readStream(std::string_view bytes)
{
    rh::NullProgress progress;
    return rh::readProject(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                           {rh::ProjectReadMode::Merge, "drop"}, progress);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> paths = rh::pathsFromUriList(bytes);
    for (const std::string& path : paths)
        if (path.empty() || path.front() != '/')
            __builtin_trap();
    if (rh::pathsFromUriList(rh::fileUriList(paths)) != paths)
        __builtin_trap();

    const rh::ProjectReadResult read = readStream(bytes);
    if (read.ok()) {
        std::vector<CListData*> rows;
        for (const auto& r : read.records)
            rows.push_back(r.get());
        rh::NullProgress progress;
        const std::string stream = rh::buildRecordStream(read.params, rows, progress);
        const rh::ProjectReadResult again = readStream(stream);
        if (!again.ok() || again.records.size() != rows.size())
            __builtin_trap();
    }
    return 0;
}
