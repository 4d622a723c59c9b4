// rillenhof-cli write-tags and write-lyrics on FLAC, Ogg Vorbis, Opus and M4A rows: mutagen
// reads the new values, the decoded audio is the same, a damaged file is listed and kept.
#include "CliProjectFile.h"
#include "core/catalogue/ListData.h"
#include "support/AudioFixtures.h"
#include "support/FormatFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using rhtest::EncodedFormat;
using rhtest::readFile;
using rhtest::runCli;

namespace {

// Returns the rest of the first line that begins with key and a tab, e.g. "TITLE\t'Neu a.flac'"
// gives "'Neu a.flac'". It returns "<keiner>" when no line matches, so a missing tag fails the
// comparison with a readable value.
std::string lineOf(const std::vector<std::string>& lines, const std::string& key)
{
    for (const std::string& l : lines)
        if (l.rfind(key + "\t", 0) == 0)
            return l.substr(key.size() + 1);
    return "<keiner>";
}

} // namespace

TEST(FormatTagWriteCli, WritesTitlesAndLyricsIntoEveryFormatAndListsTheDamagedFile)
{
    // Each format is paired with the key names under which encodedTags prints its title and
    // lyrics. The M4A keys are given as UTF-8 bytes.
    struct File {
        EncodedFormat format;
        const char* name;
        const char* titleKey;
        const char* lyricsKey;
    };
    const File files[] = {
        {EncodedFormat::Flac16, "a.flac", "TITLE", "LYRICS"},
        {EncodedFormat::OggVorbis, "b.ogg", "TITLE", "LYRICS"},
        {EncodedFormat::Opus, "c.opus", "TITLE", "LYRICS"},
        {EncodedFormat::M4aAacMoovFirst, "d.m4a", "\xC2\xA9nam", "\xC2\xA9lyr"},
    };
    rhtest::TempDir dir;
    std::vector<CListData> records;
    std::vector<std::string> paths, audio;
    for (const File& f : files) {
        paths.push_back(rhtest::encodedFile(dir, f.format, f.name));
        // The decoded audio is recorded before any write, so the final loop can prove the tag
        // writes left the audio unchanged.
        audio.push_back(rhtest::decodedAudio(paths.back()));
        records.emplace_back(paths.back()).setTitel(std::string("Neu ") + f.name);
    }
    // A FLAC file whose blocks end in the middle.
    const std::string damaged = dir.write("kaputt.flac", readFile(paths[0]).substr(0, 60));
    records.emplace_back(damaged).setTitel("Neu");
    const std::string project = dir.file("p.rhof");
    rhtest::writeProjectFile(project, records);

    const auto r = runCli({"write-tags", project, "--felder", "titel"});
    // Exit code 3 because every row is written except the damaged one. That row's path is followed
    // by a tab on stderr, and its bytes stay as they were.
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find(damaged + "\t"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(damaged), readFile(paths[0]).substr(0, 60));

    const std::string lyrics = dir.write("text.txt", "Erste Zeile\nZweite Zeile\n");
    // write-lyrics also ends with 3 for the same damaged row, while the four good files get the
    // two-line text.
    EXPECT_EQ(runCli({"write-lyrics", project, "--datei", lyrics}).exitCode, 3);

    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const auto tags = rhtest::encodedTags(paths[i]);
        // The title comes back in quotes, as the tag listing prints it.
        EXPECT_EQ(lineOf(tags, files[i].titleKey), std::string("'Neu ") + files[i].name + "'");
        EXPECT_NE(lineOf(tags, files[i].lyricsKey).find("Zweite Zeile"), std::string::npos);
        EXPECT_EQ(rhtest::decodedAudio(paths[i]), audio[i]);
    }
}
