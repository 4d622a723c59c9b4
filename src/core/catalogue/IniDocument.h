#pragma once
// The text of an INI file held in memory. Sections hold "key=value" lines; every other line
// (comments, blank lines, lines without "=", lines before the first section) is kept as it
// was, so rewriting the file changes only what was written. Section and key names compare
// without regard to case, as the Windows profile functions do.
//
// A section name may occur more than once (a hand-edited file): its occurrences are read as
// one section in file order, the first occurrence of a key wins, and removing a section
// removes every occurrence.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rh {

// A section read as lists: the keys and values of its entries in file order.
struct SectionLists {
    std::vector<std::string> keys;
    std::vector<std::string> values;
};

class IniDocument {
public:
    // The bytes of a settings file. Text is UTF-8. A file of the Windows program (CRLF line
    // ends, no byte-order mark, no UTF-8 text at all, 8-bit lines) is read as Windows-1252; in
    // any other file a line that is not UTF-8 (a file name that is not) keeps its bytes. Never
    // fails: a line that is neither a section header nor "key=value" is kept and otherwise ignored.
    static IniDocument parse(std::string_view bytes);

    // The whole file as UTF-8 text with the line ends the file had ("\n" for a new file); a CR
    // that is not part of a line end stays. Parsing what is rendered gives the same lines: a
    // byte-order mark goes in front when the file had one, or when a line that is not UTF-8
    // would otherwise make it read as a file of the Windows program.
    std::string render() const;

    bool empty() const;

    // The value of a key, trimmed of blanks as the profile reader returns it.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Sets a key, adding it (and its section) when missing. Line breaks in any of the three
    // would split the line and inject other keys, so they become blanks.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // True when something was removed.
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    // The section as the section reader walks it: lines beginning with ";" and lines
    // without "=" are skipped; the key is the part before the first "="; the value is the
    // part after it, cut at its last ";" (a trailing comment). A missing section gives
    // empty lists.
    SectionLists sectionLists(std::string_view section) const;

private:
    enum class LineKind : unsigned char { Other, Header, Entry };
    struct Line {
        std::string text; // as in the file, without its line end
        LineKind kind = LineKind::Other;
    };
    struct Section {
        bool hasHeader = false; // false only for the lines before the first header
        std::vector<Line> lines; // the header line first when there is one
        std::unordered_map<std::string, size_t> keyIndex; // upper-case key -> first entry line
    };

    static Line classify(std::string text);
    static void indexKeys(Section& section);
    void indexSections();
    const std::vector<size_t>* sectionsNamed(std::string_view section) const;
    bool needsByteOrderMark() const;

    std::vector<Section> m_sections = std::vector<Section>(1); // [0]: the lines before the first header
    std::unordered_map<std::string, std::vector<size_t>> m_byName; // upper-case name -> sections
    std::string m_lineEnd = "\n";
    bool m_byteOrderMark = false;
};

} // namespace rh
