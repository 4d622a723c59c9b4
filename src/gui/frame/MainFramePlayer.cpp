// CMainFrame: playing files. The player bar, the play window, the commands "Play" and
// "Stopp" with the window's own engines, and the player pane of the status bar.
#include "gui/frame/MainFrame.h"

#include "core/base/CommandIds.h"
#include "core/catalogue/ListData.h"
#include "gui/form/TextView.h"
#include "gui/frame/MainStatusBar.h"
#include "gui/listview/MyListView.h"
#include "gui/player/DlgPlayfenster.h"
#include "gui/player/PlayerDialogBar.h"
#include "player/PlayerRules.h"

#include <QItemSelectionModel>

namespace rh {

void MainFrame::buildPlayerCommands()
{
    // The hub must exist before the engines and the player bar, because both are built on it.
    m_playerHub = std::make_unique<PlayerHub>();
    m_player = new PlayerEngines(*m_playerHub, this);
    const auto showError = [this](const std::string& text) { m_messages.message(MessageKind::Error, text); };

    PlayerBarContext bar;
    bar.path = [this](const CListData& record) { return resolvedPath(std::string(record.dateiname())); };
    bar.currentRecord = [this] { return m_list->currentRecord(); };
    bar.rowCount = [this] { return m_document.displayedCount(); };
    bar.showError = showError;
    m_playerBar = new CPlayerDialogBar(*m_playerHub, std::move(bar), this);
    // The break puts the player bar on a toolbar row of its own.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_playerBar);
    connect(m_form, &CTextView::recordShown, m_playerBar, &CPlayerDialogBar::showRecord);
    // The bar only learns whether exactly one row is selected; the row count is ignored.
    connect(m_list, &CMyListView::statusCounts, m_playerBar,
            [this](int, const std::vector<const CListData*>& selected) { m_playerBar->setSingleSelection(selected.size() == 1); });

    addHandler(cmd::Play, [this] {
        // Play does nothing without a current record.
        if (const CListData* record = m_list->currentRecord())
            m_player->play(resolvedPath(std::string(record->dateiname())));
    });
    addHandler(cmd::Stop, [this] { m_player->stop(); });
    addHandler(cmd::PlayerWindow, [this] { showPlayWindow(); });
    connect(m_player, &PlayerEngines::notified, this, [this, showError](const PlayerNotification& n) {
        // An error is shown with the current engine's kind only when an engine is current.
        if (n.event == PlayerEvent::Error && m_player->current())
            showError(playerErrorText(m_player->current()->kind(), n.message));
        // Position updates skip the command-state refresh; every other event triggers it.
        if (n.event != PlayerEvent::Position)
            refreshCommandStates(); // "Stopp" follows the engine
    });

    // The status pane shows the engine chosen now and follows each later change of choice.
    m_status->setPlayerPane(m_playerHub->engine());
    connect(m_playerHub.get(), &PlayerHub::choiceChanged, this,
            [this](EngineKind, EngineKind now) { m_status->setPlayerPane(now); });
}

CDlgPlayfenster* MainFrame::showPlayWindow()
{
    // The play window reads rows, selection and paths live through callbacks; rows with no record
    // give no path.
    CDlgPlayfenster* window = m_playWindow.show(this, [this](QWidget* parent) {
        PlayWindowContext context;
        context.rows.count = [this] { return m_document.displayedCount(); };
        context.rows.selected = [this](int row) { return m_list->selectionModel()->isRowSelected(row, QModelIndex()); };
        context.rows.path = [this](int row) -> std::optional<std::string> {
            if (const CListData* record = m_document.displayedAt(row))
                return resolvedPath(std::string(record->dateiname()));
            return std::nullopt;
        };
        context.showFailures = [this](const std::vector<std::string>& paths) {
            m_errorList.showErrorList("Die folgenden Dateien konnten nicht abgespielt werden", paths, false);
        };
        return new CDlgPlayfenster(*m_playerHub, std::move(context), parent);
    });
    // The counts are set on every call, including when the window was already open.
    window->setCounts(m_document.displayedCount(), m_list->selectedCount());
    return window;
}

} // namespace rh
