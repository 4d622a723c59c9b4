// "Einlesen von Audiodateien": the scan of a real folder against the project, the take-over
// into the document, the refusals, and stopping a running scan.
#include "gui/dialogs/audio/DlgReadAudiofiles.h"
#include "gui/widgets/NeuListCtrl.h"

#include "DialogTestSupport.h"
#include "core/document/doc_fakes.h"
#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"

#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;
using rhtest::qs;

// A folder of 30 audio files: 16 WAV and 11 MP3 (copies of two small files), an empty MP3 and
// two MIDI files, 10 of them in the subfolder "sub"; plus a text file that no scan lists.
class MusicFolder {
public:
    // The 27 readable copies go into m_all in the order they are made: wav1…wav10, then
    // mp3-1…mp3-7, then the six WAV and four Mp3 files in "sub". The tests take the first ten
    // entries as the WAV files already in the project.
    MusicFolder()
    {
        // The two template files live in a separate temporary folder, so a scan of m_dir never
        // finds them.
        const std::string wav = rhtest::makeWav(m_sources, "vorlage.wav", 0.2);
        const std::string mp3 = rhtest::makeMp3(m_sources, "vorlage.mp3", {"-b", "64"}, 0.3);
        fs::create_directories(m_dir.path() / "sub");
        for (int i = 1; i <= 10; ++i)
            copy(wav, "wav" + std::to_string(i) + ".wav");
        for (int i = 1; i <= 7; ++i)
            copy(mp3, "mp3-" + std::to_string(i) + ".mp3");
        // These four files are written directly, not through copy, so they stay out of m_all.
        // leer.mp3 is empty and is the one file the take-over reports. The two MIDI files hold
        // only a header and differ in the letter case of their extension. The text file has no
        // audio extension.
        m_dir.write("leer.mp3", "");
        m_dir.write("lied.mid", "MThd");
        m_dir.write("alt.MIDI", "MThd");
        m_dir.write("liesmich.txt", "kein Lied");
        // The upper-case and mixed-case extensions here let the scans show that extensions are
        // matched regardless of letter case.
        for (int i = 1; i <= 6; ++i)
            copy(wav, "sub/s" + std::to_string(i) + ".WAV");
        for (int i = 1; i <= 4; ++i)
            copy(mp3, "sub/s" + std::to_string(i) + ".Mp3");
    }
    std::string str() const { return m_dir.str(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    const Paths& all() const { return m_all; }

private:
    // Each copy is both created and recorded, which keeps m_all equal to the readable files that a
    // full scan lists.
    void copy(const std::string& from, const std::string& name)
    {
        fs::copy_file(from, m_dir.path() / name);
        m_all.push_back(m_dir.file(name));
    }

    rhtest::TempDir m_sources;
    rhtest::TempDir m_dir;
    Paths m_all; // the 27 readable copies
};

class ReadAudiofilesTest : public ::testing::Test, public rhtest::DocFixture {
protected:
    void SetUp() override
    {
        // The real readers (the worker program beside the tests), not the fake table.
        doc.setEnvironment({nullptr, &messages, &errors, &list, &dialogs, nullptr});
    }
    // The dialog as the user leaves it before "Einlesen".
    void chooseFolder(CDlgReadAudiofiles& dlg, const std::string& folder)
    {
        // The edit is cleared first because it may already hold a folder from the stored settings;
        // keyClicks then types the path the way a user would.
        dlg.folderEdit()->clear();
        QTest::keyClicks(dlg.folderEdit(), QString::fromStdString(folder));
    }
    static bool scanAndWait(CDlgReadAudiofiles& dlg)
    {
        // The spy is made before the click, so a scan that ends quickly still records its signal.
        // After 30 seconds the wait gives up, and the false result makes the caller's ASSERT fail.
        QSignalSpy done(&dlg, &CDlgReadAudiofiles::scanFinished);
        QTest::mouseClick(dlg.scanButton(), Qt::LeftButton);
        return rhtest::waitUntil([&] { return done.count() > 0; }, 30000);
    }
    static Paths listed(CDlgReadAudiofiles& dlg, bool selectedOnly)
    {
        Paths out;
        // Collects column 0 of every row, or of the selected rows only, and sorts it so the
        // comparison does not depend on the order in which the scan lists files.
        for (int i = 0; i < dlg.list()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = dlg.list()->topLevelItem(i);
            if (!selectedOnly || item->isSelected())
                out.push_back(item->text(0).toStdString());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static Paths sorted(Paths p)
    {
        std::sort(p.begin(), p.end());
        return p;
    }

    rhtest::ScopedSettings m_settings;
    MusicFolder m_music;
};

TEST_F(ReadAudiofilesTest, NewFilesAreSelectedTakenOverAndTheEmptyMp3IsReported)
{
    // Ten files are in the project already (compared byte for byte: the core's scan tests show
    // that a path in other case is another file).
    Paths inProject(m_music.all().begin(), m_music.all().begin() + 10);
    for (const std::string& path : inProject)
        add(path);
    CDlgReadAudiofiles dlg(doc, errors);
    dlg.show();
    chooseFolder(dlg, m_music.str());

    ASSERT_TRUE(scanAndWait(dlg));
    // 30 rows are listed: the 27 readable copies plus leer.mp3 and the two MIDI files; the text
    // file is not among them.
    EXPECT_EQ(dlg.list()->topLevelItemCount(), 30);
    Paths expectedNew(m_music.all().begin() + 10, m_music.all().end());
    for (const char* extra : {"leer.mp3", "lied.mid", "alt.MIDI"})
        expectedNew.push_back(m_music.file(extra));
    // Only rows not already in the project are selected: 17 copies plus the three written files
    // make 20.
    EXPECT_EQ(listed(dlg, true), sorted(expectedNew));
    EXPECT_EQ(dlg.totalLabel()->text(), "30 Datei(en)");
    EXPECT_EQ(dlg.markedLabel()->text(), "20 markierte Datei(en)");
    EXPECT_TRUE(dlg.takeOverButton()->isEnabled());
    EXPECT_EQ(dlg.list()->headerItem()->text(0), "Dateiname");
    EXPECT_EQ(rh::settings().get(rh::key::kReadAudiofilesVerzeichnis), m_music.str()); // saved by "Einlesen"

    QTest::mouseClick(dlg.takeOverButton(), Qt::LeftButton);
    // 29 rows are the 10 already present plus 19 taken over, which is the 20 selected files minus
    // the empty leer.mp3.
    ASSERT_EQ(doc.displayedCount(), 29);
    Paths added;
    for (int row = 10; row < 29; ++row)
        added.emplace_back(doc.displayedAt(row)->dateiname());
    Paths readable = expectedNew;
    std::erase(readable, m_music.file("leer.mp3"));
    EXPECT_EQ(sorted(added), sorted(readable));
    // The new rows are the selection of the main list; the empty MP3 is in the error list.
    EXPECT_EQ(list.selected, (std::set<int> {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
    // String 329 becomes the error list's title and leer.mp3 is its only path, while the
    // document's own list of unreadable files stays empty.
    EXPECT_EQ(errors.title, std::string(rh::loadString(329)));
    EXPECT_EQ(errors.paths, (Paths {m_music.file("leer.mp3")}));
    EXPECT_TRUE(doc.unreadableFiles().empty());
    EXPECT_TRUE(doc.isModified());
    // The bar ends at 20, the number of selected files, counting the one that failed.
    EXPECT_EQ(dlg.progressBar()->value(), 20);
    // The dialog's own list stays as it was.
    EXPECT_EQ(dlg.list()->topLevelItemCount(), 30);
    EXPECT_EQ(dlg.markedLabel()->text(), "20 markierte Datei(en)");
}

struct ScanCase {
    const char* name;
    bool recurse;
    bool onlyNew;
    // Only these five boxes are set by the parameterised test; the dialog has more type boxes
    // (indices up to 8), and those keep whatever state the dialog gives them.
    bool typeTicked[5]; // WAV, MP3, MIDI, WMA, M4A
    // rows is the expected number of listed files; selected is how many of them are not already in
    // the project.
    int rows;
    int selected;
};

class ReadAudiofilesChoices : public ReadAudiofilesTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ReadAudiofilesChoices, ListWhatTheBoxesSay)
{
    const ScanCase& c = GetParam();
    // In every case the same ten WAV files from the root folder are already in the project.
    for (int i = 0; i < 10; ++i)
        add(m_music.all()[static_cast<size_t>(i)]); // wav1 … wav10
    CDlgReadAudiofiles dlg(doc, errors);
    chooseFolder(dlg, m_music.str());
    dlg.subfoldersBox()->setChecked(c.recurse);
    dlg.onlyNewBox()->setChecked(c.onlyNew);
    for (int i = 0; i < 5; ++i)
        dlg.typeBox(i)->setChecked(c.typeTicked[i]);
    ASSERT_TRUE(scanAndWait(dlg));
    EXPECT_EQ(dlg.list()->topLevelItemCount(), c.rows);
    EXPECT_EQ(static_cast<int>(listed(dlg, true).size()), c.selected);
    // The take-over button follows the selection: it is enabled exactly when at least one row is
    // selected.
    EXPECT_EQ(dlg.takeOverButton()->isEnabled(), c.selected > 0);
    // Starting a scan writes the box states to the settings; three of them are checked here.
    EXPECT_EQ(rh::settings().get(rh::key::kReadAudiofilesOnlyNew), c.onlyNew ? 1 : 0);
    EXPECT_EQ(rh::settings().get(rh::key::kReadAudiofilesSubVerz), c.recurse ? 1 : 0);
    EXPECT_EQ(rh::settings().get(rh::key::kReadAudiofilesMidi), c.typeTicked[2] ? 1 : 0);
}

// Worked counts. OnlyNew lists the 20 files not in the project. WithoutSubfolders lists the 20
// root files (10 WAV, 7 MP3, leer.mp3, two MIDI) and selects the 10 not in the project.
// MidiOnlyFindsMid finds lied.mid and alt.MIDI. WavOnly finds 16 WAV files, of which the 6 in
// "sub" are new. NoTypes finds nothing.
INSTANTIATE_TEST_SUITE_P(
    ReadAudiofiles, ReadAudiofilesChoices,
    ::testing::Values(ScanCase {"OnlyNew", true, true, {true, true, true, true, true}, 20, 20},
                      ScanCase {"WithoutSubfolders", false, false, {true, true, true, true, true}, 20, 10},
                      ScanCase {"MidiOnlyFindsMid", true, false, {false, false, true, false, false}, 2, 2},
                      ScanCase {"WavOnly", true, false, {true, false, false, false, false}, 16, 6},
                      ScanCase {"NoTypes", true, false, {false, false, false, false, false}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadAudiofilesTest, SettingsAreShownWhenTheDialogOpens)
{
    // Settings written before the dialog is built must appear in its controls. Type box 0 is not
    // set here, so its checked state comes from the default.
    rh::settings().set(rh::key::kReadAudiofilesVerzeichnis, m_music.str());
    rh::settings().set(rh::key::kReadAudiofilesSubVerz, 0);
    rh::settings().set(rh::key::kReadAudiofilesWma, 0);
    rh::settings().set(rh::key::kReadAudiofilesOnlyNew, 1);
    CDlgReadAudiofiles dlg(doc, errors);
    EXPECT_EQ(dlg.windowTitle(), "Einlesen von Audiodateien");
    EXPECT_EQ(dlg.folderEdit()->text().toStdString(), m_music.str());
    EXPECT_FALSE(dlg.subfoldersBox()->isChecked());
    EXPECT_TRUE(dlg.typeBox(0)->isChecked());
    EXPECT_FALSE(dlg.typeBox(3)->isChecked());
    EXPECT_TRUE(dlg.onlyNewBox()->isChecked());
    EXPECT_FALSE(dlg.takeOverButton()->isEnabled());
    EXPECT_TRUE(dlg.scanButton()->isDefault());
}

TEST_F(ReadAudiofilesTest, TabGoesThroughTheControlsInTheirOrder)
{
    CDlgReadAudiofiles dlg(doc, errors);
    dlg.show();
    const std::vector<QWidget*> expected {dlg.folderEdit(), dlg.browseButton(),
                                          dlg.subfoldersBox(), dlg.typeBox(0), dlg.typeBox(1), dlg.typeBox(2),
                                          dlg.typeBox(3), dlg.typeBox(4), dlg.typeBox(5), dlg.typeBox(6),
                                          dlg.typeBox(7), dlg.typeBox(8), dlg.onlyNewBox(), dlg.list(),
                                          dlg.scanButton(), dlg.closeButton()}; // "Übernehmen" is disabled
    std::vector<QWidget*> reached;
    // The walk follows the circular focus chain from the folder edit and keeps only controls a Tab
    // press can land on. It stops once it has as many as expected, so a shorter chain repeats
    // controls and the comparison fails instead of looping forever.
    for (QWidget* w = dlg.folderEdit(); reached.size() < expected.size(); w = w->nextInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            reached.push_back(w);
    }
    EXPECT_EQ(reached, expected);
}

TEST_F(ReadAudiofilesTest, FoldersThatCannotBeScannedAreRefused)
{
    CDlgReadAudiofiles dlg(doc, errors);
    dlg.show();
    QString seen;
    // The answer is armed before the call that shows the box; seen receives the box's text.
    rhtest::answerMessageBox("OK", &seen);
    // With the folder edit still empty, scan() refuses before any walk starts.
    dlg.scan();
    EXPECT_EQ(seen, "Keine Verzeichnis angegeben");
    EXPECT_FALSE(dlg.isScanning());

    const std::string missing = m_music.file("fehlt");
    chooseFolder(dlg, missing);
    rhtest::answerMessageBox("OK", &seen);
    dlg.scan();
    EXPECT_EQ(seen.toStdString(), "Das Verzeichnis \"" + missing + "\" existiert nicht.");
    EXPECT_FALSE(dlg.isScanning());
    // After the refusal the focus is back on the folder edit, where the wrong path can be
    // corrected.
    EXPECT_EQ(dlg.focusWidget(), dlg.folderEdit());
}

// Whether endlessWalk is running on some thread.
std::atomic<bool> walkRunning {false};

// A walk that finds a file every few milliseconds until it is told to stop.
std::vector<rh::ScanEntry> endlessWalk(const std::string&, bool, const std::vector<std::string>&, rh::ProgressPort& cancel,
                                       const std::function<void(size_t)>& onFound)
{
    walkRunning = true;
    // A destructor clears the flag, so it drops to false on every way out of the function,
    // including an exception; the destruction test reads it to tell whether the walk is still
    // running.
    struct Leaving {
        ~Leaving() { walkRunning = false; }
    } leaving;
    std::vector<rh::ScanEntry> found;
    // The loop ends only when the dialog asks for cancellation, or at a million entries as an
    // upper bound. At 2 ms per entry, that bound takes about 33 minutes to reach, while the count
    // rises fast enough for the tests to see.
    while (!cancel.cancelRequested() && found.size() < 1000000) {
        rh::ScanEntry e;
        e.path = "/gefunden/" + std::to_string(found.size()) + ".mp3";
        found.push_back(e);
        // onFound receives the running count, and that is what makes the total label change while
        // the walk runs.
        onFound(found.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return found;
}

class RunningScanTest : public ReadAudiofilesTest {
protected:
    void startEndlessScan(CDlgReadAudiofiles& dlg)
    {
        // The walker is swapped before the click, so the scan runs endlessWalk instead of reading
        // the folder. The folder must still be real, so it passes the checks shown in the refusal
        // test.
        dlg.setWalker(&endlessWalk);
        chooseFolder(dlg, m_music.str());
        QTest::mouseClick(dlg.scanButton(), Qt::LeftButton);
        // isScanning is already true when the click returns, and the endless walk never returns by
        // itself, so the walk must run off the GUI thread.
        ASSERT_TRUE(dlg.isScanning());
        // The count grows while the walk runs, and the window goes on handling events.
        ASSERT_TRUE(rhtest::waitUntil([&] { return dlg.totalLabel()->text() != "0 Datei(en)"; }));
        EXPECT_FALSE(dlg.scanButton()->isEnabled());
        EXPECT_FALSE(dlg.takeOverButton()->isEnabled());
        // No share can be shown before the count is known: a busy bar, not "100 %".
        EXPECT_EQ(dlg.progressBar()->maximum(), 0);
    }
};

TEST_F(RunningScanTest, EscAsksAndStopsTheScanKeepingWhatWasFound)
{
    CDlgReadAudiofiles dlg(doc, errors);
    dlg.show();
    startEndlessScan(dlg);

    QString question;
    rhtest::answerMessageBox("Nein", &question);
    // The first Esc is answered "Nein" to question 326, so the scan goes on.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(question, qs(rh::loadString(326)));
    EXPECT_TRUE(dlg.isScanning());

    // The spy is made before the second Esc, so the end of the stopped scan is not missed.
    QSignalSpy done(&dlg, &CDlgReadAudiofiles::scanFinished);
    rhtest::answerMessageBox("Ja");
    QTest::keyClick(&dlg, Qt::Key_Escape);
    ASSERT_TRUE(rhtest::waitUntil([&] { return done.count() > 0; }));
    EXPECT_TRUE(dlg.isVisible());
    // The entries found so far stay in the list, and both the bar's maximum and the total label
    // switch to that final count.
    EXPECT_GT(dlg.list()->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.progressBar()->maximum(), dlg.list()->topLevelItemCount());
    EXPECT_EQ(dlg.totalLabel()->text(), QStringLiteral("%1 Datei(en)").arg(dlg.list()->topLevelItemCount()));
    EXPECT_TRUE(dlg.scanButton()->isEnabled());
    EXPECT_TRUE(dlg.takeOverButton()->isEnabled()); // none of them is in the project
}

TEST_F(RunningScanTest, CloseDuringAScanStopsItThenCloses)
{
    CDlgReadAudiofiles dlg(doc, errors);
    dlg.show();
    startEndlessScan(dlg);
    // The test spies on QDialog::finished rather than scanFinished, because the point is that the
    // dialog closes once the stop is confirmed.
    QSignalSpy finished(&dlg, &QDialog::finished);
    rhtest::answerMessageBox("Ja");
    QTest::mouseClick(dlg.closeButton(), Qt::LeftButton);
    ASSERT_TRUE(rhtest::waitUntil([&] { return finished.count() > 0; }));
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isScanning());
}

TEST_F(RunningScanTest, DestroyingTheDialogStopsTheWalk)
{
    auto dlg = std::make_unique<CDlgReadAudiofiles>(doc, errors);
    dlg->show();
    startEndlessScan(*dlg);
    ASSERT_TRUE(walkRunning);
    dlg.reset(); // must neither hang nor leave the thread running into freed memory
    // This is checked right after reset, so destroying the dialog has to wait until endlessWalk
    // has returned.
    EXPECT_FALSE(walkRunning) << "the walk outlived its window";
}

} // namespace
