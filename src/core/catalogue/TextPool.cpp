/*
 * Interns texts under one mutex and serves reads without it. intern hashes the text and probes an
 * open-addressed table of ids for an equal text. On a miss it takes the next id, copies the bytes
 * into a bump-allocated block that is never freed, and records pointer and size in a page of 65536
 * entries. The page pointer is then stored with release order into s_pages, which TextPool::text
 * loads with acquire, so a reader holding an id sees its entry.
 */
#include "core/catalogue/TextPool.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace rh {
namespace {

uint64_t hashOf(std::string_view s)
{
    uint64_t h = 0xcbf29ce484222325ull ^ s.size();
    for (unsigned char c : s)
        h = (h ^ c) * 0x100000001b3ull;
    return h ^ (h >> 29);
}

const TextPool::Entry kEmptyPage[1] = {{"", 0}};

// The lookup side: an open-addressed table of ids, the bytes in large blocks that are never
// freed (a text's view stays valid for the life of the process).
struct Index {
    std::mutex mutex;
    std::vector<uint32_t> slots; // 0: free
    uint32_t count = 1;          // id 0 is the empty text
    std::vector<std::unique_ptr<char[]>> blocks;
    char* free = nullptr;
    size_t freeSize = 0;
    std::vector<std::unique_ptr<TextPool::Entry[]>> pages;

    const char* store(std::string_view s)
    {
        if (s.size() > freeSize) {
            // Blocks are at least 1 MiB; a longer text gets a block of exactly its size, and what
            // was left in the old block stays unused.
            const size_t size = std::max<size_t>(s.size(), 1 << 20);
            blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
            free = blocks.back().get();
            freeSize = size;
        }
        char* at = free;
        std::memcpy(at, s.data(), s.size());
        free += s.size();
        freeSize -= s.size();
        return at;
    }

    void grow()
    {
        // Doubles the table (the first one has 1024 slots) and reinserts each id by rehashing its
        // text, since a slot's position depends on the size.
        std::vector<uint32_t> old(slots.empty() ? 1024 : slots.size() * 2, 0);
        old.swap(slots);
        const size_t mask = slots.size() - 1;
        for (uint32_t id : old) {
            if (!id)
                continue;
            size_t i = hashOf(TextPool::text(id)) & mask;
            while (slots[i])
                i = (i + 1) & mask;
            slots[i] = id;
        }
    }
};

Index& index()
{
    static Index* const instance = new Index; // never destroyed: texts live as long as the process
    return *instance;
}

} // namespace

std::atomic<const TextPool::Entry*> TextPool::s_pages[TextPool::kPageCount] = {kEmptyPage};

uint32_t TextPool::intern(std::string_view text)
{
    if (text.empty())
        return 0;
    Index& ix = index();
    const uint64_t h = hashOf(text);
    const std::lock_guard lock(ix.mutex);
    // The table stays at most half full: with 1024 slots it grows once count + 1 exceeds 512, so
    // probing always reaches a free slot.
    if ((ix.count + 1) * 2 > ix.slots.size())
        ix.grow();
    const size_t mask = ix.slots.size() - 1;
    size_t i = h & mask;
    for (; ix.slots[i]; i = (i + 1) & mask)
        if (TextPool::text(ix.slots[i]) == text)
            return ix.slots[i];
    if (ix.count == 0) // all 2^32 ids taken
        throw std::length_error("text pool full");
    const uint32_t id = ix.count++;
    const uint32_t page = id >> kPageBits;
    if (page >= ix.pages.size()) {
        ix.pages.push_back(std::make_unique<Entry[]>(kPageSize));
        // Slot 0 of the first page is the empty text, as in kEmptyPage, so text(0) still works
        // after this page replaces it.
        if (page == 0)
            ix.pages.back()[0] = {"", 0};
    }
    Entry& e = ix.pages[page][id & (kPageSize - 1)];
    e = {ix.store(text), text.size()};
    // The entry is written before the page is published, and the release store orders it before
    // any reader's acquire load.
    s_pages[page].store(ix.pages[page].get(), std::memory_order_release);
    ix.slots[i] = id;
    return id;
}

uint32_t TextPool::size()
{
    Index& ix = index();
    const std::lock_guard lock(ix.mutex);
    return ix.count;
}

} // namespace rh
