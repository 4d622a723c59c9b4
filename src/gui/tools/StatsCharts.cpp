/*
 * Builds QChart objects from StatsBucket vectors for the statistics window. newChart sets the
 * title, switches off animation and sets margins. makeBarChart and makePieChart then add series
 * and axes, and paint finally recolours the chart from the palette. Bar and slice signals are
 * connected with the chart as context, so they end when the chart is deleted. Each click reports
 * the bucket's index in the vector passed in, not the bar's position on screen.
 */
#include "gui/tools/StatsCharts.h"

#include "core/base/Text.h"
#include "core/base/TextHelpers.h"
#include "core/statistics/StatsText.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QHorizontalBarSeries>
#include <QPalette>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace rh {
namespace {

// Bars of more categories than this get their labels turned upright.
constexpr int kUprightLabelsFrom = 12;

// Reads chart->axes(), so it has to run after the axes are added; makeBarChart calls it after
// addAxis.
void paint(QChart* chart, const QPalette& palette)
{
    chart->setBackgroundBrush(palette.brush(QPalette::Base));
    chart->setTitleBrush(palette.brush(QPalette::Text));
    chart->legend()->setLabelColor(palette.color(QPalette::Text));
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(palette.brush(QPalette::Text));
        axis->setTitleBrush(palette.brush(QPalette::Text));
        axis->setLinePenColor(palette.color(QPalette::Mid));
        axis->setGridLineColor(palette.color(QPalette::Midlight));
    }
}

QChart* newChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

} // namespace

QString bucketLabel(const StatsBucket& bucket)
{
    // The stored label bytes go through displayUtf8 before becoming a QString.
    return QString::fromStdString(displayUtf8(bucket.label));
}

QString bucketDetail(const StatsBucket& bucket)
{
    return QStringLiteral("%1: %2 Zeilen, Spielzeit %3")
        .arg(bucketLabel(bucket), QString::fromStdString(numberText(bucket.rows)),
             QString::fromStdString(playingTimeText(bucket.seconds)));
}

QChart* makeBarChart(const QString& title, const std::vector<StatsBucket>& buckets, bool lying,
                     const QPalette& palette, BucketClick clicked)
{
    QChart* chart = newChart(title);
    auto* set = new QBarSet(QStringLiteral("Zeilen"));
    set->setColor(palette.color(QPalette::Highlight));
    set->setBorderColor(palette.color(QPalette::Highlight).darker(130));
    QStringList categories;
    int64_t most = 0;
    // Lying bars read from the top: the first bucket goes last on the axis.
    std::vector<int> order(buckets.size());
    // order maps bar position to bucket index. With three buckets lying, order is {2,1,0}, so bar
    // 0 at the bottom shows bucket 2 and the first bucket ends at the top.
    for (size_t i = 0; i < buckets.size(); ++i)
        order[i] = static_cast<int>(lying ? buckets.size() - 1 - i : i);
    for (int i : order) {
        const StatsBucket& b = buckets[static_cast<size_t>(i)];
        *set << static_cast<qreal>(b.rows);
        categories << bucketLabel(b);
        // The largest count sets the top of the value axis below.
        most = std::max(most, b.rows);
    }
    QAbstractBarSeries* series = lying ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                       : static_cast<QAbstractBarSeries*>(new QBarSeries);
    series->append(set);
    series->setBarWidth(0.8);
    chart->addSeries(series);
    chart->legend()->hide();

    auto* names = new QBarCategoryAxis;
    names->append(categories);
    // Only standing bars turn labels upright, from 12 categories on. Lying bars have their names
    // on the vertical axis.
    if (!lying && categories.size() >= kUprightLabelsFrom)
        names->setLabelsAngle(-90);
    auto* counts = new QValueAxis;
    // The top is 5% above the largest count and at least 1, so an empty or all-zero chart still
    // has a range. For example, most = 200 gives 210, which applyNiceNumbers then rounds to
    // tick-friendly values.
    counts->setRange(0, static_cast<qreal>(std::max<int64_t>(most, 1)) * 1.05);
    counts->setLabelFormat(QStringLiteral("%.0f"));
    counts->applyNiceNumbers();
    counts->setTitleText(QStringLiteral("Zeilen"));
    chart->addAxis(names, lying ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(counts, lying ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(names);
    series->attachAxis(counts);
    paint(chart, palette);

    // The lambda copies order, a local vector, so the mapping outlives this function.
    const auto bucketAt = [order](int bar) { return order[static_cast<size_t>(bar)]; };
    QObject::connect(set, &QBarSet::clicked, chart, [clicked, bucketAt](int bar) { clicked(bucketAt(bar)); });
    // buckets is captured by value, so tooltips read their own copy, not the caller's vector.
    QObject::connect(set, &QBarSet::hovered, chart, [buckets, bucketAt](bool on, int bar) {
        if (on)
            QToolTip::showText(QCursor::pos(), bucketDetail(buckets[static_cast<size_t>(bucketAt(bar))]));
        else
            QToolTip::hideText();
    });
    return chart;
}

QChart* makePieChart(const QString& title, const std::vector<StatsBucket>& buckets, const QPalette& palette,
                     BucketClick clicked)
{
    QChart* chart = newChart(title);
    auto* series = new QPieSeries;
    // The sum of all rows is the base for each slice's share in its label.
    int64_t total = 0;
    for (const StatsBucket& b : buckets)
        total += b.rows;
    for (size_t i = 0; i < buckets.size(); ++i) {
        const StatsBucket& b = buckets[i];
        QPieSlice* slice = series->append(
            QStringLiteral("%1 (%2)").arg(bucketLabel(b), QString::fromStdString(shareText(b.rows, total))),
            static_cast<qreal>(b.rows));
        slice->setLabelVisible(true);
        slice->setLabelBrush(palette.brush(QPalette::Text));
        slice->setBorderColor(palette.color(QPalette::Base));
        const int index = static_cast<int>(i);
        // Slices are appended in bucket order, so the loop index is the bucket index directly.
        QObject::connect(slice, &QPieSlice::clicked, chart, [clicked, index] { clicked(index); });
        // The detail text is computed once here; the slice is pulled out while the pointer is over
        // it.
        QObject::connect(slice, &QPieSlice::hovered, chart, [slice, detail = bucketDetail(b)](bool on) {
            slice->setExploded(on);
            if (on)
                QToolTip::showText(QCursor::pos(), detail);
        });
    }
    series->setPieSize(0.7);
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
    paint(chart, palette);
    return chart;
}

} // namespace rh
