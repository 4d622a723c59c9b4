#pragma once
// CMyAnimateBitmap: plays a strip of frames from one picture (frames in rows, see
// AnimationPlan), every frame for its own number of 25 ms ticks.
#include "core/app/AnimationPlan.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

class CMyAnimateBitmap : public QWidget {
    Q_OBJECT
public:
    explicit CMyAnimateBitmap(QWidget* parent = nullptr);

    // Decodes the picture (any format Qt reads, SVG too) onto `background`; colours whose
    // red, green and blue all lie within keyLow … keyHigh become transparent.
    bool load(const QByteArray& bytes, const QColor& background = Qt::transparent,
              const QColor& keyLow = QColor(), const QColor& keyHigh = QColor());
    bool loadResource(const QString& path, const QColor& background = Qt::transparent,
                      const QColor& keyLow = QColor(), const QColor& keyHigh = QColor());

    // Refused without a picture or when the description does not fit it.
    bool setDescription(const rh::AnimationDescription& description);
    void start();
    void stop();

    int currentFrame() const { return m_plan.frame(); }
    bool isRunning() const { return m_timer.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onTick();

    QImage m_picture;
    rh::AnimationPlan m_plan;
    QTimer m_timer;
};
