#pragma once
// CSkala: the labelled ruler under a slider: n labels spread evenly between the margins,
// one of them bold, each with a tick of a third of the height from the bottom.
#include <QStringList>
#include <QWidget>

class CSkala : public QWidget {
    Q_OBJECT
public:
    explicit CSkala(QWidget* parent = nullptr);

    void setLabels(const QStringList& labels, int boldIndex = -1);
    void setMargins(int horizontal, int vertical);
    void setBackground(const QColor& colour) { m_background = colour; update(); }
    // x of label i in the current width.
    int labelX(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_labels;
    int m_bold = -1;
    int m_marginX = 11;
    int m_marginY = 0;
    QColor m_background; // invalid = the button face colour of the palette
};
