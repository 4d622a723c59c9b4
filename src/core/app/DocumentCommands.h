#pragma once
// The file commands of the main window (Neu, Öffnen, Schließen, Speichern, Speichern unter)
// with the behaviour users know: a modified project is offered for saving before it is
// replaced, a failed open or save changes nothing and says why, and every file opened or
// saved goes to the recent-file list.
#include "core/app/DocumentDialogs.h"
#include "core/app/ProjectDocument.h"

#include <functional>
#include <string>

namespace rh {

class DocumentCommands {
public:
    DocumentCommands(ProjectDocument& document, DocumentDialogs& dialogs);

    const std::string& path() const { return m_path; }
    std::string title() const;       // file name, or "Unbenannt"
    std::string windowTitle() const; // "<title>[*] - Rillenhof"
    bool isModified() const { return m_document.isModified(); }

    // Each returns whether it did what was asked (false when the user cancelled or it failed).
    bool newProject();
    bool open();
    bool openPath(const std::string& path); // recent files, the command line, a second start
    bool close();
    // In place; when another program saved the file since it was opened or saved here, only
    // after the user chose "Speichern unter" (and then under the name chosen).
    bool save();
    bool saveAs();
    // Before the project is replaced or the program ends: asks whether to save a modified
    // project. False when the user cancelled, or chose to save and that did not happen.
    bool saveModified();

    // Called after the project's file or title changed.
    std::function<void()> onChanged;
    // Called with every file that was opened or saved.
    std::function<void(const std::string&)> onFileUsed;

private:
    bool saveTo(const std::string& path);
    // The project now lives in this file: title, recent files, views.
    void takePath(const std::string& path);
    void changed();

    ProjectDocument& m_document;
    DocumentDialogs& m_dialogs;
    std::string m_path;
};

} // namespace rh
