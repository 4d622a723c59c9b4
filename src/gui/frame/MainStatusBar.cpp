/*
 * Builds the status bar's permanent panes from the core's pane table and keeps them in m_panes by
 * pane id, then fills them from row counts, selection sums, the record count and the player
 * engine. A long operation gets a progress bar laid over the left part of the bar. placeProgress
 * works out the bar's span through rh::placeProgress when the bar starts and on each resize, and
 * decides whether the progress text is shown beside it. setProgressStep borrows the records pane
 * for a step text; endProgress deletes the bar, clears the message and writes the stored record
 * count back.
 */
#include "gui/frame/MainStatusBar.h"

#include "core/app/ProgressPlacement.h"
#include "core/app/StatusPanes.h"
#include "core/base/StringTable.h"

#include <QLabel>
#include <QProgressBar>

namespace rh {
namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("MyStatusBar"));
    // Each entry of statusPanes() becomes one sunken, right-aligned label, added as a permanent
    // widget so the panes sit right of the message area in table order.
    for (const StatusPaneInfo& info : statusPanes()) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("pane%1").arg(info.id));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // The widths of the table are the least; a longer text widens its pane rather than
        // being cut.
        label->setMinimumWidth(info.width);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The pane starts with only the prompt part of its string.
        label->setText(qs(std::string(promptPart(loadString(info.id)))));
        label->setToolTip(qs(paneTooltip(info.id)));
        addPermanentWidget(label);
        // The setters below find their labels here by pane id.
        m_panes.insert(info.id, label);
    }
    // Gives every pane its start value: zero counts, the sums of an empty selection and the system
    // engine.
    setRowCounts(0, 0);
    setSelection({});
    setRecordCount(0);
    setPlayerPane(EngineKind::System);
}

QString MainStatusBar::paneText(int id) const
{
    const QLabel* l = pane(id);
    return l ? l->text() : QString();
}

void MainStatusBar::setRowCounts(int displayed, int selected)
{
    m_panes[PANE_ROWS]->setText(QString::number(displayed));
    m_panes[PANE_SELECTED]->setText(QString::number(selected));
}

void MainStatusBar::setSelection(std::span<const CListData* const> rows)
{
    // sumSelection adds up play time and bytes over the rows; an empty span gives the sums of
    // nothing.
    const SelectionSums sums = sumSelection(rows);
    m_panes[PANE_LENGTH]->setText(qs(lengthPaneText(sums.seconds)));
    m_panes[PANE_SIZE]->setText(qs(sizePaneText(sums.bytes)));
}

void MainStatusBar::setRecordCount(int records)
{
    // The count is kept so endProgress can restore the pane that setProgressStep overwrites.
    m_recordCount = records;
    m_panes[PANE_RECORDS]->setText(QString::number(records));
}

void MainStatusBar::setProgressStep(int done, int total)
{
    // During long work the records pane shows the step text instead of the count. The bar's range
    // still comes from startProgress, so only done moves it, and the move is ignored when no bar
    // runs.
    m_panes[PANE_RECORDS]->setText(qs(progressStepText(done, total)));
    setProgressPosition(done);
}

void MainStatusBar::setPlayerPane(EngineKind engine)
{
    m_panes[PANE_PLAYER]->setText(qs(engineDisplayName(engine)));
}

void MainStatusBar::startProgress(int count, const QString& text)
{
    // A start during a running progress replaces it and shows no text.
    const bool restart = m_progress != nullptr;
    // endProgress does nothing without a bar; otherwise it deletes the old bar and restores the
    // message and the records pane.
    endProgress();
    m_progressText = restart ? QString() : text;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("StatusProgress"));
    m_progress->setTextVisible(false);
    // A negative count is clamped, giving the empty range 0 to 0.
    m_progress->setRange(0, std::max(0, count));
    m_progress->setValue(0);
    // The geometry is set before show, so the bar first appears at its final place.
    placeProgress();
    m_progress->show();
    // raise keeps the bar above the message area and any pane it overlaps.
    m_progress->raise();
}

void MainStatusBar::setProgressPosition(int value)
{
    if (m_progress)
        m_progress->setValue(value);
}

void MainStatusBar::endProgress()
{
    if (!m_progress)
        return;
    delete m_progress;
    m_progress = nullptr;
    // The message is cleared because placeProgress may have put the progress text there with
    // showMessage.
    m_progressText.clear();
    clearMessage();
    setRecordCount(m_recordCount);
}

void MainStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    // Every resize recomputes the bar's span, because the panes' left edges move with the bar's
    // width.
    placeProgress();
}

void MainStatusBar::placeProgress()
{
    if (!m_progress)
        return;
    // The message is drawn a few pixels in from the left edge; the bar follows the text.
    constexpr int kTextInset = 8;
    const bool hasText = !m_progressText.isEmpty();
    // The reserved width adds the inset on both sides; a text 100 px wide reserves 116 px.
    const int textWidth = hasText ? fontMetrics().horizontalAdvance(m_progressText) + 2 * kTextInset : 0;
    // Returns the bar's left and right x and whether the text fits; the length pane's left edge is
    // passed in as the place where the panes begin.
    const ProgressPlacement at = rh::placeProgress(width(), textWidth, hasText, pane(PANE_LENGTH)->geometry().left());
    if (at.showText)
        showMessage(m_progressText);
    else
        clearMessage();
    const QRect r = rect();
    // Leaves 2 px above and below the bar within the status bar's rect.
    m_progress->setGeometry(at.left, r.top() + 2, at.right - at.left, r.height() - 4);
}

} // namespace rh
