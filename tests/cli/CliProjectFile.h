#pragma once
// Project files for CLI tests, and reading back what a command printed.
#include "core/catalogue/ProjectWriter.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rhtest {

// Writes `records` as a project; those whose index is in `marked` are stored as marked.
inline void writeProjectFile(const std::string& path, std::vector<CListData>& records, const std::set<size_t>& marked = {})
{
    std::vector<CListData*> all;
    std::vector<CListData*> selected;
    for (size_t i = 0; i < records.size(); ++i) {
        all.push_back(&records[i]);
        if (marked.contains(i))
            selected.push_back(&records[i]);
    }
    rh::NullProgress progress;
    ASSERT_TRUE(rh::saveProjectFile(path, CProjektData {}, all, selected, progress).ok);
}

// The lines of a table output without its header line; the command must have succeeded.
inline std::vector<std::string> tableLines(const ProcessResult& r)
{
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// One column of `list` for the project, in stored order.
inline std::vector<std::string> listedColumn(const std::string& path, const std::string& column)
{
    return tableLines(runCli({"list", path, "--columns", column}));
}

} // namespace rhtest
