// `stats`: the JSON document read by Python's json module and every figure compared with a
// count Python makes itself from the same generated rows; the text tables and the row scope.
#include "cli/CliProjectFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using rhtest::runCli;

// The Python script receives this same count as argv[2], so both sides generate identical rows.
constexpr int kRows = 1500;

// The rows, made from their index by the same rules as in kCount below.
std::vector<CListData> generatedRows()
{
    // Each table is indexed by i modulo its length and matches the corresponding list in kCount.
    // The type list there maps the sixth extension, ".aac", to "unbekannt".
    const char* exts[] = {".mp3", ".wav", ".mid", ".wma", ".m4a", ".aac"};
    const int years[] = {1965, 1969, 1970, 1988, 1999, 2000, 2013, 0, -1, 7, 1989};
    const int rates[] = {-1, 0, 96, 128, 160, 192, 224, 256, 320, 1411};
    std::vector<CListData> records;
    for (int i = 0; i < kRows; ++i) {
        CListData& r = records.emplace_back("/musik/" + std::to_string(i) + exts[i % 6]);
        // Only ".wav" rows (i % 6 == 1) get a non-MPEG version, and those i are odd, so i % 4 is 1
        // or 3. Row 1 gets "PCM" and row 7 gets "IMA_ADPCM". kCount counts a WAV with "PCM" as
        // "verlustfrei".
        r.setVersion(i % 6 != 1 ? "MPEG 1" : i % 4 == 1 ? "PCM" : "IMA_ADPCM");
        r.m_nJahr = years[i % 11];
        // Odd rows take i % 37 and even rows i % 11, so genres 0 to 10 come from both halves.
        const int g = i % 2 ? i % 37 : i % 11; // the first eleven twice as often
        // "rock" and "Rock" differ only in case; kCount groups genres by upper case and names a
        // group after its most frequent spelling. The quotes and the umlaut also test JSON
        // escaping.
        r.setGenre(g == 0 ? "" : g == 1 ? "rock" : g == 2 ? "Rock" : g == 3 ? "Grön \"live\"" : "Genre " + std::to_string(g));
        const int a = i % 29;
        r.setInterpret(a == 0 ? "" : "Interpret " + std::to_string(a));
        r.m_nBitRate = rates[i % 10];
        r.m_bVBR = i % 13 == 0;
        // i % 9 == 0 gives -1, a row without a length, which kCount counts as 0 s but as "ohne
        // Angabe" in the length bands. Otherwise the length runs from 169 s (i % 9 == 1) to 1359 s
        // (i % 9 == 8).
        r.m_nLaenge = (i % 9) * 170 - 1;
        // Rows with i % 5 == 0, including row 0, have size -1, and kCount leaves them out of the
        // byte total.
        r.m_nDateigroesse = i % 5 == 0 ? -1 : i * 1000;
        r.setAlbum(i % 8 == 0 ? "" : "Album");
        r.setTitel(i % 10 == 3 ? "" : "Titel");
    }
    return records;
}

// Python reads the document and counts the same rows on its own; prints every difference.
constexpr const char* kCount = R"PY(
import collections, json, sys
doc = json.load(open(sys.argv[1], encoding="utf-8"))
n = int(sys.argv[2])
exts = ["MP3", "WAV", "MIDI", "WMA", "M4A", "unbekannt"]
years = [1965, 1969, 1970, 1988, 1999, 2000, 2013, 0, -1, 7, 1989]
rates = [-1, 0, 96, 128, 160, 192, 224, 256, 320, 1411]
rows = []
for i in range(n):
    g = i % 37 if i % 2 else i % 11
    a = i % 29
    rows.append(dict(
        typ=exts[i % 6], version="MPEG 1" if i % 6 != 1 else ("PCM" if i % 4 == 1 else "IMA_ADPCM"),
        year=years[i % 11],
        genre="" if g == 0 else "rock" if g == 1 else "Rock" if g == 2 else 'Grön "live"' if g == 3 else "Genre %d" % g,
        artist="" if a == 0 else "Interpret %d" % a, rate=rates[i % 10], vbr=i % 13 == 0,
        secs=(i % 9) * 170 - 1, size=-1 if i % 5 == 0 else i * 1000,
        album="" if i % 8 == 0 else "Album", title="" if i % 10 == 3 else "Titel"))
bad = []
def check(what, got, want):
    if got != want:
        bad.append("%s: %r != %r" % (what, got, want))
def t(r): return max(r["secs"], 0)
check("zeilen", doc["zeilen"], n)
check("spielzeit_s", doc["spielzeit_s"], sum(t(r) for r in rows))
check("groesse_bytes", doc["groesse_bytes"], sum(r["size"] for r in rows if r["size"] > 0))
rated = [r["rate"] for r in rows if r["rate"] > 0]
check("zeilen_mit_bitrate", doc["zeilen_mit_bitrate"], len(rated))
check("bitrate_mittel_kbits", doc["bitrate_mittel_kbits"], round(sum(rated) / len(rated), 1))
def buckets(key_of, order=None):
    c = collections.OrderedDict()
    for r in rows:
        k = key_of(r)
        if k is None: continue
        e = c.setdefault(k, [0, 0]); e[0] += 1; e[1] += t(r)
    keys = order if order is not None else sorted(c)
    return [(k, c[k][0], c[k][1]) for k in keys if k in c]
def listed(name, extra=None):
    return [(b[extra] if extra else b["name"], b["zeilen"], b["spielzeit_s"]) for b in doc[name]]
check("jahre", listed("jahre", "jahr"), buckets(lambda r: r["year"] if r["year"] > 0 else None))
check("jahrzehnte", listed("jahrzehnte", "jahrzehnt"), buckets(lambda r: r["year"] // 10 * 10 if r["year"] > 0 else None))
check("jahrzehnt-namen", [b["name"] for b in doc["jahrzehnte"]], ["%der" % b["jahrzehnt"] for b in doc["jahrzehnte"]])
check("dateitypen", listed("dateitypen"), buckets(lambda r: r["typ"], exts))
def band(r):
    if r["typ"] == "WAV" and r["version"] in ("PCM", "IEEE_FLOAT"): return "verlustfrei"
    if r["vbr"]: return "VBR"
    if r["rate"] <= 0: return "ohne Angabe"
    if r["rate"] <= 128: return "≤ 128 kbit/s"
    if r["rate"] <= 192: return "129–192 kbit/s"
    if r["rate"] <= 256: return "193–256 kbit/s"
    return "> 256 kbit/s"
band_order = ["≤ 128 kbit/s", "129–192 kbit/s", "193–256 kbit/s", "> 256 kbit/s", "VBR", "verlustfrei", "ohne Angabe"]
want = {k: (z, s) for k, z, s in buckets(band)}
check("bitraten", listed("bitraten"), [(k,) + want.get(k, (0, 0)) for k in band_order])
def length(r):
    s = r["secs"]
    if s < 0: return "ohne Angabe"
    for limit, name in ((60, "unter 1 min"), (180, "1–3 min"), (300, "3–5 min"), (600, "5–10 min"), (1200, "10–20 min")):
        if s < limit: return name
    return "ab 20 min"
length_order = ["unter 1 min", "1–3 min", "3–5 min", "5–10 min", "10–20 min", "ab 20 min", "ohne Angabe"]
want = {k: (z, s) for k, z, s in buckets(length)}
check("laengen", listed("laengen"), [(k,) + want.get(k, (0, 0)) for k in length_order])
def top(field, measure):
    groups = {}
    for r in rows:
        if not r[field]: continue
        g = groups.setdefault(r[field].upper(), {"rows": 0, "secs": 0, "names": collections.Counter()})
        g["rows"] += 1; g["secs"] += t(r); g["names"][r[field]] += 1
    ranked = sorted(groups.items(), key=lambda kv: (-kv[1][measure], kv[0].encode()))
    out = []
    for k, g in ranked[:20]:
        name = sorted(g["names"].items(), key=lambda nc: (-nc[1], nc[0].encode()))[0][0]
        out.append((name, g["rows"], g["secs"]))
    if len(ranked) > 20:
        out.append(("andere", sum(g["rows"] for k, g in ranked[20:]), sum(g["secs"] for k, g in ranked[20:])))
    return out
check("genres", listed("genres"), top("genre", "rows"))
check("genres-andere", [b.get("andere", False) for b in doc["genres"]], [False] * 20 + [True])
check("interpreten_nach_zeilen", listed("interpreten_nach_zeilen"), top("artist", "rows"))
check("interpreten_nach_spielzeit", listed("interpreten_nach_spielzeit"), top("artist", "secs"))
check("luecken", doc["luecken"], {
    "jahr": sum(1 for r in rows if r["year"] <= 0), "genre": sum(1 for r in rows if not r["genre"]),
    "album": sum(1 for r in rows if not r["album"]), "interpret": sum(1 for r in rows if not r["artist"]),
    "titel": sum(1 for r in rows if not r["title"])})
print("\n".join(bad) if bad else "gleich")
)PY";

class StatsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<CListData> records = generatedRows();
        // Rows 0 and 5 are passed as the marked rows that TablesAndRowScope counts with
        // --markierte.
        rhtest::writeProjectFile(m_path, records, {0, 5});
    }

    rhtest::TempDir m_dir;
    std::string m_path = m_dir.file("statistik.rhof");
};

TEST_F(StatsCli, JsonEqualsAnIndependentCount)
{
    const rhtest::ProcessResult r = runCli({"stats", m_path, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string json = m_dir.write("stats.json", r.out);
    const std::string script = m_dir.write("count.py", kCount);
    // The script prints "gleich" when every figure matches, or otherwise one line per difference,
    // which the EXPECT_EQ below then shows.
    const rhtest::ProcessResult counted =
        rhtest::runProcess("/usr/bin/python3", {script, json, std::to_string(kRows)});
    ASSERT_EQ(counted.exitCode, 0) << counted.err;
    EXPECT_EQ(counted.out, "gleich\n");
}

TEST_F(StatsCli, TablesAndRowScope)
{
    // Two marked rows: 0 (.mp3, 1965, no genre) and 5 (.aac, 2000).
    const rhtest::ProcessResult r = runCli({"stats", m_path, "--markierte"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Row 0: years[0] = 1965, genre index 0 gives "", and length (0 % 9) * 170 - 1 = -1, counted
    // as 0:00:00. Row 5: years[5] = 2000 and length 5 * 170 - 1 = 849 s = 0:14:09. Each of the two
    // rows is 50,0 % of the scope.
    EXPECT_NE(r.out.find("Übersicht\n  Zeilen             2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nJahrzehnte\n          Zeilen  Anteil  Spielzeit\n"
                         "  1960er       1  50,0 %    0:00:00\n"
                         "  2000er       1  50,0 %    0:14:09\n"),
              std::string::npos)
        << r.out;
    // Row 5 has the ".aac" extension, so the file-type table shows it under "unbekannt" with its
    // 0:14:09.
    EXPECT_NE(r.out.find("  unbekannt       1  50,0 %    0:14:09\n"), std::string::npos) << r.out;

    // Both calls have to end with exit status 1.
    EXPECT_EQ(runCli({"stats", m_path, "--jahr-von", "19"}).exitCode, 1); // the scope's checks hold
    EXPECT_EQ(runCli({"stats", m_path, "--unbekannt"}).exitCode, 1);
}

} // namespace
