/*
 * Shows one picture of a record's file in a sunken frame. showBild resets the picture and, for a
 * record, loads the picture at its index from the record's file. The path goes through the
 * resolver when one is set, otherwise through nativePath. It then sets the tooltip and repaints.
 * paintEvent draws only the loaded image, and a left double click emits the slot's index.
 */
#include "gui/form/MyBildControl.h"

#include "core/base/PathText.h"
#include "core/catalogue/ListData.h"

#include <QMouseEvent>
#include <QPainter>

CMyBildControl::CMyBildControl(int index, QWidget* parent)
    : QFrame(parent), m_index(index)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void CMyBildControl::setPathResolver(std::function<std::string(const std::string&)> resolve)
{
    m_resolve = std::move(resolve);
}

void CMyBildControl::showBild(int index, const CListData* record)
{
    m_index = index;
    m_record = record;
    // Reset first, so a null record leaves the slot empty.
    m_picture = ShownPicture();
    if (record) {
        const std::string stored(record->dateiname());
        m_picture = loadShownPicture(m_resolve ? m_resolve(stored) : rh::nativePath(stored), index);
    }
    setToolTip(m_picture.tooltip());
    // repaint draws at once, rather than queueing a later paint.
    repaint();
}

void CMyBildControl::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    paintFittedPicture(painter, contentsRect(), m_picture.image);
}

void CMyBildControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(m_index);
}
