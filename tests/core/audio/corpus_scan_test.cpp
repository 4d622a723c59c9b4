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

// Files whose frames id3lib does not find (damaged bytes before them, or a cut-off VBR header)
// are read from our own frame headers; files without audio stay unreadable.
TEST(CorpusScan, AudioBehindDamagedBytesIsReadAndFilesWithoutAudioAreNot)
{
    const fs::path data = fs::path(RILLENHOF_SHARED_DIR) / "corpus/taglib/tests/data";
    if (!fs::exists(data))
        GTEST_SKIP() << "no corpus at " << data;
    rhtest::TempDir dir;
    const std::string tagsOnly = dir.write("nur-tag.mp3", std::string("ID3\3\0\0\0\0\0\x0a", 10) + std::string(10, '\0'));
    struct Case {
        std::string path;
        int kbit; // 0: unreadable
        const char* channel;
        int maxSeconds;
    };
    const Case cases[] = {
        {(data / "invalid-frames1.mp3").string(), 160, "Joint Stereo", 1},
        {(data / "invalid-frames2.mp3").string(), 192, "Stereo", 1},
        {(data / "invalid-frames3.mp3").string(), 320, "Joint Stereo", 1},
        // Its Info header announces 30 minutes, of which 8 KB are there.
        {(data / "garbage.mp3").string(), 64, "Single Channel", 1},
        {(data / "compressed_id3_frame_invalid.mp3").string(), 0, "", 0},
        {tagsOnly, 0, "", 0},
    };
    ReaderPool pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto a = pool.call({ReaderOp::Mp3Record, c.path}); // nothing: it crashed the tag library
        ASSERT_EQ(a && a->ok, c.kbit != 0);
        if (!a || !a->ok)
            continue;
        EXPECT_EQ(a->fields.version, "MPEG 1");
        EXPECT_EQ(a->fields.layer, "Layer III");
        EXPECT_EQ(a->fields.bitRate, c.kbit);
        EXPECT_EQ(a->fields.sampleRate, 44100);
        EXPECT_EQ(a->fields.kanal, c.channel);
        EXPECT_LE(a->fields.laenge, c.maxSeconds);
        EXPECT_GE(a->fields.laenge, 0);
    }
}
