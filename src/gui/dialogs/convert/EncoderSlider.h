#pragma once
// One slider of the conversion dialog: the slider pair, its value label beside it and the
// ruler with its captions under it. The label is rewritten at every move.
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class CRegler;
class CSkala;
class QLabel;
class QSlider;

class EncoderSlider : public QWidget {
    Q_OBJECT
public:
    using LabelText = std::function<std::string(int position)>;

    EncoderSlider(int minimum, int maximum, int step, int position, const std::vector<std::string>& captions,
                  LabelText label, QWidget* parent = nullptr);

    int position() const;
    void setPosition(int position);
    QSlider* slider() const { return m_slider; }
    QLabel* valueLabel() const { return m_value; }

private:
    void showValue();

    QSlider* m_slider;
    CRegler* m_regler;
    QLabel* m_value;
    CSkala* m_scale;
    LabelText m_label;
};
