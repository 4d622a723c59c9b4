/*
 * Builds a tool window as a non-modal dialog. Its vertical layout holds, from top to bottom, an
 * optional menu bar, an optional toolbar, the content widget, which takes all extra height, and an
 * optional status bar with one sunken label per listed pane id. addBarCommands adds checkable menu
 * entries that show and hide the toolbar and the status bar. event routes status-tip events into
 * this window's own status bar and shows the default message when a tip is empty.
 */
#include "gui/frame/ModelessMain.h"

#include "core/app/StatusPanes.h"
#include "core/base/CommandIds.h"
#include "core/base/CommandTable.h"
#include "core/base/StringTable.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Converts a string-table entry, looked up by id, to a QString.
QString text(int id)
{
    return QString::fromStdString(std::string(rh::loadString(id)));
}

} // namespace

CModelessMain::CModelessMain(QWidget* parent, const Bars& bars)
    // A dialog-type window is transient for its owner (a plain window is not, on X11): it stays
    // above the main window when the user clicks into the list, as owned windows do.
    : CBasisDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                               | Qt::WindowCloseButtonHint),
      m_content(new QWidget(this))
{
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // Zero margins and spacing let the bars meet the window edges and each other.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (bars.menuBar) {
        m_menuBar = new QMenuBar(this);
        // setMenuBar places the bar above all other layout items.
        layout->setMenuBar(m_menuBar);
    }
    if (bars.toolBar) {
        m_toolBar = new QToolBar(text(310), this);
        layout->addWidget(m_toolBar);
    }
    // Stretch 1 gives the content the height the bars leave.
    layout->addWidget(m_content, 1);
    // The window gets a status bar only when pane ids are given.
    if (!bars.statusPanes.empty()) {
        m_statusBar = new QStatusBar(this);
        m_statusBar->setSizeGripEnabled(false);
        // The message area starts on the same default text that event shows for an empty tip.
        m_statusBar->showMessage(text(57345));
        for (int id : bars.statusPanes) {
            // The label shows the prompt part of the pane's string; the width of 40 is only a
            // minimum.
            auto* label = new QLabel(QString::fromStdString(std::string(rh::promptPart(rh::loadString(id)))), this);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setToolTip(QString::fromStdString(rh::paneTooltip(id)));
            label->setMinimumWidth(40);
            m_statusBar->addPermanentWidget(label);
            m_panes.insert(id, label);
        }
        layout->addWidget(m_statusBar);
    }
}

void CModelessMain::addBarCommands(QMenu* menu)
{
    // An entry for a bar the window lacks is unchecked and disabled.
    const auto add = [&](int id, QWidget* bar) {
        const rh::CommandInfo* c = rh::findCommand(id);
        QAction* a = menu->addAction(c ? QString::fromStdString(std::string(c->text)) : QString());
        a->setData(id);
        a->setCheckable(true);
        // isHidden is used because isVisible is false while the window itself is not yet shown;
        // the bar's own flag is what counts.
        a->setChecked(bar && !bar->isHidden());
        a->setEnabled(bar != nullptr);
        // Toggling the entry shows or hides the bar directly.
        if (bar)
            connect(a, &QAction::toggled, bar, &QWidget::setVisible);
    };
    add(rh::cmd::ToggleToolBar, m_toolBar);
    add(rh::cmd::ToggleStatusBar, m_statusBar);
}

bool CModelessMain::event(QEvent* e)
{
    // Menu and toolbar prompts go to this window's own status bar.
    if (e->type() == QEvent::StatusTip && m_statusBar) {
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        m_statusBar->showMessage(tip.isEmpty() ? text(57345) : tip);
        // The tip is handled here and not passed on to the base class.
        return true;
    }
    return CBasisDialog::event(e);
}
