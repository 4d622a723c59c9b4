/*
 * Drives the history menu. showHistoryMenu adds one action per history entry, holding its index as
 * data, and remembers the criteria the dialog showed before. While the menu is open, each hovered
 * action is previewed through showEntry. After the menu closes, the chosen entry is shown, or the
 * remembered criteria are put back. showEntry starts from the dialog's current criteria and lets
 * the history apply its entry to them.
 */
#include "gui/dialogs/search/SearchHistoryButton.h"

#include "core/search/SearchDialogRules.h"
#include "core/search/SearchHistory.h"

#include <QMenu>

CSearchHistoryButton::CSearchHistoryButton(const rh::SearchHistory& history, SearchCriteriaView& view,
                                           QWidget* parent)
    : QPushButton(QStringLiteral("Historie ..."), parent), m_history(history), m_view(view)
{
    setObjectName(QStringLiteral("Historie"));
    connect(this, &QPushButton::clicked, this, &CSearchHistoryButton::showHistoryMenu);
}

void CSearchHistoryButton::showHistoryMenu()
{
    // m_menu is set only while exec runs, so a second click cannot open a nested menu.
    if (m_history.empty() || m_menu)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("HistorieMenu"));
    for (size_t i = 0; i < m_history.size(); ++i) {
        // Labels count from 1, while the action data keeps the 0-based index.
        QAction* item = menu.addAction(QString::fromStdString(rh::historyItemText(static_cast<int>(i) + 1)));
        item->setData(static_cast<qulonglong>(i));
    }
    // What the dialog shows now comes back when the menu closes without a choice.
    const rh::SearchCriteria before = m_view.shownCriteria();
    connect(&menu, &QMenu::hovered, this, &CSearchHistoryButton::preview);

    m_menu = &menu;
    // exec blocks until the menu closes; meanwhile m_menu points at this stack-local menu.
    const QAction* chosen = menu.exec(mapToGlobal(rect().bottomLeft()));
    m_menu = nullptr;

    if (chosen && chosen->data().isValid())
        showEntry(chosen->data().toULongLong());
    else
        m_view.showCriteria(before);
}

void CSearchHistoryButton::preview(const QAction* item)
{
    if (item && item->data().isValid())
        showEntry(item->data().toULongLong());
}

void CSearchHistoryButton::showEntry(size_t index)
{
    if (index >= m_history.size())
        return;
    rh::SearchCriteria values = m_view.shownCriteria();
    m_history.apply(index, values);
    m_view.showCriteria(values);
}
