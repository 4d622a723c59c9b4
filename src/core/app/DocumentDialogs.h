#pragma once
// What the file commands ask the user; the desktop program answers with its dialogs,
// tests with scripted answers.
#include "core/base/Ports.h"

#include <optional>
#include <string>

namespace rh {

class DocumentDialogs {
public:
    virtual ~DocumentDialogs() = default;
    // The project file to open; nothing when the user cancels.
    virtual std::optional<std::string> chooseOpenPath() = 0;
    // The file to save to, proposing `suggestion`; nothing when the user cancels.
    virtual std::optional<std::string> chooseSavePath(const std::string& suggestion) = 0;
    // Yes/No/Cancel: save the changes of the project with this title?
    virtual Button askSaveChanges(const std::string& title) = 0;
    virtual void showError(const std::string& text) = 0;
    // The project's file was changed by another program (`question` says so and offers another
    // name): true when the user chooses "Speichern unter", false for "Abbrechen".
    virtual bool askSaveAsInstead(const std::string& question) = 0;
};

} // namespace rh
