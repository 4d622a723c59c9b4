// --json of list, search, info, probe and tags: each output is read by Python's json module,
// and the paths come back byte for byte (a Latin-1 file name included) through Python's own
// surrogate escape, as the README tells script writers to read them.
#include "cli/CliProjectFile.h"
#include "support/AudioFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using rhtest::runCli;

// Prints, per document kind, the facts the test compares: texts as they are, paths as the hex
// of their bytes (os.fsencode undoes the escape).
constexpr const char* kRead = R"PY(
import json, os, sys
kind, doc = sys.argv[1], json.load(open(sys.argv[2], encoding="utf-8"))
hexpath = lambda p: os.fsencode(p).hex()
if kind == "rows":
    print([c["name"] for c in doc["spalten"]])
    for z in doc["zeilen"]:
        print(z["nr"], z["markiert"], repr(z["titel"]), hexpath(z["verzeichnis"] + z["dateiname"]))
elif kind == "info":
    print(hexpath(doc["datei"]), doc["datensaetze"], [(e["aktiv"], hexpath(e["alt"]), e["neu"]) for e in doc["verzeichnisersetzungen"]])
elif kind == "probe":
    for f in doc:
        print(hexpath(f["pfad"]), f.get("typ"), f.get("titel"), f.get("bitrate_kbits"), f.get("jahr"), "fehler" in f)
elif kind == "tags":
    for f in doc:
        texts = [x["text"] for fr in f.get("frames", []) if fr["id"] == "TIT2" for x in fr["felder"] if x["text"]]
        print(hexpath(f["pfad"]), texts, "fehler" in f)
)PY";

std::string hexOf(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class JsonOutput : public ::testing::Test {
protected:
    // What Python reads in the command's output (which must have succeeded with `exitCode`).
    std::string read(const std::string& kind, const std::vector<std::string>& args, int exitCode = 0)
    {
        const rhtest::ProcessResult r = runCli(args);
        EXPECT_EQ(r.exitCode, exitCode) << r.err;
        const std::string json = m_dir.write("out.json", r.out);
        const rhtest::ProcessResult parsed = rhtest::runProcess("/usr/bin/python3", {m_script, kind, json});
        EXPECT_EQ(parsed.exitCode, 0) << parsed.err << r.out;
        return parsed.out;
    }

    rhtest::TempDir m_dir;
    std::string m_script = m_dir.write("read.py", kRead);
};

TEST_F(JsonOutput, ListSearchAndInfoOfAProject)
{
    const std::string latin1 = "/musik/Gr\xF6n/";
    std::vector<CListData> records;
    records.emplace_back(latin1 + "eins.mp3").setTitel("Die \"Ärzte\"\tlive\n\\");
    records.emplace_back("/musik/zwei.mp3").setTitel("Zwei");
    const std::string project = m_dir.file("p.rhof");
    rhtest::writeProjectFile(project, records, {1});

    const std::string columns = "['titel', 'dateiname', 'verzeichnis']";
    EXPECT_EQ(read("rows", {"list", project, "--json", "--columns", "1,9,20"}),
              columns + "\n1 False 'Die \"Ärzte\"\\tlive\\n\\\\' " + hexOf(latin1 + "eins.mp3") + "\n2 True 'Zwei' "
                  + hexOf("/musik/zwei.mp3") + "\n");
    // The row scope narrows as in the table output; "nr" counts what is printed.
    EXPECT_EQ(read("rows", {"search", project, "--markierte", "--columns", "1,9,20", "--json"}),
              columns + "\n1 True 'Zwei' " + hexOf("/musik/zwei.mp3") + "\n");
    EXPECT_EQ(read("rows", {"search", project, "--titel", "nichts", "--json", "--columns", "1,9,20"}), columns + "\n");
    EXPECT_EQ(read("info", {"info", project, "--json"}), hexOf(project) + " 2 []\n");
}

TEST_F(JsonOutput, ProbeAndTagsOfAudioFiles)
{
    std::filesystem::create_directory(m_dir.file("Gr\xF6n"));
    const std::string song = rhtest::makeMp3(m_dir, "Gr\xF6n/lied.mp3", {"-b", "128"}, 1.0);
    rhtest::tagWithMutagen(song, 3, {"TIT2=Grün ☺", "TYER=1969"});
    const std::string missing = m_dir.file("fehlt.mp3");

    // A file that is not there is listed with its error (and on stderr); the exit code says so.
    EXPECT_EQ(read("probe", {"probe", song, missing, "--json"}, 1),
              hexOf(song) + " MP3 Grün ☺ 128 1969 False\n" + hexOf(missing) + " None None None None True\n");
    EXPECT_EQ(read("tags", {"tags", "--json", song}), hexOf(song) + " ['Grün ☺'] False\n");
}

} // namespace
