#pragma once
// The charts of the statistics window, made from the buckets of CollectionStats: bars (upright
// or lying, for long names) and a pie. `clicked(i)` gets the index of the bucket clicked.
// Colours come from the palette, so every colour scheme keeps the texts readable.
#include "core/statistics/CollectionStats.h"

#include <QString>

#include <functional>
#include <vector>

class QChart;
class QPalette;

namespace rh {

using BucketClick = std::function<void(int index)>;

QChart* makeBarChart(const QString& title, const std::vector<StatsBucket>& buckets, bool lying,
                     const QPalette& palette, BucketClick clicked);
QChart* makePieChart(const QString& title, const std::vector<StatsBucket>& buckets, const QPalette& palette,
                     BucketClick clicked);

// The text of a bucket for the screen: its label (bytes that are not UTF-8 as Windows-1252).
QString bucketLabel(const StatsBucket& bucket);
// "1.234 Zeilen, 12:34:56" for tooltips.
QString bucketDetail(const StatsBucket& bucket);

} // namespace rh
