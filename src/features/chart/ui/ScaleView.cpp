#include "features/chart/ui/ScaleView.h"

#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <chrono>
#include <cmath>
#include <utility>

namespace kq {

ScaleView::ScaleView(const QRect& frame, const ThemeColor& color, QWidget* parent)
    : QWidget(parent), m_color(color) {
    setGeometry(frame);
    // The chart under it keeps the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ScaleView::~ScaleView() {
    stopFrames();
}

void ScaleView::startFrames() {
    restIfRunOut();
    if (m_pulsing && m_frames == 0) {
        m_frames = MotionBeat::join(this, kFrameBeats, [this] { repaintFrame(); });
    }
}

Clock::Duration ScaleView::sinceStart() const {
    return OwnerTimers::clock()->now() - m_started;
}

bool ScaleView::hasRunOut() const {
    return sinceStart() >= std::chrono::milliseconds(kPulseCycles * kPulseMs);
}

void ScaleView::restIfRunOut() {
    if (m_pulsing && hasRunOut()) {
        rest();
    }
}

void ScaleView::rest() {
    m_pulsing = false;
    updateOpacity();
    stopFrames();
    update();
}

void ScaleView::repaintFrame() {
    if (hasRunOut()) {
        rest();
        return;
    }
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        update();
        return;
    }
    // Marked on the chart under it, not on the marker: a see-through marker's area Qt composes from the top
    // of the window down through every widget over it, where an opaque chart's own square is drawn from the
    // chart alone, the marker over it.
    QWidget* under = parentWidget();
    if (under && under->testAttribute(Qt::WA_OpaquePaintEvent)) {
        under->update(geometry());
    } else {
        update();
    }
}

void ScaleView::stopFrames() {
    MotionBeat::leave(m_frames);
    m_frames = 0;
}

void ScaleView::setColor(const ThemeColor& color) {
    m_color = color;
    m_framesOverUnderlay.clear();
    update();
}

void ScaleView::setUnderlay(std::function<const QImage&()> underlay) {
    m_underlay = std::move(underlay);
    updateOpacity();
    update();
}

void ScaleView::updateOpacity() {
    setAttribute(Qt::WA_OpaquePaintEvent, m_pulsing && m_underlay);
}

void ScaleView::startToPluse() {
    m_pluse = true;
    m_pulsing = true;
    updateOpacity();
    m_started = OwnerTimers::clock()->now();
    if (isVisible()) {
        startFrames();
    }
    update();
}

void ScaleView::stopPluse() {
    m_pluse = false;
    rest();
}

void ScaleView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_pulsing) {
        startFrames();
    }
}

void ScaleView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stopFrames();
}

void ScaleView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!isPulsing()) {
        drawMarker(painter, std::nullopt);
        return;
    }
    // The phase of the cycle the pulse has reached: its frames come on the beat, a frame's time apart.
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart()).count();
    const int phase =
        static_cast<int>(std::lround(static_cast<double>(elapsedMs % kPulseMs) / kPhaseMs)) % kCyclePhases;
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        if (const QImage* kept = frameOverUnderlay(phase)) {
            // An opaque square: copied, not blended.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPointF(0, 0), *kept);
            return;
        }
        painter.drawImage(QPointF(0, 0), m_underlay());
    }
    painter.drawImage(QPointF(0, 0), pulseFrame(phase));
}

const QImage* ScaleView::frameOverUnderlay(int phase) {
    const QImage& underlay = m_underlay();
    if (m_framesUnderlayKey != underlay.cacheKey()) {
        m_framesOverUnderlay.clear();
        m_framesUnderlayKey = underlay.cacheKey();
        m_framesOverSameUnderlay = 0;
    }
    // Kept only once the chart has stood still for a whole round of the phases: while prices move it draws
    // again within a round, and a frame composed for one paint would cost more than drawing the two.
    if (m_framesOverSameUnderlay < kCyclePhases) {
        ++m_framesOverSameUnderlay;
        return nullptr;
    }
    if (m_framesOverUnderlay.empty()) {
        m_framesOverUnderlay.assign(kCyclePhases, QImage());
    }
    QImage& image = m_framesOverUnderlay[static_cast<size_t>(phase)];
    if (image.isNull()) {
        image = underlay.copy();
        QPainter painter(&image);
        painter.drawImage(QPointF(0, 0), pulseFrame(phase));
    }
    return &image;
}

const QImage& ScaleView::pulseFrame(int phase) {
    const double ratio = devicePixelRatioF();
    const QColor color = ThemeColors::toQColor(m_color);
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_pulseFrames.empty() || m_pulseFramesColor != color || m_pulseFramesPixels != pixels ||
        m_pulseFramesRatio != ratio) {
        // A halo that only grows and fades: its phases drawn once for the colour and the size.
        m_pulseFrames.assign(kCyclePhases, QImage());
        m_pulseFramesColor = color;
        m_pulseFramesPixels = pixels;
        m_pulseFramesRatio = ratio;
    }
    QImage& image = m_pulseFrames[static_cast<size_t>(phase)];
    if (image.isNull()) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawMarker(painter, static_cast<double>(phase) / kCyclePhases);
    }
    return image;
}

void ScaleView::drawMarker(QPainter& painter, std::optional<double> phase) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor color = ThemeColors::toQColor(m_color);
    const QRectF bounds = rect();
    if (phase) {
        // The halo grows from the centre to the full disc while it fades out.
        QColor halo = color;
        halo.setAlphaF(static_cast<float>(1 - *phase));
        painter.setBrush(halo);
        const QPointF centre = bounds.center();
        painter.drawEllipse(centre, bounds.width() / 2 * *phase, bounds.height() / 2 * *phase);
    }
    painter.setBrush(color);
    const double w = bounds.width() / 4;
    const double h = bounds.height() / 4;
    painter.drawEllipse(QRectF((bounds.width() - w) / 2, (bounds.height() - h) / 2, w, h));
}

}  // namespace kq
