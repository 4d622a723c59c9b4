// rillenhof-cli convert: the argument lists it would run, the files it makes with a stand-in
// encoder, the files it cannot convert, and Ctrl-C while encoders run.
#include "CliProjectFile.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "support/AudioFixtures.h"
#include "support/FakeEncoder.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// posix_spawn is handed the test's own environment for the CLI it starts.
extern char** environ;

namespace fs = std::filesystem;
using rhtest::runCli;

namespace {

// The constructor makes the output folder aus before each test body; make() and project() then
// give each test its own p.rhof.
class ConvertCli : public ::testing::Test {
protected:
    ConvertCli() { fs::create_directories(m_dir.file("aus")); }

    // A project with the given files (made empty), titles "Lied 0", "Lied 1" …
    void make(const std::vector<std::string>& files)
    {
        std::vector<CListData> records;
        for (size_t i = 0; i < files.size(); ++i) {
            // Each file is 10000 'x' bytes, not audio, which is enough for commands that only
            // print arguments or hand files to the encoder; write returns the path the row is
            // built from.
            CListData& r = records.emplace_back(m_dir.write("musik/" + files[i], std::string(10000, 'x')));
            r.setTitel("Lied " + std::to_string(i));
            r.setInterpret("Müller");
            r.m_nJahr = -1;
        }
        rhtest::writeProjectFile(project(), records);
    }
    std::string project() const { return m_dir.file("p.rhof"); }
    // Called without a name it gives the folder itself, aus/.
    std::string out(const std::string& name = {}) const { return m_dir.file("aus/" + name); }

    rhtest::TempDir m_dir;
};

TEST_F(ConvertCli, ArgumentsOnlyPrintsEachJobAndListsWhatCannotBeConverted)
{
    // b.wma is the type that cannot be converted: it is listed on stderr with string 346 and makes
    // the run end with 3, while a.mp3 and c.wav are printed.
    make({"a.mp3", "b.wma", "c.wav"});
    const auto r = runCli({"convert", project(), "--ausgabe", out(), "--nur-argumente", "--lame", "/bin/true",
                           "--typ", "vbr", "--qualitaet", "100", "--filter", "mit", "--hochpass", "700",
                           "--tiefpass", "aus", "--lautstaerke", "-9", "--tag", "titel=kartei", "--tag",
                           "album=text:Grüße \"live\"", "--tag", "interpret=leer"});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    // Only the MP3 input gets --mp3input; --hochpass 700 becomes --highpass 0.700, the text tag
    // for album becomes --tl with its quotes escaped, titel=kartei takes the row's title as --tt,
    // interpret=leer adds no option, and each line ends with "-" and the target path.
    EXPECT_EQ(r.out,
              "/bin/true --mp3input -q 5 --vbr-old -V 0 --scale 0.1 --highpass 0.700 --nohist -S "
              "--strictly-enforce-ISO --add-id3v2 --ignore-tag-errors --tl \"Grüße \\\"live\\\"\" --tt \"Lied 0\" - "
                  + out("a.mp3") + "\n"
              "/bin/true -q 5 --vbr-old -V 0 --scale 0.1 --highpass 0.700 --nohist -S --strictly-enforce-ISO "
              "--add-id3v2 --ignore-tag-errors --tl \"Grüße \\\"live\\\"\" --tt \"Lied 2\" - "
                  + out("c.mp3") + "\n");
    EXPECT_NE(r.err.find(std::string(rh::loadString(346))), std::string::npos);
    EXPECT_NE(r.err.find(m_dir.file("musik/b.wma")), std::string::npos);
    // --nur-argumente runs nothing, so aus stays empty.
    EXPECT_TRUE(fs::is_empty(out()));
}

TEST_F(ConvertCli, RefusesBadOptionsAndAMissingFolderOrEncoder)
{
    make({"a.mp3"});
    // Each list is one invalid set of options; the comment marks the one whose fault is only the
    // missing --filter mit.
    for (const std::vector<std::string>& args : {
             std::vector<std::string> {"--ausgabe", out(), "--bitrate", "100"},
             {"--ausgabe", out(), "--qualitaet", "55"},
             {"--ausgabe", out(), "--typ", "ogg"},
             {"--ausgabe", out(), "--hochpass", "700"}, // without --filter mit
             {"--ausgabe", out(), "--tag", "farbe=leer"},
             {"--ausgabe", out(), "--threads", "17"},
             {"--ausgabe", out("gibt/es/nicht"), "--lame", "/bin/true"},
             {"--ausgabe", out(), "--lame", m_dir.file("kein-programm")},
             {"--ausgabe", ""},
         }) {
        std::vector<std::string> all {"convert", project()};
        all.insert(all.end(), args.begin(), args.end());
        const auto r = runCli(all);
        // The last argument names the failing case in the message.
        EXPECT_EQ(r.exitCode, 1) << args[args.size() - 1] << "\n" << r.err;
        EXPECT_FALSE(r.err.empty());
    }
}

TEST_F(ConvertCli, ConvertsWithTheEncoderAndListsFailures)
{
    make({"a.mp3", "b.wav", "c.m4a"});
    const rhtest::FakeEncoder fake(m_dir, rhtest::FakeMode::CopyFile, rhtest::makeMp3(m_dir, "f.mp3", {"-b", "64"}, 0.5),
                                   0);
    // --protokoll writes a .txt next to each output (a.txt and b.txt, checked below); --zeilen 1-3
    // covers all three rows, and c.m4a is not converted, is listed on stderr and makes the run end
    // with 3.
    const auto r = runCli({"convert", project(), "--ausgabe", out(), "--lame", fake.path(), "--threads", "2",
                           "--protokoll", "--zeilen", "1-3", "--tag", "titel=text:x"});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.out.find(m_dir.file("musik/a.mp3") + " -> " + out("a.mp3")), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(m_dir.file("musik/b.wav") + " -> " + out("b.mp3")), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(m_dir.file("musik/c.m4a")), std::string::npos);
    EXPECT_TRUE(fs::exists(out("a.txt")));
    EXPECT_TRUE(fs::exists(out("b.txt")));
}

// Ctrl-C from the terminal, a polite kill and the terminal closing (SIGHUP to its foreground
// group) all end the run the same way: every encoder stopped, no temporary left, exit 130.
class ConvertSignal : public ConvertCli, public ::testing::WithParamInterface<int> {};

TEST_P(ConvertSignal, StopsEveryEncoderAndLeavesNoOutput)
{
    // Five files and three threads: three encoders run at once and the last two files are never
    // started, which the count of starts below checks.
    make({"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"});
    const rhtest::FakeEncoder fake(m_dir, rhtest::FakeMode::IgnoreTerm);
    std::vector<std::string> args = {RILLENHOF_CLI, "convert", project(), "--ausgabe", out(), "--lame", fake.path(),
                                     "--threads", "3", "--tag", "titel=text:7"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, m_dir.file("stdout").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, m_dir.file("stderr").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(rc, 0);

    // Waits at most 30 s until three encoders have started, and 200 ms more so that they are
    // running when the signal arrives.
    for (int i = 0; i < 1500 && fake.starts().size() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(-pid, GetParam()); // to the group, as a terminal does
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 130) << rhtest::readFile(m_dir.file("stderr"));
    // A pause before checking, so that a fourth start or a lingering encoder group would show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto starts = fake.starts();
    EXPECT_EQ(starts.size(), 3u) << rhtest::readFile(m_dir.file("stderr")) << rhtest::readFile(m_dir.file("stdout"));
    // No process group of any started encoder still runs.
    for (const auto& s : starts)
        EXPECT_FALSE(rhtest::FakeEncoder::groupRuns(s.pid)) << s.pid;
    // No output, partial or temporary, is kept in aus.
    EXPECT_TRUE(fs::is_empty(out()));
}

// Test names come from sigabbrev_np, so SIGINT gives the suffix INT.
INSTANTIATE_TEST_SUITE_P(Signals, ConvertSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// An output folder whose name starts with "-" is a folder for the encoder too, never an option;
// the files made have lower-case extensions.
TEST_F(ConvertCli, OutputFolderStartingWithADashAndLowerCaseExtensions)
{
    // The upper-case extensions a.MP3 and b.WAV must give a.mp3 and b.mp3.
    make({"a.MP3", "b.WAV"});
    fs::create_directories(m_dir.file("-aus"));
    const rhtest::FakeEncoder fake(m_dir, rhtest::FakeMode::CopyFile, rhtest::makeMp3(m_dir, "f.mp3", {"-b", "64"}, 0.5),
                                   0);
    // From inside the temporary folder, so that "-aus" is a relative path as a user types it.
    const auto r = rhtest::runProcess("/bin/sh", {"-c", "cd \"$1\" && shift && exec \"$@\"", "sh", m_dir.str(),
                                                  RILLENHOF_CLI, "convert", project(), "--ausgabe", "-aus", "--lame",
                                                  fake.path(), "--tag", "titel=text:0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(m_dir.file("-aus/a.mp3"))) << r.out;
    EXPECT_TRUE(fs::exists(m_dir.file("-aus/b.mp3"))) << r.out;
    // Exactly the two converted files, nothing else, end up in -aus.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.file("-aus")), fs::directory_iterator()), 2);
    const std::vector<std::string> argv = fake.argv(0);
    ASSERT_FALSE(argv.empty());
    // The encoder's last argument starts with ./, so "-aus" cannot be read as an option.
    EXPECT_TRUE(argv.back().starts_with("./-aus/")) << argv.back();

    // The same holds for --typ wav: the printed target is ./-aus/a.wav.
    const auto wav = runCli({"convert", project(), "--ausgabe", "-aus", "--typ", "wav", "--nur-argumente"});
    EXPECT_NE(wav.out.find(" - ./-aus/a.wav\n"), std::string::npos) << wav.out;
}

} // namespace

namespace {

// The private frame of a converted file goes through the safe tag write: an independent reader
// finds the program's own entries, umlauts in Windows-1252.
TEST_F(ConvertCli, ConvertedMp3GetsThePrivateFrame)
{
    // One row whose Suchbegriff has umlauts; --tag suchbegriff=kartei below takes it from the row.
    std::vector<CListData> records;
    CListData& r = records.emplace_back(m_dir.write("musik/a.mp3", std::string(10000, 'x')));
    r.setTitel("Lied");
    r.setSuchbegriff("Grüße");
    rhtest::writeProjectFile(project(), records);
    const rhtest::FakeEncoder fake(m_dir, rhtest::FakeMode::CopyFile, rhtest::makeMp3(m_dir, "f.mp3", {"-b", "64"}, 0.5),
                                   0);
    const auto r1 = runCli({"convert", project(), "--ausgabe", out(), "--lame", fake.path(), "--tag", "suchbegriff=kartei"});
    ASSERT_EQ(r1.exitCode, 0) << r1.err;
    // Python with mutagen lists each PRIV frame of the converted file as its owner and its data in
    // hex, independent of the program's own tag code.
    const auto read = rhtest::runProcess("/usr/bin/python3", {"-c",
                                                               "import sys, mutagen.id3 as i\n"
                                                               "for f in i.ID3(sys.argv[1]).getall('PRIV'):\n"
                                                               "    print(f.owner, f.data.hex())",
                                                               out("a.mp3")});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_NE(read.out.find("Rillenhof"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("4772fcdf65"), std::string::npos) << read.out; // "Grüße" in Windows-1252
}

} // namespace
