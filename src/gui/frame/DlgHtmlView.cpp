/*
 * A help window that shows one HTML page in a QTextBrowser and handles clicked links itself
 * instead of letting the browser navigate.
 */
#include "gui/frame/DlgHtmlView.h"

#include "gui/resources/Resources.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace rh {

CDlgHtmlView::CDlgHtmlView(const QString& page, const QString& caption, QWidget* parent)
    : CModelessMain(parent), m_browser(new QTextBrowser(content()))
{
    initGuiResources();
    setObjectName(QStringLiteral("CDlgHtmlView"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_browser);
    // With automatic link opening off, every click reaches followLink instead, and the view never
    // leaves the page.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CDlgHtmlView::followLink);
    m_browser->setSource(QUrl(page));
    resize(640, 560);
}

void CDlgHtmlView::followLink(const QUrl& url)
{
    // A link to an anchor on the same page, such as "#export", scrolls the view to that anchor.
    if (url.isRelative() && url.hasFragment()) {
        m_browser->scrollToAnchor(url.fragment());
        return;
    }
    // Only http and https go to the desktop. Any other link is ignored, including a relative link
    // with no fragment and schemes such as file or mailto.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

} // namespace rh
