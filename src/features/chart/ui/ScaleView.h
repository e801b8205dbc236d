#pragma once

#include "foundation/ThemeColor.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace kq {

// The marker on the last point of the time-sharing line: a solid dot a quarter of its size and, while it
// pulses, a halo that grows out of the centre and fades every 2.5 s. Creation leaves it resting (the dot
// only); it knows nothing of prices.
//
// The halo is redrawn ten times a second, not at the display's rate: it grows 4 px a second, so a frame moves
// it under half a pixel, and each frame also repaints the chart under the marker on the main thread. A hidden
// marker draws no frames; its pulse goes on where the cycle stands once it shows again.
class ScaleView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPulseMs = 2500;
    static constexpr int kFrameMs = 100;

    ScaleView(const QRect& frame, const ThemeColor& color, QWidget* parent = nullptr);

    const ThemeColor& color() const { return m_color; }
    // Recolours dot and halo; a running pulse goes on undisturbed.
    void setColor(const ThemeColor& color);
    bool pluse() const { return m_pluse; }
    bool isPulsing() const { return m_pulsing; }
    // Whether the frame timer runs: only while pulsing and visible.
    bool isDrawingFrames() const { return m_frames.isActive(); }
    // Restarts the pulse from the start of its cycle.
    void startToPluse();
    void stopPluse();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ThemeColor m_color;
    bool m_pluse = true;
    bool m_pulsing = false;
    QTimer m_frames;
    QElapsedTimer m_sinceStart;
};

}  // namespace kq
