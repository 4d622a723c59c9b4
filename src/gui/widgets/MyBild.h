#pragma once
// CMyBild: a static that shows one of the button bitmaps at its top-left corner
// (number 0 = none), with magenta left out.
#include <QWidget>

class CMyBild : public QWidget {
    Q_OBJECT
public:
    explicit CMyBild(QWidget* parent = nullptr);

    void setBitmap(int id);
    int bitmap() const { return m_id; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_id = 0;
};
