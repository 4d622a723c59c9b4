/*
 * Builds a modeless play window whose controls drive a PlayQueue: the row scope, the choice
 * between whole tracks and only the first seconds, five image buttons, a position slider and a
 * time label. Start and Weiter first push the scope and the time limit into the queue; the other
 * buttons call the queue directly. Whenever the queue emits changed, refresh rebuilds the enabled
 * buttons, the title, the time and the slider from the queue's state. Failures reported at the end
 * of a run are passed to the context's callback when one is set.
 */
#include "gui/player/DlgPlayfenster.h"

#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"
#include "gui/widgets/BildButton.h"
#include "gui/widgets/IntEdit.h"
#include "gui/widgets/RowScopeBox.h"
#include "gui/resources/Resources.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace rh {
namespace {

// These ids are used as control object names and as string ids for the buttons' tooltips.
constexpr int kStart = 1161, kStopp = 1173, kWeiter = 1176, kPause = 1174, kFortsetzen = 1175;
constexpr int kCaption = 321;

// One image button: its id, accessible name, and the bitmap resources for the normal and disabled
// states.
struct ButtonSpec {
    int id;
    const char* text;
    int normal;
    int disabled;
};
constexpr ButtonSpec kButtonSpecs[] = {
    {kStart, "Start", 177, 178},      {kStopp, "Stopp", 179, 176},      {kWeiter, "Weiter", 185, 180},
    {kPause, "Pause", 183, 184},      {kFortsetzen, "Fortsetzen", 181, 182},
};

QString stringText(int id)
{
    return QString::fromStdString(std::string(loadString(id)));
}

} // namespace

CDlgPlayfenster::CDlgPlayfenster(PlayerHub& hub, PlayWindowContext context, QWidget* parent)
    : CModelessMain(parent),
      m_context(std::move(context)),
      m_queue(hub, m_context.rows),
      m_scope(new RowScopeBox(RowScopeBox::Wording::Alle, content())),
      m_whole(new QRadioButton(QStringLiteral("vollständig"), content())),
      m_firstSeconds(new QRadioButton(QStringLiteral("nur die ersten"), content())),
      m_seconds(new CIntEdit(content())),
      m_slider(new QSlider(Qt::Horizontal, content())),
      m_time(new QLabel(QStringLiteral("00:00 von 00:00"), content()))
{
    setObjectName(QStringLiteral("CDlgPlayfenster"));
    setWindowTitle(stringText(kCaption));
    m_scope->allRowsButton()->setObjectName(QStringLiteral("ctl1159"));
    m_scope->markedRowsButton()->setObjectName(QStringLiteral("ctl1169"));
    m_whole->setObjectName(QStringLiteral("ctl1177"));
    m_firstSeconds->setObjectName(QStringLiteral("ctl1178"));
    m_seconds->setObjectName(QStringLiteral("ctl1179"));
    m_slider->setObjectName(QStringLiteral("ctl1180"));
    m_time->setObjectName(QStringLiteral("ctl1181"));

    auto* duration = new QGroupBox(content());
    auto* durationLayout = new QHBoxLayout(duration);
    // Defaults to 5 seconds. The field is five digits wide plus 12 pixels.
    m_seconds->setText(QStringLiteral("5"));
    m_seconds->setFixedWidth(m_seconds->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    durationLayout->addWidget(m_whole);
    durationLayout->addWidget(m_firstSeconds);
    durationLayout->addWidget(m_seconds);
    durationLayout->addWidget(new QLabel(QStringLiteral("Sekunden"), duration));
    durationLayout->addStretch();
    m_whole->setChecked(true);

    auto* buttons = new QHBoxLayout;
    for (const ButtonSpec& spec : kButtonSpecs) {
        auto* b = new CBildButton(content());
        b->setObjectName(QStringLiteral("ctl%1").arg(spec.id));
        b->setAccessibleName(QString::fromUtf8(spec.text));
        b->setImages(bitmapResource(spec.normal, QSize(20, 20)), bitmapResource(spec.disabled, QSize(20, 20)));
        b->setToolTip(QString::fromStdString(std::string(tooltipPart(loadString(spec.id)))));
        b->setMinimumSize(36, 30);
        buttons->addWidget(b);
        // The buttons are kept with their ids so that button() can find them later.
        m_buttons.emplace_back(spec.id, b);
    }
    buttons->addStretch();

    m_slider->setSingleStep(1000); // one second
    m_slider->setPageStep(10000);
    auto* close = new QPushButton(QStringLiteral("Schließen"), content());
    close->setObjectName(QStringLiteral("ctl2"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_time, 1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(content());
    layout->addWidget(m_scope);
    layout->addWidget(duration);
    layout->addLayout(buttons);
    layout->addWidget(m_slider);
    layout->addLayout(bottom);

    // The scope and the limit are read only when a run starts or moves on, so a change of scope
    // affects the next Start or Weiter.
    connect(button(kStart), &QAbstractButton::clicked, this, [this] {
        takeChoices();
        m_queue.start();
    });
    connect(button(kWeiter), &QAbstractButton::clicked, this, [this] {
        takeChoices();
        m_queue.next();
    });
    connect(button(kStopp), &QAbstractButton::clicked, &m_queue, &PlayQueue::stop);
    connect(button(kPause), &QAbstractButton::clicked, &m_queue, &PlayQueue::pause);
    connect(button(kFortsetzen), &QAbstractButton::clicked, &m_queue, &PlayQueue::resume);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Slider values are milliseconds of the current track. A move by the user seeks the queue;
    // refresh blocks the slider's signals, so its own updates do not seek.
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) { m_queue.seek(v); });
    connect(m_firstSeconds, &QRadioButton::toggled, this, &CDlgPlayfenster::updateLimit);
    connect(m_seconds, &QLineEdit::textChanged, this, &CDlgPlayfenster::updateLimit);
    connect(&m_queue, &PlayQueue::changed, this, &CDlgPlayfenster::refresh);
    // Failures are shown only when there are some and a callback was given.
    connect(&m_queue, &PlayQueue::runEnded, this, [this](const std::vector<std::string>& failures) {
        if (!failures.empty() && m_context.showFailures)
            m_context.showFailures(failures);
    });

    // The queue gets the limit of the initial choices before the first refresh.
    updateLimit();
    refresh();
    // This overrides the time text refresh just set, so the window opens with a zero time.
    m_time->setText(QStringLiteral("00:00 von 00:00"));
    // The window is at least 420 pixels wide, and wider if its contents need it.
    resize(sizeHint().expandedTo(QSize(420, 0)));
}

CBildButton* CDlgPlayfenster::button(int id) const
{
    // A linear search of the five buttons; an unknown id gives nullptr.
    for (const auto& [buttonId, b] : m_buttons)
        if (buttonId == id)
            return b;
    return nullptr;
}

QString CDlgPlayfenster::timeText() const
{
    return m_time->text();
}

void CDlgPlayfenster::setCounts(int displayedRows, int selectedRows)
{
    m_scope->setCounts(displayedRows, selectedRows);
}

void CDlgPlayfenster::takeChoices()
{
    m_queue.setMarkedRowsOnly(m_scope->markedRowsOnly());
    // The limit is read again as well, so the edit's current text counts even when no change
    // signal has arrived.
    updateLimit();
}

void CDlgPlayfenster::updateLimit()
{
    // The seconds field can only be edited while "nur die ersten" is chosen. Without that choice
    // the queue gets no limit, whatever the field holds.
    m_seconds->setEnabled(m_firstSeconds->isChecked());
    if (m_firstSeconds->isChecked())
        m_queue.setLimitSeconds(leadingNumber(m_seconds->text().toStdString()));
    else
        m_queue.setLimitSeconds(std::nullopt);
}

void CDlgPlayfenster::refresh()
{
    const PlayButtons& b = m_queue.buttons();
    button(kStart)->setEnabled(b.start);
    button(kWeiter)->setEnabled(b.weiter);
    button(kStopp)->setEnabled(b.stopp);
    button(kPause)->setEnabled(b.pause);
    button(kFortsetzen)->setEnabled(b.fortsetzen);
    // An empty queue title falls back to the window's caption string.
    setWindowTitle(m_queue.title().empty() ? stringText(kCaption) : QString::fromStdString(m_queue.title()));
    m_time->setText(QString::fromStdString(m_queue.timeText()));
    // The blocker lasts to the end of refresh, so setting the range and value does not trigger
    // valueChanged and no seek goes back to the queue.
    const QSignalBlocker block(m_slider);
    m_slider->setRange(0, static_cast<int>(m_queue.lengthMs()));
    m_slider->setValue(static_cast<int>(m_queue.positionMs()));
}

} // namespace rh
