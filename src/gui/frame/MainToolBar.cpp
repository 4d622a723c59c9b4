/*
 * Lays out the toolbar from a fixed list of command ids, reusing the menu's actions passed in and
 * skipping ids that have no action; 0 marks a separator. After a tagged separator it creates its
 * own actions for the four navigation commands. These are kept in m_own and listed together with
 * the separator in m_navigation, so setNavigationVisible shows or hides them as one group. For
 * each navigation command with an accelerator, a second action on shortcutOwner carries the key,
 * forwards its trigger to the button and follows the button's enabled state.
 */
#include "gui/frame/MainToolBar.h"

#include "core/base/CommandIds.h"
#include "core/base/CommandTable.h"
#include "core/base/StringTable.h"
#include "gui/frame/CommandIcons.h"

#include <QAction>

namespace rh {
namespace {

// Every 0 entry in kLayout is read as a separator, not as a command.
constexpr int kSeparator = 0;
constexpr int kLayout[] = {
    cmd::FileNew, cmd::FileOpen, cmd::FileSave, kSeparator,
    cmd::ReadAudioFiles, kSeparator,
    cmd::Search, cmd::Sort, kSeparator,
    cmd::PictureWindow, cmd::LyricsWindow, kSeparator,
    cmd::Play, cmd::Stop, kSeparator,
    cmd::About,
};
constexpr int kNavigation[] = {cmd::NavFirst, cmd::NavPrevious, cmd::NavNext, cmd::NavLast};

// Builds the string from the view's pointer and length, so the view needs no terminating null.
QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

MainToolBar::MainToolBar(const QHash<int, QAction*>& actions, QWidget* shortcutOwner, QWidget* parent)
    : QToolBar(qs(loadString(310)), parent)
{
    setObjectName(QStringLiteral("Symbolleiste"));
    setIconSize(QSize(16, 16));
    for (int id : kLayout) {
        if (id == kSeparator)
            addSeparator();
        else if (QAction* a = actions.value(id))
            addAction(a);
    }
    // The separator carries the NavigationSeparator id as data, so it can be told apart from the
    // plain separators.
    QAction* sep = addSeparator();
    sep->setData(cmd::NavigationSeparator);
    m_navigation << sep;
    for (int id : kNavigation) {
        const CommandInfo* c = findCommand(id);
        // The text is the tooltip part of the command's prompt; an id missing from the command
        // table gives an empty text.
        auto* a = new QAction(commandIcon(id), qs(tooltipPart(c ? c->prompt : std::string_view())), this);
        a->setData(id);
        a->setToolTip(a->text());
        a->setEnabled(false); // the navigation window comes with its own work
        addAction(a);
        m_own.insert(id, a);
        m_navigation << a;
        // The keys work while the buttons are hidden: a second action of the window
        // carries the shortcut and runs the button's command.
        if (shortcutOwner && c && !c->accel.empty()) {
            auto* key = new QAction(a->text(), shortcutOwner);
            key->setData(id);
            key->setShortcut(QKeySequence(qs(c->accel)));
            // With WindowShortcut the key works anywhere in shortcutOwner's window, even while the
            // button is hidden.
            key->setShortcutContext(Qt::WindowShortcut);
            connect(key, &QAction::triggered, a, &QAction::trigger);
            // The key action follows the button's enabled state, so the shortcut fires only when
            // the button could.
            connect(a, &QAction::enabledChanged, key, &QAction::setEnabled);
            key->setEnabled(false);
            shortcutOwner->addAction(key);
        }
    }
    // m_navigationVisible starts true in the header and becomes false here, together with the
    // actions.
    setNavigationVisible(false);
}

void MainToolBar::setNavigationVisible(bool visible)
{
    m_navigationVisible = visible;
    for (QAction* a : m_navigation)
        a->setVisible(visible);
}

} // namespace rh
