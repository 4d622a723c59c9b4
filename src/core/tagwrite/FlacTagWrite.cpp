/*
 * writeFlacTags gives replaceFileContent two lambdas. build parses the bytes, edits and renders
 * the blocks, and returns the pieces to write. check reopens the written file and verifies it.
 * They share old, blocks and metadata by reference, so check relies on the state build left
 * behind. The pieces are views into the bytes build received and into metadata.
 */
#include "core/tagwrite/FlacTagWrite.h"

#include "core/base/MappedFile.h"
#include "core/tagwrite/CommentEdit.h"
#include "core/tagwrite/FlacLayout.h"
#include "core/tagwrite/FlacPicture.h"
#include "core/tagwrite/VorbisComments.h"

#include <algorithm>

namespace rh {
namespace {

constexpr const char* kVendor = "Rillenhof";
// The 4-byte header in front of every block body.
constexpr size_t kBlockHeader = 4;

size_t metadataSize(const std::vector<FlacBlock>& blocks)
{
    size_t size = 4; // "fLaC"
    for (const FlacBlock& b : blocks)
        size += kBlockHeader + b.body.size();
    return size;
}

// The position after the last block of a type in `types`, or `fallback`.
size_t after(const std::vector<FlacBlock>& blocks, std::initializer_list<uint8_t> types, size_t fallback)
{
    // The scan runs backwards so the last matching block is found.
    for (size_t i = blocks.size(); i-- > 0;)
        if (std::find(types.begin(), types.end(), blocks[i].type) != types.end())
            return i + 1;
    return fallback;
}

// Comments and pictures as the request wants them; false when nothing changes.
bool editBlocks(std::vector<FlacBlock>& blocks, const TagWriteRequest& r, std::string& refusal)
{
    const auto commentCount = std::count_if(blocks.begin(), blocks.end(),
                                            [](const FlacBlock& b) { return b.type == kFlacVorbisComment; });
    if (commentCount > 1) {
        refusal = "Die FLAC-Datei enthält mehr als einen Kommentarblock; die Datei bleibt unverändert";
        return false;
    }
    bool changed = false;
    auto comment = std::find_if(blocks.begin(), blocks.end(), [](const FlacBlock& b) { return b.type == kFlacVorbisComment; });
    VorbisComments comments;
    // Set before parsing, so a comment block created below carries this vendor.
    comments.vendor = kVendor;
    if (comment != blocks.end()) {
        size_t used = 0;
        // Bytes left over after the parsed comments count as damage too.
        if (!parseVorbisComments(comment->body, comments, used) || used != comment->body.size()) {
            refusal = "Der Kommentarblock der FLAC-Datei ist beschädigt; die Datei bleibt unverändert";
            return false;
        }
    }
    // false: in FLAC, pictures are PICTURE blocks handled below, not comment entries.
    if (applyToComments(comments.entries, r, false)) {
        changed = true;
        if (comment != blocks.end()) {
            comment->body = renderVorbisComments(comments);
        } else {
            // Before padding and pictures: where the reference encoder puts it.
            const size_t at = after(blocks, {kFlacStreamInfo, 2, 3, 5}, 1);
            blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at),
                          {kFlacVorbisComment, renderVorbisComments(comments)});
        }
    }
    if (r.removePictures) {
        const size_t before = blocks.size();
        std::erase_if(blocks, [](const FlacBlock& b) { return b.type == kFlacPicture; });
        changed = changed || blocks.size() != before;
    }
    if (r.picture) {
        FlacBlock made {kFlacPicture, flacPictureBody(*r.picture, kFrontCoverPicture)};
        std::vector<int> types;
        std::vector<size_t> where;
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].type == kFlacPicture) {
                // An unreadable body becomes ~0u masked to 0x7FFFFFFF. That value never matches
                // the front cover type 3, and the mask keeps the int non-negative.
                types.push_back(static_cast<int>(flacPictureType(blocks[i].body).value_or(~0u) & 0x7FFFFFFF));
                where.push_back(i);
            }
        }
        const int slot = frontCoverSlot(types);
        if (slot >= 0) {
            FlacBlock& old = blocks[where[static_cast<size_t>(slot)]];
            // An identical body is still assigned, but it does not count as a change.
            changed = changed || old.body != made.body;
            old = std::move(made);
        } else {
            // The new picture goes after the last picture, or else after the last block of types
            // 0, 2 to 5, which now includes the comment.
            const size_t at = where.empty() ? after(blocks, {kFlacStreamInfo, 2, 3, 4, 5}, 1) : where.back() + 1;
            blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
            changed = true;
        }
    }
    return changed;
}

// The padding takes up the change, so the frames keep their place, where it is large enough;
// else it stays as large as it was. A file without padding gets none.
void fitPadding(std::vector<FlacBlock>& blocks, size_t oldSize)
{
    size_t padding = 0;
    bool had = false;
    for (const FlacBlock& b : blocks) {
        if (b.type == kFlacPadding) {
            padding += kBlockHeader + b.body.size();
            had = true;
        }
    }
    if (!had)
        return;
    std::erase_if(blocks, [](const FlacBlock& b) { return b.type == kFlacPadding; });
    const size_t without = metadataSize(blocks);
    // Padding blocks merge into one at the end. With an old size of 8192 and 7000 bytes without
    // padding, the body is 8192-7000-4 = 1188 and the frames keep their offset. When the rest no
    // longer fits, the body is the old padding total minus one header: two old padding blocks with
    // 100-byte bodies (208) become one 204-byte body.
    const size_t body = without + kBlockHeader <= oldSize ? oldSize - without - kBlockHeader : padding - kBlockHeader;
    blocks.push_back({kFlacPadding, std::string(body, '\0')});
}

bool sameBlocks(const std::vector<FlacBlock>& a, const std::vector<FlacBlock>& b)
{
    // The four-iterator std::equal also requires equal lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const FlacBlock& x, const FlacBlock& y) { return x.type == y.type && x.body == y.body; });
}

// The blocks the write never edits, in order.
std::vector<FlacBlock> untouchable(const std::vector<FlacBlock>& blocks)
{
    std::vector<FlacBlock> out;
    for (const FlacBlock& b : blocks)
        if (b.type != kFlacVorbisComment && b.type != kFlacPicture && b.type != kFlacPadding)
            out.push_back(b);
    return out;
}

} // namespace

TagWriteOutcome writeFlacTags(const std::string& nativePath, const TagWriteRequest& request)
{
    FlacLayout old;
    std::vector<FlacBlock> blocks;
    std::string metadata;
    const auto build = [&](std::string_view bytes) {
        NewContent content;
        content.refusal = readFlacLayout(bytes, old);
        if (!content.refusal.empty())
            return content;
        // A copy is edited, so old.blocks stays the original for the size and the check below.
        blocks = old.blocks;
        const bool changed = editBlocks(blocks, request, content.refusal);
        if (!content.refusal.empty())
            return content;
        if (!changed) {
            content.unchanged = true;
            return content;
        }
        // The old size includes "fLaC" and every header, like the new total it is balanced
        // against.
        fitPadding(blocks, metadataSize(old.blocks));
        metadata = renderFlacMetadata(blocks);
        if (metadata.empty()) {
            content.refusal = "Ein Metadatenblock (ein Bild?) ist für FLAC zu groß (höchstens 16 MiB)";
            return content;
        }
        content.pieces = {old.prefix, metadata, old.audio};
        return content;
    };
    const auto check = [&](const std::string& written) {
        MappedFile file;
        FlacLayout now;
        // The written file must parse and keep the same prefix and audio bytes. Its blocks must be
        // exactly those rendered, padding included, with STREAMINFO unchanged and the untouchable
        // blocks the same and in the same order.
        return file.open(written, MappedFile::Load::Whole) && readFlacLayout(file.bytes(), now).empty()
            && now.prefix == old.prefix && now.audio == old.audio && sameBlocks(now.blocks, blocks)
            && now.blocks.front().body == old.blocks.front().body
            && sameBlocks(untouchable(now.blocks), untouchable(old.blocks));
    };
    return replaceFileContent(nativePath, build, check);
}

} // namespace rh
