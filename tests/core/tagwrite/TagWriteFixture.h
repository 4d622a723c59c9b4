#pragma once
// Shared by the tag-writing tests: MP3 files made by lame and tagged by mutagen, and what
// mutagen (an independent reader) sees in them afterwards.
#include "core/audio/ReaderPool.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace rhtest {

// KEY → VALUE lines of readtags.py (frames by mutagen's key, "version", "id3v1", "audio_md5").
using SeenTags = std::map<std::string, std::string>;

inline SeenTags readWithMutagen(const std::string& path)
{
    const auto r = runProcess("/usr/bin/python3", {RILLENHOF_SOURCE_DIR "/tests/support/readtags.py", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    SeenTags tags;
    size_t pos = 0;
    while (pos < r.out.size()) {
        const size_t end = r.out.find('\n', pos);
        const std::string line = r.out.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            tags[line.substr(0, tab)] = line.substr(tab + 1);
        pos = end == std::string::npos ? r.out.size() : end + 1;
    }
    return tags;
}

// Names in a folder (to see that no temporary file was left behind).
inline std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TagWriteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TempDir dir;
        s_audio = new std::string(readFile(makeMp3(dir, "base.mp3", {"-b", "128"}, 1.0)));
    }
    static void TearDownTestSuite()
    {
        delete s_audio;
        s_audio = nullptr;
    }

    // A fresh copy of the lame-made file, tagged by mutagen (version 3 or 4; no frames: untagged).
    std::string mp3(const std::string& name, int version = 3, const std::vector<std::string>& frames = {})
    {
        const std::string path = m_dir.write(name, *s_audio);
        if (!frames.empty())
            tagWithMutagen(path, version, frames);
        return path;
    }

    TempDir m_dir;
    rh::ReaderPool m_pool {rh::ReaderPool::Options {1}};
    static inline std::string* s_audio = nullptr;
};

} // namespace rhtest
