/*
 * Builds the release-notes window: an HTML view loaded from a Qt resource with the settings file's
 * path filled in, and a check box mirrored to the HtmlView1/Anzeige setting. Link clicks are
 * handled by followLink, not by the browser.
 */
#include "gui/frame/WhatsNewWindow.h"

#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/resources/Resources.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace rh {

WhatsNewWindow::WhatsNewWindow(QWidget* parent)
    : CModelessMain(parent),
      m_browser(new QTextBrowser(content())),
      m_hide(new QCheckBox(QStringLiteral("Dieses Fenster beim nächsten Programmstart nicht anzeigen"), content()))
{
    // The resource that releaseNotesHtml reads has to be initialised before setHtml below.
    initGuiResources();
    setObjectName(QStringLiteral("WhatsNewWindow"));
    setWindowTitle(QString::fromStdString(std::string(loadString(356))));
    setWindowIcon(ownIcon(QStringLiteral("whatsnew")));

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(m_browser, 1);
    layout->addWidget(m_hide);

    // With link opening off, the browser never navigates by itself; every clicked anchor reaches
    // followLink.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &WhatsNewWindow::followLink);
    m_browser->setHtml(releaseNotesHtml(QString::fromStdString(settings().filePath())));

    m_hide->setChecked(settings().get(key::kHtmlView1Anzeige) != 0);
    // clicked fires only on user clicks, not on the setChecked above, so opening the window does
    // not rewrite the setting.
    connect(m_hide, &QCheckBox::clicked, this, [](bool on) { settings().set(key::kHtmlView1Anzeige, on ? 1 : 0); });
    resize(640, 520);
}

QString WhatsNewWindow::releaseNotesHtml(const QString& settingsPath)
{
    QFile file(QStringLiteral(":/rillenhof/html/whatsnew.html"));
    // A resource that cannot be opened gives an empty page.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString html = QString::fromUtf8(file.readAll());
    // The file the settings really live in (XDG_CONFIG_HOME may move it); without one they
    // stay in memory for this run.
    const QString shown = settingsPath.isEmpty()
        ? QStringLiteral("(keine Einstellungsdatei: die Einstellungen gelten nur bis zum Programmende)")
        : settingsPath.toHtmlEscaped();
    // Every occurrence of the placeholder is replaced; the path is escaped so characters such as &
    // or < stay text.
    html.replace(QStringLiteral("@SETTINGS_FILE@"), shown);
    return html;
}

void WhatsNewWindow::followLink(const QUrl& url)
{
    if (url.scheme() == QLatin1String("app")) {
        if (url.path() == QLatin1String("ok"))
            close();
        return; // "open", "search", "help" and anything else of ours: nothing to do
    }
    // In-page links such as "#changes" scroll the view instead of leaving it.
    if (url.isRelative() && url.hasFragment()) {
        m_browser->scrollToAnchor(url.fragment());
        return;
    }
    // Any other scheme, file: included, is ignored.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
        || url.scheme() == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

} // namespace rh
