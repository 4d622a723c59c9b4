/*
 * Builds the player toolbar and ties it to the PlayerEngines. The toggle switches automatic
 * playback, showRecord plays each newly shown record while it is on, and engine notifications
 * drive the position slider and the time text. The volume slider writes through the hub and
 * follows the hub's volumeChanged signal. m_shown remembers the record last handed in, so showing
 * the same record again does not restart it. Tooltips are recomputed after every toggle and
 * notification because they depend on the auto-play state and on whether something plays.
 */
#include "gui/player/PlayerDialogBar.h"

#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "gui/widgets/BildButton.h"
#include "gui/widgets/MyBild.h"
#include "gui/widgets/Regler.h"
#include "player/PlayerRules.h"

#include <QLabel>
#include <QSlider>

namespace rh {
namespace {

constexpr int kAutoPlayOff = 244, kAutoPlayOn = 245;
constexpr int kSmall = 253, kLarge = 251;

// The tooltip half of a string, with its line breaks.
QString tooltip(int id)
{
    // Takes the tooltip part of the loaded string and turns carriage returns into newlines for the
    // Qt tooltip.
    return QString::fromStdString(std::string(tooltipPart(loadString(id)))).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

CPlayerDialogBar::CPlayerDialogBar(PlayerHub& hub, PlayerBarContext context, QWidget* parent)
    : QToolBar(parent),
      m_engines(hub),
      m_context(std::move(context)),
      m_toggle(new CBildButton(this)),
      m_position(new QSlider(Qt::Horizontal, this)),
      m_time(new QLabel(this)),
      m_volume(new QSlider(Qt::Horizontal, this)),
      m_positionRegler(new CRegler(m_position, nullptr, this)),
      m_volumeRegler(new CRegler(m_volume, nullptr, this))
{
    setObjectName(QStringLiteral("PlayerBar"));
    setWindowTitle(QStringLiteral("Player"));
    m_toggle->setObjectName(QStringLiteral("ctl1400"));
    m_position->setObjectName(QStringLiteral("ctl1403"));
    m_time->setObjectName(QStringLiteral("ctl1402"));
    m_volume->setObjectName(QStringLiteral("ctl1404"));
    // The toggle starts with the "off" image and stays disabled until setSingleSelection enables
    // it.
    m_toggle->setImages(kAutoPlayOff, kAutoPlayOff);
    m_toggle->setEnabled(false);
    m_position->setMinimumWidth(160);
    // Reserves the width of the sample time text in the label's own font.
    m_time->setMinimumWidth(m_time->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 / 00:00:00")));
    m_volume->setFixedWidth(100);
    auto* small = new CMyBild(this);
    small->setObjectName(QStringLiteral("ctl1428"));
    small->setBitmap(kSmall);
    auto* large = new CMyBild(this);
    large->setObjectName(QStringLiteral("ctl1429"));
    large->setBitmap(kLarge);

    addWidget(m_toggle);
    addWidget(m_position);
    addWidget(m_time);
    addSeparator();
    addWidget(small);
    addWidget(m_volume);
    addWidget(large);

    // The position range stays empty until the first Position notification brings the length.
    m_positionRegler->setRange(0, 0, 0);
    m_volumeRegler->setRange(0, 100, hub.volume(), 1, 10);
    m_position->setToolTip(tooltip(1403));
    m_volume->setToolTip(tooltip(1404));
    updateTooltips();

    connect(m_toggle, &QAbstractButton::clicked, this, &CPlayerDialogBar::toggleAutoPlay);
    connect(&m_engines, &PlayerEngines::notified, this, &CPlayerDialogBar::notified);
    connect(m_positionRegler, &CRegler::changed, this, [this](CRegler* r) {
        // Dragging the position slider seeks only while auto-play is on and an engine plays;
        // otherwise the move does nothing.
        if (!m_autoPlay || !m_engines.isPlaying())
            return;
        m_engines.seek(r->position());
        showTime(r->position(), m_engines.current()->lengthMs());
    });
    // The slider sets the hub's volume, and the hub's volumeChanged moves the slider back to the
    // hub's value.
    connect(m_volumeRegler, &CRegler::changed, this, [&hub](CRegler* r) { hub.setVolume(r->position()); });
    connect(&hub, &PlayerHub::volumeChanged, this, [this](int v) { m_volumeRegler->setPosition(v); });
}

void CPlayerDialogBar::setSingleSelection(bool exactlyOne)
{
    m_toggle->setEnabled(exactlyOne);
}

void CPlayerDialogBar::toggleAutoPlay()
{
    m_autoPlay = !m_autoPlay;
    const int image = m_autoPlay ? kAutoPlayOn : kAutoPlayOff;
    m_toggle->setImages(image, image);
    updateTooltips();
    // Switching off only stops the engines; m_shown is kept.
    if (!m_autoPlay) {
        m_engines.stop();
        return;
    }
    // Switching on plays the document's current record at once and remembers it, so a following
    // showRecord of the same record does not play it a second time.
    CListData* record = m_context.currentRecord ? m_context.currentRecord() : nullptr;
    m_shown = record;
    if (record)
        play(record);
}

void CPlayerDialogBar::showRecord(CListData* record)
{
    // A non-null record equal to m_shown is ignored; any other record is remembered even while
    // auto-play is off.
    if (record && record == m_shown)
        return; // the same record shown again (a refresh), not a new click
    m_shown = record;
    if (record) {
        if (m_autoPlay)
            play(record);
        return;
    }
    // A null record stops playback and clears m_shown, so the next record plays even if it is the
    // one shown before. With an empty list, auto-play is switched off as well.
    if (m_engines.isPlaying())
        m_engines.stop();
    if (m_autoPlay && m_context.rowCount && m_context.rowCount() == 0)
        toggleAutoPlay();
}

void CPlayerDialogBar::play(CListData* record)
{
    // Empties the range before the new file reports, so the slider does not keep the previous
    // file's length.
    m_positionRegler->setRange(0, 0, 0);
    // Without a path callback the empty string is passed to the engines.
    m_engines.play(m_context.path ? m_context.path(*record) : std::string());
}

void CPlayerDialogBar::notified(const PlayerNotification& n)
{
    switch (n.event) {
    case PlayerEvent::Position:
        m_positionRegler->setRange(0, static_cast<int>(n.lengthMs), static_cast<int>(n.positionMs));
        showTime(n.positionMs, n.lengthMs);
        break;
    case PlayerEvent::Error:
        // An error is shown only when a showError callback is set and an engine is current; its
        // text comes from that engine's kind and the message.
        if (m_context.showError && m_engines.current())
            m_context.showError(playerErrorText(m_engines.current()->kind(), n.message));
        break;
    case PlayerEvent::Ended:
    case PlayerEvent::Stopped:
        // Ended and Stopped put the slider back to 0; the time text keeps its last value.
        m_positionRegler->setPosition(0);
        break;
    default:
        break;
    }
    updateTooltips();
}

void CPlayerDialogBar::showTime(int64_t positionMs, int64_t lengthMs)
{
    m_time->setText(QString::fromStdString(playTimeText(positionMs) + " / " + playTimeText(lengthMs)));
}

QString CPlayerDialogBar::timeText() const
{
    return m_time->text();
}

void CPlayerDialogBar::updateTooltips()
{
    // The toggle's tooltip follows the state: one string for on, another for off.
    m_toggle->setToolTip(tooltip(m_autoPlay ? 1401 : 1400));
    // The figures can be wrong for some files; the tooltip says so while one plays.
    m_time->setToolTip(m_engines.isPlaying() ? tooltip(1402) : QString());
}

} // namespace rh
