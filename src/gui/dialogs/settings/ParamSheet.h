#pragma once
// A modal property sheet of parameter pages with "OK", "Abbrechen" and "Übernehmen": a range
// error shows 341 and keeps the focus in its field; confirming writes every changed page.
#include "gui/widgets/BasisDialog.h"

#include <functional>
#include <vector>

class QPushButton;
class QTabWidget;

namespace rh {

class ParamPage;

class ParamSheet : public CBasisDialog {
    Q_OBJECT
public:
    ParamSheet(const QString& caption, QWidget* parent);

    void addPage(ParamPage* page, const QString& title);
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* applyButton() const { return m_apply; }
    // After changed pages were written ("OK" or "Übernehmen").
    void setAfterWrite(std::function<void()> afterWrite) { m_afterWrite = std::move(afterWrite); }

    // Checks every changed page, then writes them; false (and nothing written) on a range error.
    bool apply();

    void accept() override;

private:
    QTabWidget* m_tabs;
    QPushButton* m_apply;
    std::vector<ParamPage*> m_pages;
    std::function<void()> m_afterWrite;
};

} // namespace rh
