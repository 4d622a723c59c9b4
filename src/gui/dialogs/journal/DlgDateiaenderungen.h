#pragma once
// "Dateiänderungen ...": the journal of file changes (time, kind, files, project, state);
// "Rückgängig machen" undoes the chosen entry (an undo chosen is redone), with progress and
// ESC as the operation had. The undo itself, and what it does to the project's rows, is the
// caller's (`UndoRunner`).
#include "core/journal/JournalUndo.h"
#include "gui/widgets/BasisDialog.h"

#include <cstdint>
#include <functional>

class QProgressBar;
class QPushButton;
class QTableWidget;

namespace rh {
class ProgressPort;
}

class CDlgDateiaenderungen : public CBasisDialog {
    Q_OBJECT
public:
    using UndoRunner = std::function<rh::UndoSummary(uint64_t entry, rh::ProgressPort& progress)>;
    explicit CDlgDateiaenderungen(UndoRunner undo, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QPushButton* undoButton() const { return m_undo; }

public slots:
    void reject() override;

private:
    void fill();
    void undoChosen();

    UndoRunner m_runner;
    bool m_running = false;
    QTableWidget* m_table = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_undo = nullptr;
};
