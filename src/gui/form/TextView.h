#pragma once
// CTextView: the record form above the list (form 130). It shows the current record, the
// record of the single selected row; the user edits the tag fields and the program's own
// fields in it, and every change goes into the record at once. With no record the form is
// empty and read-only. Beside the fields: the MP3 tag's frame count (yellow from
// Param_MP3/WarnFrameCount on), its MCDI and UFID frames, the five picture slots and the
// button that copies the file's lyrics to the clipboard.
//
// Object names, for tests and style sheets: every control is "ctl<id>" with its control id
// (rh::form in core/app/FormFields.h), e.g. "ctl1013" (Track), "ctl1012" (Genre), "ctl1430"
// (Frames), "ctl1431" (MCDI), "ctl1028" (lyrics button), "ctl1349" (label of user field 1),
// "ctl1152" and "ctl1221" (picture slot 0 and its size text). The label in front of a control
// is "label<id>" with the control's id, e.g. "label1009" ("Titel").
#include "core/catalogue/ListData.h"

#include <QHash>
#include <QScrollArea>

#include <functional>
#include <string>

class CBildButton;
class CFrameCountEdit;
class CMyComboBox;
class CPictureSlots;
class CUserFieldRows;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CTextView : public QScrollArea {
    Q_OBJECT
public:
    explicit CTextView(QWidget* parent = nullptr);

    // Turns a record's stored path into the native path to open (directory substitution).
    // Until it is set, stored paths are only made native.
    void setPathResolver(std::function<std::string(const std::string& storedPath)> resolve);

    // Shows a record (nullptr: the empty, read-only form).
    void showRecord(CListData* record);
    CListData* currentRecord() const { return m_record; }

    // 32 when at least one user-field row is shown, else 0: the form's splitter row grows by it.
    int extraSplitterHeight() const;
    // The user-field rows anew from the settings; the record is shown again.
    void applyUserFieldSettings();

    // The control with that id (see the object names above); nullptr for an unknown id.
    QWidget* control(int id) const { return m_controls.value(id); }
    CPictureSlots* pictureSlots() const { return m_pictures; }

signals:
    // After every edit that changed the record; its list date is already set to now.
    void recordChanged(CListData* record);
    // After every showRecord, with the record shown (or nullptr).
    void recordShown(CListData* record);
    // Button 1020 "...": the sort-number dialog.
    void sortNumberRequested();

private:
    QWidget* buildContent();
    QLayout* buildFileRow();
    QLayout* buildTechnicalRow();
    QLayout* buildTagRows();
    template <class W>
    W* add(W* widget, int id);
    QLabel* labelFor(int id, const QString& text = {});
    QLineEdit* addEdit(int id, bool digitsOnly, const QString& widest = {});
    CMyComboBox* addList(int id);
    void connectCommits();
    void setTooltips();

    void fillFields(const CListData& record, bool editable);
    void showTagFacts();
    void commit(int id);
    void copyLyrics();
    std::string resolvedPath() const;

    std::function<std::string(const std::string&)> m_resolve;
    CListData* m_record = nullptr;
    bool m_loading = false;

    QHash<int, QWidget*> m_controls;
    CFrameCountEdit* m_frames = nullptr;
    QCheckBox* m_mcdi = nullptr;
    QCheckBox* m_ufid = nullptr;
    CBildButton* m_lyrics = nullptr;
    QPushButton* m_sortNrButton = nullptr;
    CUserFieldRows* m_userRows = nullptr;
    CPictureSlots* m_pictures = nullptr;
};
