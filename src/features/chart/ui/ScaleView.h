#pragma once

#include "foundation/ThemeColor.h"
#include "ui/MotionBeat.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kq {

// The marker on the last point of the time-sharing line: a solid dot a quarter of its size and, while it
// pulses, a halo that grows out of the centre and fades every 2.5 s. Creation leaves it resting (the dot
// only); it knows nothing of prices. A pulse runs kPulseCycles cycles from its start and then rests by
// itself: the owner starts it again for each new price, so the halo shows a move and a still chart wakes no
// one.
//
// The halo is redrawn five times a second, not at the display's rate: it grows 4 px a second and fades by 8 %
// a frame, so a frame moves its antialiased edge under a pixel, and each frame wakes the main thread and
// repaints the marker's square. Given the chart's square under it (an underlay, as the chart's last pass drew
// it), a pulsing marker is opaque: Qt repaints it alone, over that copy, and draws nothing of the chart for a
// frame; without one it is see-through and each frame repaints the chart's square under it. Its frames come
// on every fourth beat of the screens' motion, so they land in the same window repaint as the notice bar's
// slide and the headline row's steps. A hidden marker draws no frames; its pulse goes on where the cycle
// stands once it shows again.
class ScaleView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPulseMs = 2500;
    // Cycles a pulse runs after its start; each cycle ends with the halo faded out, as at rest.
    static constexpr int kPulseCycles = 2;
    static constexpr int kFrameMs = 200;
    static constexpr int kFrameBeats = 4;
    static_assert(kFrameBeats * MotionBeat::kBeatSeconds * 1000 == kFrameMs);
    // The kept images step through the cycle half a frame apart: a cycle holds twelve and a half frames, so
    // every other cycle shows the phases between the last one's, and the frames stay evenly spaced across
    // the cycles' ends.
    static constexpr int kPhaseMs = kFrameMs / 2;
    static constexpr int kCyclePhases = kPulseMs / kPhaseMs;
    static_assert(kCyclePhases * kPhaseMs == kPulseMs);

    ScaleView(const QRect& frame, const ThemeColor& color, QWidget* parent = nullptr);
    ~ScaleView() override;

    const ThemeColor& color() const { return m_color; }
    // Recolours dot and halo; a running pulse goes on undisturbed.
    void setColor(const ThemeColor& color);
    bool pluse() const { return m_pluse; }
    // Whether the halo pulses: from startToPluse for kPulseCycles cycles, unless stopped first.
    bool isPulsing() const { return m_pulsing; }
    // Whether the frame timer runs: only while pulsing and visible.
    bool isDrawingFrames() const { return m_frames != 0; }
    // Restarts the pulse from the start of its cycle, for kPulseCycles cycles. Time is OwnerTimers' clock.
    void startToPluse();
    void stopPluse();
    // The chart's square under the marker, in device pixels, as its last pass drew it; called on each paint
    // of a pulsing marker. Unset: the marker is see-through.
    void setUnderlay(std::function<const QImage&()> underlay);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startFrames();
    void stopFrames();
    void repaintFrame();
    // The time since the pulse started; from kPulseCycles cycles on, the pulse has run out.
    Clock::Duration sinceStart() const;
    bool hasRunOut() const;
    // Ends a pulse that has run out: the halo rests, the frames stop.
    void restIfRunOut();
    void rest();
    // Opaque while it pulses over an underlay.
    void updateOpacity();
    // The halo and dot at `phase` (of kCyclePhases) of the cycle, as drawMarker draws them on a clear image.
    const QImage& pulseFrame(int phase);
    // The frame at `phase` over the underlay as it stands, kept while the chart does not draw again; null
    // until the underlay has stood for a round of the phases.
    const QImage* frameOverUnderlay(int phase);
    // The dot, with the halo at `phase` (0 to 1) of its cycle when given.
    void drawMarker(QPainter& painter, std::optional<double> phase) const;

    ThemeColor m_color;
    bool m_pluse = true;
    bool m_pulsing = false;
    MotionBeat::Id m_frames = 0;
    std::function<const QImage&()> m_underlay;
    Clock::TimePoint m_started{};
    std::vector<QImage> m_pulseFrames;  // by phase, drawn on first use
    QColor m_pulseFramesColor;
    QSize m_pulseFramesPixels;
    double m_pulseFramesRatio = 0;
    std::vector<QImage> m_framesOverUnderlay;  // by phase, over the underlay of m_framesUnderlayKey
    qint64 m_framesUnderlayKey = 0;
    int m_framesOverSameUnderlay = 0;  // paints since the underlay last changed, up to kCyclePhases
};

}  // namespace kq
