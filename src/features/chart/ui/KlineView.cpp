#include "features/chart/ui/KlineView.h"

#include "features/chart/core/KlineItemFS.h"
#include "features/chart/core/KlineItemKline.h"
#include "features/chart/ui/QtChartCanvas.h"
#include "features/chart/ui/ScaleView.h"
#include "ui/OwnerTimers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

namespace kq {

namespace {

// Wheel steps of 120 eighths of a degree; a notch scrolls like one point of trackpad delta.
constexpr double kWheelNotch = 120;

// Seconds after the last of a burst of size changes before the marker is placed again.
constexpr double kScaleViewSettle = 0.3;

}  // namespace

KlineView::KlineView(int32_t viewMode, QWidget* parent) : QWidget(parent), m_klineMode(viewMode) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

KlineView::~KlineView() {
    OwnerTimers::cancel(m_scaleViewCall);
    if (m_klineItem) {
        m_klineItem->setNeedsDisplayHandler(nullptr);
    }
}

void KlineView::setKlineItem(std::shared_ptr<KlineItem> item) {
    if (m_klineItem) {
        m_klineItem->setNeedsDisplayHandler(nullptr);
    }
    m_klineItem = std::move(item);
    if (!m_klineItem) {
        return;
    }
    m_klineItem->setHostBounds(ChartSize{static_cast<double>(width()), static_cast<double>(height())});
    m_klineItem->setNeedsDisplayHandler([view = QPointer<KlineView>(this)] {
        if (view) {
            view->update();
        }
    });
    if (auto* candles = candlestickItem()) {
        candles->setWindowHandler(
            [view = QPointer<KlineView>(this)](const std::shared_ptr<KLineWindow>& window) {
                if (view) {
                    view->setKlineWindow(window);
                }
            });
    }
}

void KlineView::showScaleViewAfter(double seconds) {
    OwnerTimers::cancel(m_scaleViewCall);
    m_scaleViewCall = OwnerTimers::after(seconds, this, [this] {
        m_scaleViewCall = 0;
        showScaleView();
    });
}

void KlineView::showScaleView() {
    auto* minutes = timeSharingItem();
    if (!minutes) {
        return;
    }
    // The placement reads the scale of the last pass; work it out now in case no pass ran since the data.
    minutes->setHostBounds(ChartSize{static_cast<double>(width()), static_cast<double>(height())});
    if (!minutes->calculateData()) {
        return;
    }
    const auto placement = minutes->markerPlacement();
    using Action = KlineItemFS::MarkerPlacement::Action;
    if (placement.action == Action::Keep) {
        return;
    }
    if (placement.action == Action::Hide) {
        hiddenScaleView();
        return;
    }
    const QRect frame(static_cast<int>(std::lround(placement.frame.x)),
                      static_cast<int>(std::lround(placement.frame.y)),
                      static_cast<int>(placement.frame.width), static_cast<int>(placement.frame.height));
    if (m_priceScaleView) {
        m_priceScaleView->setGeometry(frame);
        m_priceScaleView->setColor(placement.color);
    } else {
        m_priceScaleView = std::make_unique<ScaleView>(frame, placement.color, this);
        m_priceScaleView->show();
    }
    ++m_scaleViewPlacements;
    if (m_marketOpen && m_marketOpen()) {
        m_priceScaleView->startToPluse();
    } else {
        m_priceScaleView->stopPluse();
    }
}

void KlineView::hiddenScaleView() {
    if (m_priceScaleView) {
        m_priceScaleView->stopPluse();
        m_priceScaleView.reset();
    }
}

void KlineView::reset() {
    m_dragging = false;
    m_beginLoc = {};
    m_isDoubleClicked = false;
    if (auto* candles = candlestickItem()) {
        candles->setIsDoubeClicked(false);
    }
}

KlineItemKline* KlineView::candlestickItem() const {
    return dynamic_cast<KlineItemKline*>(m_klineItem.get());
}

KlineItemFS* KlineView::timeSharingItem() const {
    return dynamic_cast<KlineItemFS*>(m_klineItem.get());
}

void KlineView::redrawIf(bool changed) {
    if (changed) {
        update();
    }
}

void KlineView::drawPass(QPainter& painter, double scaleFactor) {
    if (!m_klineItem) {
        return;
    }
    const ChartSize bounds{static_cast<double>(width()), static_cast<double>(height())};
    m_klineItem->setHostBounds(bounds);
    QtChartCanvas canvas(painter, scaleFactor);
    KlineItem& item = *m_klineItem;
    item.cleanContextRect(canvas, {0, 0, bounds.width, bounds.height});
    item.drawBoardFrame(canvas);
    item.drawHorizontalSeperatorLine(canvas);
    item.drawShowDataBackground(canvas);
    if (!item.calculateData()) {
        return;
    }
    item.drawVerticalText(canvas);
    item.drawHorizontalText(canvas);
    item.drawBusinessGraph(canvas);
    item.drawShowData(canvas);
}

void KlineView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!m_klineItem) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    drawPass(painter, devicePixelRatioF());
}

void KlineView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_klineItem) {
        m_klineItem->setHostBounds(ChartSize{static_cast<double>(width()), static_cast<double>(height())});
        m_klineItem->viewFrameChanged({0, 0, static_cast<double>(width()), static_cast<double>(height())});
    }
    if (timeSharingItem()) {
        // A burst of resizes moves the marker once, when the size has settled.
        hiddenScaleView();
        showScaleViewAfter(kScaleViewSettle);
    }
}

void KlineView::wheelEvent(QWheelEvent* event) {
    auto* candles = candlestickItem();
    if (!candles) {
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    double dx = !pixels.isNull() ? pixels.x() : angle.x() / kWheelNotch;
    // A plain mouse wheel turns vertically: it scrolls through time like a horizontal swipe.
    if (dx == 0) {
        dx = !pixels.isNull() ? pixels.y() : angle.y() / kWheelNotch;
    }
    redrawIf(candles->scrollWheelWithDeltaX(dx));
    event->accept();
}

void KlineView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_beginLoc = event->position();
        m_lastDragLoc = event->position();
    }
    QWidget::mousePressEvent(event);
}

void KlineView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (m_klineItem) {
        m_klineItem->setMousePoint({at.x(), at.y()});
        const ChartRect area = m_klineItem->viewFrame();
        m_klineItem->setMouseInside(at.x() >= area.x && at.x() <= area.maxX() && at.y() >= area.y &&
                                    at.y() <= area.maxY());
    }
    auto* candles = candlestickItem();
    if (candles && m_dragging && (event->buttons() & Qt::LeftButton)) {
        const double deltaX = at.x() - m_lastDragLoc.x();
        m_lastDragLoc = at;
        if (candles->mouseDragged(at.x() - m_beginLoc.x(), deltaX)) {
            m_beginLoc = at;
            update();
        }
        return;
    }
    if (candles && m_isDoubleClicked) {
        redrawIf(candles->mouseMoved(at.x()));
    }
    if (timeSharingItem()) {
        update();  // the hover read-out follows the pointer
    }
}

void KlineView::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    m_beginLoc = {};
    QWidget::mouseReleaseEvent(event);
}

void KlineView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (auto* candles = candlestickItem()) {
        m_isDoubleClicked = !m_isDoubleClicked;
        candles->setIsDoubeClicked(m_isDoubleClicked);
        candles->setCurrentIndex(KlineItemKline::kNoIndex);
        update();
    }
    QWidget::mouseDoubleClickEvent(event);
}

void KlineView::leaveEvent(QEvent* event) {
    if (m_klineItem) {
        m_klineItem->setMouseInside(false);
        update();
    }
    QWidget::leaveEvent(event);
}

void KlineView::keyPressEvent(QKeyEvent* event) {
    if (auto* minutes = timeSharingItem()) {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            redrawIf(event->key() == Qt::Key_Left ? minutes->moveLeft() : minutes->moveRight());
            event->accept();
            return;
        }
    }
    auto* candles = candlestickItem();
    if (!candles) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        redrawIf(candles->moveLeft());
        break;
    case Qt::Key_Right:
        redrawIf(candles->moveRight());
        break;
    case Qt::Key_Up:
        redrawIf(candles->moveUp());
        break;
    case Qt::Key_Down:
        redrawIf(candles->moveDown());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

}  // namespace kq
