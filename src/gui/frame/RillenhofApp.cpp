#include "gui/frame/RillenhofApp.h"

#include "core/app/CommandLine.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsLifecycle.h"
#include "core/diag/Debug.h"
#include "core/fileops/EncoderCopies.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/OperationGate.h"
#include "gui/frame/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <ctime>
#include <iostream>

namespace rh {

CRillenhofApp::CRillenhofApp(std::vector<std::string> args, QString socketName)
    : m_args(std::move(args)), m_socketName(socketName.isEmpty() ? SingleInstance::defaultSocketName() : socketName)
{
}

CRillenhofApp::~CRillenhofApp()
{
    delete m_frame.data();
}

CRillenhofApp::Start CRillenhofApp::startUp()
{
    const CommandLine cl = parseCommandLine(m_args, QDir::currentPath().toStdString());
    for (const std::string& a : cl.ignored)
        std::cerr << "rillenhof: Argument ignoriert: " << a << '\n';

    // A running program takes the file (or comes to the front); this one touches nothing.
    if (SingleInstance::handOver(m_socketName, cl.projectFile))
        return Start::HandedOver;

    prepareSettings();
    wireDiagnostics();
    m_instance = std::make_unique<SingleInstance>(m_socketName);
    if (!m_instance->listen())
        std::cerr << "rillenhof: Die Verbindung für weitere Programmstarts kann nicht angelegt werden.\n";

    m_frame = new MainFrame;
    m_frame->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(m_instance.get(), &SingleInstance::openRequested, m_frame,
                     [frame = m_frame.data()](const std::string& path) {
                         // A running operation finishes on the rows it started with.
                         OperationGate::whenIdle(frame, [frame, path] { frame->openProject(path); });
                     });
    QObject::connect(m_instance.get(), &SingleInstance::activateRequested, m_frame, [frame = m_frame.data()] {
        if (frame->isMinimized())
            frame->showNormal();
        frame->raise();
        frame->activateWindow();
    });

    m_frame->show();
    m_frame->runWhatsNewCheck();
    if (!cl.projectFile.empty()) {
        // Last: once the window is on the screen.
        QTimer::singleShot(0, m_frame, [frame = m_frame.data(), path = cl.projectFile] { frame->openProject(path); });
    }
    return Start::Run;
}

void CRillenhofApp::prepareSettings()
{
    Profile& profile = settings();
    const std::string& file = profile.filePath();
    std::string folder;
    if (!file.empty()) {
        folder = QFileInfo(QString::fromStdString(file)).absolutePath().toStdString();
        QDir().mkpath(QString::fromStdString(folder));
    }
    m_settingsVersion = startSettings(profile);
    // Encoder copies written by earlier versions into the settings folder.
    if (!folder.empty())
        removeOldEncoderCopies(folder, "LAME_", ".EXE", std::time(nullptr));
}

void CRillenhofApp::wireDiagnostics()
{
    // Failures of the remote trace delivery may be reported from any thread: show them on
    // the user-interface thread.
    CDebug::setFailureReporter([](const std::string& text) {
        QMetaObject::invokeMethod(qApp, [text] { MessageBoxes::show(nullptr, MessageKind::Error, text); },
                                  Qt::QueuedConnection);
    });
}

void CRillenhofApp::shutDown()
{
    if (m_frame) {
        m_frame->close();
        delete m_frame.data();
    }
    m_instance.reset();
    finishSettings(settings());
}

} // namespace rh
