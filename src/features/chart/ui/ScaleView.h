#pragma once

#include "foundation/ThemeColor.h"

#include <QVariantAnimation>
#include <QWidget>

namespace kq {

// The marker on the last point of the time-sharing line: a solid dot a quarter of its size and, while it
// pulses, a halo that grows out of the centre and fades every 2.5 s. Creation leaves it resting (the dot
// only); it knows nothing of prices.
class ScaleView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPulseMs = 2500;

    ScaleView(const QRect& frame, const ThemeColor& color, QWidget* parent = nullptr);

    const ThemeColor& color() const { return m_color; }
    // Recolours dot and halo; a running pulse goes on undisturbed.
    void setColor(const ThemeColor& color);
    bool pluse() const { return m_pluse; }
    bool isPulsing() const { return m_animation.state() == QAbstractAnimation::Running; }
    // Restarts the pulse from the start of its cycle.
    void startToPluse();
    void stopPluse();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_color;
    bool m_pluse = true;
    QVariantAnimation m_animation;
};

}  // namespace kq
