#pragma once
// CDlgSearchMitCSV, "Suchen mit CSV-Datei" (dialog 246): a tool window that reads a want list
// (number;artist;title per line) and looks its entries up one after the other: selecting a
// line puts the first characters of its artist and title into the two search fields, and
// "Suchen" shows every record of the project whose artist and title start with them.
#include "core/search/WantList.h"
#include "gui/dialogs/editing/EditingContext.h"
#include "gui/frame/ModelessMain.h"

#include <string>
#include <vector>

class CNeuListCtrl;
class CRegler;
class QCheckBox;
class QLineEdit;
class QSlider;

class CDlgSearchMitCSV : public CModelessMain {
    Q_OBJECT
public:
    CDlgSearchMitCSV(rh::EditingContext context, QWidget* parent = nullptr);
    ~CDlgSearchMitCSV() override;

    QLineEdit* fileEdit() const { return m_file; }
    CNeuListCtrl* entryList() const { return m_list; }
    QLineEdit* artistEdit() const { return m_artist; }
    QLineEdit* titleEdit() const { return m_title; }
    QSlider* artistSlider() const { return m_artistSlider; }
    QSlider* titleSlider() const { return m_titleSlider; }
    QCheckBox* autoSearchBox() const { return m_autoSearch; }

    void readFile();  // "CSV-Datei einlesen"
    void search();    // "Suchen"

private:
    void buildControls();
    void chooseFile();
    void entrySelected();
    void cutSearchTexts();
    void storeSettings();

    rh::EditingContext m_context;
    std::vector<rh::WantEntry> m_entries;
    std::string m_fullArtist; // of the selected line
    std::string m_fullTitle;

    QLineEdit* m_file = nullptr;
    CNeuListCtrl* m_list = nullptr;
    QLineEdit* m_artist = nullptr;
    QLineEdit* m_title = nullptr;
    QSlider* m_artistSlider = nullptr;
    QSlider* m_titleSlider = nullptr;
    CRegler* m_artistChars = nullptr;
    CRegler* m_titleChars = nullptr;
    QCheckBox* m_autoSearch = nullptr;
};
