/*
 * Combines a QSlider, driven by a CRegler that owns the range and position, with a value label and
 * a CSkala ruler of captions. The label text comes from the caller's function of the current
 * position and is rewritten on every change.
 */
#include "gui/dialogs/convert/EncoderSlider.h"

#include "gui/widgets/Regler.h"
#include "gui/widgets/Skala.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

EncoderSlider::EncoderSlider(int minimum, int maximum, int step, int position, const std::vector<std::string>& captions,
                             LabelText label, QWidget* parent)
    : QWidget(parent), m_slider(new QSlider(Qt::Horizontal, this)), m_regler(new CRegler(m_slider, nullptr, this)),
      m_value(new QLabel(this)), m_scale(new CSkala(this)), m_label(std::move(label))
{
    m_slider->setSingleStep(step);
    // The range and start position go through the CRegler, not the slider directly.
    m_regler->setRange(minimum, maximum, position, step, step);
    QStringList texts;
    for (const std::string& c : captions)
        texts << QString::fromStdString(c);
    m_scale->setLabels(texts);
    // Reserves the width of the widest expected text, so the layout does not shift when the value
    // changes.
    m_value->setMinimumWidth(m_value->fontMetrics().horizontalAdvance(QStringLiteral("20000 kbit / sec")));
    connect(m_regler, &CRegler::changed, this, [this] { showValue(); });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(0);
    layout->addWidget(m_slider, 0, 0);
    layout->addWidget(m_value, 0, 1);
    layout->addWidget(m_scale, 1, 0);
    layout->setColumnStretch(0, 1);
    showValue();
}

int EncoderSlider::position() const
{
    return m_regler->position();
}

void EncoderSlider::setPosition(int position)
{
    m_regler->setPosition(position);
    // Rewrites the label here as well as on the changed signal, so a set from code also shows its
    // value.
    showValue();
}

void EncoderSlider::showValue()
{
    m_value->setText(QString::fromStdString(m_label(position())));
}
