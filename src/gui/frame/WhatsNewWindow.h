#pragma once
// "Was ist neu ?": the release notes of the program in an HTML view, and below it the box
// "Dieses Fenster beim nächsten Programmstart nicht anzeigen" (HtmlView1/Anzeige; every click
// is stored). Links "app:ok" close the window; "app:open", "app:search" and "app:help" are
// taken and do nothing; links to the web open in the desktop's browser.
#include "gui/frame/ModelessMain.h"

class QCheckBox;
class QTextBrowser;
class QUrl;

namespace rh {

class WhatsNewWindow : public CModelessMain {
    Q_OBJECT
public:
    explicit WhatsNewWindow(QWidget* parent);

    QTextBrowser* browser() const { return m_browser; }
    QCheckBox* hideBox() const { return m_hide; }
    // The release notes, naming the settings file at settingsPath.
    static QString releaseNotesHtml(const QString& settingsPath);
    // What a click on the link does.
    void followLink(const QUrl& url);

private:
    QTextBrowser* m_browser;
    QCheckBox* m_hide;
};

} // namespace rh
