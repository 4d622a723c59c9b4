#pragma once
// CSearchHistoryButton, "Historie ...": a menu of the confirmed searches, "Historie 1" being
// the oldest. Pointing at an item shows its criteria in the dialog at once, choosing it keeps
// them, and leaving the menu without a choice (ESC, a click outside) shows again what the
// dialog showed before the menu opened.
#include "core/search/SearchCriteria.h"

#include <QPushButton>

class QMenu;

namespace rh {
class SearchHistory;
}

// The dialog side the button works on: the criteria its controls show.
class SearchCriteriaView {
public:
    virtual ~SearchCriteriaView() = default;
    virtual rh::SearchCriteria shownCriteria() const = 0;
    virtual void showCriteria(const rh::SearchCriteria& criteria) = 0;
};

class CSearchHistoryButton : public QPushButton {
    Q_OBJECT
public:
    CSearchHistoryButton(const rh::SearchHistory& history, SearchCriteriaView& view, QWidget* parent = nullptr);

    // Opens the menu and waits for it to close (nothing with an empty history).
    void showHistoryMenu();

    // The menu while it is open (tests drive it like a user); null otherwise.
    QMenu* openMenu() const { return m_menu; }

private:
    void preview(const QAction* item);
    void showEntry(size_t index);

    const rh::SearchHistory& m_history;
    SearchCriteriaView& m_view;
    QMenu* m_menu = nullptr;
};
