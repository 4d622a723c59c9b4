#pragma once
// Helpers of the record form tests: records of real audio files and reading back what the
// settings file holds.
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsFile.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace rhtest {

inline CListData recordOf(const std::string& path)
{
    CListData r(path);
    r.setDateitypFromPath();
    return r;
}

inline std::vector<std::string> sectionValues(std::string_view section)
{
    std::vector<std::string> values = rh::settings().readSection(section).values;
    std::sort(values.begin(), values.end());
    return values;
}

// The colour of a field's background as it is painted (inside the frame, right of the text).
inline QColor backgroundOf(QWidget* field)
{
    const QImage shot = field->grab().toImage();
    return shot.pixelColor(shot.width() - 5, shot.height() / 2);
}

} // namespace rhtest
