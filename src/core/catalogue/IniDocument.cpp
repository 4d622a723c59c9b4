#include "core/catalogue/IniDocument.h"

#include "core/base/Text.h"

namespace rh {
namespace {

std::string upperName(std::string_view name)
{
    return toUpperCodePage(trimmed(name));
}

std::string headerName(std::string_view line)
{
    std::string_view t = line;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    t.remove_prefix(1); // '['
    const size_t close = t.rfind(']');
    if (close != std::string_view::npos)
        t = t.substr(0, close);
    return trimmed(t);
}

std::string entryKey(std::string_view line)
{
    return trimmed(line.substr(0, line.find('=')));
}

std::string entryValue(std::string_view line)
{
    return trimmed(line.substr(line.find('=') + 1));
}

std::string withoutLineBreaks(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

} // namespace

IniDocument::Line IniDocument::classify(std::string text)
{
    Line line{std::move(text), LineKind::Other};
    size_t i = 0;
    while (i < line.text.size() && (line.text[i] == ' ' || line.text[i] == '\t'))
        ++i;
    if (i < line.text.size()) {
        if (line.text[i] == '[')
            line.kind = LineKind::Header;
        else if (line.text[i] != ';' && line.text.find('=', i) != std::string::npos)
            line.kind = LineKind::Entry;
    }
    return line;
}

namespace {

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only a file of the Windows program as a whole is Windows-1252: CRLF line ends, no
// byte-order mark, and no line of non-ASCII UTF-8 anywhere. Everywhere else a line that is not
// UTF-8 keeps its bytes: it holds a file name of this system that is not UTF-8, and only its
// bytes open that file again.
bool isWindowsFile(bool byteOrderMark, std::string_view lineEnd, bool utf8Text)
{
    return !byteOrderMark && lineEnd == "\r\n" && !utf8Text;
}

bool isUtf8Text(std::string_view line)
{
    return !isAscii(line) && isValidUtf8(line);
}

} // namespace

IniDocument IniDocument::parse(std::string_view bytes)
{
    IniDocument doc;
    doc.m_byteOrderMark = bytes.starts_with(kByteOrderMark);
    if (doc.m_byteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());

    // The first line end tells the file's; only in a CRLF file is a CR before the LF part of
    // the line end. Any other CR belongs to its line and is written back as it was. A file of
    // one line ending in CR without the LF is cut after its CR: written back with a line end,
    // it would be a CRLF file.
    const size_t firstLf = bytes.find('\n');
    if (firstLf == std::string_view::npos ? bytes.ends_with('\r') : firstLf > 0 && bytes[firstLf - 1] == '\r')
        doc.m_lineEnd = "\r\n";
    const bool crlf = doc.m_lineEnd == "\r\n";

    std::vector<std::string_view> raws;
    bool utf8Text = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t nl = bytes.find('\n', pos);
        const size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        std::string_view raw = bytes.substr(pos, end - pos);
        if (crlf && raw.ends_with('\r'))
            raw.remove_suffix(1);
        utf8Text = utf8Text || isUtf8Text(raw);
        raws.push_back(raw);
        pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    const bool windows = isWindowsFile(doc.m_byteOrderMark, doc.m_lineEnd, utf8Text);
    for (std::string_view raw : raws) {
        Line line = classify(windows && !isValidUtf8(raw) ? cp1252ToUtf8(raw) : std::string(raw));
        if (line.kind == LineKind::Header) {
            doc.m_sections.emplace_back();
            doc.m_sections.back().hasHeader = true;
        }
        doc.m_sections.back().lines.push_back(std::move(line));
    }
    for (auto& s : doc.m_sections)
        indexKeys(s);
    doc.indexSections();
    return doc;
}

bool IniDocument::needsByteOrderMark() const
{
    if (m_byteOrderMark)
        return true;
    // A line that keeps bytes which are not UTF-8 (a file name written into a file read as
    // Windows-1252, or a file that lost its last UTF-8 line) would be read as Windows-1252
    // next time, and the file name would open nothing: the mark says the file is not.
    bool utf8Text = false;
    bool otherBytes = false;
    for (const auto& s : m_sections)
        for (const auto& l : s.lines) {
            utf8Text = utf8Text || isUtf8Text(l.text);
            otherBytes = otherBytes || !isValidUtf8(l.text);
        }
    return otherBytes && isWindowsFile(false, m_lineEnd, utf8Text);
}

std::string IniDocument::render() const
{
    size_t size = 0;
    for (const auto& s : m_sections)
        for (const auto& l : s.lines)
            size += l.text.size() + m_lineEnd.size();
    std::string out;
    out.reserve(size + kByteOrderMark.size());
    if (needsByteOrderMark())
        out += kByteOrderMark;
    for (const auto& s : m_sections)
        for (const auto& l : s.lines) {
            out += l.text;
            out += m_lineEnd;
        }
    return out;
}

bool IniDocument::empty() const
{
    return m_sections.size() == 1 && m_sections.front().lines.empty();
}

void IniDocument::indexKeys(Section& section)
{
    section.keyIndex.clear();
    for (size_t i = 0; i < section.lines.size(); ++i)
        if (section.lines[i].kind == LineKind::Entry)
            section.keyIndex.emplace(upperName(entryKey(section.lines[i].text)), i);
}

void IniDocument::indexSections()
{
    m_byName.clear();
    for (size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].hasHeader)
            m_byName[upperName(headerName(m_sections[i].lines.front().text))].push_back(i);
}

const std::vector<size_t>* IniDocument::sectionsNamed(std::string_view section) const
{
    const auto it = m_byName.find(upperName(section));
    return it == m_byName.end() ? nullptr : &it->second;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const auto* named = sectionsNamed(section);
    if (!named)
        return std::nullopt;
    const std::string upperKey = upperName(key);
    for (size_t idx : *named) {
        const Section& s = m_sections[idx];
        if (const auto it = s.keyIndex.find(upperKey); it != s.keyIndex.end())
            return entryValue(s.lines[it->second].text);
    }
    return std::nullopt;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string cleanSection = withoutLineBreaks(section);
    const std::string cleanKey = withoutLineBreaks(key);
    const std::string cleanValue = withoutLineBreaks(value);
    const std::string upperKey = upperName(cleanKey);

    const auto* named = sectionsNamed(cleanSection);
    if (named) {
        for (size_t idx : *named) {
            Section& s = m_sections[idx];
            if (const auto it = s.keyIndex.find(upperKey); it != s.keyIndex.end()) {
                Line& line = s.lines[it->second];
                line.text = entryKey(line.text) + "=" + cleanValue;
                return;
            }
        }
        // A new key goes after the last non-blank line of the section's first occurrence,
        // so the blank line that separates it from the next section stays where it is.
        Section& s = m_sections[named->front()];
        size_t at = 1;
        for (size_t i = s.lines.size(); i-- > 1;)
            if (!trimmed(s.lines[i].text).empty()) {
                at = i + 1;
                break;
            }
        s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at), classify(cleanKey + "=" + cleanValue));
        indexKeys(s);
        return;
    }

    if (!empty()) {
        Section& last = m_sections.back();
        if (last.lines.empty() || !trimmed(last.lines.back().text).empty())
            last.lines.push_back(Line{});
    }
    Section s;
    s.hasHeader = true;
    s.lines.push_back(classify("[" + cleanSection + "]"));
    s.lines.push_back(classify(cleanKey + "=" + cleanValue));
    indexKeys(s);
    m_sections.push_back(std::move(s));
    m_byName[upperName(cleanSection)].push_back(m_sections.size() - 1);
}

bool IniDocument::removeKey(std::string_view section, std::string_view key)
{
    const auto* named = sectionsNamed(section);
    if (!named)
        return false;
    const std::string upperKey = upperName(key);
    bool removed = false;
    for (size_t idx : *named) {
        Section& s = m_sections[idx];
        if (!s.keyIndex.count(upperKey))
            continue;
        std::erase_if(s.lines, [&](const Line& l) {
            return l.kind == LineKind::Entry && upperName(entryKey(l.text)) == upperKey;
        });
        indexKeys(s);
        removed = true;
    }
    return removed;
}

bool IniDocument::removeSection(std::string_view section)
{
    const auto* named = sectionsNamed(section);
    if (!named)
        return false;
    // One pass, however often the name occurs.
    std::vector<bool> doomed(m_sections.size(), false);
    for (size_t idx : *named)
        doomed[idx] = true;
    size_t kept = 0;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (doomed[i])
            continue;
        if (kept != i)
            m_sections[kept] = std::move(m_sections[i]);
        ++kept;
    }
    m_sections.resize(kept);
    indexSections();
    return true;
}

SectionLists IniDocument::sectionLists(std::string_view section) const
{
    SectionLists lists;
    const auto* named = sectionsNamed(section);
    if (!named)
        return lists;
    for (size_t idx : *named) {
        const Section& s = m_sections[idx];
        for (size_t i = 1; i < s.lines.size(); ++i) {
            const std::string t = trimmed(s.lines[i].text);
            if (t.empty() || t.front() == ';')
                continue;
            const size_t eq = t.find('=');
            if (eq == std::string::npos)
                continue;
            std::string value = trimmed(std::string_view(t).substr(eq + 1));
            if (const size_t comment = value.rfind(';'); comment != std::string::npos)
                value.resize(comment);
            lists.keys.push_back(trimmed(std::string_view(t).substr(0, eq)));
            lists.values.push_back(std::move(value));
        }
    }
    return lists;
}

} // namespace rh
