#pragma once
// The information box: the program's version, the settings file (with "..." to open it in the
// desktop's text editor), the system, an animation strip, and a link that closes the box.
#include "gui/widgets/BasisDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class CMyAnimateBitmap;

namespace rh {

class AboutBox : public CBasisDialog {
    Q_OBJECT
public:
    AboutBox(const QString& settingsPath, QWidget* parent = nullptr);

    QLineEdit* settingsPathEdit() const { return m_settingsPath; }
    QLineEdit* systemEdit() const { return m_system; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* closeLink() const { return m_closeLink; }
    CMyAnimateBitmap* animation() const { return m_animation; }

    // The "..." button: opens the settings file with the desktop's default editor.
    void openSettingsFile();

private:
    QLabel* m_version;
    QLineEdit* m_settingsPath;
    QLineEdit* m_system;
    QLabel* m_closeLink = nullptr;
    CMyAnimateBitmap* m_animation;
};

} // namespace rh
