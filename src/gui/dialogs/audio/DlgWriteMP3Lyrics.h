#pragma once
// CDlgWriteMP3Lyrics, "Schreiben / Entfernen von Liedtexten (LYRICS)" (dialog 234): writes one
// lyrics text into the MP3 files of the rows in scope, or removes their lyrics. The text comes
// from a text file, from the program's private lyrics clipboard, or from the one selected row.
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "gui/widgets/BasisDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class RowScopeBox;
class CBildButton;

namespace rh {
class ErrorListPort;
}

class CDlgWriteMP3Lyrics : public CBasisDialog {
    Q_OBJECT
public:
    CDlgWriteMP3Lyrics(rh::FileOpsRows rows, rh::ErrorListPort& errors, QWidget* parent = nullptr);

    bool wroteAny() const { return m_wroteAny; }

    QLineEdit* fileField() const { return m_file; }
    QPlainTextEdit* textField() const { return m_text; }
    QCheckBox* removeBox() const { return m_remove; }
    CBildButton* pasteButton() const { return m_paste; }
    QPushButton* writeButton() const { return m_write; }
    QCheckBox* autoCloseBox() const { return m_autoClose; }
    RowScopeBox* scopeBox() const { return m_scope; }

    // Loads a lyrics file into the text (as leaving the field, "..." or a drop do).
    void loadFile(const QString& path);
    // "Schreiben".
    void write();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void chooseFile();

    rh::FileOpsRows m_rows;
    rh::ErrorListPort& m_errors;
    bool m_wroteAny = false;

    RowScopeBox* m_scope = nullptr;
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QCheckBox* m_remove = nullptr;
    CBildButton* m_paste = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_write = nullptr;
    QCheckBox* m_autoClose = nullptr;
};
