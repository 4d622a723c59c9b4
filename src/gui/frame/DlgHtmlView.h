#pragma once
// CDlgHtmlView, the help window (dialog 227): a tool window with one HTML page, its view
// filling the window less a margin of 8 pixels. Links into the page scroll; links to the
// web open in the desktop's browser.
#include "gui/frame/ModelessMain.h"

class QTextBrowser;
class QUrl;

namespace rh {

class CDlgHtmlView : public CModelessMain {
    Q_OBJECT
public:
    CDlgHtmlView(const QString& page, const QString& caption, QWidget* parent);

    QTextBrowser* browser() const { return m_browser; }

private:
    void followLink(const QUrl& url);

    QTextBrowser* m_browser;
};

} // namespace rh
