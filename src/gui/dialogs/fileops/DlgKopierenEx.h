#pragma once
// CDlgKopierenEx, "Kopieren / Verschieben von Audiodateien" (dialog 231), a tool window: copies
// or moves the files of the marked rows into folders made from artist, year and album below a
// root, or only tries it (test run), and keeps a log. A run works on the marked records as
// they were when it started; the controls rest meanwhile, ESC or "Abbrechen" stops it after
// the current file. Moved files keep their rows, which get the new path. A run refuses (and
// fills the boxes anew) when the marked rows no longer give the values the boxes were filled
// with; Return never starts a run.
#include "gui/dialogs/fileops/FileOpsRows.h"
#include "gui/frame/ModelessMain.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
namespace rh {
struct CopyExChoosers;
}

class CDlgKopierenEx : public CModelessMain {
    Q_OBJECT
public:
    using RowSource = std::function<rh::FileOpsRows()>;                      // the rows at this moment
    using MovedHandler = std::function<void(const std::vector<CListData*>&)>; // records that got new paths

    CDlgKopierenEx(RowSource rows, MovedHandler moved, QWidget* parent = nullptr);
    ~CDlgKopierenEx() override;

    bool isRunning() const { return m_running; }
    // Runs as the button "Kopieren" does.
    void run();
    // Refills the three value boxes from the marked rows ("Anzeige aktualisieren").
    void refreshChoosers();

    QCheckBox* deleteBox() const { return m_delete; }
    QCheckBox* trialBox() const { return m_trial; }
    QCheckBox* trashBox() const { return m_trash; }
    QCheckBox* swapBox() const { return m_swap; }
    QLineEdit* rootEdit() const { return m_root; }
    QComboBox* layoutBox() const { return m_layout; }
    QComboBox* artistBox() const { return m_artist; }
    QComboBox* albumBox() const { return m_album; }
    QComboBox* yearBox() const { return m_year; }
    QPlainTextEdit* log() const { return m_log; }
    QPushButton* runButton() const { return m_run; }
    QPushButton* closeButton() const { return m_close; }

public slots:
    // ESC and "Schließen": closes the window, or during a run stops it after the current file.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class RunProgress;

    void buildControls();
    void loadSettings();
    void saveSettings() const;
    void updateOptionState();
    void applyAlbumDefault();
    int layoutCode() const;
    void chooseRoot();
    void setControlsEnabled(bool enabled);
    void fillChoosers(const rh::CopyExChoosers& choosers);

    RowSource m_rowSource;
    MovedHandler m_moved;
    bool m_running = false;
    bool m_cancel = false;
    std::unique_ptr<rh::CopyExChoosers> m_shown; // what the three boxes were filled from

    QCheckBox* m_delete = nullptr;
    QCheckBox* m_trial = nullptr;
    QCheckBox* m_trash = nullptr;
    QLineEdit* m_root = nullptr;
    QPushButton* m_browse = nullptr;
    QComboBox* m_layout = nullptr;
    QComboBox* m_artist = nullptr;
    QCheckBox* m_swap = nullptr;
    QComboBox* m_album = nullptr;
    QComboBox* m_year = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_run = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_close = nullptr;
};
