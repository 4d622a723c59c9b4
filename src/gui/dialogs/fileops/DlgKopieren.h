#pragma once
// CDlgKopieren, "Kopieren" (dialog 230): copies the files of the row scope into a target
// folder, below it in the sources' folders or flat, optionally with a running number before
// each name; taken names get "_n", nothing is replaced. The dialog stays open with its log;
// "Abbrechen" closes it (not while a copy runs). Records do not change.
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "gui/widgets/BasisDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class RowScopeBox;

namespace rh {
class ErrorListPort;
}

class CDlgKopieren : public CBasisDialog {
    Q_OBJECT
public:
    CDlgKopieren(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent = nullptr);

    bool isRunning() const { return m_running; }
    RowScopeBox* scopeBox() const { return m_scope; }
    QRadioButton* keepFoldersButton() const { return m_keepFolders; }
    QRadioButton* flatButton() const { return m_flat; }
    QCheckBox* numberBox() const { return m_numbered; }
    QLineEdit* startNumberEdit() const { return m_start; }
    QSpinBox* digitsBox() const { return m_digits; }
    QLineEdit* targetEdit() const { return m_target; }
    QPlainTextEdit* log() const { return m_log; }
    QPushButton* okButton() const { return m_ok; }

public slots:
    void accept() override;
    void reject() override;

private:
    void buildControls();
    void loadSettings();
    void updateNumberFields();
    void chooseTarget();
    void appendLog(const QString& line);

    rh::FileOpsRows m_rows;
    rh::ErrorListPort& m_errors;
    bool m_running = false;

    RowScopeBox* m_scope = nullptr;
    QRadioButton* m_keepFolders = nullptr;
    QRadioButton* m_flat = nullptr;
    QCheckBox* m_numbered = nullptr;
    QLineEdit* m_start = nullptr;
    QSpinBox* m_digits = nullptr;
    QLineEdit* m_target = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_ok = nullptr;
};
