/*
 * Wraps a ConversionRunner, owned through a unique_ptr, in a progress window that polls it rather
 * than being notified. The first showEvent starts a 200 ms timer and the runner. Each refresh
 * appends one list row for every entry that has left the Waiting state, keeping job order, then
 * copies every entry's progress and the finished total into the bars. Once the runner is done,
 * refresh closes the window as accepted, or as rejected when a cancel was requested. The
 * overridden reject handles the Cancel button, Esc and closing the window: while encoders run, it
 * holds back new starts, asks, and on "Ja" requests the cancel.
 */
#include "gui/dialogs/convert/DlgMP3EncoderBatchKonvert.h"

#include "core/base/PathText.h"
#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "gui/frame/MessageBoxes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Pixel height of one list row; the list is sized to show at least five rows.
constexpr int kItemHeight = 40;
constexpr int kRefreshMs = 200;

// Fills the number into string 406, the format used for every percentage in this window.
QString percentText(int percent)
{
    return QString::fromStdString(rh::tr(406, percent));
}

// One started file: its name, its bar and its percentage, on a light yellow or light blue
// ground with a black frame.
QWidget* itemWidget(const std::string& name, bool odd, QProgressBar*& bar, QLabel*& percent)
{
    // The object name is the stylesheet selector, so the frame and ground apply to this container
    // only and not to its child labels.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ConvertItem"));
    const QString ground = odd ? QStringLiteral("rgb(255,255,220)") : QStringLiteral("rgb(220,220,255)");
    w->setStyleSheet(QStringLiteral("#ConvertItem { background: %1; border: 1px solid black; }").arg(ground));
    // A plain QWidget paints a stylesheet background only with this attribute set.
    w->setAttribute(Qt::WA_StyledBackground);
    auto* label = new QLabel(w);
    // Long names are cut at the right to 400 px; the full name stays in the tooltip.
    label->setText(label->fontMetrics().elidedText(QString::fromStdString(name), Qt::ElideRight, 400));
    label->setToolTip(QString::fromStdString(name));
    bar = new QProgressBar(w);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    // Keeps the bar no taller than one line of label text.
    bar->setMaximumHeight(label->fontMetrics().height());
    percent = new QLabel(percentText(0), w);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves the width of "100 %" plus a small margin, so the label does not change width as the
    // number grows.
    percent->setMinimumWidth(percent->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 4);
    auto* layout = new QGridLayout(w);
    layout->setContentsMargins(2, 2, 8, 2);
    layout->setVerticalSpacing(2);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(bar, 1, 0);
    layout->addWidget(percent, 1, 1);
    return w;
}

} // namespace

// The runner options are derived from the encoder name; the hint text is string 354 and stays
// hidden until a cancel is confirmed.
CDlgMP3EncoderBatchKonvert::CDlgMP3EncoderBatchKonvert(rh::ConversionJob job, const std::string& encoder,
                                                       QWidget* parent)
    : CBasisDialog(parent),
      m_runner(std::make_unique<rh::ConversionRunner>(std::move(job), rh::conversionRunnerOptions(encoder))),
      m_list(new QListWidget(this)), m_total(new QProgressBar(this)), m_percent(new QLabel(this)),
      m_hint(new QLabel(QString::fromStdString(std::string(rh::loadString(354))), this)),
      m_cancel(new QPushButton(QStringLiteral("Abbrechen"), this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("CDlgMP3EncoderBatchKonvert"));
    setWindowTitle(QStringLiteral("Fortschrittsanzeige - Audiodateien konvertieren"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMinimumHeight(5 * kItemHeight);
    // The total bar counts finished entries, so its range is 0 to the number of entries in the
    // job.
    m_total->setRange(0, static_cast<int>(m_runner->count()));
    m_total->setValue(0);
    m_total->setTextVisible(false);
    m_total->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: rgb(0,192,0); }"));
    m_percent->setMinimumWidth(m_percent->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 4);
    m_hint->setStyleSheet(QStringLiteral("color: rgb(128,0,0);"));
    m_hint->hide();
    // Routes the button through the overridden reject, so the question is asked first.
    connect(m_cancel, &QPushButton::clicked, this, &CDlgMP3EncoderBatchKonvert::reject);
    connect(m_timer, &QTimer::timeout, this, &CDlgMP3EncoderBatchKonvert::refresh);

    auto* totals = new QHBoxLayout;
    totals->addWidget(m_total, 1);
    totals->addWidget(m_percent);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_hint);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(560, 420);
}

CDlgMP3EncoderBatchKonvert::~CDlgMP3EncoderBatchKonvert()
{
    // Stops the polling before the runner is destroyed with the members.
    m_timer->stop();
}

void CDlgMP3EncoderBatchKonvert::showEvent(QShowEvent* event)
{
    CBasisDialog::showEvent(event);
    // Starts only once: a later show does not restart the runner, and a runner that is already
    // done is not started.
    if (m_timer->isActive() || m_runner->done())
        return;
    m_timer->start(kRefreshMs);
    m_runner->start();
}

std::string CDlgMP3EncoderBatchKonvert::cancelledText() const
{
    // Empty when no cancel was requested.
    if (!m_runner->cancelRequested())
        return {};
    return rh::cancelledConversionText(m_runner->convertedCount(), static_cast<int>(m_runner->count()));
}

QProgressBar* CDlgMP3EncoderBatchKonvert::itemBar(int row) const
{
    // Null for a row that is out of range, that is, for an entry that has not started yet.
    return row >= 0 && static_cast<size_t>(row) < m_items.size() ? m_items[static_cast<size_t>(row)].bar : nullptr;
}

void CDlgMP3EncoderBatchKonvert::addItem(size_t index)
{
    // Only the file name of the source path is shown.
    const std::string name = rh::SplitPath::of(m_runner->job().entries[index].source).fileName();
    Item item {};
    // The ground alternates by entry index: entry 0 gets blue, entry 1 gets yellow, and so on.
    QWidget* widget = itemWidget(name, index % 2 == 1, item.bar, item.percent);
    auto* entry = new QListWidgetItem(m_list);
    entry->setSizeHint(QSize(0, kItemHeight));
    m_list->setItemWidget(entry, widget);
    // Keeps the newest started file at the top of the view.
    m_list->scrollToItem(entry, QAbstractItemView::PositionAtTop);
    m_items.push_back(item);
}

void CDlgMP3EncoderBatchKonvert::refresh()
{
    const size_t count = m_runner->count();
    // Adds entries strictly in job order and stops at the first one still waiting. With states
    // Done, Running, Waiting, Running, only two items are shown until the third entry starts.
    while (m_items.size() < count && m_runner->state(m_items.size()) != rh::EntryState::Waiting)
        addItem(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int progress = m_runner->progress(i);
        m_items[i].bar->setValue(progress);
        m_items[i].percent->setText(percentText(progress));
    }
    const int finished = m_runner->finishedCount();
    m_total->setValue(finished);
    // For example, 43 finished of 308 gives 4300 / 308 = 13 percent. An empty job shows 100, which
    // also avoids a division by zero.
    m_percent->setText(percentText(count ? finished * 100 / static_cast<int>(count) : 100));
    // The question box runs its own event loop, and the timer keeps firing there; m_asking keeps
    // the window from closing underneath that box.
    if (m_runner->done() && !m_asking) {
        m_timer->stop();
        // Calls the base class directly so that the overridden reject and its question are
        // bypassed.
        if (m_runner->cancelRequested())
            CBasisDialog::reject();
        else
            CBasisDialog::accept();
    }
}

void CDlgMP3EncoderBatchKonvert::reject()
{
    // Once the runner has finished, the window closes at once.
    if (m_runner->done()) {
        CBasisDialog::reject();
        return;
    }
    // Ignores a second cancel, and also a cancel that arrives while the question is already open.
    if (m_runner->cancelRequested() || m_asking)
        return;
    // With no encoder running, the cancel is requested without asking.
    if (m_runner->runningCount() > 0) {
        // No further file starts while the question is open, so "Ja" still cancels the rest.
        m_asking = true;
        m_runner->holdBack(true);
        const bool stop = rh::MessageBoxes::show(this, rh::MessageKind::YesNo, std::string(rh::loadString(355)))
                          == rh::Button::Yes;
        m_asking = false;
        if (!stop) {
            // On "Nein", further files may start again.
            m_runner->holdBack(false);
            return;
        }
        m_hint->show();
    }
    m_runner->cancel(); // the timer closes the window once the last encoder has ended
}
