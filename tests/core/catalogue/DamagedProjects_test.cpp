// Every file in tests/data/damaged-projects is refused with a message, without a crash and
// without a record. New files found by the fuzzer go there too.
#include "core/catalogue/ProjectReader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(DamagedProjects, EveryFileIsRefusedCleanly)
{
    const fs::path folder = fs::path(RILLENHOF_SOURCE_DIR) / "tests/data/damaged-projects";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".rhof")
            files.push_back(entry.path());
    ASSERT_FALSE(files.empty()) << folder;

    for (const fs::path& file : files) {
        for (auto mode : {rh::ProjectReadMode::Replace, rh::ProjectReadMode::Merge}) {
            rh::NullProgress progress;
            const rh::ProjectReadResult result = rh::readProjectFile(file.string(), {mode, "x.rhof"}, progress);
            EXPECT_FALSE(result.ok()) << file.filename();
            EXPECT_TRUE(result.status == rh::ProjectReadResult::Status::Damaged
                        || result.status == rh::ProjectReadResult::Status::WrongVersion)
                << file.filename();
            EXPECT_TRUE(result.records.empty()) << file.filename();
            EXPECT_FALSE(result.message.empty()) << file.filename();
        }
    }
}

} // namespace
