/*
 * Tests the ranking of duplicate rows. rankRulesOf turns a comma-separated setting into an order
 * of the four rank rules, and rankRulesText writes it back. orderBestFirst sorts a group by those
 * rules, and markAllButBest marks every row of each group except the first and clears that row's
 * mark.
 */
#include "core/catalogue/ListData.h"
#include "core/duplicates/DuplicateRanking.h"
#include "core/duplicates/DuplicateSearch.h"

#include <gtest/gtest.h>

#include <memory>

using namespace rh;

namespace {

TEST(DuplicateRanking, TheSettingOrdersTheRulesAndTheRestFollow)
{
    using R = RankRule;
    // An empty setting gives the default order. Named rules come first, while an unknown name and
    // a repeated one are ignored, and the rules not named follow in default order.
    const std::pair<const char*, std::vector<RankRule>> cases[] = {
        {"", {R::Lossless, R::BitRate, R::Length, R::ListDate}},
        {"bitrate, laenge", {R::BitRate, R::Length, R::Lossless, R::ListDate}},
        {"listendatum,unsinn,listendatum,verlustfrei", {R::ListDate, R::Lossless, R::BitRate, R::Length}},
    };
    for (const auto& [setting, rules] : cases) {
        EXPECT_EQ(rankRulesOf(setting), rules) << setting;
        // Writing the rules as text and reading them back gives the same order.
        EXPECT_EQ(rankRulesOf(rankRulesText(rules)), rules) << setting;
    }
}

// Holds the values each test row gets: file name, bit rate, length and list date.
struct Row {
    const char* name;
    int bitRate;
    int length;
    double listDate;
};

// Best first under the default order and under one that puts the bit rate first.
TEST(DuplicateRanking, BestFirst)
{
    const Row rows[] = {
        {"a.mp3", 320, 200, 3.0}, {"b.flac", 0, 200, 5.0}, {"c.mp3", 320, 210, 4.0},
        {"d.mp3", 128, 200, 1.0}, {"e.mp3", 320, 210, 2.0}, {"f.wav", 1411, 200, 6.0},
    };
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<CListData*> group;
    for (const Row& r : rows) {
        auto row = std::make_unique<CListData>(r.name);
        row->setDateitypFromPath();
        // Only the wav row gets the version PCM.
        row->setVersion(std::string_view(r.name).ends_with(".wav") ? "PCM" : "");
        row->m_nBitRate = r.bitRate;
        row->m_nLaenge = r.length;
        row->setDateListe(DateTime(r.listDate));
        group.push_back(row.get());
        owned.push_back(std::move(row));
    }
    // The group is taken by value, so each call sorts its own copy of the original order.
    const auto names = [&](std::vector<CListData*> g, const char* setting) {
        orderBestFirst(g, rankRulesOf(setting));
        std::string out;
        for (const CListData* row : g)
            out += row->dateiname().substr(0, 1);
        return out;
    };
    // f and b come first, f by its higher bit rate; then e and c (320, 210), where e's earlier
    // list date wins; then a, then d.
    EXPECT_EQ(names(group, ""), "fbecad");
    // f has the highest bit rate; the three 320 rows follow by earlier list date (e 2.0, a 3.0, c
    // 4.0), then d at 128 and b at 0.
    EXPECT_EQ(names(group, "bitrate,listendatum"), "feacdb");
    // With the list date first and all dates different, the rows run from 1.0 to 6.0.
    EXPECT_EQ(names(group, "listendatum"), "deacbf");
}

TEST(DuplicateRanking, AllButTheBestOfEachGroupAreMarked)
{
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<std::vector<CListData*>> groups(2);
    // Rows 0 and 1 form the first group and rows 2 to 4 the second; only row 0 starts marked.
    for (int i = 0; i < 5; ++i) {
        owned.push_back(std::make_unique<CListData>("x.mp3"));
        owned.back()->setMarked(i == 0);
        groups[i < 2 ? 0 : 1].push_back(owned.back().get());
    }
    // One row stays unmarked in the first group and two are marked in the second, so three in all;
    // row 0 loses its earlier mark.
    EXPECT_EQ(markAllButBest(groups), 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(owned[i]->isMarked(), i != 0 && i != 2) << i;
}

} // namespace
