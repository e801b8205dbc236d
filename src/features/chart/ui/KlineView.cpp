#include "features/chart/ui/KlineView.h"

#include "features/chart/core/KQKlineItemTick.h"
#include "features/chart/core/KlineItemFS.h"
#include "features/chart/core/KlineItemKline.h"
#include "features/chart/ui/ChartBoundsCanvas.h"
#include "features/chart/ui/KlineViewDelegate.h"
#include "features/chart/ui/QtChartCanvas.h"
#include "features/chart/ui/ScaleView.h"
#include "features/chart/ui/VQPowerDataContentViewContoller.h"
#include "ui/OwnerTimers.h"
#include "ui/Popover.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQTipsView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

namespace kq {

namespace {

// Wheel steps of 120 eighths of a degree. One notch of a mouse wheel counts as a delta of 0.1, and ten pixels
// of a trackpad as 1.0: the scale the stock-switching thresholds below are set on.
constexpr double kWheelNotch = 120;
constexpr double kNotchDelta = 0.1;
constexpr double kSwipePixels = 10;
// A single slow notch switches the stock; a faster turn (several notches at once) only scrolls.
constexpr double kNotchLow = 0.0999999;
constexpr double kNotchHigh = 0.1099999;
// A swipe switches the stock at its end when one of its steps moved at least this far.
constexpr double kSwipeThreshold = 1.2;

// Seconds after the last of a burst of size changes before the marker is placed again.
constexpr double kScaleViewSettle = 0.3;
// The side of the square at a click point that the ex-rights pop-over stands under.
constexpr int kPopoverAnchor = 5;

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
    if (auto* candles = candlestickItem()) {
        candles->setMarkHost(nullptr);
    }
}

void KlineView::setKlineItem(std::shared_ptr<KlineItem> item) {
    if (m_klineItem) {
        m_klineItem->setNeedsDisplayHandler(nullptr);
    }
    if (auto* candles = candlestickItem()) {
        candles->setMarkHost(nullptr);
    }
    m_klineItem = std::move(item);
    // The withheld security's prompts belong to the item before: a new one withheld too raises its own at its
    // first drawing, and one with no data to draw (a grey-market stock before its listing) must not keep it.
    if (m_promptKind == KlinePrompt::Kind::USCompliance || m_promptKind == KlinePrompt::Kind::Buy) {
        hidErrorView();
    }
    // What the screen shows and the kept layer belong to the item before; a new item at the same address
    // must not pass for it.
    m_layerItem = nullptr;
    m_layerKey.clear();
    m_layerBaseItem = nullptr;
    m_layerBaseKey.clear();
    m_paintedItem = nullptr;
    m_paintedPoints.reset();
    m_paintedLayerKey.clear();
    if (!m_klineItem) {
        return;
    }
    m_klineItem->setHostBounds(ChartSize{static_cast<double>(width()), static_cast<double>(height())});
    m_klineItem->setNeedsDisplayHandler([view = QPointer<KlineView>(this)] {
        if (view) {
            view->update();
        }
    });
    if (auto* minutes = timeSharingItem()) {
        // Asked while drawing: the prompt is shown after the pass, once.
        minutes->setWithheldPrompt([view = QPointer<KlineView>(this)] {
            QMetaObject::invokeMethod(
                view,
                [view] {
                    if (view && view->m_promptKind != KlinePrompt::Kind::USCompliance &&
                        view->m_promptKind != KlinePrompt::Kind::Buy) {
                        view->showBuyView();
                    }
                },
                Qt::QueuedConnection);
        });
    }
    if (auto* candles = candlestickItem()) {
        candles->setMarkHost(this);
        candles->setWindowHandler(
            [view = QPointer<KlineView>(this)](const std::shared_ptr<KLineWindow>& window) {
                if (view) {
                    view->setKlineWindow(window);
                }
            });
        // The view places the marker unless the item's owner has taken that on itself.
        if (!candles->hasAnPanSignHandler()) {
            candles->setAnPanSignHandler(
                [view = QPointer<KlineView>(this)](bool hide, bool above, float x, float y, float width) {
                    if (view) {
                        view->kLineAnPanViewShow(hide, above, x, y, width);
                    }
                });
        }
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
        m_priceScaleView->setUnderlay([this]() -> const QImage& { return backdropUnderMarker(); });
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

KQKlineItemTick* KlineView::tickItem() const {
    return dynamic_cast<KQKlineItemTick*>(m_klineItem.get());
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
    ++m_drawPasses;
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
    // Data on screen: whatever the prompt said no longer holds.
    if (m_promptKind != KlinePrompt::Kind::None && painter.device() == this) {
        hidErrorView();
    }
    item.drawVerticalText(canvas);
    item.drawHorizontalText(canvas);
    item.drawBusinessGraph(canvas);
    item.drawShowData(canvas);
}

void KlineView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!m_klineItem) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const double scale = devicePixelRatioF();
    if (m_priceScaleView && m_priceScaleView->isVisible() &&
        m_priceScaleView->geometry().contains(event->rect())) {
        drawUnderMarker(painter);
        return;
    }
    // A paint beside the marker leaves its square as the backdrop holds it.
    if (!m_priceScaleView || event->region().intersects(m_priceScaleView->geometry())) {
        m_backdropStale = true;
    }
    m_surfaceFormat = surfaceFormatOf(painter);
    // Qt keeps an opaque marker's square out of the paint: cut out of the rectangles, it leaves each one a
    // plain clip.
    m_paintRegion = event->region();
    if (m_priceScaleView && m_priceScaleView->isVisible() &&
        m_priceScaleView->testAttribute(Qt::WA_OpaquePaintEvent)) {
        *m_paintRegion -= m_priceScaleView->geometry();
    }
    drawFrame(painter, scale);
    m_paintRegion.reset();
    // Qt leaves a pulsing marker's square out of the chart's paint: the marker draws it in the same pass,
    // from the chart as it stands now.
    QRegion covered = event->region();
    if (m_priceScaleView && m_priceScaleView->isVisible() &&
        m_priceScaleView->testAttribute(Qt::WA_OpaquePaintEvent)) {
        covered += m_priceScaleView->geometry();
    }
    notePainted(covered);
}

QImage::Format KlineView::surfaceFormatOf(QPainter& painter) {
    QPaintDevice* surface = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    return surface && surface->devType() == QInternal::Image ? static_cast<QImage*>(surface)->format()
                                                             : QImage::Format_ARGB32_Premultiplied;
}

void KlineView::drawUnderMarker(QPainter& painter) {
    painter.drawImage(m_priceScaleView->geometry().topLeft(), backdropUnderMarker());
}

const QImage& KlineView::backdropUnderMarker() {
    const QRect square = m_priceScaleView->geometry();
    const double scaleFactor = devicePixelRatioF();
    if (m_backdropStale || m_backdropSquare != square || m_backdrop.devicePixelRatio() != scaleFactor ||
        m_backdrop.format() != m_surfaceFormat) {
        // Only the square: the pass runs whole, but the painter fills no pixel outside it.
        m_backdrop = QImage((QSizeF(square.size()) * scaleFactor).toSize(), m_surfaceFormat);
        m_backdrop.setDevicePixelRatio(scaleFactor);
        m_backdrop.fill(palette().window().color());
        QPainter backdrop(&m_backdrop);
        backdrop.translate(-square.topLeft());
        drawFrame(backdrop, scaleFactor);
        m_backdropSquare = square;
        m_backdropStale = false;
    }
    return m_backdrop;
}

void KlineView::drawFrame(QPainter& painter, double scaleFactor) {
    m_lastPassKey.clear();
    // The kept layer takes the surface's own format, so its glyphs and fills are those a direct pass draws.
    if (!drawOverKeptLayer(painter, scaleFactor, surfaceFormatOf(painter))) {
        drawPass(painter, scaleFactor);
    }
}

bool KlineView::drawOverKeptLayer(QPainter& painter, double scaleFactor, QImage::Format format) {
    KlineItem* kept = timeSharingItem();
    if (!kept) {
        kept = tickItem();
    }
    if (!kept) {
        return false;
    }
    const ChartSize bounds{static_cast<double>(width()), static_cast<double>(height())};
    kept->setHostBounds(bounds);
    if (!kept->calculateData()) {
        return false;
    }
    const auto key = kept->staticLayerKey();
    if (!key) {
        return false;
    }
    m_lastPassKey = *key;
    ++m_drawPasses;
    const QSize pixels = (QSizeF(size()) * scaleFactor).toSize();
    const bool sameSurface =
        m_layer.size() == pixels && m_layer.devicePixelRatio() == scaleFactor && m_layer.format() == format;
    if (!sameSurface || m_layerItem != kept || m_layerKey != *key) {
        // The layer's pixels are drawn again in place: a frame's worth of fresh pages costs more than the
        // drawing it holds.
        if (!sameSurface) {
            m_layer = QImage(pixels, format);
            m_layer.setDevicePixelRatio(scaleFactor);
        }
        const bool opaque = ThemeColor::colorWithName(ThemeColor::kBackground1).alpha() >= 1;
        const auto rescaled = rescaledLayerArea(sameSurface && m_layerItem == kept && opaque);
        // The background covers the whole layer; only a translucent one needs the layer cleared under it.
        if (!opaque) {
            m_layer.fill(Qt::transparent);
        }
        const auto baseKey = kept->baseLayerKey();
        if (baseKey) {
            copyKeptBase(*kept, *baseKey, bounds, rescaled);
        }
        QPainter layer(&m_layer);
        if (rescaled) {
            // The rest of the layer stands as the old scale drew it, which the new one draws alike.
            layer.setClipRegion(*rescaled);
        }
        QtChartCanvas canvas(layer, scaleFactor);
        if (baseKey) {
            KlineItem::enterPlotState(canvas);
            kept->drawVerticalLabels(canvas);
            kept->drawHorizontalLabels(canvas);
        } else {
            kept->cleanContextRect(canvas, {0, 0, bounds.width, bounds.height});
            kept->drawBoardFrame(canvas);
            kept->drawHorizontalSeperatorLine(canvas);
            kept->drawShowDataBackground(canvas);
            kept->drawVerticalText(canvas);
            kept->drawHorizontalText(canvas);
        }
        kept->drawKeptGraph(canvas);
        m_layerKey = *key;
        m_layerItem = kept;
        ++m_layerDraws;
    }
    if (m_promptKind != KlinePrompt::Kind::None && painter.device() == this) {
        hidErrorView();
    }
    if (m_paintRegion) {
        // Copied rectangle by rectangle: under the region's clip (the pulsing marker's square cut out of it)
        // the copy is cut into spans that Qt hands to its thread pool and waits for; under a rectangle's
        // clip it is one plain copy on this thread.
        for (const QRect& area : *m_paintRegion) {
            painter.setClipRect(area);
            painter.drawImage(QPointF(0, 0), m_layer);
        }
        painter.setClipping(false);
    } else {
        painter.drawImage(QPointF(0, 0), m_layer);
    }
    QtChartCanvas canvas(painter, scaleFactor);
    KlineItem::enterPlotState(canvas);
    kept->drawGraphOverLayer(canvas);
    kept->drawShowData(canvas);
    return true;
}

std::optional<QRegion> KlineView::rescaledLayerArea(bool sameLayer) {
    auto* minutes = timeSharingItem();
    auto besideScale = minutes ? minutes->layerKeyBesideScale() : std::nullopt;
    if (!besideScale) {
        m_layerKeyBesideScale.clear();
        return std::nullopt;
    }
    const QRegion marks = scaleMarksArea(*minutes);
    std::optional<QRegion> area;
    if (sameLayer && *besideScale == m_layerKeyBesideScale) {
        area = m_layerScaleMarks + marks;
    }
    m_layerKeyBesideScale = std::move(*besideScale);
    m_layerScaleMarks = marks;
    return area;
}

void KlineView::copyKeptBase(KlineItem& kept, const std::vector<double>& key, const ChartSize& bounds,
                             const std::optional<QRegion>& only) {
    if (m_layerBase.size() != m_layer.size() || m_layerBase.format() != m_layer.format() ||
        m_layerBase.devicePixelRatio() != m_layer.devicePixelRatio() || m_layerBaseItem != &kept ||
        m_layerBaseKey != key) {
        m_layerBase = QImage(m_layer.size(), m_layer.format());
        m_layerBase.setDevicePixelRatio(m_layer.devicePixelRatio());
        m_layerBase.fill(Qt::transparent);
        QPainter base(&m_layerBase);
        QtChartCanvas canvas(base, m_layer.devicePixelRatio());
        kept.cleanContextRect(canvas, {0, 0, bounds.width, bounds.height});
        kept.drawBoardFrame(canvas);
        kept.drawHorizontalSeperatorLine(canvas);
        kept.drawShowDataBackground(canvas);
        kept.drawVerticalGrid(canvas);
        m_layerBaseKey = key;
        m_layerBaseItem = &kept;
    }
    if (only) {
        QPainter layer(&m_layer);
        layer.setClipRegion(*only);
        layer.setCompositionMode(QPainter::CompositionMode_Source);
        layer.drawImage(QPointF(0, 0), m_layerBase);
        return;
    }
    // Both images are this view's own: the copy is of their rows as they lie.
    std::memcpy(m_layer.bits(), m_layerBase.constBits(), static_cast<size_t>(m_layerBase.sizeInBytes()));
}

void KlineView::notePainted(const QRegion& painted) {
    auto* minutes = timeSharingItem();
    if (!minutes || painted.isEmpty()) {
        return;
    }
    // A paint of other parts (a child moved, a part exposed) leaves the rest as it was: it tells nothing.
    const bool whole = (QRegion(rect()) - painted).isEmpty();
    const bool asked = !m_pendingWhole && !m_pendingDamage.isEmpty() && (m_pendingDamage - painted).isEmpty();
    if (!whole && !asked) {
        return;
    }
    m_pendingWhole = false;
    m_pendingDamage = QRegion();
    m_paintedItem = minutes;
    m_paintedPoints = minutes->fsData();
    m_paintedSize = size();
    m_paintedLayerKey.clear();
    if (!m_lastPassKey.empty()) {
        // A pass over the kept layer: its data is calculated.
        m_paintedLayerKey = minutes->layerKeyBesideScale().value_or(std::vector<double>());
        m_paintedScaleKey = minutes->scaleKey();
        m_paintedScaleMarks = scaleMarksArea(*minutes);
    }
}

QRegion KlineView::scaleMarksArea(KlineItemFS& minutes) const {
    ChartBoundsCanvas canvas(devicePixelRatioF());
    KlineItem::enterPlotState(canvas);
    minutes.drawScaleMarks(canvas);
    return canvas.area();
}

void KlineView::redrawChanged() {
    auto* minutes = timeSharingItem();
    const auto whole = [this] {
        m_pendingWhole = true;
        update();
    };
    if (!minutes || !m_paintedPoints || m_paintedItem != minutes || m_paintedSize != size() ||
        m_paintedLayerKey.empty() || minutes->mouseInside()) {
        whole();
        return;
    }
    minutes->setHostBounds(ChartSize{static_cast<double>(width()), static_cast<double>(height())});
    const auto layerKey = minutes->calculateData() ? minutes->layerKeyBesideScale() : std::nullopt;
    if (!layerKey || *layerKey != m_paintedLayerKey) {
        whole();
        return;
    }
    const bool rescaled = minutes->scaleKey() != m_paintedScaleKey;
    const auto span = minutes->changedSpan(*m_paintedPoints, rescaled);
    if (!span) {
        whole();
        return;
    }
    if (span->first == span->second) {
        return;  // the same points: the screen shows them already
    }
    QRegion damage;
    const int left = std::max(0, static_cast<int>(std::floor(span->first)));
    const int right = std::min(width(), static_cast<int>(std::ceil(span->second)));
    if (right > left) {
        damage += QRect(left, 0, right - left, height());
    }
    if (rescaled) {
        // The labels and the close's line the old scale drew go, those of the new one come.
        damage += m_paintedScaleMarks + scaleMarksArea(*minutes);
    }
    damage &= rect();
    if (damage.isEmpty()) {
        return;
    }
    m_pendingDamage += damage;
    ++m_partialRedraws;
    update(damage);
}

void KlineView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* overlay : {static_cast<QWidget*>(m_loadingView), static_cast<QWidget*>(m_promptLabel),
                             static_cast<QWidget*>(m_anpanImageView)}) {
        if (overlay) {
            overlay->move((width() - overlay->width()) / 2, (height() - overlay->height()) / 2);
        }
    }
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

double KlineView::wheelDelta(const QPoint& pixelDelta, const QPoint& angleDelta, bool vertical) {
    if (!pixelDelta.isNull()) {
        return (vertical ? pixelDelta.y() : pixelDelta.x()) / kSwipePixels;
    }
    return (vertical ? angleDelta.y() : angleDelta.x()) / kWheelNotch * kNotchDelta;
}

void KlineView::wheelEvent(QWheelEvent* event) {
    if (!m_klineItem) {
        event->accept();
        return;
    }
    const double dx = wheelDelta(event->pixelDelta(), event->angleDelta(), false);
    const double dy = wheelDelta(event->pixelDelta(), event->angleDelta(), true);
    auto* candles = candlestickItem();
    auto* ticks = tickItem();
    if ((candles || ticks) && dx != 0) {
        redrawIf(candles ? candles->scrollWheelWithDeltaX(dx) : ticks->scrollWheelWithDeltaX(dx));
        event->accept();
        return;
    }
    if (!m_responsePrevAndNext && dy != 0) {
        event->ignore();  // an enclosing scroll view scrolls
        return;
    }
    switch (event->phase()) {
    case Qt::ScrollUpdate:
        if (dx != 0) {
            m_scrollingDeltaY = 0;
        } else if (std::fabs(dy) >= kSwipeThreshold) {
            m_scrollingDeltaY = dy;
        }
        event->accept();
        return;
    case Qt::ScrollEnd:
        if (m_scrollingDeltaY != 0) {
            const bool next = m_scrollingDeltaY < 0;
            m_scrollingDeltaY = 0;
            if (m_delegate) {
                m_delegate->onMagicScrollWheelNext(next);
            }
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    if (dx == 0 && dy != 0) {
        const double size = std::fabs(dy);
        if (m_delegate && size >= kNotchLow && size <= kNotchHigh) {
            m_delegate->onScrollWheelNext(dy < 0);
        }
        event->ignore();
        return;
    }
    event->accept();
}

bool KlineView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            magnify(gesture->value());
            return true;
        }
    }
    return QWidget::event(event);
}

void KlineView::magnify(double deltaZ) {
    setCursor(deltaZ > 0 ? Qt::OpenHandCursor : deltaZ < 0 ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    if (!m_klineItem) {
        return;
    }
    m_isDoubleClicked = false;
    m_klineItem->setMouseInside(false);
    if (auto* candles = candlestickItem()) {
        candles->setIsDoubeClicked(false);
        redrawIf(candles->magnifyWithDeltaZ(deltaZ));
    } else if (auto* ticks = tickItem()) {
        redrawIf(ticks->magnifyWithDeltaZ(deltaZ));
    }
}

void KlineView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    m_beginLoc = {};
    m_dragging = false;
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_beginLoc = event->position();
        m_lastDragLoc = event->position();
        auto* candles = candlestickItem();
        if (candles && candles->mouseDown({event->position().x(), event->position().y()})) {
            // Taken here: passed on up the widgets, the press would reach the new pop-over's watch as a
            // click outside it and close it at once.
            event->accept();
        }
    }
}

void KlineView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (!m_klineItem) {
        return;
    }
    auto* candles = candlestickItem();
    auto* ticks = tickItem();
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // A drag: only the scrolling charts take it, never in cross-hair mode.
        if (m_isDoubleClicked || !(candles || ticks)) {
            return;
        }
        if (cursor().shape() != Qt::ClosedHandCursor) {
            setCursor(Qt::ClosedHandCursor);
        }
        const double deltaX = at.x() - m_lastDragLoc.x();
        m_lastDragLoc = at;
        const double distance = at.x() - m_beginLoc.x();
        const bool moved =
            candles ? candles->mouseDragged(distance, deltaX) : ticks->mouseDragged(distance, deltaX);
        if (moved) {
            m_beginLoc.setX(at.x());
            update();
        }
        return;
    }
    if (candles) {
        candles->mouseMove({at.x(), at.y()});
        if (!m_isDoubleClicked) {
            return;  // outside cross-hair mode the pointer changes nothing on a candlestick chart
        }
        candles->mouseMoved(at.x());
    } else if (ticks) {
        ticks->mouseMoved(at.x());
    }
    const ChartRect area = m_klineItem->viewFrame();
    if (at.x() > area.x && at.x() < area.maxX()) {
        m_klineItem->setMouseInside(true);
        m_klineItem->setMousePoint({at.x(), at.y()});
    } else {
        m_klineItem->setMouseInside(false);
    }
    update();
}

void KlineView::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    m_beginLoc = {};
    setCursor(Qt::ArrowCursor);
}

void KlineView::mouseDoubleClickEvent(QMouseEvent* event) {
    m_beginLoc = {};
    m_dragging = false;
    const QPointF at = event->position();
    auto* candles = candlestickItem();
    if (!candles) {
        return;
    }
    const ChartRect area = candles->viewFrame();
    if (at.x() < area.x || at.x() > area.maxX() || at.y() < area.y || at.y() > area.maxY()) {
        return;
    }
    m_isDoubleClicked = !m_isDoubleClicked;
    candles->setIsDoubeClicked(m_isDoubleClicked);
    candles->setCurrentIndex(KlineItemKline::kNoIndex);
    candles->setMouseInside(m_isDoubleClicked);
    candles->setMousePoint({at.x(), at.y()});
    update();
}

void KlineView::leaveEvent(QEvent* event) {
    if (auto* candles = candlestickItem()) {
        // Gone from the view is off every mark: no bubble is left standing behind the pointer.
        candles->mouseMove({-1, -1});
    }
    if (m_klineItem) {
        m_klineItem->setMouseInside(false);
        update();
    }
    QWidget::leaveEvent(event);
}

void KlineView::showTipsView(const ChartRect& rect, const std::string& text, double minX, double maxX) {
    const QRectF frame(rect.x, rect.y, rect.width, rect.height);
    m_powerDataTipsView =
        XQTipsView::showRelativeToRect(frame, this, QString::fromStdString(text), minX, maxX);
}

XQTipsView* KlineView::powerDataTipsView() const {
    return m_powerDataTipsView;
}

void KlineView::removeTipsView() {
    if (m_powerDataTipsView) {
        m_powerDataTipsView->removeView();
    }
}

void KlineView::setPointingCursor(bool pointing) {
    setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void KlineView::showPowerDataTable(const std::string& stockCode, bool hongKong, int64_t selectedIndex,
                                   const ChartPoint& location) {
    auto* candles = candlestickItem();
    if (!candles) {
        return;
    }
    m_powerDataPopover.reset();
    m_powerDataContent = std::make_unique<VQPowerDataContentViewContoller>();
    m_powerDataContent->setStockCode(stockCode);
    if (hongKong) {
        m_powerDataContent->setDataSource(candles->hkPowerData());
    } else {
        m_powerDataContent->setDataSource(candles->powerData());
    }
    m_powerDataContent->setSelectedIndex(selectedIndex);
    m_powerDataPopover = std::make_unique<Popover>();
    m_powerDataPopover->resize(m_powerDataContent->preferredContentSize());
    m_powerDataPopover->setContentView(m_powerDataContent->view());  // the pop-over adopts the view
    // Under the small square at the click point.
    const QRect anchor(static_cast<int>(std::lround(location.x)), static_cast<int>(std::lround(location.y)),
                       kPopoverAnchor, kPopoverAnchor);
    m_powerDataPopover->showRelativeToRect(anchor, this, Popover::Edge::MaxY);
}

void KlineView::moveSideways(bool right) {
    auto* candles = candlestickItem();
    if (candles && !m_isDoubleClicked) {
        if (!candles->klineWindow() || candles->currentCount() == 0) {
            return;
        }
        // Cross-hair mode starts on the newest visible bar for the left key, the oldest for the right key.
        const int64_t index = right ? 0 : static_cast<int64_t>(candles->currentCount()) - 1;
        const double w = candles->klineWindow()->currentW();
        m_isDoubleClicked = true;
        candles->setIsDoubeClicked(true);
        candles->setCurrentIndex(index);
        candles->setMouseInside(true);
        candles->setMousePoint(
            {candles->m_x() + (static_cast<double>(index) + 0.5) * w, candles->mousePoint().y});
        update();
        return;
    }
    if (candles) {
        redrawIf(right ? candles->moveRight() : candles->moveLeft());
    } else if (auto* ticks = tickItem()) {
        redrawIf(right ? ticks->moveRight() : ticks->moveLeft());
    } else if (auto* minutes = timeSharingItem()) {
        redrawIf(right ? minutes->moveRight() : minutes->moveLeft());
    }
}

void KlineView::returnKeyDown() {
    if (!m_delegate) {
        return;
    }
    auto* candles = candlestickItem();
    if (m_isDoubleClicked && candles && candles->klineWindow()) {
        // The cross-hair may be on no bar yet (the largest index): adding the cursor to it would overflow.
        const int64_t index = candles->currentIndex();
        if (index >= 0 && index < static_cast<int64_t>(candles->currentCount())) {
            m_delegate->onReturnKeyDown(candles->kline_data(), candles->klineWindow()->leftCursor() + index);
        }
        return;
    }
    m_delegate->onReturnKeyDown();
}

void KlineView::keyPressEvent(QKeyEvent* event) {
    if (m_klineItem) {
        auto* candles = candlestickItem();
        auto* ticks = tickItem();
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Ctrl with the arrows belongs to the screen (previous and next day).
            if (!(event->modifiers() & Qt::ControlModifier)) {
                moveSideways(event->key() == Qt::Key_Right);
            }
            break;
        case Qt::Key_Up:
            if (candles || ticks) {
                redrawIf(candles ? candles->moveUp() : ticks->moveUp());
            }
            break;
        case Qt::Key_Down:
            if (candles || ticks) {
                redrawIf(candles ? candles->moveDown() : ticks->moveDown());
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            returnKeyDown();
            break;
        default:
            if (!event->text().isEmpty() && event->text().at(0).isPrint() && m_delegate) {
                m_delegate->onOtherKeyDown(event->text());
            }
            break;
        }
    }
    if (m_delegate && m_delegate->onKeyDown(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kq
