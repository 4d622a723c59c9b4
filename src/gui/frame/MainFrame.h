#pragma once
// CMainFrame: the program's window. Menu bar, toolbar and accelerators of every command (each
// enabled by its rule once its work is there), the splitter with the record form above and
// the list below, the status bar with its counters, the file commands, the tool windows the
// window keeps one of each, and the window rectangle kept in the settings.
#include "core/app/CommandState.h"
#include "core/app/DocumentCommands.h"
#include "core/base/CommandIds.h"
#include "core/document/RillenhofDoc.h"
#include "gui/frame/ErrorListBox.h"
#include "gui/frame/FileDialogs.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/StatusBarProgress.h"
#include "gui/frame/ToolWindowSlot.h"
#include "gui/dialogs/fileops/DlgKopierenEx.h"
#include "gui/player/DlgPlayfenster.h"
#include "gui/tools/DlgBildfenster.h"
#include "gui/tools/DlgLiedtext.h"
#include "gui/tools/DlgShowAllTags.h"
#include "gui/tools/DlgStatistik.h"
#include "core/editing/TextReplace.h"
#include "core/journal/JournalUndo.h"
#include "gui/dialogs/editing/DlgNavigation.h"
#include "gui/dialogs/editing/DlgSuchenErsetzen.h"
#include "gui/dialogs/editing/EditingContext.h"
#include "gui/dialogs/search/DlgSearchMitCSV.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <optional>
#include <memory>

class CTextView;
class QSplitter;

namespace rh {

class CSheetParam;
class CSheetParamProjekt;
class CMyListView;
class CPlayerDialogBar;
class GuiDocDialogs;
struct SearchDialogContext;
class MainStatusBar;
class MainToolBar;
class RecentFilesMenu;
class WhatsNewWindow;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kFormHeight = 180;

    explicit MainFrame(QWidget* parent = nullptr);
    ~MainFrame() override;

    MainStatusBar* mainStatusBar() const { return m_status; }
    MainToolBar* mainToolBar() const { return m_toolBar; }
    QSplitter* splitter() const { return m_splitter; }
    QAction* commandAction(int id) const { return m_actions.value(id); }
    RecentFilesMenu* recentFiles() const { return m_recent; }

    CRillenhofDoc& document() { return m_document; }
    CMyListView* listView() const { return m_list; }
    CTextView* form() const { return m_form; }
    // The parameter sheets as the commands open them (tests drive them without exec()).
    CSheetParam* makeGlobalParameterSheet();
    CSheetParamProjekt* makeProjectParameterSheet();
    CDlgLiedtext* lyricsWindow() const { return m_lyrics.window(); }
    CDlgLiedtext* showLyricsWindow();
    CDlgBildfenster* pictureWindow() const { return m_pictureWindow.window(); }
    // The picture window on picture `index` of the only marked row (none unless exactly one).
    CDlgBildfenster* showPictureWindow(int index);
    CDlgShowAllTags* tagDumpWindow() const { return m_tagDump.window(); }
    CDlgShowAllTags* showTagDumpWindow();
    CDlgStatistik* statisticsWindow() const { return m_statistics.window(); }
    CDlgStatistik* showStatisticsWindow();
    void syncProject(); // "Projekt abgleichen ..."
    CDlgSuchenErsetzen* searchReplaceWindow() const { return m_searchReplace.window(); }
    CDlgNavigation* navigationWindow() const { return m_navigation.window(); }
    DocumentCommands& fileCommands() { return m_fileCommands; }
    ProgressPort& progress() { return m_progress; }
    MessagePort& messages() { return m_messages; }
    ErrorListPort& errorList() { return m_errorList; }

    // Runs a command as the menu would (nothing when it is disabled).
    void runCommand(int id);
    bool commandIsEnabled(int id) const;

    // Opens a project named on the command line or by a second start, like "Öffnen".
    bool openProject(const std::string& path);
    // The "Was ist neu ?" check of the start; true when the window was opened.
    bool runWhatsNewCheck();
    WhatsNewWindow* showWhatsNew();
    WhatsNewWindow* whatsNewWindow() const;
    CDlgKopierenEx* showCopyEx();
    CDlgKopierenEx* copyExWindow() const { return m_copyEx.window(); }
    CDlgSearchMitCSV* showSearchWithCsv();
    CDlgSearchMitCSV* searchWithCsvWindow() const { return m_searchCsv.window(); }
    // Playing: the engine choice and volume, the window's own engines, the bar, the play window.
    PlayerHub& playerHub() { return *m_playerHub; }
    PlayerEngines* player() const { return m_player; }
    CPlayerDialogBar* playerBar() const { return m_playerBar; }
    CDlgPlayfenster* playWindow() const { return m_playWindow.window(); }
    CDlgPlayfenster* showPlayWindow();

public slots:
    // After anything changed the project: title, counters and the enabled commands.
    void documentChanged();
    void refreshCommandStates();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildCommands();
    void buildClientArea();
    void buildListCommands();
    void buildDialogCommands();
    void buildFileOpsCommands();
    FileOpsRows fileOpsRows() const;
    void renameFromTags();
    void exportList();
    void writePlaylist();
    void copyFiles();
    void convertFiles();
    void writeTags();
    void writeLyrics();
    void filesChanged();
    void buildJournalCommands();
    UndoSummary undoFileChange(uint64_t entry, ProgressPort& progress);
    void undoNewestFileChange();
    void buildPlayerCommands();
    void buildEditingCommands();
    void buildSettingsCommands();
    void showGlobalParameters();
    void showProjectParameters();
    EditingContext editingContext();
    void editGroupTexts();
    void showNavigation();
    SearchDialogContext searchContext() const;
    void search();
    void findDuplicateTitles();
    // Runs checked criteria as the search dialog's OK does.
    void searchWith(const SearchCriteria& criteria);
    void sortWithDialog();
    void readAudioFiles();
    const CListData* stepSelectedRow(int step);
    std::string resolvedPath(const std::string& storedPath) const;
    void showStatusCounts(int rows, const std::vector<const CListData*>& selected);
    void addHandler(int id, std::function<void()> handler);
    FrameState currentState() const;
    void savePicture();
    // For the commands that open a tool window (checked while it is open); nothing for others.
    std::optional<bool> toolWindowOpen(int id) const;
    void restorePlacement();
    void storePlacement();
    void showAbout();
    void applyVisualStyle(int id);
    void openRecent(const std::string& path);

    MainStatusBar* m_status = nullptr;
    StatusBarProgress m_progress;
    MessageBoxes m_messages;
    ErrorListBox m_errorList;
    CRillenhofDoc m_document;
    FileDialogs m_fileDialogs;
    DocumentCommands m_fileCommands;

    MainToolBar* m_toolBar = nullptr;
    QSplitter* m_splitter = nullptr;
    CMyListView* m_list = nullptr;
    CTextView* m_form = nullptr;
    ToolWindowSlot<CDlgLiedtext> m_lyrics;
    ToolWindowSlot<CDlgBildfenster> m_pictureWindow;
    ToolWindowSlot<CDlgShowAllTags> m_tagDump;
    ToolWindowSlot<CDlgStatistik> m_statistics;
    ToolWindowSlot<CDlgSuchenErsetzen> m_searchReplace;
    ToolWindowSlot<CDlgNavigation> m_navigation;
    ReplaceOptions m_replaceOptions; // kept while the program runs
    std::unique_ptr<GuiDocDialogs> m_docDialogs;
    RecentFilesMenu* m_recent = nullptr;
    QHash<int, QAction*> m_actions;
    bool m_selectedHasPicture = false; // the one marked row's file holds a picture
    QHash<int, std::function<void()>> m_handlers;
    ToolWindowSlot<WhatsNewWindow> m_whatsNew;
    ToolWindowSlot<CDlgKopierenEx> m_copyEx;
    ToolWindowSlot<CDlgSearchMitCSV> m_searchCsv;
    bool m_placementStored = false;
    std::unique_ptr<PlayerHub> m_playerHub;
    PlayerEngines* m_player = nullptr;
    CPlayerDialogBar* m_playerBar = nullptr;
    ToolWindowSlot<CDlgPlayfenster> m_playWindow;
};

} // namespace rh
