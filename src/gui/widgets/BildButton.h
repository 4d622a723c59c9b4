#pragma once
// CBildButton: a push button that shows a picture, centred, and its own grey picture while
// it is disabled. Pictures come from the button bitmaps by number (gui/resources).
#include <QColor>
#include <QPixmap>
#include <QPushButton>

class CBildButton : public QPushButton {
    Q_OBJECT
public:
    explicit CBildButton(QWidget* parent = nullptr);

    // Takes both pictures; fails, keeping none, when either is missing. Pixels of the
    // transparent colour (magenta in every bitmap of the program) are left out.
    bool setImages(int normalId, int disabledId, QColor transparent = QColor(255, 0, 255));
    bool setImages(const QPixmap& normal, const QPixmap& disabled, QColor transparent = QColor(255, 0, 255));
    bool hasImages() const { return !m_normal.isNull(); }
    const QPixmap& currentImage() const { return isEnabled() ? m_normal : m_disabled; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_disabled;
};
