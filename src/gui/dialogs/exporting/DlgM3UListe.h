#pragma once
// CDlgM3UListe, "M3U - Liste schreiben" (dialog 186): writes the real paths of the row scope
// into a playlist file, one per line. Records do not change. Paths that cannot be a line of
// the playlist are listed afterwards.
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "gui/widgets/BasisDialog.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class RowScopeBox;

namespace rh {
class ErrorListPort;
}

class CDlgM3UListe : public CBasisDialog {
    Q_OBJECT
public:
    CDlgM3UListe(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent = nullptr);

    RowScopeBox* scopeBox() const { return m_scope; }
    QLineEdit* nameEdit() const { return m_name; }
    QPushButton* writeButton() const { return m_write; }

public slots:
    void accept() override; // "Schreiben"
    void reject() override;

private:
    void chooseName();

    rh::FileOpsRows m_rows;
    rh::ErrorListPort& m_errors;
    bool m_running = false;
    RowScopeBox* m_scope = nullptr;
    QLineEdit* m_name = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_write = nullptr;
};
