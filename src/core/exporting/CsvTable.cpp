/*
 * Builds CSV lines in a buffer and hands them to an AtomicFile in chunks of about 1 MB. header and
 * row only append to the buffer, with row flushing it once it is large. commit writes what is left
 * before committing the file.
 */
#include "core/exporting/CsvTable.h"

#include "core/catalogue/FileErrorText.h"

namespace rh {
namespace {

constexpr char kSeparator = ';';
constexpr size_t kFlushBytes = size_t(1) << 20;

void appendQuoted(std::string& out, std::string_view value)
{
    out.push_back('"');
    size_t start = 0;
    // Each double quote is copied and then written once more, so a"b becomes "a""b".
    for (size_t quote = value.find('"'); quote != std::string_view::npos; quote = value.find('"', start)) {
        out.append(value.substr(start, quote + 1 - start));
        out.push_back('"');
        start = quote + 1;
    }
    out.append(value.substr(start));
    out.push_back('"');
}

bool captionNeedsQuotes(std::string_view caption)
{
    return caption.find_first_of(";\"\r\n") != std::string_view::npos;
}

} // namespace

void appendCsvLine(std::string& out, std::span<const std::string> fields, bool header)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.push_back(kSeparator);
        if (!header || captionNeedsQuotes(fields[i]))
            appendQuoted(out, fields[i]);
        else
            out.append(fields[i]);
    }
    out.append("\r\n");
}

bool CsvTable::header(std::span<const std::string> captions)
{
    appendCsvLine(m_buffer, captions, true);
    // The header is only buffered, so the result reflects the file's current state rather than a
    // write.
    return m_file.ok();
}

bool CsvTable::row(std::span<const std::string> cells)
{
    appendCsvLine(m_buffer, cells, false);
    // flush runs only once the buffer has reached 1 MB.
    return m_buffer.size() < kFlushBytes || flush();
}

bool CsvTable::flush()
{
    const bool written = m_file.write(m_buffer.data(), m_buffer.size());
    // The buffer is emptied even when the write fails.
    m_buffer.clear();
    return written;
}

bool CsvTable::commit()
{
    return flush() && m_file.commit();
}

std::string CsvTable::errorText() const
{
    return fileErrorText(m_file.error());
}

} // namespace rh
