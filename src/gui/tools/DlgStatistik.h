#pragma once
// CDlgStatistik, "Statistik": a tool window with the figures of the displayed rows as charts
// (bars by decade or year, by genre, a pie by file type, a bit-rate histogram) and a table of
// totals and gaps. A click on a bar, slice or gap runs the search that shows exactly those
// rows; the window follows the list through the document's update hints. "Als Bild
// speichern" writes the chart on show as PNG.
#include "core/document/DocPorts.h"
#include "core/search/SearchCriteria.h"
#include "core/statistics/CollectionStats.h"
#include "gui/frame/ModelessMain.h"

#include <functional>

class QChartView;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace rh {
class CRillenhofDoc;
}

class CDlgStatistik : public CModelessMain, public rh::DocObserver {
    Q_OBJECT
public:
    using Search = std::function<void(const rh::SearchCriteria&)>;

    // `search` runs a search as the search dialog's OK does.
    CDlgStatistik(rh::CRillenhofDoc& doc, Search search, QWidget* parent = nullptr);
    ~CDlgStatistik() override;

    // Computes the figures of the displayed rows anew and redraws.
    void refresh();
    const rh::CollectionStats& stats() const { return m_stats; }

    // The search of a bucket, as a click runs it (nothing for buckets without one).
    void chooseBucket(const rh::StatsBucket& bucket);

    // Writes the chart on show (or the table) as PNG; false when it cannot be written.
    bool saveImage(const QString& path);

    QTabWidget* tabs() const { return m_tabs; }
    QChartView* yearChart() const { return m_years; }

    // DocObserver
    void onDocUpdate(rh::DocHint hint, CListData* record) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    void saveImageAsked();
    QChartView* addChartTab(const QString& title, const char* name, QWidget* above = nullptr);

    rh::CRillenhofDoc& m_doc;
    Search m_search;
    rh::CollectionStats m_stats;
    QTabWidget* m_tabs = nullptr;
    QRadioButton* m_decades = nullptr;
    QRadioButton* m_singleYears = nullptr;
    QChartView* m_years = nullptr;
    QChartView* m_genres = nullptr;
    QChartView* m_types = nullptr;
    QChartView* m_bitRates = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_save = nullptr;
    QTimer* m_refreshTimer = nullptr;
};
