#pragma once
// One JSON document for the --json outputs, written as it goes: commas and nesting are kept
// here, texts and paths escaped by JsonText.h (paths without losing a byte).
//
//   rhcli::JsonWriter json;
//   json.beginObject();
//   json.key("datei").path(file);
//   json.key("zeilen").beginArray();
//   json.beginObject().key("titel").text(t).key("jahr").number(1969).endObject();
//   json.endArray().endObject();
//   json.print();                     // to stdout, with a final line break
//
// Each element of an array starts a line of its own, so a document of many rows stays
// readable in a pager and a diff.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rhcli {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& text(std::string_view value);  // a stored text (see appendJsonString)
    JsonWriter& path(std::string_view value);  // a file path (see appendJsonPath)
    JsonWriter& number(int64_t value);
    JsonWriter& number(double value);
    JsonWriter& optionalNumber(std::optional<int64_t> value); // null when empty
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    const std::string& document() const { return m_out; }
    // Writes the document and a line break to stdout; the exit code (1 with a message when
    // the output failed).
    int print() const;

private:
    void beforeValue();
    void open(char bracket, bool array);
    void close(char bracket);

    struct Level {
        bool array;
        bool empty = true;
    };
    std::string m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

} // namespace rhcli
