#pragma once
// CMyStaticTitel: the coloured text panel at the top of many dialogs. Its background is the
// BRUSHDATEN of Farben/BrushBk (light blue when not stored), its text colour Farben/Schrift;
// a text "#1500;1501;" is assembled from those string-table entries.
#include "core/app/BrushData.h"

#include <QFrame>

class CMyStaticTitel : public QFrame {
    Q_OBJECT
public:
    explicit CMyStaticTitel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    const BRUSHDATEN& brush() const { return m_brush; }
    QColor textColour() const { return m_textColour; }

    // Fills a rectangle the way a BRUSHDATEN describes (also used by the picture window).
    static void fillRect(QPainter& painter, const QRect& rect, const BRUSHDATEN& brush);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(const QRect& r) const { return r.adjusted(2 + 1, 2 + 1, -2 - 1, -2 - 1); }

    QString m_text;
    BRUSHDATEN m_brush;
    QColor m_textColour;
};
