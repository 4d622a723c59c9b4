#include "gui/frame/MenuBuilder.h"

#include "core/base/CommandIds.h"
#include "core/base/CommandTable.h"
#include "core/base/StringTable.h"
#include "gui/frame/CommandIcons.h"
#include "gui/frame/MenuLayout.h"
#include "gui/frame/VisualStyles.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace rh {
namespace {

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QActionGroup* MenuBuilder::styleGroup()
{
    if (!m_styleGroup) {
        // Radio marks; "none" is allowed, as nothing is marked before the first choice.
        m_styleGroup = new QActionGroup(m_bar);
        m_styleGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    return m_styleGroup;
}

QAction* MenuBuilder::makeAction(QMenu* menu, int id)
{
    const CommandInfo* c = findCommand(id);
    if (!c)
        return nullptr;
    // The shortcut shows from the key sequence, so the "\t" part of the text is dropped.
    const VisualStyle* style = VisualStyles::find(id);
    const QString text = style ? QString::fromUtf8(style->label) : qs(c->text).section(QLatin1Char('\t'), 0, 0);
    QAction* act = menu->addAction(commandIcon(id), text);
    act->setData(id);
    if (!c->accel.empty())
        act->setShortcut(QKeySequence(qs(c->accel)));
    const std::string_view prompt = c->prompt.empty() ? loadString(id) : c->prompt;
    act->setStatusTip(qs(promptPart(prompt)));
    // Without a tooltip of its own a toolbar button names its command.
    const QString tip = qs(tooltipPart(prompt));
    act->setToolTip(tip.isEmpty() ? QString(text).remove(QLatin1Char('&')) : tip);
    if (style) {
        act->setCheckable(true);
        act->setActionGroup(styleGroup());
    }
    // Commands are enabled as their work lands; until then they stay disabled.
    act->setEnabled(id == cmd::AppExit);
    m_actions.insert(id, act);
    return act;
}

void MenuBuilder::build()
{
    std::vector<QMenu*> stack;
    for (const MenuItem& item : mainMenuLayout()) {
        switch (item.kind) {
        case MenuItem::Menu:
            stack.assign(1, m_bar->addMenu(QString::fromUtf8(item.title)));
            m_menus.push_back(stack.back());
            break;
        case MenuItem::SubMenu:
            stack.push_back(stack.back()->addMenu(QString::fromUtf8(item.title)));
            m_menus.push_back(stack.back());
            break;
        case MenuItem::EndSubMenu:
            stack.pop_back();
            break;
        case MenuItem::Command:
            makeAction(stack.back(), item.id);
            break;
        case MenuItem::Separator:
            stack.back()->addSeparator();
            break;
        case MenuItem::RecentFiles:
            m_recentFilesAnchor = stack.back()->addSeparator();
            m_recentFilesMenu = stack.back();
            m_recentFilesAnchor->setVisible(false);
            break;
        }
    }
}

} // namespace rh
