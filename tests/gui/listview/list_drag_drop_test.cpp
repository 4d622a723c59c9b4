// Dragging rows out of the list and dropping onto it: the formats the drag offers (built
// when asked), the record stream taken in by another window's list, a drop onto the list the
// drag came from refused, and files, folders and project files dropped from outside.
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/document/DragFormats.h"
#include "gui/form/TextView.h"
#include "gui/frame/MainFrame.h"
#include "gui/listview/ListDragDrop.h"
#include "gui/listview/MyListView.h"

#include "gui/GuiTestSupport.h"
#include "gui/frame/FrameWithRows.h"
#include "support/AudioFixtures.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kStream = QStringLiteral("RILLENHOF_EXPORTAUDIO");
const QString kUris = QStringLiteral("text/uri-list");

// Drops the data onto the list as a window system would; true when the list took it.
bool dropOnto(rh::CMyListView& list, const QMimeData& data)
{
    const QPointF at(20, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::AltModifier);
    QCoreApplication::sendEvent(list.viewport(), &drop);
    const bool taken = drop.isAccepted();
    EXPECT_NE(drop.dropAction(), Qt::MoveAction); // never a move, not even with Alt held
    QCoreApplication::processEvents(); // the drop is read in after the drag has ended
    return taken;
}

class ListDragDropTest : public rhtest::FrameWithRows {};

TEST_F(ListDragDropTest, RecordStreamGoesToTheListOfAnotherWindow)
{
    auto extra = std::make_unique<CListData>(std::string("/m/latin1-\xE4\xF6\xFC.wav"));
    extra->setTitel("Fünfte");
    frame.document().setDisplayed(frame.document().appendRecord(std::move(extra)), true);
    list().setRowCount(frame.document().displayedCount());

    list().setSelection({0}, 0);
    std::unique_ptr<QMimeData> data(list().dragDrop()->makeDragData());
    EXPECT_TRUE(data->hasFormat(kStream));
    EXPECT_TRUE(data->hasFormat(kUris));
    // Built when asked, from the rows selected then.
    list().setSelection({0, 1, 2, 3, 4}, 0);
    const QByteArray uris = data->data(kUris);
    const auto paths = rh::pathsFromUriList(std::string(uris.constData(), static_cast<size_t>(uris.size())));
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths.front(), "/m/Erste.wav");
    EXPECT_EQ(paths.back(), std::string("/m/latin1-\xE4\xF6\xFC.wav")); // the raw bytes, not UTF-8

    rh::MainFrame other;
    ASSERT_TRUE(dropOnto(*other.listView(), *data));
    rh::CRillenhofDoc& doc = other.document();
    ASSERT_EQ(doc.displayedCount(), 5);
    EXPECT_EQ(doc.displayedAt(0)->titel(), "Erste");
    EXPECT_EQ(doc.displayedAt(4)->titel(), "Fünfte");
    EXPECT_EQ(doc.displayedAt(4)->dateiname(), std::string("/m/latin1-\xE4\xF6\xFC.wav"));
    EXPECT_EQ(doc.displayedAt(2)->projektdatei(), "");
    EXPECT_EQ(doc.displayedAt(2)->m_nSortNr, -1);
    EXPECT_EQ(other.listView()->selectedRows(), (std::vector<int> {0, 1, 2, 3, 4}));
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(other.isWindowModified());
    // The source is untouched.
    EXPECT_EQ(frame.document().displayedCount(), 5);
    EXPECT_FALSE(frame.document().isModified());
}

TEST_F(ListDragDropTest, ADropOnTheListTheDragCameFromIsRefused)
{
    list().setSelection({1, 2}, 1);
    std::unique_ptr<QMimeData> data(list().dragDrop()->makeDragData());
    EXPECT_FALSE(dropOnto(list(), *data));
    EXPECT_EQ(frame.document().displayedCount(), 4);
    EXPECT_EQ(frame.document().recordCount(), 4);
    EXPECT_FALSE(frame.document().isModified());
    // A copy of the same bytes (as another instance would send them) is taken.
    QMimeData copy;
    copy.setData(kStream, data->data(kStream));
    EXPECT_TRUE(dropOnto(list(), copy));
    EXPECT_EQ(frame.document().displayedCount(), 6);
}

TEST_F(ListDragDropTest, DroppedFolderAndProjectFileAreReadIn)
{
    rhtest::TempDir dir;
    dir.write("Ordner/notiz.txt", "x");
    dir.write("Ordner/Unter/notiz.txt", "x");
    rhtest::makeWav(dir, "Ordner/a.wav", 0.2);
    rhtest::makeWav(dir, "Ordner/Unter/b.wav", 0.2);
    // A project file of one record: the stream of a row of this list.
    list().setSelection({3}, 3);
    const std::string project = dir.write("Liste.rhof", frame.document().recordStreamOf({3}));

    frame.form()->setFocus(); // the user was typing in the form
    QMimeData data;
    data.setData(kUris, QByteArray::fromStdString(rh::fileUriList({dir.file("Ordner"), project})));
    ASSERT_TRUE(dropOnto(list(), data));
    rh::CRillenhofDoc& doc = frame.document();
    ASSERT_EQ(doc.displayedCount(), 7);
    std::vector<std::string> added;
    for (int row = 4; row < 7; ++row)
        added.emplace_back(doc.displayedAt(row)->dateiname());
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string> {"/m/Vierte.wav", dir.file("Ordner/Unter/b.wav"), dir.file("Ordner/a.wav")}));
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(list().hasFocus()); // the user goes on in the list

    // Data in neither format is not taken.
    QMimeData text;
    text.setText("nur Text");
    EXPECT_FALSE(dropOnto(list(), text));
    EXPECT_EQ(doc.displayedCount(), 7);
}

// A dropped folder is searched for the types ticked on "Globale Parameter > Allgemein", not for
// the last choice of "Audiodateien einlesen".
TEST_F(ListDragDropTest, DroppedFolderTakesTheTypesOfTheParameterSheet)
{
    rhtest::TempDir dir;
    dir.write("Ordner/b.flac", "fLaC");
    rhtest::makeWav(dir, "Ordner/a.wav", 0.2);
    dir.write("Ordner/c.opus", "OggS");
    dir.write("Ordner/d.mp3", "x");
    rh::settings().set(rh::key::kAllgemeinWav, 0);
    rh::settings().set(rh::key::kAllgemeinMp3, 0);
    rh::settings().set(rh::key::kAllgemeinOpus, 0);
    rh::settings().set(rh::key::kReadAudiofilesWav, 1);
    rh::settings().set(rh::key::kReadAudiofilesFlac, 0);

    QMimeData data;
    data.setData(kUris, QByteArray::fromStdString(rh::fileUriList({dir.file("Ordner")})));
    ASSERT_TRUE(dropOnto(list(), data));
    rh::CRillenhofDoc& doc = frame.document();
    ASSERT_EQ(doc.displayedCount(), 5);
    EXPECT_EQ(doc.displayedAt(4)->dateiname(), dir.file("Ordner/b.flac"));
    EXPECT_EQ(doc.displayedAt(4)->dateityp(), DATEITYP_FLAC);
}

} // namespace

namespace {

// A drag started by the mouse, as the user does it: press on a marked row and move beyond the
// drag distance. The offscreen platform ends the drag at once; what counts is that it started
// with the rows' data.
TEST_F(ListDragDropTest, MouseDragOnAMarkedRowStartsADragOfTheRows)
{
    list().setSelection({1, 2}, 1);
    QWidget* port = list().viewport();
    const QPoint from = list().visualRect(list().model()->index(1, 1)).center();
    const QPoint to = from + QPoint(3 * QApplication::startDragDistance(), 3 * QApplication::startDragDistance());
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(port, from + QPoint(QApplication::startDragDistance() + 1, 0));
    QTest::mouseMove(port, to);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
    const QList<QDrag*> drags = list().findChildren<QDrag*>();
    ASSERT_EQ(drags.size(), 1);
    const QMimeData* data = drags.front()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray uris = data->data(kUris);
    EXPECT_EQ(rh::pathsFromUriList(std::string(uris.constData(), static_cast<size_t>(uris.size()))),
              (std::vector<std::string> {"/m/Zweite.wav", "/m/Dritte.wav"}));
    EXPECT_TRUE(data->hasFormat(kStream));
}

} // namespace
