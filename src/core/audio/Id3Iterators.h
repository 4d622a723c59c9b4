#pragma once
// id3lib hands out tag and frame iterators by pointer to base classes without a virtual
// destructor, so `delete` on them is undefined. The concrete iterators hold only positions
// into the tag's lists: releasing their memory without running a destructor is all it takes.
#include <id3/tag.h>

#include <memory>

namespace rh {

struct Id3IteratorRelease {
    template <typename T>
    void operator()(T* it) const { ::operator delete(static_cast<void*>(it)); }
};

using Id3TagIterator = std::unique_ptr<ID3_Tag::Iterator, Id3IteratorRelease>;
using Id3FrameIterator = std::unique_ptr<ID3_Frame::Iterator, Id3IteratorRelease>;

} // namespace rh
