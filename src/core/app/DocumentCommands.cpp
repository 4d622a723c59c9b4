/*
 * Carries out the file commands on a project document. It asks the user through the dialog
 * interface and keeps the current file path. Every command that would replace the project goes
 * through saveModified first. A successful open or save ends in takePath, which fires onFileUsed
 * and then onChanged.
 */
#include "core/app/DocumentCommands.h"

#include "core/app/DocumentStrings.h"
#include "core/catalogue/ProjectFileStamp.h"

namespace rh {

DocumentCommands::DocumentCommands(ProjectDocument& document, DocumentDialogs& dialogs)
    : m_document(document), m_dialogs(dialogs)
{
}

std::string DocumentCommands::title() const
{
    return projectTitle(m_path);
}

std::string DocumentCommands::windowTitle() const
{
    return mainWindowTitle(m_path);
}

bool DocumentCommands::saveModified()
{
    // An unmodified project needs no question and never blocks the command.
    if (!m_document.isModified())
        return true;
    // Yes counts as done only when the save succeeds. Cancel, or any other answer, stops the
    // calling command.
    switch (m_dialogs.askSaveChanges(title())) {
    case Button::Yes: return save();
    case Button::No: return true;
    default: return false;
    }
}

bool DocumentCommands::newProject()
{
    if (!saveModified())
        return false;
    // The callback fires without onFileUsed, since no file is involved.
    m_document.clear();
    m_path.clear();
    changed();
    return true;
}

bool DocumentCommands::close()
{
    return newProject();
}

bool DocumentCommands::open()
{
    const auto path = m_dialogs.chooseOpenPath();
    // A cancelled choice returns false before anything, including the save question, happens.
    return path && openPath(*path);
}

bool DocumentCommands::openPath(const std::string& path)
{
    if (!saveModified())
        return false;
    const FileResult r = m_document.openFile(path);
    // Only a Failed status shows a message; any other status that is not ok returns false
    // silently. The path and the title stay unchanged in both cases.
    if (r.status == FileResult::Status::Failed)
        m_dialogs.showError(r.message);
    if (!r.isOk())
        return false;
    takePath(path);
    return true;
}

bool DocumentCommands::save()
{
    if (m_path.empty())
        return saveAs();
    // Another program saved this file meanwhile: never over its work, only under a name the
    // user chooses.
    if (m_document.fileChangedOnDisk())
        return m_dialogs.askSaveAsInstead(projectChangedQuestion(m_path)) && saveAs();
    return saveTo(m_path);
}

bool DocumentCommands::saveAs()
{
    // A project without a file proposes the untitled name with the project extension; otherwise
    // the current path is proposed.
    const std::string suggestion = m_path.empty() ? withProjectExtension(untitledProjectName()) : m_path;
    const auto chosen = m_dialogs.chooseSavePath(suggestion);
    // An empty chosen path counts as a cancel. A name without an extension is saved with the
    // project extension, and that path is then kept.
    return chosen && !chosen->empty() && saveTo(withProjectExtension(*chosen));
}

bool DocumentCommands::saveTo(const std::string& path)
{
    const FileResult r = m_document.saveFile(path);
    if (!r.isOk()) {
        if (r.status == FileResult::Status::Failed)
            m_dialogs.showError(r.message);
        return false;
    }
    takePath(path);
    return true;
}

void DocumentCommands::takePath(const std::string& path)
{
    // The path is set before the callbacks run, so `path()` and `title()` already give the new
    // file inside them.
    m_path = path;
    if (onFileUsed)
        onFileUsed(m_path);
    changed();
}

void DocumentCommands::changed()
{
    if (onChanged)
        onChanged();
}

} // namespace rh
