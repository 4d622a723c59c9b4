// What dragged rows carry and what a drop brings into another project: the record stream
// between two documents, refused streams, the URI list of file names, dropped files.
#include "doc_fakes.h"

#include "core/document/DragFormats.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Titles = std::vector<std::string>;

TEST(DocDrop, RecordStreamOfFiveRowsArrivesMarkedInTheOtherProject)
{
    rhtest::DocFixture source;
    for (const char* t : {"Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs"})
        source.add(std::string("/m/") + t + ".mp3", t)->m_nSortNr = 7;
    source.doc.displayedAt(0)->setProjektdatei("Teil.rhof");
    const std::string stream = source.doc.recordStreamOf({0, 1, 2, 4, 5});
    EXPECT_FALSE(source.doc.isModified()); // dragging changes nothing at the source
    EXPECT_EQ(source.doc.displayedCount(), 6);

    rhtest::DocFixture target;
    target.add("/n/schon-da.mp3", "Schon da");
    target.list.selected = {0};
    EXPECT_EQ(target.doc.importRecordStream(stream), 5);
    EXPECT_EQ(target.rowTitles(), (Titles {"Schon da", "Eins", "Zwei", "Drei", "Fünf", "Sechs"}));
    EXPECT_EQ(target.list.selected, (std::set<int> {1, 2, 3, 4, 5}));
    for (int row = 1; row <= 5; ++row) {
        const CListData* r = target.doc.displayedAt(row);
        EXPECT_EQ(r->projektdatei(), "") << row;
        EXPECT_EQ(r->m_nSortNr, -1) << row;
    }
    EXPECT_EQ(target.doc.displayedAt(4)->dateiname(), "/m/Fünf.mp3");
    EXPECT_TRUE(target.doc.isModified());
    EXPECT_TRUE(target.messages.texts.empty());
}

TEST(DocDrop, ADamagedOrForeignStreamAddsNothing)
{
    rhtest::DocFixture source;
    for (const char* t : {"Eins", "Zwei", "Drei"})
        source.add(std::string("/m/") + t + ".mp3", t);
    const std::string stream = source.doc.recordStreamOf({0, 1, 2});
    const std::string refused[] = {
        stream.substr(0, stream.size() / 2), // cut off
        "Hallo Welt",                        // not a record stream
        "",
        std::string("0\r\n") + stream.substr(3), // version line below 1
    };
    for (const std::string& bytes : refused) {
        rhtest::DocFixture target;
        target.add("/n/a.mp3", "A");
        EXPECT_EQ(target.doc.importRecordStream(bytes), 0);
        EXPECT_EQ(target.rowTitles(), (Titles {"A"}));
        EXPECT_EQ(target.doc.recordCount(), 1);
        EXPECT_FALSE(target.doc.isModified());
        EXPECT_EQ(target.messages.texts, (std::vector<std::string> {"Falsche Projektversion"}));
    }
}

TEST(DocDrop, UriListKeepsTheRawBytesOfEveryName)
{
    const std::vector<std::string> paths = {
        "/musik/Ärger & 100%.mp3",
        std::string("/musik/latin1-\xE4\xF6\xFC.mp3"), // not UTF-8
        "/musik/a b/#1?.wav",
    };
    const std::string list = rh::fileUriList(paths);
    EXPECT_EQ(list.substr(0, list.find("\r\n")), "file:///musik/%C3%84rger%20%26%20100%25.mp3");
    EXPECT_EQ(rh::pathsFromUriList(list), paths);

    // What file managers send: comments, localhost, LF only, other schemes and hosts.
    const std::string dropped = "# a comment\r\nfile://localhost/tmp/x%20y.mp3\nhttp://example.org/a.mp3\r\n"
                                "file://andererRechner/tmp/z.mp3\r\nfile:/tmp/kurz.wav\r\nFILE:///tmp/gross.mp3";
    EXPECT_EQ(rh::pathsFromUriList(dropped), (std::vector<std::string> {"/tmp/x y.mp3", "/tmp/kurz.wav", "/tmp/gross.mp3"}));
    // A NUL would cut the path short and name another file: such a URI is refused; every other
    // byte, a backslash among them, is kept.
    const std::string withNul = "file:///tmp/a%00.mp3\r\nfile:///tmp/AC%5CDC.mp3\r\nfile:///tmp/b%00\r\n"
                                "file:///tmp/%01%7F%FF.mp3\r\n";
    EXPECT_EQ(rh::pathsFromUriList(withNul), (std::vector<std::string> {"/tmp/AC\\DC.mp3", "/tmp/\x01\x7F\xFF.mp3"}));
    EXPECT_EQ(rh::pathsFromUriList(rh::fileUriList({"/m/AC\\DC.mp3"})), std::vector<std::string> {"/m/AC\\DC.mp3"});
    EXPECT_TRUE(rh::pathsFromUriList(std::string("file:///tmp/a") + '\0' + "b.mp3\r\n").empty());
    // A long path is not cut.
    const std::string longPath = "/" + std::string(400, 'a') + ".mp3";
    EXPECT_EQ(rh::pathsFromUriList(rh::fileUriList({longPath})), std::vector<std::string> {longPath});
}

TEST(DocDrop, DroppedFolderAndProjectFileAreReadIn)
{
    rhtest::TempDir dir;
    const std::string a = dir.write("Ordner/a.mp3", "x");
    const std::string b = dir.write("Ordner/Unter/b.wav", "x");
    dir.write("Ordner/notiz.txt", "x");

    rhtest::DocFixture other;
    other.add("/p/aus-projekt.mp3", "Aus dem Projekt");
    const std::string stream = other.doc.recordStreamOf({0});
    const std::string project = dir.write("Liste.rhof", stream);

    rhtest::DocFixture target;
    target.files.titles = {{a, "A"}, {b, "B"}};
    target.doc.addDroppedFiles({dir.file("Ordner"), project}, rh::FileTypeChoice());
    Titles titles = target.rowTitles();
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (Titles {"A", "Aus dem Projekt", "B"}));
    EXPECT_TRUE(target.doc.isModified());
}

} // namespace
