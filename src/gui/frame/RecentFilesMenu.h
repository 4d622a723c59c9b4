#pragma once
// The recent-file entries of the "Datei" menu ("&1 ~/Musik/Jazz.rhof" …), kept in the
// settings ("Recent File List") whenever they change. The prompt of an entry is
// "Öffnet Projekt: <path>".
#include "core/app/RecentFiles.h"
#include "core/base/CommandIds.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;

namespace rh {

class Profile;

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstCommand = cmd::RecentFileFirst; // … cmd::RecentFileLast

    // The entries go right after `anchor` (a separator shown only while there are entries).
    RecentFilesMenu(QMenu* menu, QAction* anchor, Profile& profile, QObject* parent = nullptr);

    void add(const std::string& path);
    void remove(const std::string& path);
    const std::vector<std::string>& files() const { return m_list.files(); }
    const std::vector<QAction*>& actions() const { return m_actions; }

    // The menu text of entry `index` (from 0).
    static QString entryText(int index, const std::string& path);

signals:
    void openRequested(const std::string& path);

private:
    void rebuild();
    void store();

    QMenu* m_menu;
    QAction* m_anchor;
    Profile& m_profile;
    RecentFiles m_list;
    std::vector<QAction*> m_actions;
};

} // namespace rh
