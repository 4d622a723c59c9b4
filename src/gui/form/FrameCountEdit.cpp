#include "gui/form/FrameCountEdit.h"

#include "core/app/FormFields.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <QApplication>

CFrameCountEdit::CFrameCountEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
}

bool CFrameCountEdit::warns() const
{
    return rh::frameCountWarns(text().toStdString(), rh::settings().get(rh::key::kParamMp3WarnFrameCount));
}

void CFrameCountEdit::paintEvent(QPaintEvent* event)
{
    // Without the warning the field looks like its neighbours.
    const QPalette& normal = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    // The warning brings its own dark text: the scheme's light text would vanish on yellow.
    const bool warning = warns();
    const QColor base = warning ? warningColour() : normal.color(QPalette::Base);
    const QColor text = warning ? QColor(Qt::black) : normal.color(QPalette::Text);
    if (palette().color(QPalette::Base) != base || palette().color(QPalette::Text) != text) {
        QPalette p = palette();
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::Text, text);
        setPalette(p); // takes effect in this paint already
    }
    QLineEdit::paintEvent(event);
}
