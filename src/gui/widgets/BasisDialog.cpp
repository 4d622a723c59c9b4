#include "gui/widgets/BasisDialog.h"

#include <QApplication>
#include <QEvent>

namespace {

// A dark scheme keeps its own dark edits: a white field in a black window glares.
bool darkScheme()
{
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

CBasisDialog::CBasisDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyEditColours();
}

void CBasisDialog::changeEvent(QEvent* event)
{
    // A new visual style brings a new palette: keep the edits white on it (dark on a dark one).
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const QPalette wanted = editPalette();
        if (palette().color(QPalette::Base) != wanted.color(QPalette::Base)
            || palette().color(QPalette::Text) != wanted.color(QPalette::Text))
            applyEditColours();
    }
    QDialog::changeEvent(event);
}

QPalette CBasisDialog::editPalette() const
{
    QPalette p = palette();
    const QPalette& app = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, darkScheme() ? app.color(group, QPalette::Base) : editBackground());
        p.setColor(group, QPalette::Text, darkScheme() ? app.color(group, QPalette::Text) : QColor(Qt::black));
    }
    return p;
}

void CBasisDialog::applyEditColours()
{
    setPalette(editPalette());
}
