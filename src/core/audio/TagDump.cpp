/*
 * Builds a frame-by-frame, field-by-field picture of an MP3 file's ID3 tag from id3lib, lays it
 * out as table rows, and serialises it for transport. buildTagDump opens the file and, for a tag
 * that TagLib reads, lists the frames from an ID3v2.3 copy instead of the real tag. It then
 * overwrites the text fields with texts read directly from the raw frame bytes. tagDumpRows
 * flattens the result into fifteen columns. encodeTagDump and decodeTagDump must walk the fields
 * in the same order, which the shared visit templates guarantee.
 */
#include "core/audio/TagDump.h"

#include "core/audio/Id3File.h"
#include "core/audio/Id3Iterators.h"
#include "core/audio/Id3Text.h"
#include "core/audio/TagDumpTexts.h"
#include "core/base/Format.h"
#include "core/base/TextHelpers.h"
#include "core/base/Wire.h"

namespace rh {
namespace {

// Integer fields get a printable text, text fields get their UTF-8 text, and binary fields get
// their bytes only when BinSize is positive. Every other type keeps only the metadata.
TagDumpField dumpField(const ID3_Field& f)
{
    TagDumpField d;
    d.id = f.GetID();
    d.name = std::string(fieldIdName(d.id));
    d.type = f.GetType();
    d.typeName = std::string(fieldTypeName(d.type));
    d.encoding = f.GetEncoding();
    d.encodingName = std::string(encodingName(d.encoding));
    d.encodable = f.IsEncodable();
    d.size = static_cast<int64_t>(f.Size());
    d.textItems = static_cast<int64_t>(f.GetNumTextItems());
    d.binarySize = static_cast<int64_t>(f.BinSize());
    if (d.type == ID3FTY_INTEGER) {
        const int value = static_cast<int>(f.Get());
        // A picture type whose name table entry is empty is printed as the bare number.
        d.integerText = d.id == ID3FN_PICTURETYPE && !pictureTypeName(value).empty()
                            ? format("%d (%s)", value, pictureTypeName(value))
                            : format("%d", value);
    } else if (d.type == ID3FTY_TEXTSTRING) {
        d.rawText = id3FieldText(&f);
    } else if (d.type == ID3FTY_BINARY && d.binarySize > 0) {
        d.binary = id3FieldData(&f);
    }
    return d;
}

} // namespace

// On an open failure the default dump is returned, so the file name, sizes and frame list all stay
// empty.
TagDump buildTagDump(const std::string& path)
{
    TagDump dump;
    Id3File file;
    if (!file.open(path))
        return dump;
    ID3_Tag& tag = file.tag();
    dump.fileName = path;
    // The file size is the length of the file's bytes as Id3File holds them.
    dump.fileSize = static_cast<int64_t>(file.bytes().size());
    dump.tagSize = static_cast<int64_t>(tag.Size());
    dump.frameCount = static_cast<int64_t>(tag.NumFrames());
    dump.prependedBytes = static_cast<int64_t>(tag.GetPrependedBytes());
    // The ID3v1 tag is read by our own code (see Id3File), so its 128 bytes are added here.
    dump.appendedBytes = static_cast<int64_t>(tag.GetAppendedBytes())
                       + (file.hasId3v2() && file.hasId3v1() ? 128 : 0);

    // An ID3v2.4 tag, which id3lib cannot read, is listed from an ID3v2.3 copy of its frames.
    ID3_Tag copy;
    ID3_Tag* listed = &tag;
    // The copy is used only when it renders non-empty and id3lib parses it. Otherwise the frames
    // come from the original tag, and the tag size and frame count from id3lib stay.
    if (file.readsWithTagLib() && file.rawTag()) {
        const std::string bytes = id3v23CopyOf(*file.rawTag());
        if (!bytes.empty() && copy.Parse(reinterpret_cast<const uchar*>(bytes.data()), bytes.size()) > 0) {
            listed = &copy;
            // The tag size comes from the raw ID3v2 size rather than the copy's size.
            dump.tagSize = static_cast<int64_t>(file.id3v2Size());
            dump.frameCount = static_cast<int64_t>(copy.NumFrames());
        }
    }
    Id3TagIterator frames(listed->CreateIterator());
    for (ID3_Frame* frame = frames->GetNext(); frame; frame = frames->GetNext()) {
        TagDumpFrame f;
        // Null descriptions and text IDs become empty strings, so every frame has a string value.
        f.description = frame->GetDescription() ? frame->GetDescription() : "";
        f.id = frame->GetID();
        f.name = std::string(frameIdName(f.id));
        f.fieldCount = static_cast<int64_t>(frame->NumFields());
        f.textId = frame->GetTextID() ? frame->GetTextID() : "";
        f.size = static_cast<int64_t>(frame->Size());
        f.dataSize = static_cast<int64_t>(frame->GetDataSize());
        Id3FrameIterator fields(frame->CreateIterator());
        for (ID3_Field* field = fields->GetNext(); field; field = fields->GetNext())
            f.fields.push_back(dumpField(*field));
        dump.frames.push_back(std::move(f));
    }
    // The frames are matched to raw frames by text ID, which here can be a four-character ID3v2.3
    // identifier.
    if (file.rawTag())
        takeOwnFrameTexts(*file.rawTag(), dump.frames);
    return dump;
}

// Each row has six frame columns followed by nine field columns. A frame with three fields gives
// three rows, and only the first of them carries the frame's six cells.
std::vector<std::vector<std::string>> tagDumpRows(const TagDump& dump)
{
    std::vector<std::vector<std::string>> rows;
    for (const TagDumpFrame& f : dump.frames) {
        const std::vector<std::string> frameColumns = {
            f.name, f.description, f.textId, numberText(f.size), numberText(f.dataSize), numberText(f.fieldCount)};
        // A frame with no fields still gets one row: its six cells are padded with empty strings
        // to fifteen.
        if (f.fields.empty()) {
            std::vector<std::string> row = frameColumns;
            row.resize(15);
            rows.push_back(std::move(row));
        }
        bool first = true;
        for (const TagDumpField& d : f.fields) {
            // Rows after the first for the same frame start with six empty cells, so every row
            // stays fifteen wide.
            std::vector<std::string> row = first ? frameColumns : std::vector<std::string>(6);
            first = false;
            std::string last = d.rawText;
            // The last column falls back to a hex dump of the binary bytes only when there is no
            // text.
            if (last.empty() && !d.binary.empty())
                last = hexDump(reinterpret_cast<const uint8_t*>(d.binary.data()), d.binary.size(), 50);
            for (std::string cell : {d.name, d.typeName, d.encodingName, std::string(d.encodable ? "TRUE" : "FALSE"),
                                     numberText(d.size), numberText(d.textItems), numberText(d.binarySize),
                                     d.integerText, last})
                row.push_back(std::move(cell));
            rows.push_back(std::move(row));
        }
    }
    // With no frames at all, the table still has one row of fifteen empty cells.
    if (rows.empty())
        rows.emplace_back(15);
    return rows;
}

namespace {

// This order is the wire order for a field. Both encode and decode call it, so a change here
// changes the format on both sides.
template <typename T, typename V>
void visitDumpField(T& d, V&& v)
{
    v(d.id); v(d.name); v(d.type); v(d.typeName); v(d.encoding); v(d.encodingName); v(d.encodable);
    v(d.size); v(d.textItems); v(d.binarySize); v(d.integerText); v(d.rawText); v(d.binary);
}

template <typename T, typename V>
void visitDumpFrame(T& f, V&& v)
{
    v(f.description); v(f.id); v(f.name); v(f.fieldCount); v(f.textId); v(f.size); v(f.dataSize);
}

// Each visited member is written by type. An int64_t goes as its decimal text rather than as a
// fixed-width number.
struct Put {
    WireWriter& w;
    void operator()(const std::string& s) const { w.str(s); }
    void operator()(bool b) const { w.u8(b ? 1 : 0); }
    void operator()(int i) const { w.i32(i); }
    void operator()(int64_t i) const { w.str(std::to_string(i)); }
};

struct Get {
    WireReader& r;
    void operator()(std::string& s) const { s = r.str(); }
    void operator()(bool& b) const { b = r.u8() != 0; }
    void operator()(int& i) const { i = r.i32(); }
    // strtoll parses the decimal text back. Text without digits gives 0.
    void operator()(int64_t& i) const { i = std::strtoll(r.str().c_str(), nullptr, 10); }
};

} // namespace

// The layout is the six header values, a u32 frame count, then each frame's members followed by a
// u32 field count and its fields.
std::string encodeTagDump(const TagDump& dump)
{
    WireWriter w;
    Put put {w};
    put(dump.tagSize); put(dump.fileSize); put(dump.fileName); put(dump.frameCount);
    put(dump.prependedBytes); put(dump.appendedBytes);
    w.u32(static_cast<uint32_t>(dump.frames.size()));
    for (const TagDumpFrame& f : dump.frames) {
        visitDumpFrame(f, put);
        w.u32(static_cast<uint32_t>(f.fields.size()));
        for (const TagDumpField& d : f.fields)
            visitDumpField(d, put);
    }
    return w.take();
}

// The data is decoded into a local dump and assigned to out only on success, so out is left
// untouched on any failure.
bool decodeTagDump(std::string_view bytes, TagDump& out)
{
    WireReader r(bytes);
    Get get {r};
    TagDump dump;
    get(dump.tagSize); get(dump.fileSize); get(dump.fileName); get(dump.frameCount);
    get(dump.prependedBytes); get(dump.appendedBytes);
    const uint32_t frames = r.u32();
    // The counts come from the bytes themselves, and the loops stop as soon as the reader reports
    // an error.
    for (uint32_t i = 0; i < frames && r.ok(); ++i) {
        TagDumpFrame f;
        visitDumpFrame(f, get);
        const uint32_t fields = r.u32();
        for (uint32_t j = 0; j < fields && r.ok(); ++j) {
            TagDumpField d;
            visitDumpField(d, get);
            f.fields.push_back(std::move(d));
        }
        dump.frames.push_back(std::move(f));
    }
    // Unread trailing bytes count as a failure, just as a short read does.
    if (!r.ok() || !r.atEnd())
        return false;
    out = std::move(dump);
    return true;
}

} // namespace rh
