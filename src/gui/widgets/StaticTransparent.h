#pragma once
// CStaticTransparent: a text on its parent's background. The alignment follows the label's;
// an ellipsis mode shortens a text that does not fit (at the end, in the middle of a path,
// or after the last whole word), otherwise the text wraps.
#include <QLabel>

class CStaticTransparent : public QLabel {
    Q_OBJECT
public:
    enum class Ellipsis { None, End, Path, Word };

    explicit CStaticTransparent(QWidget* parent = nullptr);
    explicit CStaticTransparent(const QString& text, QWidget* parent = nullptr);

    void setEllipsis(Ellipsis mode);
    Ellipsis ellipsis() const { return m_ellipsis; }
    // The text as painted in the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ellipsis m_ellipsis = Ellipsis::None;
};
