#pragma once
// CDlgReadAudiofiles, "Einlesen von Audiodateien": scans a folder tree for audio files, lists
// them with the files not yet in the project selected, and takes the selected ones into the
// project ("Übernehmen"). The walk runs on a worker thread, so the window stays responsive
// and shows the growing count; ESC or "Schließen" stop it after asking.
#include "core/audio/AudioScan.h"
#include "core/audio/ReadAudiofilesChoice.h"
#include "gui/widgets/BasisDialog.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMyStaticTitel;
class CMyWaitCursor;
class CNeuListCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace rh {
class CRillenhofDoc;
class ErrorListPort;
} // namespace rh

class CDlgReadAudiofiles : public CBasisDialog {
    Q_OBJECT
public:
    CDlgReadAudiofiles(rh::CRillenhofDoc& doc, rh::ErrorListPort& errors, QWidget* parent = nullptr);
    ~CDlgReadAudiofiles() override;

    QLineEdit* folderEdit() const { return m_folder; }
    QCheckBox* subfoldersBox() const { return m_recurse; }
    QCheckBox* typeBox(int index) const { return m_types[static_cast<size_t>(index)]; } // WAV, MP3, MIDI, WMA, M4A, FLAC, OGG, OPUS, AIFF
    QCheckBox* onlyNewBox() const { return m_onlyNew; }
    CNeuListCtrl* list() const { return m_list; }
    QPushButton* browseButton() const { return m_browse; }
    QPushButton* scanButton() const { return m_scan; }
    QPushButton* takeOverButton() const { return m_takeOver; }
    QPushButton* closeButton() const { return m_close; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* totalLabel() const { return m_total; }
    QLabel* markedLabel() const { return m_marked; }
    bool isScanning() const { return m_thread != nullptr; }

    // The walk that "Einlesen" runs on its worker thread: scanFolder, unless replaced (tests
    // use a walk they control). It must stop soon once `cancel` says so.
    using Walker = std::function<std::vector<rh::ScanEntry>(const std::string& folder, bool recurse,
                                                            const std::vector<std::string>& extensions,
                                                            rh::ProgressPort& cancel,
                                                            const std::function<void(size_t)>& onFound)>;
    void setWalker(Walker walker) { m_walker = std::move(walker); }

public slots:
    void scan();     // "Einlesen"
    void takeOver(); // "Übernehmen"
    void reject() override;

signals:
    void scanFinished(); // the list shows what the walk found

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void loadChoice();
    rh::ReadAudiofilesChoice choiceFromControls() const;
    void chooseFolder();
    void showFound(size_t count);
    void walkDone();
    void listEntries();
    void selectionChanged();
    void askStopScan(bool thenClose);
    std::vector<rh::ScanEntry> selectedEntries() const;

    rh::CRillenhofDoc& m_doc;
    rh::ErrorListPort& m_errors;

    CMyStaticTitel* m_title = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QCheckBox* m_recurse = nullptr;
    std::array<QCheckBox*, 9> m_types {};
    QCheckBox* m_onlyNew = nullptr;
    CNeuListCtrl* m_list = nullptr;
    QPushButton* m_scan = nullptr;
    QPushButton* m_takeOver = nullptr;
    QPushButton* m_close = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_marked = nullptr;

    // The entries of the last scan; the list rows hold their indices.
    std::vector<rh::ScanEntry> m_entries;
    bool m_filling = false; // no counting while the list is filled

    // The running walk: its thread, what it found, and the stop request.
    Walker m_walker;
    QThread* m_thread = nullptr;
    std::vector<rh::ScanEntry> m_found;
    std::atomic<bool> m_stop {false};
    bool m_closeAfterScan = false;
    std::unique_ptr<CMyWaitCursor> m_waitCursor;
};
