#pragma once
// CDlgLiedtext, "Liedtextfenster": a tool window that shows the lyrics (the first lyrics
// frame) of the current record's file in a read-only text field, and their size in bytes
// in the status pane 153. The main window hands it every record the form shows.
#include "gui/frame/ModelessMain.h"

#include <functional>
#include <string>

class CListData;
class QPlainTextEdit;

class CDlgLiedtext : public CModelessMain {
    Q_OBJECT
public:
    static constexpr int kSizePane = 153;

    explicit CDlgLiedtext(QWidget* parent = nullptr);

    // Turns a record's stored path into the native path to open (directory substitution).
    // Until it is set, stored paths are only made native.
    void setPathResolver(std::function<std::string(const std::string&)> resolve);

    // Shows the lyrics of the record's file; nullptr empties the window.
    void showRecord(const CListData* record);

    // The text field (object name "ctl1365").
    QPlainTextEdit* textField() const { return m_text; }
    // The text of pane 153.
    QString sizeText() const;

private:
    std::function<std::string(const std::string&)> m_resolve;
    QPlainTextEdit* m_text;
};
