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
    const QColor base = warns() ? warningColour() : normal.color(QPalette::Base);
    if (palette().color(QPalette::Base) != base) {
        QPalette p = palette();
        p.setColor(QPalette::Base, base);
        setPalette(p); // takes effect in this paint already
    }
    QLineEdit::paintEvent(event);
}
