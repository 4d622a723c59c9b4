#pragma once
// MyStatusBar: the main window's status bar. The message pane stretches on the left (menu
// prompts, progress text and bar); then the panes 151 (play time of the selected rows),
// 152 (their size in MByte), 145 (selected rows), 144 (displayed rows), 146 (records of the
// project, "%d/%d" during long work) and 106 (player engine).
#include "core/catalogue/ListData.h"
#include "player/PlayerEngine.h"

#include <QHash>
#include <QStatusBar>

#include <span>

class QLabel;
class QProgressBar;

namespace rh {

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    QLabel* pane(int id) const { return m_panes.value(id); }
    QString paneText(int id) const;

    void setRowCounts(int displayed, int selected);
    // Panes 151 and 152 from the selected rows.
    void setSelection(std::span<const CListData* const> rows);
    void setRecordCount(int records);
    void setProgressStep(int done, int total);
    void setPlayerPane(EngineKind engine);

    // The progress bar of long operations (see ProgressPlacement).
    void startProgress(int count, const QString& text);
    void setProgressPosition(int value);
    void endProgress();
    QProgressBar* progressBar() const { return m_progress; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeProgress();

    QHash<int, QLabel*> m_panes;
    QProgressBar* m_progress = nullptr;
    QString m_progressText;
    int m_recordCount = 0;
};

} // namespace rh
