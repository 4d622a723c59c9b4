#include "gui/frame/MenuBuilder.h"

#include "core/base/CommandTable.h"
#include "core/base/StringTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace rh {
namespace {

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

void MenuBuilder::build()
{
    QHash<QString, QMenu*> menus;
    for (const CommandInfo& c : commandTable()) {
        if (c.menu.empty())
            continue;
        const QString menuName = qs(c.menu);
        QMenu*& menu = menus[menuName];
        if (!menu) {
            menu = m_bar->addMenu(menuName);
            menu->setObjectName(menuName);
        }
        QString text = qs(c.text);
        text = text.section(QLatin1Char('\t'), 0, 0); // the shortcut shows from the key sequence
        QAction* act = menu->addAction(text);
        act->setData(c.id);
        if (!c.accel.empty())
            act->setShortcut(QKeySequence(qs(c.accel)));
        const std::string_view prompt = c.prompt.empty() ? loadString(c.id) : c.prompt;
        act->setStatusTip(qs(promptPart(prompt)));
        act->setToolTip(qs(tooltipPart(prompt)));
        // Commands are enabled as their work lands; until then they stay disabled.
        act->setEnabled(c.id == kAppExit);
        m_actions.insert(c.id, act);
    }
}

} // namespace rh
