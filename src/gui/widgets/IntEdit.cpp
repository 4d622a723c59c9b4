#include "gui/widgets/IntEdit.h"

#include <QApplication>
#include <QKeyEvent>

CIntEdit::CIntEdit(QWidget* parent) : QLineEdit(parent) {}

void CIntEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys without text (arrows, Delete, shortcuts such as Ctrl+V) are edit commands, not characters.
    const QString text = event->text();
    const bool character = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (character && !(text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9')) {
        ++m_refused;
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
