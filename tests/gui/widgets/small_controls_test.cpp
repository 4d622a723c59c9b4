// The small controls: title panel, picture button, transparent static, report list, slider
// pair, animation strip, row scope and the tool-window base.
#include "gui/frame/ModelessMain.h"
#include "gui/widgets/BildButton.h"
#include "gui/widgets/MyAnimateBitmap.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/NeuListCtrl.h"
#include "gui/widgets/Regler.h"
#include "gui/widgets/RowScopeBox.h"
#include "gui/widgets/StaticTransparent.h"

#include "gui/GuiTestSupport.h"

#include "core/base/StringTable.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Uses the explicit length of the view, so the text need not be NUL-terminated.
QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

TEST(MyStaticTitel, DefaultIsLightBlueWithBlackTextFromStringIds)
{
    rhtest::ScopedSettings settings;
    CMyStaticTitel title;
    title.setText("#1500;;1502");
    // The result is the two loaded strings joined with nothing between them.
    EXPECT_EQ(title.text(), qs(rh::loadString(1500)) + qs(rh::loadString(1502)));
    EXPECT_EQ(title.textColour(), QColor(Qt::black));
    title.resize(300, 120);
    const QImage shot = title.grab().toImage();
    // Inside the frame, below the text: the background fill.
    EXPECT_EQ(shot.pixelColor(290, 112), QColor(210, 210, 255));
    EXPECT_EQ(shot.pixelColor(0, 50), QColor(Qt::black)); // the dark edge of the frame
}

TEST(MyStaticTitel, StoredBrushIsUsed)
{
    rhtest::ScopedSettings settings;
    rh::settings().writeString("Farben", "BrushBk", "-16777216,-1,1,0"); // black to white, horizontal
    CMyStaticTitel title;
    title.resize(400, 60);
    const QImage shot = title.grab().toImage();
    // Sampled near the bottom edge: dark at the left end (lightness under 40) and light at the
    // right end (over 215).
    EXPECT_LT(shot.pixelColor(4, 55).lightness(), 40);
    EXPECT_GT(shot.pixelColor(394, 55).lightness(), 215);
}

TEST(BildButton, MissingDisabledPictureKeepsNoImages)
{
    CBildButton button;
    // The second picture cannot be found, so the call fails and keeps no images, not even the
    // first one; the next call with 190 shows that picture exists.
    EXPECT_FALSE(button.setImages(190, 99999));
    EXPECT_FALSE(button.hasImages());
    ASSERT_TRUE(button.setImages(190, 224));
    const QImage normal = button.currentImage().toImage();
    button.setEnabled(false);
    // Disabling the button switches it to its second picture.
    EXPECT_NE(button.currentImage().toImage(), normal); // the grey picture
}

TEST(StaticTransparent, ShortTextAfterLongLeavesNothingOfTheLongOne)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, QColor(40, 160, 90));
    parent.setPalette(p);
    parent.resize(400, 40);
    auto* label = new CStaticTransparent(&parent);
    label->setGeometry(0, 0, 400, 40);
    // The long text reaches into the right half, which is checked after the change.
    label->setText("Ein sehr langer Text, der bis weit nach rechts reicht");
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // grab() renders at once, so the image shows the state right after the short text is set.
    label->setText("Kurz");
    const QImage shot = parent.grab().toImage();
    // Every third pixel of the right half must be exactly the parent's green, with no trace of the
    // long text.
    for (int x = 200; x < 400; x += 3)
        for (int y = 0; y < 40; y += 3)
            ASSERT_EQ(shot.pixelColor(x, y), QColor(40, 160, 90)) << x << "," << y;
}

TEST(StaticTransparent, EllipsisModes)
{
    CStaticTransparent label("/home/benutzer/Musik/Sammlung/Jazz/Titel.mp3");
    // At 150 pixels the path is too wide to fit, so it must be shortened.
    label.resize(150, 20);
    // Path mode keeps the start and the end of the text and puts "…" between them.
    label.setEllipsis(CStaticTransparent::Ellipsis::Path);
    EXPECT_TRUE(label.shownText().startsWith("/home"));
    EXPECT_TRUE(label.shownText().endsWith(".mp3"));
    EXPECT_TRUE(label.shownText().contains(QStringLiteral("…")));
    label.setText("Eins zwei drei vier fünf sechs sieben acht neun");
    label.setEllipsis(CStaticTransparent::Ellipsis::Word);
    EXPECT_TRUE(label.shownText().endsWith(QStringLiteral("…")));
    // Word mode cuts at a word boundary without leaving a space in front of the "…".
    EXPECT_FALSE(label.shownText().chopped(1).endsWith(' '));
}

TEST(NeuListCtrl, WideTextWidensOnlyItsColumn)
{
    CNeuListCtrl list;
    list.setColumns({"Dateiname", "Fehler"});
    const int w0 = list.columnWidth(0);
    const int w1 = list.columnWidth(1);
    // A column is the width of its header text plus 12 pixels.
    EXPECT_EQ(w1, list.header()->fontMetrics().horizontalAdvance("Fehler") + 12);
    QString wide;
    // Grows the text one "m" at a time until it is at least 300 pixels wide.
    while (list.textWidth(wide) < 300)
        wide += "m";
    list.addRow({wide, "x"});
    EXPECT_EQ(list.columnWidth(0), list.textWidth(wide) + 12);
    EXPECT_GT(list.columnWidth(0), w0);
    // The short "x" fits under its header, so column 1 keeps its width.
    EXPECT_EQ(list.columnWidth(1), w1);
    EXPECT_EQ(list.topLevelItemCount(), 1);
    // Setting new columns also drops the rows.
    list.setColumns({"A"});
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(list.columnCount(), 1);
}

TEST(Regler, SliderAndEditStayInStep)
{
    QWidget dialog;
    auto* slider = new QSlider(Qt::Horizontal, &dialog);
    auto* edit = new QLineEdit(&dialog);
    CRegler regler(slider, edit);
    regler.setScale(10, 1);
    // The slider value 25 shows as "2,5": the edit shows the slider value divided by ten, with a
    // decimal comma.
    regler.setRange(0, 100, 25);
    EXPECT_EQ(edit->text(), "2,5");
    QSignalSpy changed(&regler, &CRegler::changed);

    slider->setValue(70);
    EXPECT_EQ(edit->text(), "7,0");
    // Each slider change sends changed once.
    EXPECT_EQ(changed.count(), 1);

    edit->setText("4,2");
    EXPECT_TRUE(regler.takeEditText());
    // "4,2" becomes the slider value 42.
    EXPECT_EQ(slider->value(), 42);
    EXPECT_EQ(changed.count(), 2);

    // Letters do not get into the edit.
    dialog.show();
    edit->setFocus();
    edit->clear();
    // The "x" is filtered out as it is typed, so "1x,5" leaves "1,5".
    QTest::keyClicks(edit, "1x,5");
    EXPECT_EQ(edit->text(), "1,5");
}

TEST(Regler, NumberOutsideTheRangeIsRefusedWithAMessage)
{
    QWidget dialog;
    auto* slider = new QSlider(Qt::Horizontal, &dialog);
    auto* edit = new QLineEdit(&dialog);
    CRegler regler(slider, edit);
    // Without setScale the edit holds whole numbers; 17 is above the maximum of 16.
    regler.setRange(1, 16, 3);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    edit->setText("17");
    QString message;
    // The answer is arranged before the call that raises the box, and the box's text is captured.
    rhtest::answerMessageBox("OK", &message);
    EXPECT_FALSE(regler.takeEditText());
    EXPECT_EQ(message, "Bitte geben Sie eine ganze Zahl zwischen 1 und 16 ein.");
    // The refused value leaves the slider at its start value of 3.
    EXPECT_EQ(slider->value(), 3);
}

TEST(MyAnimateBitmap, AboutBoxStripPlays)
{
    CMyAnimateBitmap anim;
    rh::AnimationDescription d;
    d.frameCount = 32;
    d.framesPerRow = 4;
    d.defaultDelay = 2;
    // A description cannot be set before a picture has been loaded.
    EXPECT_FALSE(anim.setDescription(d)); // no picture yet
    ASSERT_TRUE(anim.loadResource(":/rillenhof/anim/212.svg", Qt::white));
    ASSERT_TRUE(anim.setDescription(d));
    EXPECT_EQ(anim.sizeHint(), QSize(160, 40));
    anim.start();
    EXPECT_EQ(anim.currentFrame(), 0);
    // Waits up to 5000 ms for the frame to move past 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return anim.currentFrame() > 0; }, 5000));
    anim.stop();
    // Stopping resets the current frame to -1.
    EXPECT_EQ(anim.currentFrame(), -1);
    EXPECT_FALSE(anim.isRunning());
}

TEST(RowScopeBox, BothWordingsWithCounts)
{
    RowScopeBox first(RowScopeBox::Wording::Alle);
    first.setCounts(120, 0);
    // The Alle wording has two spaces before the count, the InAllen wording has one.
    EXPECT_EQ(first.allRowsButton()->text(), "Alle angezeigten Zeilen  (Anzahl = 120)");
    EXPECT_EQ(first.markedRowsButton()->text(), "Alle markierten Zeilen  (Anzahl = 0)");
    // With no marked rows, the choice for marked rows is disabled and not selected.
    EXPECT_FALSE(first.markedRowsButton()->isEnabled());
    EXPECT_FALSE(first.markedRowsOnly());

    RowScopeBox second(RowScopeBox::Wording::InAllen);
    second.setCounts(120, 3);
    EXPECT_EQ(second.allRowsButton()->text(), "In allen angezeigten Zeilen (Anzahl = 120)");
    EXPECT_EQ(second.markedRowsButton()->text(), "In allen markierten Zeilen (Anzahl = 3)");
    // With 3 marked rows, the choice for marked rows is the selected one.
    EXPECT_TRUE(second.markedRowsOnly());
}

TEST(ModelessMain, OwnBarsPromptsAndBarCommands)
{
    QWidget parent;
    CModelessMain window(&parent, ModelessBars {{147, 150}, true, true});
    ASSERT_NE(window.statusBar(), nullptr);
    EXPECT_EQ(window.statusBar()->currentMessage(), "Bereit");
    EXPECT_EQ(window.pane(150)->toolTip(), QString::fromUtf8("Bildgröße in KByte"));

    QStatusTipEvent tip("Nächstes Bild");
    // A status tip sent to the window appears in its own status bar.
    QCoreApplication::sendEvent(&window, &tip);
    EXPECT_EQ(window.statusBar()->currentMessage(), QString::fromUtf8("Nächstes Bild"));

    QMenu* menu = window.menuBar()->addMenu("&Ansicht");
    window.addBarCommands(menu);
    // Two toggles are added, the toolbar first and the status bar second.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Symbolleiste");
    window.show();
    // The window is shown first, so the toggles act on bars that are really visible.
    menu->actions()[0]->trigger(); // hides the toolbar
    EXPECT_TRUE(window.toolBar()->isHidden());
    menu->actions()[1]->trigger();
    EXPECT_TRUE(window.statusBar()->isHidden());
}
