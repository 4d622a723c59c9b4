/*
 * Builds the information dialog in its constructor: the version, the settings path and the system
 * text as read-only fields, a cycling icon strip, and an animation strip loaded from a resource.
 * openSettingsFile is the only action apart from closing: it checks that the path exists, hands it
 * to the desktop's default handler, and reports any failure in a message box. The system version
 * code decides how the dialog closes, either through a link that can be reached by keyboard or
 * through the OK button box.
 */
#include "gui/frame/AboutBox.h"

#include "core/base/ProgramVersion.h"
#include "core/base/StringTable.h"
#include "core/fileops/SystemVersion.h"
#include "gui/frame/AnimateIconWidget.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/resources/Resources.h"
#include "gui/widgets/MyAnimateBitmap.h"

#include <QDesktopServices>

#include <algorithm>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace rh {
namespace {

// The animation strip: 32 frames of 160 x 40 pixels, 4 in a row, 50 ms each.
AnimationDescription stripDescription()
{
    // Only these three fields are set; the other fields keep AnimationDescription's defaults.
    AnimationDescription d;
    d.frameCount = 32;
    d.framesPerRow = 4;
    d.defaultDelay = 2;
    return d;
}

QColor shifted(const QColor& c, int by)
{
    // Adds `by` to each channel and clamps the result to 0 to 255: (250, 128, 5) shifted by 10
    // gives (255, 138, 15), and shifted by -10 gives (240, 118, 0).
    return QColor(std::clamp(c.red() + by, 0, 255), std::clamp(c.green() + by, 0, 255), std::clamp(c.blue() + by, 0, 255));
}

} // namespace

AboutBox::AboutBox(const QString& settingsPath, QWidget* parent)
    : CBasisDialog(parent),
      m_version(new QLabel(QString::fromStdString(programVersionText()), this)),
      m_settingsPath(new QLineEdit(settingsPath, this)),
      m_system(new QLineEdit(QString::fromStdString(systemVersion().text), this)),
      m_animation(new CMyAnimateBitmap(this))
{
    // Called before the icons and the strip resource are looked up below.
    initGuiResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info über Rillenhof"));

    // Ten icons of 48 px, which the icon widget cycles one per second.
    auto* icons = new CAnimateIconWnd({programIcon(), ownIcon(QStringLiteral("read-files")), ownIcon(QStringLiteral("find")),
                                       ownIcon(QStringLiteral("sort")), ownIcon(QStringLiteral("tags")),
                                       ownIcon(QStringLiteral("picture")), ownIcon(QStringLiteral("lyrics")),
                                       ownIcon(QStringLiteral("play")), ownIcon(QStringLiteral("export")),
                                       ownIcon(QStringLiteral("whatsnew"))},
                                      48, this);
    auto* name = new QLabel(QStringLiteral("<b>Rillenhof</b><br>Katalog für Audiodateien"), this);

    m_settingsPath->setReadOnly(true);
    // With the cursor at 0, the start of a long path stays in view in the read-only field.
    m_settingsPath->setCursorPosition(0);
    m_system->setReadOnly(true);
    m_system->setCursorPosition(0);
    auto* open = new QPushButton(QStringLiteral("..."), this);
    open->setObjectName(QStringLiteral("openSettings"));
    open->setToolTip(QStringLiteral("Einstellungsdatei im Texteditor öffnen"));
    open->setFixedWidth(open->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(open, &QPushButton::clicked, this, &AboutBox::openSettingsFile);

    // The strip on the dialog's own face colour, with that colour (± 10) left out.
    const QColor face = palette().color(QPalette::Button);
    // The strip starts only if both the resource load and the description succeed; otherwise the
    // widget stays still.
    if (m_animation->loadResource(QStringLiteral(":/rillenhof/anim/212.svg"), face, shifted(face, -10), shifted(face, 10))
        && m_animation->setDescription(stripDescription()))
        m_animation->start();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Version:"), this), 0, 0);
    grid->addWidget(m_version, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Einstellungsdatei:"), this), 1, 0);
    grid->addWidget(m_settingsPath, 1, 1);
    grid->addWidget(open, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("System:"), this), 2, 0);
    grid->addWidget(m_system, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* head = new QHBoxLayout;
    head->addWidget(icons, 0, Qt::AlignTop);
    head->addWidget(name, 1);
    head->addWidget(m_animation, 0, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addSpacing(6);
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // At version code 7 and above, the OK box is still created and connected but hidden. The link
    // closes the dialog through linkActivated, and StrongFocus lets it take keyboard focus.
    if (systemVersion().code >= 7) {
        // Later systems: a link closes the box in place of OK (Enter on it too).
        m_closeLink = new QLabel(QStringLiteral("<a href=\"idCloseWindow\">Fenster schließen</a>"), this);
        m_closeLink->setObjectName(QStringLiteral("closeLink"));
        m_closeLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        m_closeLink->setFocusPolicy(Qt::StrongFocus);
        // Any activated link accepts the dialog; the href itself is never looked at.
        connect(m_closeLink, &QLabel::linkActivated, this, &QDialog::accept);
        buttons->hide();
        layout->addWidget(m_closeLink, 0, Qt::AlignRight);
    } else {
        layout->addWidget(buttons);
    }
    setMinimumWidth(560);
}

void AboutBox::openSettingsFile()
{
    const QString path = m_settingsPath->text();
    // An empty path, or one that does not exist, brings up a warning built from a string-table
    // entry together with the path.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        MessageBoxes::show(this, MessageKind::Warning, rh::tr(1372, path.toStdString()));
        return;
    }
    // The local path is turned into a file URL, so the desktop opens it with its default
    // application; a false return means it could not be opened.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        MessageBoxes::show(this, MessageKind::Error,
                           "Die Datei\n" + path.toStdString() + "\nkann nicht im Texteditor geöffnet werden.");
}

} // namespace rh
