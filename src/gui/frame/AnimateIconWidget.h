#pragma once
// CAnimateIconWnd: one icon at the top-left corner, the next one every second, round and round.
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <vector>

class CAnimateIconWnd : public QWidget {
    Q_OBJECT
public:
    explicit CAnimateIconWnd(std::vector<QIcon> icons, int size = 32, QWidget* parent = nullptr);

    int current() const { return m_current; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QIcon> m_icons;
    int m_size;
    int m_current = 0;
    QTimer m_timer;
};
