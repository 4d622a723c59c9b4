#pragma once
// CDlgReadTag, "Tag-Datei einlesen": the lines of a text file, one per row, into a column
// (Titel, Album, Interpret, Genre) of the displayed or marked rows. "Nur Datei Einlesen und
// Inhalt anzeigen" shows the cleaned lines first; differing counts are asked about.
#include "core/editing/TagLineImport.h"
#include "gui/dialogs/editing/EditingContext.h"
#include "gui/widgets/BasisDialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class RowScopeBox;

class CDlgReadTag : public CBasisDialog {
    Q_OBJECT
public:
    CDlgReadTag(rh::EditingContext context, QWidget* parent = nullptr);
    ~CDlgReadTag() override;

    QLineEdit* fileEdit() const { return m_file; }
    QComboBox* columnBox() const { return m_column; }
    QPlainTextEdit* preview() const { return m_preview; }
    RowScopeBox* scopeBox() const { return m_scope; }
    // After OK: rows written.
    int writtenRows() const { return m_written; }

    // "Nur Datei Einlesen und Inhalt anzeigen"; false when the file could not be read.
    bool showContent();

public slots:
    void accept() override;

private:
    std::optional<rh::TagLinesResult> readFile();
    void chooseFile();

    rh::EditingContext m_context;
    QLineEdit* m_file;
    QComboBox* m_column;
    QPlainTextEdit* m_preview;
    RowScopeBox* m_scope;
    int m_written = 0;
};
