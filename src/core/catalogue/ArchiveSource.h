#pragma once
// Where an ArchiveReader's bytes come from when they are not all in memory from the start (a
// large project file read as it is parsed): the reader asks for more before it reads past
// what is there, and its user may let go of what lies behind.
#include <cstddef>

namespace rh {

class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    // Makes at least the first `bytes` bytes available (fewer when the data ends sooner) and
    // returns how many are available.
    virtual size_t fill(size_t bytes) = 0;
    // The bytes before `offset` are not read again: their memory may go.
    virtual void release(size_t offset) = 0;
};

} // namespace rh
