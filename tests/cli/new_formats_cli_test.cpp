// FLAC, Ogg Vorbis, Opus and AIFF on the command line: `scan --typen` takes them, `probe` and
// `tags` show every comment, and `convert` makes a decodable MP3 of each with the real LAME,
// decoded through the format's own decoder, of the source's length and with its tags.
#include "CliProjectFile.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
using rhtest::runCli;

namespace {

// Fixture that builds five sources below musik: a 16-bit FLAC, a 24-bit 96 kHz FLAC, an Ogg
// Vorbis, an Opus and an AIFF. The tests reach them by position, so m_files[1] is always the
// 24-bit FLAC and m_files[4] the AIFF.
class NewFormatsCli : public ::testing::Test {
protected:
    NewFormatsCli()
    {
        fs::create_directories(m_dir.file("musik"));
        fs::create_directories(m_dir.file("aus"));
        m_files = {rhtest::makeFlac(m_dir, "musik/a16.flac", 3.0, 16, 44100),
                   rhtest::makeFlac(m_dir, "musik/b24.flac", 2.0, 24, 96000),
                   rhtest::makeOgg(m_dir, "musik/c.ogg", 2.5), rhtest::makeOpus(m_dir, "musik/d.opus", 2.5),
                   rhtest::makeAiff(m_dir, "musik/e.aiff", 2.0)};
        // The condition i + 1 < size leaves out the last file, the AIFF. The others get the titles
        // "Lied 0" to "Lied 3", so each title number matches the file's index. The picture field
        // is passed to the helper as it stands.
        for (size_t i = 0; i + 1 < m_files.size(); ++i)
            rhtest::tagFormatWithMutagen(m_files[i], {"TITLE=Lied " + std::to_string(i), "ARTIST=Müller",
                                                      "GENRE=Jazz", "PICTURE=3|image/png|Vorne|400"});
        // The AIFF is tagged with the frame names TIT2 and TPE1 instead of the field names above,
        // and its title "Lied 4" keeps the numbering by index.
        rhtest::tagFormatWithMutagen(m_files.back(), {"TIT2=Lied 4", "TPE1=Müller"});
        // Removes any ".src.wav" beside each source, so the scans of musik count only the five
        // files.
        for (const std::string& f : m_files)
            fs::remove(f + ".src.wav");
    }

    // Returns the length in seconds that mutagen reports, read in a separate Python process. On
    // failure it records a test failure and returns -1, which also makes any EXPECT_NEAR against
    // it fail.
    double mutagenLength(const std::string& path)
    {
        const auto r = rhtest::runProcess("/usr/bin/python3",
                                          {"-c", "import sys, mutagen; print(mutagen.File(sys.argv[1]).info.length)", path});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? std::stod(r.out) : -1;
    }

    rhtest::TempDir m_dir;
    std::vector<std::string> m_files;
};

TEST_F(NewFormatsCli, ScanTakesTheChosenTypesAndProbeShowsEveryComment)
{
    const std::string project = m_dir.file("p.rhof");
    // "--typen flac,opus" should keep the two FLAC files and the Opus file, which gives three
    // rows. Column 9 holds the file name, checked here by its suffix.
    const auto scan = runCli({"scan", m_dir.file("musik"), "-o", project, "--typen", "flac,opus"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    const auto names = rhtest::listedColumn(project, "9");
    EXPECT_EQ(names.size(), 3u);
    for (const std::string& n : names)
        EXPECT_TRUE(n.ends_with(".flac") || n.ends_with(".opus")) << n;
    // aac is not an accepted type, so the scan is refused with exit code 1.
    EXPECT_EQ(runCli({"scan", m_dir.file("musik"), "-o", project, "--typen", "flac,aac"}).exitCode, 1);

    const auto probe = runCli({"probe", m_files[1], m_files[3], m_files[4]});
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_NE(probe.out.find(m_files[1] + "\tFLAC\tFLAC\tStereo\t"), std::string::npos) << probe.out;
    // Every comment, also the one flac keeps of a 24-bit source.
    EXPECT_NE(probe.out.find("\t96000\t2\t0\tLied 1\tMüller\t\t\t\tJazz\t\t24 Bit\tARTIST=Müller\tGENRE=Jazz\t"
                             "TITLE=Lied 1\tWAVEFORMATEXTENSIBLE_CHANNEL_MASK=0x0003\tPICTURE=image/png|Vorne|3|400\n"),
              std::string::npos)
        << probe.out;
    EXPECT_NE(probe.out.find(m_files[3] + "\tOPUS\tOpus\tStereo\t"), std::string::npos) << probe.out;
    EXPECT_NE(probe.out.find("\tLied 3\tMüller\t"), std::string::npos) << probe.out;
    EXPECT_NE(probe.out.find(m_files[4] + "\tAIFF\tAIFF\tStereo\t1411\t44100\t2\t0\tLied 4\tMüller\t"),
              std::string::npos)
        << probe.out;

    const auto tags = runCli({"tags", m_files[2]});
    ASSERT_EQ(tags.exitCode, 0) << tags.err;
    // The Ogg file carries the four comments set in the fixture: TITLE, ARTIST, GENRE and PICTURE.
    EXPECT_NE(tags.out.find("Anzahl Frames\t4\n"), std::string::npos) << tags.out;
    for (const char* text : {"\tTITLE\t", "Lied 2", "\tPICTURE\t", "image/png", "Vorne"})
        EXPECT_NE(tags.out.find(text), std::string::npos) << text << "\n" << tags.out;
}

TEST_F(NewFormatsCli, ConvertDecodesEachSourceIntoAnMp3OfItsLength)
{
    const std::string project = m_dir.file("p.rhof");
    ASSERT_EQ(runCli({"scan", m_dir.file("musik"), "-o", project}).exitCode, 0);
    // "--tag titel=kartei" and "--tag interpret=kartei" take title and artist from the project
    // row. The scan filled that row from the source's own tags, so each MP3 must carry "Lied n"
    // and "Müller".
    const auto r = runCli({"convert", project, "--ausgabe", m_dir.file("aus"), "--tag", "titel=kartei", "--tag",
                           "interpret=kartei"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const std::string& source : m_files) {
        // The output name is the source's stem plus ".mp3". All five stems differ, so no output
        // overwrites another.
        const std::string mp3 = m_dir.file("aus/" + fs::path(source).stem().string() + ".mp3");
        SCOPED_TRACE(mp3);
        ASSERT_TRUE(fs::exists(mp3)) << r.out;
        // Decodable: LAME's own decoder reads it to the end, and its length is the source's.
        const auto decoded = rhtest::runProcess("/usr/bin/lame", {"--quiet", "--decode", mp3, m_dir.file("aus/x.wav")});
        EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
        EXPECT_NEAR(mutagenLength(mp3), mutagenLength(source), 0.1);
        const auto title = rhtest::runProcess(
            "/usr/bin/python3", {"-c", "import sys, mutagen.id3 as i; t = i.ID3(sys.argv[1]); print(t['TIT2'], t['TPE1'])",
                                 mp3});
        EXPECT_EQ(title.out.substr(0, 5), "Lied ") << title.err;
        EXPECT_NE(title.out.find("Müller"), std::string::npos) << title.out;
    }

    // A decoded source cannot be "decoded" to WAV by LAME: listed as not convertible.
    const auto wav = runCli({"convert", project, "--ausgabe", m_dir.file("aus"), "--typ", "wav", "--nur-argumente"});
    EXPECT_EQ(wav.exitCode, 3) << wav.err;
    EXPECT_NE(wav.err.find(m_files[0]), std::string::npos) << wav.err;
    EXPECT_EQ(wav.err.find(m_files[4]), std::string::npos) << wav.err; // AIFF: LAME reads it itself
}

} // namespace
