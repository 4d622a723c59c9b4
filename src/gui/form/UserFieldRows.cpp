/*
 * Builds three label-and-list pairs once, names them with the form's control ids, and binds each
 * list to its own choice section; applySettings then places them by hand. It measures each label's
 * text, lets rh::placeUserRows compute positions and widths, and sets absolute geometry on the
 * shown pairs instead of using a layout. Because no layout is used, the widget's own fixed size
 * has to be worked out from those placements. The constructor ends with applySettings, so the rows
 * match the settings from the start.
 */
#include "gui/form/UserFieldRows.h"

#include "core/app/FormFields.h"
#include "core/app/UserFieldRows.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/widgets/MyComboBox.h"

#include <QLabel>

namespace {
// The labels' top inside the row; the lists sit kUserListRaise above it.
constexpr int kLabelTop = 8;
} // namespace

CUserFieldRows::CUserFieldRows(QWidget* parent)
    : QWidget(parent)
{
    const int listIds[3] = {rh::form::kUser1, rh::form::kUser2, rh::form::kUser3};
    const std::string_view sections[3] = {rh::kCbUser1, rh::kCbUser2, rh::kCbUser3};
    for (size_t i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QStringLiteral("ctl%1").arg(rh::form::kUserLabels[i]));
        m_lists[i] = new CMyComboBox(this);
        m_lists[i]->setObjectName(QStringLiteral("ctl%1").arg(listIds[i]));
        m_lists[i]->setSection(std::string(sections[i]));
    }
    applySettings();
}

void CUserFieldRows::applySettings()
{
    const auto settings = rh::userFieldSettings(rh::settings());
    std::array<int, 3> textWidths {};
    for (size_t i = 0; i < 3; ++i) {
        m_labels[i]->setText(QString::fromStdString(settings[i].label));
        // The measured text width goes to placeUserRows, so each label is exactly as wide as the
        // user's text in the current font.
        textWidths[i] = m_labels[i]->fontMetrics().horizontalAdvance(m_labels[i]->text());
    }

    const auto places = rh::placeUserRows(settings, textWidths);
    // `right` ends as the right edge of the last shown row in index order, and `bottom` as the
    // lowest list bottom among the shown rows.
    int right = 0;
    int bottom = 0;
    for (size_t i = 0; i < 3; ++i) {
        const rh::UserRowPlacement& p = places[i];
        m_labels[i]->setVisible(p.shown);
        m_lists[i]->setVisible(p.shown);
        if (!p.shown)
            continue;
        const int labelHeight = m_labels[i]->sizeHint().height();
        const int listHeight = m_lists[i]->sizeHint().height();
        m_labels[i]->setGeometry(p.labelX, kLabelTop, p.labelWidth, labelHeight);
        // Each list sits kUserListRaise above its label's top, so its top is kLabelTop -
        // kUserListRaise.
        m_lists[i]->setGeometry(p.listX, kLabelTop - rh::kUserListRaise, p.listWidth, listHeight);
        right = p.listX + p.listWidth;
        bottom = std::max(bottom, kLabelTop - rh::kUserListRaise + listHeight);
    }
    m_extraHeight = rh::userRowsExtraHeight(settings);
    // With no row shown, the widget is 0 high and hidden. Otherwise its height is at least
    // m_extraHeight, even when the lists end higher than that.
    setFixedSize(right, m_extraHeight > 0 ? std::max(bottom, m_extraHeight) : 0);
    setVisible(m_extraHeight > 0);
}
