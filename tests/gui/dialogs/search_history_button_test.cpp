// "Historie ...": the menu of confirmed searches, its preview while an item is highlighted,
// ESC bringing back what the dialog showed, and a choice that stays.
#include "search_dialog_fixture.h"

#include "core/catalogue/SettingsFile.h"

#include <QTest>

#include <vector>

namespace {

using rhtest::SearchDialogTest;

class SearchHistoryTest : public SearchDialogTest {
protected:
    // Two earlier searches: "Historie 1" and "Historie 2".
    void SetUp() override
    {
        rh::settings().addChoiceEntry("CB_Genre", "Rock");
        rh::settings().addChoiceEntry("CB_Genre", "Jazz");
        context.sortColumns = {{" ", -1}, {"Jahr", COL_JAHR}, {"Titel", COL_TITEL}};
        first.titel = "erste";
        first.genre = "Rock";
        second.interpret = "zweite";
        second.genre = "Jazz";
        second.oder = true;
        second.umdrehen = true;
        second.jahrVon = "1980";
        second.fileTypes.wav = false;
        second.sortColumn = COL_JAHR;
        second.sortAscending = false;
        second.prefill.kommentar = true;
        history.add(first);
        history.add(second);
    }

    // What the dialog shows while the menu is open at item `steps` (moved to by the keyboard),
    // and the key that closes the menu.
    void runMenu(int steps, Qt::Key closeWith)
    {
        rhtest::whenMenuOpens([this, steps, closeWith](QMenu* menu) {
            menuItems.clear();
            for (const QAction* a : menu->actions())
                menuItems.push_back(a->text());
            for (int i = 0; i < steps; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            whileOpen = dialog->shownCriteria();
            QTest::keyClick(menu, closeWith);
        });
        dialog->historyButton()->click();
    }

    rh::SearchCriteria first, second;
    std::vector<QString> menuItems;
    rh::SearchCriteria whileOpen;
};

TEST_F(SearchHistoryTest, HighlightPreviewsAndEscRestores)
{
    add("/m/1.mp3");
    open();
    QTest::keyClicks(edit("Titel"), "jetzt");
    QTest::keyClicks(edit("JahrBis"), "2001");
    radio("AngezeigteZeilen")->click();
    const rh::SearchCriteria before = dialog->shownCriteria();

    runMenu(2, Qt::Key_Escape);

    EXPECT_EQ(menuItems, (std::vector<QString> {QStringLiteral("Historie 1"), QStringLiteral("Historie 2")}));
    // The preview shows the second search (the scope is not part of the history).
    EXPECT_EQ(whileOpen.interpret, "zweite");
    EXPECT_EQ(whileOpen.titel, "");
    EXPECT_EQ(whileOpen.genre, "Jazz");
    EXPECT_TRUE(whileOpen.oder);
    EXPECT_EQ(whileOpen.sortColumn, COL_JAHR);
    EXPECT_EQ(whileOpen.scope, rh::SearchScope::Displayed);
    // ESC: everything as before the menu opened.
    EXPECT_EQ(dialog->shownCriteria(), before);
    EXPECT_EQ(text("Titel"), "jetzt");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SearchHistoryTest, ChoosingKeepsTheEntry)
{
    open();
    QTest::keyClicks(edit("Titel"), "jetzt");
    runMenu(2, Qt::Key_Return);

    const rh::SearchCriteria& expected = second;
    EXPECT_EQ(dialog->shownCriteria(), expected);
    EXPECT_EQ(text("Titel"), "");
    EXPECT_TRUE(check("Umdrehen")->isChecked());
    EXPECT_FALSE(check("WAV")->isChecked());
    EXPECT_TRUE(check("MitKommentar")->isChecked());
    EXPECT_EQ(combo("Sortierspalte")->currentText(), QStringLiteral("Jahr"));

    // The chosen entry goes back as it was: OK adds no second copy of it.
    button("OK")->click();
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(criteria.interpret, "zweite");
}

TEST_F(SearchHistoryTest, MovingOnPreviewsEachItem)
{
    open();
    runMenu(1, Qt::Key_Escape);
    EXPECT_EQ(whileOpen.titel, "erste");
    EXPECT_EQ(whileOpen.genre, "Rock");
    EXPECT_EQ(text("Titel"), "");
}

TEST_F(SearchHistoryTest, EmptyHistoryOpensNoMenu)
{
    history = rh::SearchHistory {};
    open();
    dialog->historyButton()->click(); // returns at once; a menu would wait for the user
    EXPECT_EQ(dialog->historyButton()->openMenu(), nullptr);
}

TEST_F(SearchHistoryTest, ElevenSearchesLeaveTheLastTenInTheMenu)
{
    history = rh::SearchHistory {};
    for (int i = 1; i <= 11; ++i) {
        open();
        QTest::keyClicks(edit("Titel"), QStringLiteral("suche %1").arg(i));
        button("OK")->click();
    }
    open();
    runMenu(1, Qt::Key_Escape);
    EXPECT_EQ(menuItems.size(), 10u);
    EXPECT_EQ(whileOpen.titel, "suche 2");
}

} // namespace
