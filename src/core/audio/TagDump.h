#pragma once
// Everything id3lib finds in the tag of an MP3 file, frame by frame and field by field, for the
// window "Alle MP3 Tags" and the command "rillenhof-cli tags".
#include <cstdint>
#include <string>
#include <vector>

namespace rh {

struct TagDumpField {
    int id = 0;
    std::string name;      // "ID3FN_TEXT"
    int type = 0;
    std::string typeName;  // "ID3FTY_TEXTSTRING"
    int encoding = 0;
    std::string encodingName;
    bool encodable = false;
    int64_t size = 0;
    int64_t textItems = 0;
    int64_t binarySize = 0;
    std::string integerText; // "%d", or "%d (%s)" for a picture type
    std::string rawText;     // UTF-8
    std::string binary;      // binary fields only
};

struct TagDumpFrame {
    std::string description;
    int id = 0;
    std::string name;   // "ID3FID_TITLE"
    int64_t fieldCount = 0;
    std::string textId; // "TIT2"
    int64_t size = 0;
    int64_t dataSize = 0;
    std::vector<TagDumpField> fields;
};

struct TagDump {
    int64_t tagSize = 0;
    int64_t fileSize = 0;
    std::string fileName;
    int64_t frameCount = 0;
    int64_t prependedBytes = 0;
    int64_t appendedBytes = 0;
    std::vector<TagDumpFrame> frames;
};

// Builds the dump of a file (native path); a file that cannot be linked gives zeros and no frames.
TagDump buildTagDump(const std::string& path);

// The fifteen columns of the dump's table, one row per field (see the window).
std::vector<std::vector<std::string>> tagDumpRows(const TagDump& dump);

std::string encodeTagDump(const TagDump& dump);
bool decodeTagDump(std::string_view bytes, TagDump& out);

// Name tables, by the library's enumeration values; empty outside the table.
std::string_view frameIdName(int id);
std::string_view fieldIdName(int id);
std::string_view pictureTypeName(int type);
std::string_view fieldTypeName(int type);
std::string_view encodingName(int encoding);

} // namespace rh
