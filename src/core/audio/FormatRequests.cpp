/*
 * Answers a reader worker's request about a FLAC, Ogg Vorbis, Opus or AIFF file. The file is read
 * once with readFormatFile, and the request's op then picks from the FormatFile what goes into the
 * answer. The MP3 ops for summary, picture and lyrics are answered from the file's comments,
 * pictures and lyrics. formatTagDump lays out the comments and pictures as frames with fields.
 */
#include "core/audio/FormatRequests.h"

#include "core/audio/FormatFiles.h"
#include "core/base/PathText.h"

namespace rh {
namespace {

// Sets size from the text's byte count before the text is moved into rawText.
TagDumpField textField(std::string name, std::string text)
{
    TagDumpField f;
    f.name = std::move(name);
    f.typeName = "TEXT";
    f.size = static_cast<int64_t>(text.size());
    f.textItems = 1;
    f.rawText = std::move(text);
    return f;
}

} // namespace

TagDump formatTagDump(const std::string& path, const FormatFile& file)
{
    TagDump d;
    d.fileName = SplitPath::of(path).fileName();
    d.fileSize = file.fields.dateigroesse;
    for (const auto& [key, value] : file.comments) {
        TagDumpFrame frame;
        frame.description = key;
        frame.textId = key;
        frame.name = key;
        frame.size = frame.dataSize = static_cast<int64_t>(value.size());
        frame.fields.push_back(textField("TEXT", value));
        frame.fieldCount = 1;
        // Each comment adds its key, one separator byte and its value: key TITLE with value Abc
        // adds 5 + 1 + 3 = 9. Pictures add nothing to tagSize.
        d.tagSize += static_cast<int64_t>(key.size() + 1 + value.size());
        d.frames.push_back(std::move(frame));
    }
    for (const EmbeddedPicture& p : file.pictures) {
        TagDumpFrame frame;
        frame.description = "Bild";
        frame.textId = frame.name = "PICTURE";
        frame.size = frame.dataSize = static_cast<int64_t>(p.size);
        frame.fields.push_back(textField("MIME", p.mime));
        frame.fields.push_back(textField("DESCRIPTION", p.description));
        TagDumpField type;
        type.name = "PICTURETYPE";
        type.integerText = std::to_string(p.type) + " (" + std::string(pictureTypeName(p.type)) + ")";
        frame.fields.push_back(std::move(type));
        TagDumpField data;
        data.name = "DATA";
        data.typeName = "BINARY";
        data.binarySize = data.size = static_cast<int64_t>(p.size);
        frame.fields.push_back(std::move(data));
        frame.fieldCount = static_cast<int64_t>(frame.fields.size());
        d.frames.push_back(std::move(frame));
    }
    d.frameCount = static_cast<int64_t>(d.frames.size());
    return d;
}

ReaderAnswer executeFormatRequest(const ReaderRequest& r)
{
    ReaderAnswer a;
    FormatFile file;
    // Picture bytes are loaded only for a picture request without the flag.
    const bool withData = r.op == ReaderOp::Mp3Picture && !r.flag;
    if (!readFormatFile(r.path, file, withData)) {
        // The summary of a file that cannot be read says so as an MP3's does.
        if (r.op == ReaderOp::Mp3Summary || r.op == ReaderOp::Mp3Lyrics || r.op == ReaderOp::TagDump)
            a.ok = true;
        // Every other op, FormatRecord and Mp3Picture among them, answers not ok for an unreadable
        // file.
        return a;
    }
    switch (r.op) {
    case ReaderOp::FormatRecord:
        a.fields = std::move(file.fields);
        a.ok = true;
        break;
    case ReaderOp::Mp3Summary:
        a.summary.frameCount = static_cast<int>(file.comments.size());
        a.summary.hasLyrics = !file.lyrics.empty();
        // At most 5: a file with 7 pictures reports 5.
        a.summary.pictureCount = static_cast<int>(std::min<size_t>(file.pictures.size(), 5));
        a.ok = true;
        break;
    case ReaderOp::Mp3Picture:
        if (r.index >= 0 && static_cast<size_t>(r.index) < file.pictures.size()) {
            EmbeddedPicture& p = file.pictures[static_cast<size_t>(r.index)];
            // With the flag, the picture also needs a MIME type and a non-zero size. Otherwise, or
            // with the index out of range, the answer stays not ok.
            if (!r.flag || (!p.mime.empty() && p.size > 0)) {
                a.picture = std::move(p);
                a.ok = true;
            }
        }
        break;
    case ReaderOp::Mp3Lyrics:
        // Only the first lyrics text goes out; a file without lyrics gives an empty text and is
        // still ok.
        a.text = file.lyrics.empty() ? std::string() : file.lyrics.front();
        a.ok = true;
        break;
    case ReaderOp::TagDump:
        a.dump = formatTagDump(r.path, file);
        a.ok = true;
        break;
    default: // the MP3 tag writer's requests do not apply
        break;
    }
    return a;
}

} // namespace rh
