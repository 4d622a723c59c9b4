#pragma once
// A file that takes a table line by line: the header captions first, then one line of cell
// texts per row. Written to a temporary file; commit() puts it in place of the target, and a
// sink given up before that leaves the old file as it was.
#include "core/exporting/ExportColumns.h"

#include <optional>
#include <span>
#include <string>

namespace rh {

class TableSink {
public:
    virtual ~TableSink() = default;
    virtual bool header(std::span<const std::string> captions) = 0;
    virtual bool row(std::span<const std::string> cells) = 0;
    // A row whose cells with a number (`numbers[i]`) may be number cells; a sink without
    // number cells writes the texts.
    virtual bool rowWithNumbers(std::span<const std::string> cells, std::span<const std::optional<ExportNumber>>)
    {
        return row(cells);
    }
    virtual bool commit() = 0;
    // Why the last call failed, in German.
    virtual std::string errorText() const = 0;
};

} // namespace rh
