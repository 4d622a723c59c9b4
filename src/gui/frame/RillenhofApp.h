#pragma once
// CRillenhofApp: start-up and shutdown of the desktop program.
//
// Start: a second start hands its project file to the running program and ends; otherwise
// the settings folder and file, the trace channel when Debug/Debug is set, stale encoder
// copies, the settings version, the single-instance socket, the main window (with its
// recent-file list and window rectangle), the "Was ist neu ?" check, and last the project
// named on the command line. Shutdown: the settings version 2 (the window has written its
// rectangle when it closed).
#include "gui/frame/MainFrame.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace rh {

class SingleInstance;

class CRillenhofApp {
public:
    enum class Start { Run, HandedOver };

    // `args`: the command line without the program name, Qt's own options taken out.
    explicit CRillenhofApp(std::vector<std::string> args, QString socketName = {});
    ~CRillenhofApp();

    Start startUp();
    void shutDown();

    MainFrame* frame() const { return m_frame; }
    int settingsVersion() const { return m_settingsVersion; }

private:
    void prepareSettings();
    void wireDiagnostics();

    std::vector<std::string> m_args;
    QString m_socketName;
    std::unique_ptr<SingleInstance> m_instance;
    QPointer<MainFrame> m_frame;
    int m_settingsVersion = 0;
};

} // namespace rh
