#pragma once
// The questions of the file commands as the desktop asks them: the file dialogs for
// "Öffnen" and "Speichern unter" (filter "Rillenhof Projektdatei"), the question whether to
// save a modified project, the offer of "Speichern unter" when another program saved the file
// meanwhile, and error boxes.
#include "core/app/DocumentDialogs.h"

class QWidget;

namespace rh {

class FileDialogs final : public DocumentDialogs {
public:
    explicit FileDialogs(QWidget* owner) : m_owner(owner) {}

    std::optional<std::string> chooseOpenPath() override;
    std::optional<std::string> chooseSavePath(const std::string& suggestion) override;
    Button askSaveChanges(const std::string& title) override;
    void showError(const std::string& text) override;
    bool askSaveAsInstead(const std::string& question) override;

    // "Änderungen in "<title>" speichern?"
    static std::string saveQuestion(const std::string& title);

private:
    QWidget* m_owner;
};

} // namespace rh
