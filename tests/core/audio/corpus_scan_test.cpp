// Every MP3 of the third-party corpus (broken files included) goes through the reader workers,
// built with AddressSanitizer when available. The scanning process must survive every file;
// each file is either read or unreadable; a sanitizer report that points into our own code fails.
#include "core/audio/ReaderPool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace rh;
namespace fs = std::filesystem;

TEST(CorpusScan, EveryMp3IsReadOrRefusedWithoutHarm)
{
    const fs::path corpus = fs::path(RILLENHOF_SHARED_DIR) / "corpus";
    if (!fs::exists(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<ReaderRequest> requests;
    for (const auto& e : fs::recursive_directory_iterator(corpus)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".mp3" || ext == ".id3"))
            for (ReaderOp op : {ReaderOp::Mp3Record, ReaderOp::Mp3Summary, ReaderOp::Mp3Lyrics})
                requests.push_back({op, e.path().string()});
    }
    ASSERT_FALSE(requests.empty());

    rhtest::TempDir dir;
    const std::string log = dir.file("reader.log");
    setenv("RILLENHOF_READER_LOG", log.c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0:new_delete_type_mismatch=0:abort_on_error=1", 1);
    ReaderPool::Options options;
    const std::string asan = siblingProgram("rillenhof-reader-asan");
    if (fs::exists(asan))
        options.workerProgram = asan;
    options.timeout = std::chrono::milliseconds(30000);
    ReaderPool pool(options);

    size_t answered = 0;
    size_t lost = 0;
    pool.runAll(requests, [&](size_t, std::optional<ReaderAnswer> a) {
        ++answered;
        lost += a ? 0 : 1;
    });
    unsetenv("RILLENHOF_READER_LOG");
    EXPECT_EQ(answered, requests.size());
    RecordProperty("lost_workers", static_cast<int>(lost));
    // A few files crash or hang the tag library; if most do, the workers themselves are broken.
    EXPECT_LT(lost, requests.size() / 10);

    // Reports inside id3lib are the library's (and why it runs in a worker); ours must be none.
    const std::string reports = rhtest::readFile(log);
    size_t pos = 0;
    while ((pos = reports.find("ERROR: AddressSanitizer", pos)) != std::string::npos) {
        const size_t end = reports.find("SUMMARY:", pos);
        const std::string report = reports.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        const bool inLibrary = report.find("libid3") != std::string::npos || report.find("libtag") != std::string::npos;
        EXPECT_TRUE(inLibrary) << report;
        pos += 10;
    }
    for (const char* ub : {"runtime error:"})
        EXPECT_EQ(reports.find(ub), std::string::npos) << reports.substr(reports.find(ub), 600);
}
