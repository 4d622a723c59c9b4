/*
 * Turns eight own field values into a tag write request and hands it to the MP3 write path,
 * skipping the write when every value is empty.
 */
#include "core/tagwrite/PrivateFrameWrite.h"

#include "core/audio/ReaderPool.h"
#include "core/tagwrite/Mp3TagReplace.h"

namespace rh {

TagWriteOutcome writePrivateFrame(const std::string& nativePath, const std::array<std::string, 8>& entries,
                                  ReaderPool& pool)
{
    TagWriteRequest request;
    bool any = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Every entry is set, empty ones too, so once any entry holds text an empty entry clears
        // that field in the file.
        request.own[i] = entries[i];
        any = any || !entries[i].empty();
    }
    if (!any) {
        TagWriteOutcome nothing;
        nothing.ok = true;
        return nothing;
    }
    return writeMp3Tag(nativePath, request, pool);
}

TagWriteOutcome writePrivateFrame(const std::string& nativePath, const std::array<std::string, 8>& entries)
{
    return writePrivateFrame(nativePath, entries, sharedReaderPool());
}

} // namespace rh
