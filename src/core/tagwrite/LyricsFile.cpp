/*
 * Reads a lyrics file of at most kMostLyricsFileBytes and turns it into UTF-8 text.
 */
#include "core/tagwrite/LyricsFile.h"

#include "core/base/TextFile.h"

#include <fstream>
#include <sys/stat.h>

namespace rh {

LyricsLoad loadLyricsFile(const std::string& nativePath)
{
    LyricsLoad out;
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return out;
    // The size is checked before reading, so an oversized file is never loaded.
    if (st.st_size > static_cast<off_t>(kMostLyricsFileBytes)) {
        out.messageId = 352;
        return out;
    }
    std::ifstream in(nativePath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file may have grown since stat; that, or a failed read, gives empty text and no message.
    if (in.bad() || bytes.size() > kMostLyricsFileBytes)
        return out;
    out.text = textFileToUtf8(bytes);
    return out;
}

} // namespace rh
