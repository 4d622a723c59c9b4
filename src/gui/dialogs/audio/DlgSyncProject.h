#pragma once
// CDlgSyncProject, "Projekt abgleichen": the folders (one a line, those remembered for the
// project offered), the file types, "Probelauf" and "Fehlende Zeilen entfernen". The frame
// runs the operation with its progress (ESC keeps what was done) and shows the result.
#include "core/sync/ProjectSync.h"
#include "gui/widgets/BasisDialog.h"

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class CDlgSyncProject : public CBasisDialog {
    Q_OBJECT
public:
    // `folders`: offered at the start; `types`: the file types ticked at the start.
    CDlgSyncProject(const std::vector<std::string>& folders, const rh::FileTypeChoice& types, QWidget* parent = nullptr);

    QPlainTextEdit* foldersEdit() const { return m_folders; }
    QCheckBox* typeBox(int index) const { return m_types[static_cast<size_t>(index)]; } // WAV, MP3, MIDI, WMA, M4A, FLAC, OGG, OPUS, AIFF
    QCheckBox* trialRunBox() const { return m_trialRun; }
    QCheckBox* removeMissingBox() const { return m_removeMissing; }
    QPushButton* runButton() const { return m_run; }

    rh::SyncRequest request() const;
    bool trialRun() const;
    bool removeMissing() const;

public slots:
    void accept() override; // refuses an empty or a missing folder with its message

private:
    void addFolder();

    QPlainTextEdit* m_folders = nullptr;
    std::array<QCheckBox*, 9> m_types {};
    QCheckBox* m_trialRun = nullptr;
    QCheckBox* m_removeMissing = nullptr;
    QPushButton* m_run = nullptr;
};
