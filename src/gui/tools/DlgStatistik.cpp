/*
 * Builds the statistics window: four chart tabs (years with a decade or single-year switch,
 * genres, file types, bit rates) and a table tab, all fed from one CollectionStats computed from
 * the document's displayed rows. Document hints restart a single-shot timer. Its timeout calls
 * refresh, which recomputes m_stats and then calls redraw. redraw replaces every chart and refills
 * the table from m_stats, so the click handlers are rebuilt on each redraw. Clicks on bars, slices
 * or gap rows pass a bucket to chooseBucket, which turns it into criteria for the search callback.
 * The window registers as a document observer in the constructor and removes itself in the
 * destructor.
 */
#include "gui/tools/DlgStatistik.h"

#include "core/base/TextHelpers.h"
#include "core/document/RillenhofDoc.h"
#include "core/statistics/StatsCriteria.h"
#include "core/statistics/StatsText.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/tools/StatsCharts.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Edits in the form arrive keystroke by keystroke: the figures follow once they rest.
constexpr int kRefreshDelayMs = 250;

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// setChart hands the new chart to the view and only releases the old one, so the old chart is
// deleted here once the view no longer shows it. The click and hover connections made with that
// chart as context go with it.
void replaceChart(QChartView* view, QChart* chart)
{
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace

CDlgStatistik::CDlgStatistik(rh::CRillenhofDoc& doc, Search search, QWidget* parent)
    : CModelessMain(parent), m_doc(doc), m_search(std::move(search))
{
    setObjectName(QStringLiteral("CDlgStatistik"));
    setWindowTitle(QStringLiteral("Statistik"));

    m_tabs = new QTabWidget(content());
    m_tabs->setObjectName(QStringLiteral("Diagramme"));

    auto* yearSwitch = new QWidget;
    auto* switchRow = new QHBoxLayout(yearSwitch);
    switchRow->setContentsMargins(0, 0, 0, 0);
    m_decades = new QRadioButton(QStringLiteral("Jahrzehnte"), yearSwitch);
    m_decades->setObjectName(QStringLiteral("Jahrzehnte"));
    m_singleYears = new QRadioButton(QStringLiteral("Einzelne Jahre"), yearSwitch);
    m_singleYears->setObjectName(QStringLiteral("EinzelneJahre"));
    // Both radio buttons share one parent and are auto-exclusive, so a switch in either direction
    // toggles m_decades, and its single connection covers both.
    m_decades->setChecked(true);
    switchRow->addWidget(m_decades);
    switchRow->addWidget(m_singleYears);
    switchRow->addStretch(1);
    connect(m_decades, &QRadioButton::toggled, this, &CDlgStatistik::redraw);

    // The year switch sits on the same page as the year chart, above it. The tab order becomes
    // Jahre, Genres, Dateitypen, Bit-Raten, then Übersicht.
    m_years = addChartTab(QStringLiteral("Jahre"), "Jahre", yearSwitch);
    m_genres = addChartTab(QStringLiteral("Genres"), "Genres");
    m_types = addChartTab(QStringLiteral("Dateitypen"), "Dateitypen");
    m_bitRates = addChartTab(QStringLiteral("Bit-Raten"), "BitRaten");

    m_table = new QTableWidget(0, 3);
    m_table->setObjectName(QStringLiteral("Uebersicht"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Angabe"), QStringLiteral("Wert"), QStringLiteral("Anteil")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tabs->addTab(m_table, QStringLiteral("Übersicht"));
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        // The gaps fill the last m_stats.gaps.size() rows of the table. For example, with 4 fixed
        // lines and 3 gaps, clicking row 5 gives 5 - (7 - 3) = 1, the second gap. Clicking row 2
        // gives -2 and is ignored.
        const int gap = row - (m_table->rowCount() - static_cast<int>(m_stats.gaps.size()));
        if (gap >= 0 && gap < static_cast<int>(m_stats.gaps.size()))
            chooseBucket(m_stats.gaps[static_cast<size_t>(gap)]);
    });

    auto* hint = new QLabel(QStringLiteral("Ein Klick auf einen Balken, ein Tortenstück oder eine Lücke zeigt genau "
                                           "diese Zeilen in der Liste."),
                            content());
    hint->setWordWrap(true);
    m_save = new QPushButton(QStringLiteral("Als Bild speichern ..."), content());
    m_save->setObjectName(QStringLiteral("AlsBildSpeichern"));
    m_save->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &CDlgStatistik::saveImageAsked);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(m_save);
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);

    // Each hint restarts the single-shot timer, so a burst of hints less than 250 ms apart ends in
    // a single refresh.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(kRefreshDelayMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &CDlgStatistik::refresh);

    resize(820, 560);
    // The first refresh fills the charts and the table before the window is shown; later changes
    // arrive through onDocUpdate.
    m_doc.addObserver(this);
    refresh();
}

CDlgStatistik::~CDlgStatistik()
{
    m_doc.removeObserver(this);
}

QChartView* CDlgStatistik::addChartTab(const QString& title, const char* name, QWidget* above)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    if (above)
        layout->addWidget(above);
    auto* view = new QChartView(page);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(360, 240);
    layout->addWidget(view, 1);
    m_tabs->addTab(page, title);
    return view;
}

void CDlgStatistik::onDocUpdate(rh::DocHint hint, CListData*)
{
    // Any other hint leaves the figures as they are; start() on a running timer begins the delay
    // anew.
    if (hint == rh::HINT_REFRESH || hint == rh::HINT_RECORD_CHANGED || hint == rh::HINT_CLEAR_LIST)
        m_refreshTimer->start();
}

void CDlgStatistik::changeEvent(QEvent* event)
{
    // The m_table check skips palette changes that arrive while the constructor is still building.
    // m_table is set after the radio buttons and chart views that redraw reads.
    CModelessMain::changeEvent(event);
    // Another colour scheme: the charts take the new palette.
    if (event->type() == QEvent::PaletteChange && m_table)
        redraw();
}

void CDlgStatistik::refresh()
{
    // refresh is also called directly (constructor, public callers), so a pending timer is stopped
    // to avoid computing the same figures twice.
    m_refreshTimer->stop();
    // Only the rows the list displays are counted, not the whole collection.
    m_stats = rh::computeCollectionStats(m_doc.displayedRows());
    redraw();
}

void CDlgStatistik::chooseBucket(const rh::StatsBucket& bucket)
{
    if (const auto criteria = rh::criteriaForBucket(bucket))
        m_search(*criteria);
}

void CDlgStatistik::redraw()
{
    // The palette goes to every chart, so a colour scheme change (see changeEvent) recolours them
    // on redraw.
    const QPalette& pal = palette();
    const QString rows = qs(rh::numberText(m_stats.rows));
    const bool decades = m_decades->isChecked();
    const std::vector<rh::StatsBucket>& years = decades ? m_stats.decades : m_stats.years;
    // Each handler keeps a pointer to a vector inside m_stats, not a copy, and indexes it with the
    // bucket index the chart reports. The pointer stays valid because m_stats is a member, and
    // redraw rebuilds the handlers whenever the figures change.
    const auto clickOn = [this](const std::vector<rh::StatsBucket>* list) {
        return [this, list](int i) {
            // A copy: the search refreshes the figures the bucket belongs to.
            const rh::StatsBucket bucket = (*list)[static_cast<size_t>(i)];
            chooseBucket(bucket);
        };
    };
    // The year chart uses upright bars, and its title carries the total row count, in the decade
    // or single-year wording.
    replaceChart(m_years, rh::makeBarChart((decades ? QStringLiteral("Zeilen nach Jahrzehnt (%1 Zeilen)")
                                                    : QStringLiteral("Zeilen nach Jahr (%1 Zeilen)"))
                                               .arg(rows),
                                           years, false, pal, clickOn(&years)));
    // Genres use lying bars (true), which keeps long genre names readable on the left axis.
    replaceChart(m_genres, rh::makeBarChart(QStringLiteral("Zeilen nach Genre (die 20 häufigsten)"), m_stats.genres, true,
                                            pal, clickOn(&m_stats.genres)));
    replaceChart(m_types, rh::makePieChart(QStringLiteral("Zeilen nach Dateityp"), m_stats.fileTypes, pal,
                                           clickOn(&m_stats.fileTypes)));
    replaceChart(m_bitRates, rh::makeBarChart(QStringLiteral("Zeilen nach Bit-Rate"), m_stats.bitRates, false, pal,
                                              clickOn(&m_stats.bitRates)));

    struct Line {
        QString name, value, share;
    };
    // The four fixed lines leave the share column empty. The average bit rate shows "-" when no
    // row has a bit rate, so no average over zero rows is printed.
    std::vector<Line> lines {
        {QStringLiteral("Zeilen"), rows, {}},
        {QStringLiteral("Spielzeit (h:mm:ss)"), qs(rh::playingTimeText(m_stats.seconds)), {}},
        {QStringLiteral("Größe"), qs(rh::numberText(m_stats.bytes)) + QStringLiteral(" Bytes"), {}},
        {QStringLiteral("Mittlere Bit-Rate"),
         m_stats.rowsWithBitRate ? QStringLiteral("%1 kbit/s").arg(qRound(m_stats.averageBitRate)) : QStringLiteral("-"),
         {}},
    };
    // The gaps come last: cellClicked counts them from the end.
    for (const rh::StatsBucket& gap : m_stats.gaps)
        lines.push_back({rh::bucketLabel(gap), qs(rh::numberText(gap.rows)), qs(rh::shareText(gap.rows, m_stats.rows))});
    // setRowCount drops rows left from a longer previous table; every remaining cell then gets a
    // new item.
    m_table->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        const Line& line = lines[static_cast<size_t>(r)];
        const QString texts[] = {line.name, line.value, line.share};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Value and share columns are right-aligned so the numbers line up; names stay left.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
    // Columns are sized after filling; the header keeps column 0 stretched.
    m_table->resizeColumnsToContents();
}

bool CDlgStatistik::saveImage(const QString& path)
{
    QWidget* page = m_tabs->currentWidget();
    // The Übersicht tab is the table itself and has no chart view child, so the whole current page
    // is grabbed instead.
    auto* view = page ? page->findChild<QChartView*>() : nullptr;
    const QPixmap picture = view ? view->grab() : m_tabs->currentWidget()->grab();
    // Written beside the target and renamed over it: a failed write leaves no half picture.
    QSaveFile file(path);
    // Either failure, opening or writing the PNG, discards the temporary file, and the existing
    // file stays untouched. Otherwise commit renames it over the target and reports whether that
    // worked.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void CDlgStatistik::saveImageAsked()
{
    // The question before replacing a file is asked here, after the suffix is added.
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Als Bild speichern"), QString(),
                                                QStringLiteral("PNG-Bilder (*.png)"), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // A missing suffix is added, for example "chart" becomes "chart.png", while "Bild.PNG" is kept
    // as it is. The file therefore exists check below sees the name actually written.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    const std::string shown = QFileInfo(path).fileName().toStdString();
    // Only the file name, not the full path, appears in the question; any answer but Yes leaves
    // the file alone.
    if (QFileInfo::exists(path)
        && rh::MessageBoxes::show(this, rh::MessageKind::YesNo,
                                  "Die Datei \"" + shown + "\" gibt es schon. Soll sie ersetzt werden?")
               != rh::Button::Yes)
        return;
    // A failed write is reported with the same short file name.
    if (!saveImage(path))
        rh::MessageBoxes::show(this, rh::MessageKind::Error, "Das Bild konnte nicht geschrieben werden: " + shown);
}
