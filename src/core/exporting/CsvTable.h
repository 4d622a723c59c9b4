#pragma once
// The CSV file of the list export: fields separated by ";", lines ended by CR LF, UTF-8
// without a byte-order mark. Every data value is quoted (a double quote inside is doubled);
// a header caption only when it needs it (";", a double quote or a line break in it). The
// fields are joined, so a line has a field for every column, also an empty last one.
#include "core/catalogue/AtomicFile.h"
#include "core/exporting/TableSink.h"

#include <span>
#include <string>
#include <string_view>

namespace rh {

// One line as it goes into the file, CR LF included, appended to `out`.
void appendCsvLine(std::string& out, std::span<const std::string> fields, bool header);

class CsvTable final : public TableSink {
public:
    explicit CsvTable(const std::string& path) : m_file(path) {}

    bool header(std::span<const std::string> captions) override;
    bool row(std::span<const std::string> cells) override;
    bool commit() override;
    std::string errorText() const override;

private:
    bool flush();

    AtomicFile m_file;
    std::string m_buffer;
};

} // namespace rh
