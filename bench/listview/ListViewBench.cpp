// How the list behaves with a million rows (offscreen): each step of a user's first minute
// with a large project, against a reference measured in the same run.
//   rillenhof_list_bench [rows]
#include "core/base/MemoryPolicy.h"
#include "core/document/RillenhofDoc.h"
#include "core/catalogue/SettingsFile.h"
#include "core/ordering/RecordSort.h"
#include "gui/listview/MyListView.h"
#include "gui/listview/ProjectListModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <chrono>
#include <cstdio>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::unique_ptr<CListData> syntheticRecord(std::mt19937& rng, int i)
{
    static const char* const words[] = {"Love", "Night", "Blue", "River", "Fire", "Heart", "Road", "Rain", "Gold", "Dream"};
    auto r = std::make_unique<CListData>();
    auto word = [&] { return std::string(words[rng() % 10]); };
    r->setTitel(word() + " " + word() + " " + std::to_string(i));
    r->setInterpret(word() + " Band");
    r->setAlbum(word() + " " + word());
    r->setGenre(word());
    r->setDateiname("/musik/" + std::string(r->interpret()) + "/" + std::to_string(i) + ".mp3");
    r->m_nDateityp = DATEITYP_MP3;
    r->m_nTrack = static_cast<int>(rng() % 20);
    r->m_nJahr = 1960 + static_cast<int>(rng() % 60);
    r->m_nLaenge = 120 + static_cast<int>(rng() % 300);
    r->m_nDateigroesse = 3000000 + static_cast<int>(rng() % 5000000);
    return r;
}

void settle(QWidget& w)
{
    w.repaint();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    rh::keepFreedMemoryForReuse();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rh::useSettingsFile(std::string()); // memory only: the bench never touches the user's settings
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;

    rh::CRillenhofDoc doc;
    std::mt19937 rng(7);
    auto t = Clock::now();
    for (int i = 0; i < rows; ++i)
        doc.setDisplayed(doc.appendRecord(syntheticRecord(rng, i)), true);
    const double build = msSince(t);

    rh::CMyListView view(doc);
    doc.setEnvironment({nullptr, nullptr, nullptr, &view, nullptr, nullptr});
    view.resize(1200, 800);
    view.show();
    settle(view);

    t = Clock::now();
    view.setRowCount(doc.displayedCount());
    settle(view);
    const double open = msSince(t);

    t = Clock::now();
    view.scrollToBottom();
    settle(view);
    const double toEnd = msSince(t);

    // Reference for the sort: the same sort on a copy of the rows, without any window.
    std::vector<CListData*> copy = doc.displayedRows();
    COMPAREPARAMETER byTitle;
    byTitle.addKey(COL_TITEL, -1);
    t = Clock::now();
    rh::sortRecords(copy, byTitle);
    const double plainSort = msSince(t);

    QHeaderView* header = view.horizontalHeader();
    t = Clock::now();
    emit header->sectionClicked(view.columns().listColumnOf(COL_TITEL));
    settle(view);
    const double headerSort = msSince(t);

    t = Clock::now();
    view.SetRowMarks(rh::MARK_ALL);
    settle(view);
    const double selectAll = msSince(t);

    t = Clock::now();
    view.SetRowMarks(rh::MARK_INVERT);
    view.SetRowMarks(rh::MARK_INVERT);
    settle(view);
    const double invertTwice = msSince(t);

    std::printf("rows                         %d\n", rows);
    std::printf("make records (reference)     %8.1f ms\n", build);
    std::printf("open: row count + paint      %8.1f ms  (%.3f x reference)\n", open, open / build);
    std::printf("scroll to the end + paint    %8.1f ms\n", toEnd);
    std::printf("sort without window (ref.)   %8.1f ms\n", plainSort);
    std::printf("header click sort + paint    %8.1f ms  (%.2f x reference)\n", headerSort, headerSort / plainSort);
    std::printf("select all + counts          %8.1f ms\n", selectAll);
    std::printf("invert twice + counts        %8.1f ms\n", invertTwice);
    return 0;
}
