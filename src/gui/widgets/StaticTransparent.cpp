/*
 * A label that paints its own text over the parent's background, either wrapped or as one
 * shortened line depending on the ellipsis mode. setEllipsis switches word wrap to match and
 * repaints, and paintEvent draws whatever shownText computes for the current contents width.
 */
#include "gui/widgets/StaticTransparent.h"

#include <QPainter>

CStaticTransparent::CStaticTransparent(QWidget* parent)
    : CStaticTransparent(QString(), parent)
{
}

CStaticTransparent::CStaticTransparent(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    // No background of its own: the parent shows through, so a shorter text leaves no rest
    // of a longer one.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setWordWrap(true);
}

void CStaticTransparent::setEllipsis(Ellipsis mode)
{
    m_ellipsis = mode;
    // paintEvent reads wordWrap() to choose between wrapped and single-line drawing, so wrapping
    // is only on when there is no ellipsis.
    setWordWrap(mode == Ellipsis::None);
    update();
}

QString CStaticTransparent::shownText() const
{
    const int w = contentsRect().width();
    const QFontMetrics fm = fontMetrics();
    switch (m_ellipsis) {
    case Ellipsis::None: return text();
    case Ellipsis::End: return fm.elidedText(text(), Qt::ElideRight, w);
    case Ellipsis::Path: return fm.elidedText(text(), Qt::ElideMiddle, w);
    case Ellipsis::Word: {
        // Word mode drops whole trailing words until the text plus "…" fits. For example, a
        // too-wide "one two three" becomes "one two…", then "one…". When no blank is left after
        // index 0, it takes Qt's right-elided text without its last character and stops.
        if (fm.horizontalAdvance(text()) <= w)
            return text();
        const QString dots = QStringLiteral("…");
        QString t = text();
        while (!t.isEmpty() && fm.horizontalAdvance(t + dots) > w) {
            const int blank = t.lastIndexOf(QLatin1Char(' '));
            t = blank > 0 ? t.left(blank) : fm.elidedText(t, Qt::ElideRight, w).chopped(1);
            if (blank <= 0)
                break;
        }
        return t + dots;
    }
    }
    return text();
}

void CStaticTransparent::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    int flags = static_cast<int>(alignment());
    if (m_ellipsis == Ellipsis::None && wordWrap())
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextSingleLine;
    p.drawText(contentsRect(), flags, shownText());
}
