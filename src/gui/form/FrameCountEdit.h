#pragma once
// The form's "Frames" field: a read-only edit whose background turns yellow while the number
// it shows reaches the setting Param_MP3/WarnFrameCount. The setting is read at every paint,
// so a changed setting shows at the next repaint.
#include <QLineEdit>

class CFrameCountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFrameCountEdit(QWidget* parent = nullptr);

    static QColor warningColour() { return {255, 255, 34}; }
    // Whether the field warns now (text and setting as they are).
    bool warns() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
