/*
 * Drops a leading UTF-8 byte-order mark, then keeps valid UTF-8 as it is and reads anything else
 * as Windows-1252.
 */
#include "core/base/TextFile.h"

#include "core/base/Text.h"

namespace rh {

std::string textFileToUtf8(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return isValidUtf8(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

} // namespace rh
