#pragma once
// Helpers of the widget tests: settings in a temporary file, and answering the modal box
// that a command is about to open.
#include "core/catalogue/SettingsFile.h"

#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace rhtest {

// Every test gets a settings file of its own (the settings are process-wide).
class ScopedSettings {
public:
    ScopedSettings() { rh::useSettingsFile(path()); }
    ~ScopedSettings() { rh::useSettingsFile(std::string()); }
    std::string path() const { return m_dir.file("Rillenhof/Rillenhof.ini"); }
    const TempDir& dir() const { return m_dir; }

private:
    TempDir m_dir;
};

// Once a modal window opens, hands it to `act` (polling, as the box opens inside exec()).
// `seen` receives the text of the box, when it is a message box.
inline void whenModalOpens(std::function<void(QWidget*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else if (triesLeft > 0)
            whenModalOpens(act, triesLeft - 1);
    });
}

// Confirms the next dialog as OK would (the search dialog that comes before a project opens).
inline void acceptNextDialog()
{
    whenModalOpens([](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->accept();
    });
}

// Clicks the button with that text in the next message box; stores the box's text.
inline void answerMessageBox(const QString& buttonText, QString* seenText = nullptr)
{
    whenModalOpens([buttonText, seenText](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            // Another dialog first (the search before opening): wait for the box behind it.
            QTimer::singleShot(20, [buttonText, seenText] { answerMessageBox(buttonText, seenText); });
            return;
        }
        if (seenText)
            *seenText = box->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().remove(QLatin1Char('&')) == buttonText) {
                b->click();
                return;
            }
        }
        box->reject();
    });
}

} // namespace rhtest
