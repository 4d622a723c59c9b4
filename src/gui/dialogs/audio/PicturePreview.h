#pragma once
// The picture preview of the tags dialog: the picture inside a 1-pixel black frame, scaled to
// fit with its proportions kept.
#include <QImage>
#include <QFrame>

class PicturePreview : public QFrame {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
