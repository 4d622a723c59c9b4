#include "core/base/MemoryPolicy.h"

#include <malloc.h>

namespace rh {

void keepFreedMemoryForReuse()
{
    // Both together: the mapping limit keeps blocks below 32 MiB in the heap, the trim limit
    // keeps up to 64 MiB of free heap top instead of giving it back after every large free.
    // The trim limit alone left the file blocks mapped and changed nothing.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

} // namespace rh
