/*
 * Builds and runs the main window. Each menu action calls runCommand with its id, and runCommand
 * looks up a handler in m_handlers and runs it only if commandEnabled allows it for the current
 * FrameState. refreshCommandStates applies the same rule to every action whenever a menu opens,
 * the focus or the clipboard changes, or a command has run. The list, the record form and the open
 * tool windows are linked by signals, and the document reaches the GUI only through the ports
 * handed to setEnvironment.
 */
#include "gui/frame/MainFrame.h"
#include "gui/frame/SavePictureCommand.h"

#include "core/app/WhatsNewCheck.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "gui/frame/ToolWindowPlacement.h"
#include "core/base/CommandIds.h"
#include "core/base/ProgramVersion.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/app/SoftwareUpdate.h"
#include "gui/frame/AboutBox.h"
#include "gui/frame/MainStatusBar.h"
#include "gui/frame/MainToolBar.h"
#include "gui/frame/MenuBuilder.h"
#include "gui/frame/RecentFilesMenu.h"
#include "gui/frame/VisualStyles.h"
#include "gui/frame/WaitCursor.h"
#include "gui/frame/WhatsNewWindow.h"
#include "gui/form/PictureSlots.h"
#include "gui/form/TextView.h"
#include "gui/dialogs/search/DlgSearch.h"
#include "gui/frame/GuiDocDialogs.h"
#include "gui/listview/ListDragDrop.h"
#include "gui/listview/MyListView.h"
#include "gui/tools/DlgLiedtext.h"
#include "gui/resources/Resources.h"

#include <QAction>

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace rh {
namespace {

QString readyText()
{
    return QString::fromStdString(std::string(loadString(57345)));
}

QLineEdit* focusedEdit()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

MainFrame::MainFrame(QWidget* parent)
    : QMainWindow(parent),
      m_status(new MainStatusBar(this)),
      m_progress(*m_status),
      m_messages([this](const std::string& text) { m_status->showMessage(QString::fromStdString(text)); }),
      m_errorList(this, [this](const std::vector<std::string>& paths) {
          // The error list's marker lambda marks the rows and then refreshes the title and
          // counters like any other change to the project.
          m_document.markRowsWithPaths(paths);
          documentChanged();
      }),
      m_document(),
      m_fileDialogs(this),
      m_fileCommands(m_document, m_fileDialogs)
{
    initGuiResources();
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(programIcon());
    setStatusBar(m_status);
    // Until the window has a stored place: most of the screen, so that the record form with
    // its picture slots fits beside the list's columns on a usual desktop.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    // On a 1920×1040 screen this gives 1728×936. On an 800×600 screen the minimum of 1000×700 is
    // clipped back to 800×600.
    resize(screen.isEmpty() ? QSize(1000, 700) : QSize(std::max(1000, screen.width() * 9 / 10), std::max(700, screen.height() * 9 / 10)).boundedTo(screen.size()));
    buildCommands();
    buildClientArea();
    // The dialogs and m_list, created in buildClientArea, must both exist before setEnvironment,
    // which receives their pointers.
    m_docDialogs = std::make_unique<GuiDocDialogs>(this, [this] { return searchContext(); }, m_document.history());
    m_document.setEnvironment({&m_progress, &m_messages, &m_errorList, m_list, m_docDialogs.get(), nullptr});
    // Built after setEnvironment, so these command builders find the document already wired to its
    // ports.
    buildListCommands();
    buildDialogCommands();
    buildFileOpsCommands();
    buildJournalCommands();
    buildPlayerCommands();
    buildEditingCommands();
    buildSettingsCommands();
    restorePlacement();

    m_fileCommands.onChanged = [this] { documentChanged(); };
    m_fileCommands.onFileUsed = [this](const std::string& path) { m_recent->add(path); };
    // Copy, Paste and the edit commands depend on the clipboard and on which line edit has the
    // focus, so both changes refresh the enabled states.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MainFrame::refreshCommandStates);
    connect(qApp, &QApplication::focusChanged, this, &MainFrame::refreshCommandStates);
    // Sets the first title and modified mark; this relies on m_list, which calls selectionSettled.
    documentChanged();
    m_status->showMessage(readyText());
}

MainFrame::~MainFrame()
{
    // The widget's own destruction still moves the focus: no calls into a half-gone window.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    storePlacement();
    // The views hold the document and its records: they go before the members do.
    m_document.setEnvironment({});
    // Each window is deleted through its slot; delete does nothing for a slot that holds null.
    delete m_lyrics.window();
    delete m_pictureWindow.window();
    delete m_tagDump.window();
    delete m_statistics.window();
    delete m_playWindow.window();
    delete m_searchReplace.window();
    delete m_navigation.window();
    // Deleting the splitter deletes the form and the list, its children, so those pointers are set
    // to null as well.
    delete m_splitter;
    m_splitter = nullptr;
    m_list = nullptr;
    m_form = nullptr;
}

void MainFrame::buildCommands()
{
    MenuBuilder builder(menuBar());
    builder.build();
    m_actions = builder.actions();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const int id = it.key();
        // Every action goes through runCommand, so even a stale enabled action cannot run a
        // command that is now disabled.
        connect(it.value(), &QAction::triggered, this, [this, id] { runCommand(id); });
    }
    for (QMenu* menu : builder.menus())
        connect(menu, &QMenu::aboutToShow, this, &MainFrame::refreshCommandStates);

    m_recent = new RecentFilesMenu(builder.recentFilesMenu(), builder.recentFilesAnchor(), settings(), this);
    connect(m_recent, &RecentFilesMenu::openRequested, this, &MainFrame::openRecent);

    m_toolBar = new MainToolBar(m_actions, this, this);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // Wraps a DocumentCommands member in a handler that shows the wait cursor; the command's bool
    // result is dropped here.
    const auto file = [this](bool (DocumentCommands::*command)()) {
        return [this, command] {
            CMyWaitCursor wait;
            (m_fileCommands.*command)();
        };
    };
    addHandler(cmd::FileNew, file(&DocumentCommands::newProject));
    addHandler(cmd::FileOpen, file(&DocumentCommands::open));
    addHandler(cmd::FileClose, file(&DocumentCommands::close));
    addHandler(cmd::FileSave, file(&DocumentCommands::save));
    addHandler(cmd::FileSaveAs, file(&DocumentCommands::saveAs));
    addHandler(cmd::AppExit, [this] { close(); });
    addHandler(cmd::About, [this] { showAbout(); });
    addHandler(cmd::WhatsNew, [this] { showWhatsNew(); });
    addHandler(cmd::SoftwareUpdate, [this] {
        QMessageBox::information(this, QString::fromStdString(softwareUpdateTitle()),
                                 QString::fromStdString(softwareUpdateText()));
    });
    addHandler(cmd::EmptyClipboard, [] { QGuiApplication::clipboard()->clear(); });
    // The edit commands act only on a QLineEdit that has the focus and do nothing otherwise.
    addHandler(cmd::EditCopy, [] { if (QLineEdit* e = focusedEdit()) e->copy(); });
    addHandler(cmd::EditCut, [] { if (QLineEdit* e = focusedEdit()) e->cut(); });
    addHandler(cmd::EditPaste, [] { if (QLineEdit* e = focusedEdit()) e->paste(); });
    addHandler(cmd::EditUndo, [] { if (QLineEdit* e = focusedEdit()) e->undo(); });
    // Each visual style id gets a handler, which refreshCommandStates later uses to set its check
    // mark.
    for (const VisualStyle& s : VisualStyles::all()) {
        const int id = s.id;
        addHandler(id, [this, id] { applyVisualStyle(id); });
    }
}

void MainFrame::buildClientArea()
{
    m_form = new CTextView(this);
    m_form->setObjectName(QStringLiteral("FormArea"));
    m_form->setPathResolver([this](const std::string& path) { return resolvedPath(path); });
    m_list = new CMyListView(m_document, this);
    connect(m_list, &CMyListView::statusCounts, this, &MainFrame::showStatusCounts);
    connect(m_list, &CMyListView::currentRecordChanged, m_form, &CTextView::showRecord);
    connect(m_list->dragDrop(), &ListDragDrop::dropCompleted, this, &MainFrame::documentChanged);
    // An edit in the form updates that row in the list and the window's modified mark at once.
    connect(m_form, &CTextView::recordChanged, this, [this](CListData* record) {
        m_list->recordEdited(record);
        setWindowModified(m_document.isModified());
    });
    // Only tool windows that are open follow the shown record; the picture window always starts at
    // picture 0.
    connect(m_form, &CTextView::recordShown, this, [this](CListData* record) {
        if (CDlgLiedtext* lyrics = m_lyrics.window())
            lyrics->showRecord(record);
        if (CDlgBildfenster* pictures = m_pictureWindow.window())
            pictures->showBild(0, record);
        if (CDlgShowAllTags* dump = m_tagDump.window())
            dump->showRecord(record);
    });
    connect(m_form->pictureSlots(), &CPictureSlots::pictureWindowRequested, this, &MainFrame::showPictureWindow);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("MainSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_form);
    m_splitter->addWidget(m_list);
    // The form keeps its height and the list takes any extra height; 10000 simply hands the list
    // whatever the form does not use.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kFormHeight + m_form->extraSplitterHeight(), 10000});
    setCentralWidget(m_splitter);
}

void MainFrame::addHandler(int id, std::function<void()> handler)
{
    // QHash::insert replaces an earlier handler for the same id.
    m_handlers.insert(id, std::move(handler));
}

FrameState MainFrame::currentState() const
{
    FrameState s;
    s.records = m_document.recordCount();
    s.rows = m_document.displayedCount();
    // Guarded because currentState can run while m_list is null, during construction or after the
    // destructor has cleared it.
    s.selected = m_list ? m_list->selectedCount() : 0;
    s.playing = m_player && m_player->isActive();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    // Data in any format counts, not only text.
    s.clipboardHasData = clip && !clip->formats().isEmpty();
    s.selectedHasPicture = m_selectedHasPicture;
    // The edit fields are filled only while a line edit has the focus; otherwise they keep
    // FrameState's own values.
    if (const QLineEdit* e = focusedEdit()) {
        s.editHasSelection = e->hasSelectedText();
        s.editCanUndo = e->isUndoAvailable();
        s.editCanPaste = !e->isReadOnly() && clip && clip->hasText();
    }
    return s;
}

bool MainFrame::commandIsEnabled(int id) const
{
    // A command with no handler is disabled even if its rule would allow it.
    return m_handlers.contains(id) && commandEnabled(id, currentState());
}

void MainFrame::refreshCommandStates()
{
    const FrameState state = currentState();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const int id = it.key();
        it.value()->setEnabled(m_handlers.contains(id) && commandEnabled(id, state));
        // Style actions are checked only for the style now in use.
        if (VisualStyles::find(id))
            it.value()->setChecked(VisualStyles::current() == id);
        // Actions that open a tool window become checkable and show whether that window is open.
        if (const auto open = toolWindowOpen(id)) {
            it.value()->setCheckable(true);
            it.value()->setChecked(*open);
        }
    }
}

std::optional<bool> MainFrame::toolWindowOpen(int id) const
{
    switch (id) {
    case cmd::PictureWindow: return m_pictureWindow.isOpen();
    case cmd::TagDumpWindow: return m_tagDump.isOpen();
    case cmd::StatisticsWindow: return m_statistics.isOpen();
    case cmd::LyricsWindow: return m_lyrics.isOpen();
    case cmd::SearchReplace: return m_searchReplace.isOpen();
    case cmd::ExtendedCopy: return m_copyEx.isOpen();
    default: return std::nullopt;
    }
}

void MainFrame::runCommand(int id)
{
    // Checked again here because the state may have changed since the action was last refreshed,
    // and because callers can pass any id.
    if (!commandIsEnabled(id))
        return;
    m_handlers.value(id)();
    // The command may have changed the selection, the clipboard or a tool window, so every state
    // is recomputed.
    refreshCommandStates();
}

void MainFrame::documentChanged()
{
    setWindowTitle(QString::fromStdString(m_fileCommands.windowTitle()));
    setWindowModified(m_document.isModified());
    m_list->selectionSettled();
}

std::string MainFrame::resolvedPath(const std::string& storedPath) const
{
    return resolveAudioPath(m_document.parameters(), storedPath);
}

void MainFrame::showStatusCounts(int rows, const std::vector<const CListData*>& selected)
{
    m_status->setRowCounts(rows, static_cast<int>(selected.size()));
    m_status->setSelection(selected);
    m_status->setRecordCount(m_document.recordCount());
    // Reads the file's tags on each change of selection, but only when exactly one non-null record
    // is selected.
    m_selectedHasPicture =
        selected.size() == 1 && selected.front() && fileHasEmbeddedPicture(resolvedPath(std::string(selected.front()->dateiname())));
    // Writes "ready" only while no progress bar is showing, so a running operation's display is
    // not overwritten.
    if (!m_status->progressBar())
        m_status->showMessage(readyText());
    refreshCommandStates();
}

bool MainFrame::openProject(const std::string& path)
{
    // A project opened from outside brings the window to the front first, even when it is
    // minimized.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    CMyWaitCursor wait;
    return m_fileCommands.openPath(path);
}

void MainFrame::openRecent(const std::string& path)
{
    CMyWaitCursor wait;
    // The entry is dropped only when the open failed and the file no longer exists; an existing
    // file that failed to open stays in the list.
    if (!m_fileCommands.openPath(path) && !QFile::exists(QFile::decodeName(QByteArray::fromStdString(path))))
        m_recent->remove(path); // gone from the disk: no use keeping it in the list
}

bool MainFrame::runWhatsNewCheck()
{
    // Qualified with rh:: because the member function of the same name would otherwise hide the
    // free function.
    if (!rh::runWhatsNewCheck(settings(), programVersionText()))
        return false;
    showWhatsNew();
    return true;
}

WhatsNewWindow* MainFrame::showWhatsNew()
{
    return m_whatsNew.show(this, [](QWidget* parent) { return new WhatsNewWindow(parent); });
}

WhatsNewWindow* MainFrame::whatsNewWindow() const
{
    return m_whatsNew.window();
}

void MainFrame::showAbout()
{
    AboutBox box(QString::fromStdString(settings().filePath()), this);
    box.exec();
}

void MainFrame::applyVisualStyle(int id)
{
    VisualStyles::apply(id);
    refreshCommandStates();
}

bool MainFrame::event(QEvent* e)
{
    // Between menu prompts the message pane says "Bereit".
    if (e->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(e)->tip().isEmpty() && !m_status->progressBar()) {
        m_status->showMessage(readyText());
        return true;
    }
    return QMainWindow::event(e);
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    // False means the user cancelled or the save did not succeed, so the window stays open.
    if (!m_fileCommands.saveModified()) {
        event->ignore();
        return;
    }
    storePlacement();
    event->accept();
}

void MainFrame::restorePlacement()
{
    restoreWindowRect(this, kMainWindowRectKeys);
}

void MainFrame::storePlacement()
{
    // Both closeEvent and the destructor call this; the flag makes the rectangle stored only once.
    if (m_placementStored)
        return;
    m_placementStored = true;
    storeWindowRect(this, kMainWindowRectKeys);
}

} // namespace rh
