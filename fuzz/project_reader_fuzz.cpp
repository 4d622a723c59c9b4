// libFuzzer target for the project reader (build and run: see build.sh).
//
// Properties checked on every input:
//  - reading never crashes, leaks or trips a sanitizer, in both read modes;
//  - a refused input yields no records;
//  - every column of every record read can be shown;
//  - what was read writes out and reads back; after one such round, saving and loading
//    give the same bytes again.
#include "core/catalogue/ArchiveWriter.h"
#include "core/catalogue/ColumnTable.h"
#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/ProjectWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string written(const rh::ProjectReadResult& result)
{
    std::vector<CListData*> records;
    for (const auto& r : result.records)
        records.push_back(r.get());
    rh::MemorySink sink;
    rh::NullProgress progress;
    {
        rh::ArchiveWriter ar(sink);
        rh::writeProject(ar, result.params, records, {}, progress);
    }
    return sink.bytes();
}

rh::ProjectReadResult readBytes(const uint8_t* data, size_t size, rh::ProjectReadMode mode)
{
    rh::NullProgress progress;
    return rh::readProject(data, size, {mode, "fuzz.rhof"}, progress);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (auto mode : {rh::ProjectReadMode::Replace, rh::ProjectReadMode::Merge}) {
        const rh::ProjectReadResult result = readBytes(data, size, mode);
        if (!result.ok()) {
            if (!result.records.empty() || result.message.empty())
                __builtin_trap();
            continue;
        }
        size_t shown = 0;
        for (const auto& r : result.records)
            for (int column = 0; column < COL_ANZAHL; ++column)
                shown += rh::displayText(*r, column).size();
        (void)shown;

        // One save and load may still change a record (a file date of 0.0 becomes invalid on
        // loading); from then on saving and loading must give the same bytes.
        const std::string first = written(result);
        const rh::ProjectReadResult again = readBytes(reinterpret_cast<const uint8_t*>(first.data()), first.size(),
                                                      rh::ProjectReadMode::Replace);
        if (!again.ok() || again.records.size() != result.records.size())
            __builtin_trap();
        const std::string second = written(again);
        const rh::ProjectReadResult third = readBytes(reinterpret_cast<const uint8_t*>(second.data()), second.size(),
                                                      rh::ProjectReadMode::Replace);
        if (!third.ok() || written(third) != second)
            __builtin_trap();
    }
    return 0;
}
