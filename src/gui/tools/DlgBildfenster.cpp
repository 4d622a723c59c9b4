/*
 * Shows one picture of a record's file on a canvas fitted to the window, with the status panes
 * filled from the loaded picture's info. showBild is the only place that sets the shown index,
 * record and picture; stepPicture and stepRow, reached from the menu and the arrow keys, both end
 * in it. Record paths go through the context's resolver or are only made native. The window
 * rectangle is restored on construction and stored on destruction.
 */
#include "gui/tools/DlgBildfenster.h"

#include "core/base/CommandIds.h"
#include "core/base/CommandTable.h"
#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "gui/frame/ToolWindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QString qText(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The area the picture is drawn into; repainted at once on every resize.
class PictureCanvas : public QWidget {
public:
    // The canvas keeps a reference to the window's m_picture, so every reassignment in showBild is
    // seen at the next paint. It is created as a child of the window's content, so it does not
    // outlive the window.
    PictureCanvas(const ShownPicture& picture, QWidget* parent) : QWidget(parent), m_picture(picture)
    {
        setObjectName(QStringLiteral("PictureCanvas"));
        setMinimumSize(80, 60);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintFittedPicture(painter, rect(), m_picture.image);
    }

private:
    const ShownPicture& m_picture;
};

} // namespace

CDlgBildfenster::CDlgBildfenster(PictureWindowContext context, QWidget* parent)
    : CModelessMain(parent, Bars {{kDescriptionPane, kDimensionPane, kTypePane, kSizePane}, false, true}),
      m_context(std::move(context)), m_canvas(new PictureCanvas(m_picture, content()))
{
    setObjectName(QStringLiteral("CDlgBildfenster"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
    pane(kDescriptionPane)->setMinimumWidth(160);
    buildMenu();
    resize(480, 440);
    rh::restoreWindowRect(this, rh::kPictureWindowRectKeys);
    // Starts empty: the title comes from string 327 and the panes are cleared.
    showBild(0, nullptr);
}

CDlgBildfenster::~CDlgBildfenster()
{
    rh::storeWindowRect(this, rh::kPictureWindowRectKeys);
}

void CDlgBildfenster::buildMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Bild"));
    // Each action's text comes from the command table (empty for an unknown id), and its id is
    // stored as the action's data.
    const auto add = [&](int id, std::function<void()> run) {
        const rh::CommandInfo* c = rh::findCommand(id);
        QAction* a = menu->addAction(c ? qText(c->text) : QString());
        a->setData(id);
        connect(a, &QAction::triggered, this, std::move(run));
    };
    add(rh::cmd::NextPicture, [this] { stepPicture(+1); });
    add(rh::cmd::PreviousPicture, [this] { stepPicture(-1); });
    menu->addSeparator();
    add(rh::cmd::NextRow, [this] { stepRow(+1); });
    add(rh::cmd::PreviousRow, [this] { stepRow(-1); });
    menu->addSeparator();
    addBarCommands(menu);
}

void CDlgBildfenster::showBild(int index, const CListData* record)
{
    m_index = index;
    m_record = record;
    // Resets the picture first, so a null record or a failed load never leaves the previous
    // picture on screen.
    m_picture = ShownPicture();
    if (record)
        m_picture = loadShownPicture(nativePathOf(*record), index);
    const rh::DisplayPicture& info = m_picture.info;
    if (!record || m_picture.isNull()) {
        // A record whose picture could not be loaded still shows its path as the title.
        setWindowTitle(record ? QString::fromStdString(nativePathOf(*record)) : qText(rh::loadString(327)));
        for (int id : {kDescriptionPane, kDimensionPane, kTypePane, kSizePane})
            pane(id)->clear();
    } else {
        setWindowTitle(QString::fromStdString(info.path));
        pane(kDescriptionPane)->setText(QString::fromStdString(info.description));
        // The dimensions are width*height of the loaded image, for example "640*480".
        pane(kDimensionPane)->setText(QStringLiteral("%1*%2").arg(m_picture.image.width()).arg(m_picture.image.height()));
        pane(kTypePane)->setText(QString::fromStdString(rh::mimeSubtype(info.mime)));
        pane(kSizePane)->setText(QString::fromStdString(rh::kilobyteText(info.size)));
    }
    // repaint rather than update, so the canvas is redrawn at once.
    m_canvas->repaint();
}

std::string CDlgBildfenster::nativePathOf(const CListData& record) const
{
    const std::string stored(record.dateiname());
    return m_context.resolve ? m_context.resolve(stored) : rh::nativePath(stored);
}

void CDlgBildfenster::stepPicture(int step)
{
    // The record shown may be gone from the document since: only the list's single marked row counts.
    const CListData* current = m_context.singleMarkedRecord ? m_context.singleMarkedRecord() : nullptr;
    if (!current)
        return;
    // For a different record, stepping counts from its first picture rather than from the old
    // index.
    if (current != m_record)
        m_index = 0;
    const int count = rh::countPictures(nativePathOf(*current));
    // With zero or one picture there is nothing to step through, and the window stays as it is.
    if (count < 2)
        return;
    // The shown record becomes the marked one, at the index rh::steppedPictureIndex gives for that
    // many pictures.
    showBild(rh::steppedPictureIndex(m_index, step, count), current);
}

void CDlgBildfenster::stepRow(int step)
{
    // Needs exactly one marked row and a stepRow callback. The record stepRow returns is shown
    // from picture 0, and a null record empties the window.
    if (!m_context.singleMarkedRecord || !m_context.singleMarkedRecord() || !m_context.stepRow)
        return;
    showBild(0, m_context.stepRow(step));
}

void CDlgBildfenster::keyPressEvent(QKeyEvent* event)
{
    // The four arrow keys are consumed here; every other key goes to the base class.
    switch (event->key()) {
    case Qt::Key_Right: stepPicture(+1); return;
    case Qt::Key_Left: stepPicture(-1); return;
    case Qt::Key_Down: stepRow(+1); return;
    case Qt::Key_Up: stepRow(-1); return;
    default: CModelessMain::keyPressEvent(event);
    }
}
