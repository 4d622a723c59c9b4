/*
 * Keeps the recent-file list read from the profile and mirrors it into a menu as actions inserted
 * right after the anchor separator. add and remove change the list, write it back to the profile
 * and rebuild the entries. rebuild deletes the old actions and creates one per file in list order,
 * each emitting openRequested with its path. The anchor is visible only while there are entries.
 */
#include "gui/frame/RecentFilesMenu.h"

#include "core/base/StringTable.h"
#include "core/catalogue/SettingsRecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

namespace rh {
namespace {

// The home prefix becomes "~" only when home is set, is not the root and the path lies inside it;
// "/home/u/music/a.mp3" shows as "~/music/a.mp3".
QString displayPath(const std::string& path)
{
    QString p = QFile::decodeName(QByteArray::fromStdString(path));
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/") && p.startsWith(home + QLatin1Char('/')))
        p = QLatin1Char('~') + p.mid(home.size());
    constexpr int kMaxChars = 60;
    // A path over 60 characters keeps 29 characters at each end around an ellipsis, 59 characters
    // in all.
    if (p.size() > kMaxChars)
        p = p.left(kMaxChars / 2 - 1) + QStringLiteral("…") + p.right(kMaxChars / 2 - 1);
    return p;
}

} // namespace

RecentFilesMenu::RecentFilesMenu(QMenu* menu, QAction* anchor, Profile& profile, QObject* parent)
    : QObject(parent), m_menu(menu), m_anchor(anchor), m_profile(profile), m_list(readRecentFiles(profile))
{
    rebuild();
}

QString RecentFilesMenu::entryText(int index, const std::string& path)
{
    QString shown = displayPath(path);
    // Doubling "&" makes it show as itself, not as a mnemonic.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    const int n = index + 1;
    // Mnemonics 1 … 9 and 0 for the tenth, as the classic list had them.
    return n <= 10 ? QStringLiteral("&%1 %2").arg(n % 10).arg(shown) : QStringLiteral("%1 %2").arg(n).arg(shown);
}

void RecentFilesMenu::add(const std::string& path)
{
    m_list.add(path);
    store();
    rebuild();
}

void RecentFilesMenu::remove(const std::string& path)
{
    m_list.remove(path);
    store();
    rebuild();
}

void RecentFilesMenu::store()
{
    writeRecentFiles(m_profile, m_list.files());
}

void RecentFilesMenu::rebuild()
{
    for (QAction* a : m_actions)
        delete a;
    m_actions.clear();
    if (!m_menu || !m_anchor)
        return;
    const QList<QAction*> all = m_menu->actions();
    const qsizetype at = all.indexOf(m_anchor);
    // Entries go before the item that follows the anchor; when the anchor is last, a null before
    // makes insertAction append.
    QAction* before = at >= 0 && at + 1 < all.size() ? all[at + 1] : nullptr;
    int index = 0;
    for (const std::string& path : m_list.files()) {
        auto* a = new QAction(entryText(index, path), m_menu);
        // The data is kFirstCommand plus the entry's position in the list.
        a->setData(kFirstCommand + index);
        a->setStatusTip(QString::fromStdString(rh::tr(422, path)));
        a->setToolTip(QFile::decodeName(QByteArray::fromStdString(path)));
        // The path is captured by value, so the slot keeps its own copy after the list changes.
        connect(a, &QAction::triggered, this, [this, path] { emit openRequested(path); });
        m_menu->insertAction(before, a);
        m_actions.push_back(a);
        ++index;
    }
    // The anchor separator shows only when at least one entry exists.
    m_anchor->setVisible(!m_actions.empty());
}

} // namespace rh
