/*
 * Draws a busy ring: copies of one rounded element around the centre, each fading or shrinking a
 * little later than the one before. startLoading() turns the style, control size and view size
 * into a Run and starts a ticker that only asks for repaints. paintEvent() works out each copy's
 * state from the clock through elementValue(), so a late tick does not slow the ring. Without a
 * Run nothing is painted; stopLoading() drops both the Run and the ticker.
 */
#include "ui/controls/KQIndicatorView.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <chrono>
#include <cmath>
#include <numbers>

namespace kq {

KQIndicatorView::KQIndicatorView(QWidget* parent, int64_t style) : QWidget(parent), m_style(style) {
    hide();
    setAttribute(Qt::WA_TranslucentBackground);
    setDrawBackground(true);
}

void KQIndicatorView::setDrawBackground(bool draw) {
    // The shadow changes at once, the box at the next start, since a Run keeps the flag it was
    // made with.
    m_drawBackground = draw;
    if (draw) {
        addShadow();
    } else {
        setGraphicsEffect(nullptr);
    }
}

void KQIndicatorView::addShadow() {
    auto shadow = std::make_unique<QGraphicsDropShadowEffect>();
    shadow->setColor(kShadowColor);
    shadow->setBlurRadius(kShadowBlurRadius);
    shadow->setOffset(0, 0);
    // The widget owns the effect and deletes the one it had, so repeated calls do not pile up
    // shadows.
    setGraphicsEffect(shadow.release());
}

std::optional<KQIndicatorView::Run> KQIndicatorView::runForStyle(int64_t style, uint64_t controlSize,
                                                                 QSizeF size, bool drawBackground) {
    const double w = size.width();
    const double h = size.height();
    Run run;
    run.drawsBackground = drawBackground;
    switch (style) {
    case 0:
        run.count = controlSize == kSmallControlSize ? 10 : controlSize == kMiniControlSize ? 8 : 12;
        // With 12 elements in a view 16 high, the element is 16 * 12 / 80 = 2.4 long and its
        // centre lies 16 - 11 = 5 from the top.
        run.elementSize = QSizeF(3.0, h * static_cast<double>(run.count) / 80.0);
        run.cornerRadius = 1.5;
        run.firstCentre = QPointF(w / 2, h - h * 0.6875);
        run.fromValue = 1.0;
        run.toValue = 0.1;
        run.restingValue = 0.1;
        break;
    case 1:
        run.count = 12;
        run.elementSize = QSizeF(w * 0.1, h * 0.1);
        run.cornerRadius = 1.5;
        run.firstCentre = QPointF(w / 2, h - h * 0.8125);
        run.animatesScale = true;
        run.fromValue = 1.0;
        run.toValue = 0.1;
        run.restingValue = 0.01;
        break;
    case 2:
        run.count = 12;
        run.elementSize = QSizeF(h * 0.125, h * 0.125);
        run.cornerRadius = 5.0;
        run.firstCentre = QPointF(w / 2, h - h * 0.8125);
        run.fromValue = 1.0;
        run.toValue = 0.0;
        run.restingValue = 0.0;
        break;
    default:
        // An unknown style has no run: the view shows but stays empty, and no ticker starts.
        return std::nullopt;
    }
    // Delays spread evenly over the cycle take the strongest element once round the ring per
    // cycle.
    run.instanceDelay = kCycleSeconds / static_cast<double>(run.count);
    return run;
}

void KQIndicatorView::startLoading() {
    show();
    m_loading = true;
    beginAnimation();
}

void KQIndicatorView::stopLoading() {
    hide();
    m_loading = false;
    m_run.reset();
    OwnerTimers::cancel(m_ticker);
    m_ticker = 0;
}

void KQIndicatorView::beginAnimation() {
    // A second start replaces the run under way, so the next stop leaves nothing turning.
    OwnerTimers::cancel(m_ticker);
    m_ticker = 0;
    m_run = runForStyle(m_style, m_controlSize, size(), m_drawBackground);
    m_started = OwnerTimers::clock()->now();
    if (m_run) {
        m_ticker = OwnerTimers::every(m_run->instanceDelay, this, [this] { update(); });
    }
    update();
}

double KQIndicatorView::elementValue(int64_t index) const {
    if (!m_run) {
        return 0;
    }
    // Every copy runs the same cycle, its index times the delay later. Half a cycle after the
    // start of a 12-copy ring of style 0, copy 3 is a quarter cycle in and gets 1.0 - 0.9 * 0.25 =
    // 0.775.
    const double elapsed = std::chrono::duration<double>(OwnerTimers::clock()->now() - m_started).count() -
                           static_cast<double>(index) * m_run->instanceDelay;
    // A copy whose turn has not come yet shows the resting value.
    if (elapsed < -1e-9) {
        return m_run->restingValue;
    }
    // The small slack above lets a copy whose turn comes right now through despite rounding; the
    // clamp turns its tiny negative time into 0.
    double phase = std::fmod(std::max(elapsed, 0.0), kCycleSeconds) / kCycleSeconds;
    return m_run->fromValue + (m_run->toValue - m_run->fromValue) * phase;
}

void KQIndicatorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An empty size gives no ring to build, so the run under way stays until a real size comes.
    if (event->size().isEmpty()) {
        return;
    }
    // A running ring is built again for the new size.
    if (m_run && m_loading) {
        stopLoading();
        startLoading();
    }
}

void KQIndicatorView::paintEvent(QPaintEvent*) {
    if (!m_run) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    if (m_run->drawsBackground) {
        QPainterPath box;
        box.addRoundedRect(bounds, kBoxCornerRadius, kBoxCornerRadius);
        painter.fillPath(box, m_backgroundColor);
    }
    const QPointF centre = bounds.center();
    const QSizeF element = m_run->elementSize;
    for (int64_t i = 0; i < m_run->count; ++i) {
        const double value = elementValue(i);
        painter.save();
        // Moves the origin to the centre, turns by the copy's share of the circle (30 degrees each
        // for 12 copies), then goes out to the element's centre, so that the shape below can be
        // drawn around the origin.
        painter.translate(centre);
        painter.rotate(360.0 * static_cast<double>(i) / static_cast<double>(m_run->count));
        painter.translate(m_run->firstCentre - centre);
        QSizeF drawn = element;
        QColor colour = m_contentColor;
        if (m_run->animatesScale) {
            drawn *= value;
        } else {
            colour.setAlphaF(static_cast<float>(colour.alphaF() * value));
        }
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn),
                             m_run->cornerRadius, m_run->cornerRadius);
        painter.fillPath(shape, colour);
        painter.restore();
    }
}

}  // namespace kq
