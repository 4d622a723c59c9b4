#include "gui/widgets/BasisDialog.h"

#include <QEvent>

CBasisDialog::CBasisDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyEditColours();
}

void CBasisDialog::changeEvent(QEvent* event)
{
    // A new visual style brings a new palette: keep the edits white on it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        if (palette().color(QPalette::Base) != editBackground())
            applyEditColours();
    }
    QDialog::changeEvent(event);
}

void CBasisDialog::applyEditColours()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, editBackground());
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
}
