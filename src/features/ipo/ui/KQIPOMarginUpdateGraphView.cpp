/*
 * Paints the margin graph by hand, taking point positions, axis values and read-out texts from a
 * MarginGraphModel that also holds the index of the point being read. A refresh, a clean, a resize
 * or a mouse move changes that model, and the next paint reads it afresh; the drawing helpers are
 * const and keep nothing between paints. Painting runs from back to front: axis, labels, predicted
 * series, actual series, read-out. The model places points by the widget's width, so the
 * constructor and each resize hand it over.
 */
#include "features/ipo/ui/KQIPOMarginUpdateGraphView.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kq {
namespace {

// The plot's top, left and height. Y grows downwards, so the bottom axis lies at kT + kH.
constexpr double kT = MarginGraphModel::kMarginTop;
constexpr double kL = MarginGraphModel::kMarginLeft;
constexpr double kH = MarginGraphModel::kYAxisHeight;

QColor graphThemeColor(std::string_view key) {
    return ThemeColors::colorWithName(key);
}

void drawMarginNode(QPainter& p, QPointF point, const QColor& color) {
    const QRectF box(point.x() - 3, point.y() - 3, 6, 6);
    p.setBrush(Qt::white);
    p.setPen(QPen(color, 1));
    p.drawEllipse(box);
}

void drawMarginLargeNode(QPainter& p, QPointF point, const QColor& color) {
    const QRectF box(point.x() - 5, point.y() - 5, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(box);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(box);
    p.setPen(QPen(color, 1));
    p.drawEllipse(box);
}

}  // namespace

KQIPOMarginUpdateGraphView::KQIPOMarginUpdateGraphView(const AppSetting& setting, QWidget* parent)
    : QWidget(parent), m_setting(setting) {
    // Without tracking Qt sends mouse moves only while a button is held, and the read-out would
    // not follow a plain hover.
    setMouseTracking(true);
    m_graph.setWidth(width());
}

void KQIPOMarginUpdateGraphView::refreshWithModel(const MarginDynamicModel& model) {
    m_graph.refreshWithModel(model);
    update();
}

void KQIPOMarginUpdateGraphView::clean() {
    m_graph.clean();
    update();
}

// Shared by the mouse and outside callers. A repaint is asked for only when the model's call
// returns true.
void KQIPOMarginUpdateGraphView::changeDetailWithIndex(int64_t index) {
    if (m_graph.changeDetailWithIndex(index)) update();
}

// The tag is 29 by 15. It ends 17.5 before the plot's right end (46.5 - 29) and 2.5 above the
// dashed line (17.5 - 15), so it never covers the line.
QRectF KQIPOMarginUpdateGraphView::badgeRect() const {
    return {kL + m_graph.plotWidth() - 46.5, m_graph.greyDashLineY() - 17.5, 29, 15};
}

QRectF KQIPOMarginUpdateGraphView::readoutRect() {
    return {kL + 4, kT, 130, 52};
}

void KQIPOMarginUpdateGraphView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The points are placed by the width of the moment, so the graph follows a resize as it is.
    m_graph.setWidth(width());
}

void KQIPOMarginUpdateGraphView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // A position that picks no point leaves the last read-out standing.
    if (const auto index = m_graph.pickIndex(at.x(), at.y()))
        changeDetailWithIndex(static_cast<int64_t>(*index));
    QWidget::mouseMoveEvent(event);
}

void KQIPOMarginUpdateGraphView::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const double w = m_graph.plotWidth();
    // The hint does not end the paint: the axis, badge and labels still follow. It is drawn ahead
    // of the shift below, so it stays unshifted.
    if (m_graph.noData()) {
        p.setFont(Fonts::labelFontOfSize(14));
        p.setPen(kTextColor);
        p.drawText(QRectF(kL, kT, w, kH), Qt::AlignCenter, localizedText("暂无孖展更新动态"));
    }
    const bool retina = devicePixelRatioF() > 1;
    // Moves all that follows by half a logical unit, which is one device pixel at a ratio of 2.
    if (retina) p.translate(0.5, 0.5);
    // Smoothing is off for the straight axis lines, to keep them sharp, and on again for texts,
    // curves and circles.
    p.setRenderHint(QPainter::Antialiasing, false);
    drawAxis(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawLabels(p);
    if (m_graph.models().empty()) return;
    // A negative index means there is no predicted part. The check must stay, as drawSeries casts
    // the index to an unsigned type. The predicted series goes first so that the actual one lies
    // over it.
    if (m_graph.overfulfilIndex() >= 0) drawSeries(p, true);
    drawSeries(p, false);
    drawReadout(p);
}

void KQIPOMarginUpdateGraphView::drawAxis(QPainter& p) const {
    const double w = m_graph.plotWidth();
    p.setPen(QPen(kAxisColor, 1));
    const QPointF axis[] = {{kL, kT}, {kL, kT + kH}, {kL + w, kT + kH}};
    p.drawPolyline(axis, 3);
    QPen dash(kTextColor, 1);
    // Dash lengths count in pen widths; with a pen 1 wide this is 6 drawn, 6 left out.
    dash.setDashPattern({6, 6});
    p.setPen(dash);
    const double y = m_graph.greyDashLineY();
    p.drawLine(QPointF(kL, y), QPointF(kL + w, y));
    // The oversubscription badge: a red tag with its word.
    const QRectF badge = devicePixelRatioF() > 1 ? badgeRect() : QRectF(badgeRect().toAlignedRect());
    p.setPen(Qt::NoPen);
    p.setBrush(kPredictedColor);
    p.drawRoundedRect(badge, 2, 2);
    p.setPen(Qt::white);
    p.setFont(Fonts::systemFontOfSize(9));
    p.drawText(badge, Qt::AlignCenter, localizedText("超购"));
    p.setBrush(Qt::NoBrush);
}

void KQIPOMarginUpdateGraphView::drawLabels(QPainter& p) const {
    p.setPen(kTextColor);
    p.setFont(Fonts::systemFontOfSize(11));
    p.drawText(QRectF(0, kT - 14, kL - 8, 14), Qt::AlignRight | Qt::AlignVCenter, localizedText("(倍数)"));
    p.setFont(Fonts::systemFontOfSize(12));
    const auto labels = m_graph.axisLabels();
    // Each value label is 16 high and starts 8 above its level, so its middle sits on it: the
    // first label at one fifth of the plot height from the top, the second at four fifths.
    p.drawText(QRectF(0, kT + kH / 5 - 8, kL - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdString(labels[0]));
    p.drawText(QRectF(0, kT + 4 * kH / 5 - 8, kL - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdString(labels[1]));
    p.drawText(QRectF(kL, kT + kH + 8, 60, 16), Qt::AlignCenter,
               QString::fromStdString(m_graph.startDateStr()));
    p.drawText(QRectF(width() - MarginGraphModel::kMarginRight - 60, kT + kH + 8, 60, 16), Qt::AlignCenter,
               QString::fromStdString(m_graph.endDateStr()));
    const double y2 = kT + kH + 32;
    const double m = width() / 2.0;
    p.setFont(Fonts::labelFontOfSize(12));
    const QColor legendText = graphThemeColor("g-appColor");
    // Offsets count from the widget's middle. Each text starts 6 after its 10-wide bar: -64 + 10 +
    // 6 = -48, and 12 + 10 + 6 = 28. The bar sits 8 below the text's top.
    const auto legend = [&](double bar, const QColor& color, double textLeft, std::string_view key) {
        p.fillRect(QRectF(m + bar, y2 + 8, 10, 2), color);
        p.setPen(legendText);
        p.drawText(QRectF(m + textLeft, y2, 80, 18), Qt::AlignLeft | Qt::AlignTop, localizedText(key));
    };
    legend(-64, kPredictedColor, -48, "预测值");
    legend(12, kActualColor, 28, "实际值");
}

// Draws one curve from back to front: line, shading, then nodes. The predicted curve starts at
// overfulfilIndex(), which the caller has checked to be non-negative; the actual one starts at 0.
void KQIPOMarginUpdateGraphView::drawSeries(QPainter& p, bool predicted) const {
    const auto& nodes = m_graph.models();
    const size_t first = predicted ? static_cast<size_t>(m_graph.overfulfilIndex()) : 0;
    if (first >= nodes.size()) return;
    QPainterPath path;
    std::vector<QPointF> points;
    points.reserve(nodes.size() - first);
    for (size_t i = first; i < nodes.size(); ++i) {
        const double value = predicted ? nodes[i].predictedMultiplier : nodes[i].subscriptionMultiplier;
        const QPointF point(m_graph.xOfPoint(i), m_graph.yOfValue(value));
        if (i == first)
            path.moveTo(point);
        else
            path.lineTo(point);
        points.push_back(point);
    }
    const QColor line = predicted ? kPredictedColor : kActualColor;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, 1));
    p.drawPath(path);
    // A single node has no area beneath it, so it gets its circle without shading.
    if (nodes.size() >= 2) {
        const double w = m_graph.plotWidth();
        QPainterPath region = path;
        region.lineTo(kL + w, kT + kH);
        // The outline drops from the last point to the plot's bottom right corner, then runs back
        // to below the first drawn point. With first = 2 and a padding of 40 that is kL + 80.
        region.lineTo(predicted ? kL + m_graph.xPadding() * static_cast<double>(first) : kL, kT + kH);
        region.closeSubpath();
        QColor top = predicted ? kPredictedShading : kActualShading;
        QColor bottom = top;
        // The same colour at zero alpha, so the shading fades in opacity without changing hue.
        bottom.setAlpha(0);
        // The gradient spans the whole plot, not the curve: a region that starts halfway down
        // begins at half strength.
        QLinearGradient gradient(QPointF(0, kT), QPointF(0, kT + kH));
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        p.fillPath(region, gradient);
    }
    // The nodes come last, so their white filling hides the line running through them.
    for (const auto& point : points)
        drawMarginNode(p, point, line);
}

void KQIPOMarginUpdateGraphView::drawReadout(QPainter& p) const {
    const auto& nodes = m_graph.models();
    const int64_t index = m_graph.currentIndex();
    // Without a valid index nothing of the read-out is drawn, neither guide nor box.
    if (index < 0 || index >= static_cast<int64_t>(nodes.size())) return;
    const auto& node = nodes[static_cast<size_t>(index)];
    // A lone point stands in the middle of the plot; dividing the width into steps takes at least
    // two points.
    const double x = nodes.size() == 1 ? kL + m_graph.plotWidth() / 2
                                       : kL + m_graph.xPadding() * static_cast<double>(index) - 0.5;
    // The save and restore keep the guide's dashed pen from leaking into later drawing.
    p.save();
    QPen guide(kActualColor, 1);
    guide.setDashPattern({2, 2, 4, 4});
    p.setPen(guide);
    p.drawLine(QPointF(x, kT), QPointF(x, kT + kH));
    p.restore();
    drawMarginLargeNode(p, QPointF(x, m_graph.yOfValue(node.subscriptionMultiplier) - 0.5), kActualColor);
    // A prediction of zero or less gets no marker.
    if (node.predictedMultiplier > 0)
        drawMarginLargeNode(p, QPointF(x, m_graph.yOfValue(node.predictedMultiplier) - 0.5), kPredictedColor);
    p.setPen(Qt::NoPen);
    p.setBrush(graphThemeColor("KlineMiniShowDataBG"));
    p.drawRoundedRect(readoutRect(), 5, 5);
    p.setBrush(Qt::NoBrush);
    p.setFont(Fonts::systemFontOfSize(10));
    const auto keys = MarginGraphModel::popoverKeys();
    const auto values = m_graph.readoutValues(m_setting);
    // Row k starts at kT + 4 + 11k, so the four rows end 48 below kT, inside the 52-high box. Keys
    // and values must both hold at least four entries. Values are right-aligned to kL + 132, 2
    // short of the box's edge.
    for (size_t k = 0; k < 4; ++k) {
        const double y = kT + 4 + 11 * static_cast<double>(k);
        p.setPen(graphThemeColor("g-appSecondColor"));
        p.drawText(QRectF(kL + 6, y, 60, 11), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(keys[k]));
        p.setPen(graphThemeColor("g-appColor"));
        p.drawText(QRectF(kL + 52, y, 80, 11), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(values[k]));
    }
}

}  // namespace kq
