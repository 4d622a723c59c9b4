#pragma once
// How the program's heap treats freed memory.
//
// glibc hands blocks of 128 KiB and more straight back to the kernel when they are freed and
// raises that limit only after the first such free; the same holds for the free top of the heap.
// The program works in large blocks that come and go again and again (a file's bytes read for a
// tag write, a project's record runs, the sort's keys), so each one was mapped, zero-filled page
// by page and unmapped anew. Called first thing in main(), this keeps such blocks in the heap for
// reuse up to a bound, which costs at most that bound of resident memory.

namespace rh {

void keepFreedMemoryForReuse();

} // namespace rh
