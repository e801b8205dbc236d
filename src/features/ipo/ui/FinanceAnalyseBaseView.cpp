/*
 * Turns the delegate's values and labels into a painted bar chart and answers clicks with a
 * balloon or a table. frameOfDrawing asks for the values, checks them and rebuilds the cached
 * points and hit rectangles; paintEvent and layoutChart both go through it. Apart from
 * drawEmptyView, the draw helpers rely on a Frame that passed those checks. Clicks use the caches
 * of the last layout: tapAction finds the index, showDetailValueViewAtPoint shows the detail and
 * starts the hide timer, and hiddenDetailValueView ends both.
 */
#include "features/ipo/ui/FinanceAnalyseBaseView.h"

#include "features/ipo/core/FinanceTexts.h"
#include "features/ipo/core/IpoJsonFields.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/ToolTipAnswer.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainterPath>

#include <cmath>
#include <type_traits>
#include <variant>

namespace kq {
namespace {

QColor financeThemeColour(std::string_view key) {
    return ThemeColors::colorWithName(key);
}

// A pen whose dash pattern is given in points, as Qt counts dashes in pen widths.
QPen financeDashedPen(const QColor& colour, double width, double on, double off, double phase) {
    QPen pen(colour, width);
    // Qt multiplies the pattern and the offset by the pen width, so 10 on and 5 off at width 0.5
    // are passed as 20 and 10, and a phase of 5 as 10.
    pen.setDashPattern({on / width, off / width});
    pen.setDashOffset(phase / width);
    return pen;
}

}  // namespace

FinanceAnalyseBaseView::FinanceAnalyseBaseView(QWidget* parent) : QWidget(parent) {}

FinanceAnalyseBaseView::~FinanceAnalyseBaseView() {
    // The hide timer's callback captures this, so it must not outlive the chart.
    OwnerTimers::cancelAll(this);
}

// Clears the caches before the first check, so a drawing that ends as Background or Empty leaves
// no hit rectangles behind and a later click on it finds no bar.
FinanceAnalyseBaseView::Frame FinanceAnalyseBaseView::frameOfDrawing() {
    m_geometry = FinanceChartGeometry(width(), height());
    m_zeroIndex = 0;
    m_rects.clear();
    m_xPoints.clear();
    m_yPoints.clear();
    Frame frame;
    if (!m_delegate) {
        frame.content = Content::Empty;
        return frame;
    }
    auto values = m_delegate->valuesArrayAtFinanceAnalyseView(*this);
    if (!values) return frame;
    // From here each early return means the empty-data text; Chart is set only once the labels
    // give a scale and each value fits it.
    frame.content = Content::Empty;
    if (values->empty()) return frame;
    frame.labels = m_delegate->yAxisDataSourceAtFinanceAnalyseView(*this);
    const auto scale = FinanceChartGeometry::scaleOf(frame.labels);
    if (!scale) return frame;
    for (const auto& value : *values) {
        const bool placed = std::visit(
            [&](const auto& v) {
                // A group is placed only if all its members are; one value out of range turns the
                // whole chart into the empty-data text.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>) {
                    return scale->canPlace(v);
                } else {
                    for (double member : v)
                        if (!scale->canPlace(member)) return false;
                    return true;
                }
            },
            value);
        if (!placed) return frame;
    }
    frame.content = Content::Chart;
    frame.scale = *scale;
    frame.values = std::move(*values);
    frame.colours = m_delegate->titleColorsArrayAtFinanceAnalyseView(*this);
    m_xPoints = m_geometry.xPositions(frame.values.size());
    m_yPoints = m_geometry.yPositions(frame.labels.size());
    m_zeroIndex = static_cast<int64_t>(scale->zeroIndex);
    frame.zeroY = m_yPoints[scale->zeroIndex];
    // One rectangle per value, in the order of m_xPoints, because tapAction passes the rectangle's
    // index on as the x position and the delegate's detail index.
    for (size_t i = 0; i < frame.values.size(); ++i) {
        if (const auto* group = std::get_if<std::vector<double>>(&frame.values[i])) {
            m_rects.push_back(m_geometry.groupHitRect(m_xPoints[i], group->size()));
        } else {
            m_rects.push_back(m_geometry.singleHitRect(frame.scale, frame.zeroY, m_xPoints[i],
                                                       std::get<double>(frame.values[i])));
        }
    }
    return frame;
}

void FinanceAnalyseBaseView::layoutChart() {
    const Frame frame = frameOfDrawing();
    m_showsEmptyText = frame.content == Content::Empty;
}

void FinanceAnalyseBaseView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), financeThemeColour("g-background1"));
    const Frame frame = frameOfDrawing();
    m_showsEmptyText = frame.content == Content::Empty;
    if (frame.content == Content::Empty) drawEmptyView(painter);
    // The helpers below use m_delegate without a check; Content::Chart implies that it is set.
    if (frame.content != Content::Chart) return;
    painter.setRenderHint(QPainter::Antialiasing);
    drawAxis(painter, frame);
    drawLegend(painter, frame);
    drawUnit(painter);
    drawHistogram(painter, frame);
    drawAverageLine(painter, frame);
    if (m_markerX) {
        painter.setPen(financeDashedPen(kMarkerColor, 1, 3, 2, 0));
        painter.drawLine(QPointF(*m_markerX, origin().y), QPointF(*m_markerX, yAxisMax()));
    }
}

void FinanceAnalyseBaseView::drawEmptyView(QPainter& painter) {
    const QString text = localizedText("暂无数据");
    const QFont font = Fonts::systemFontOfSize(15);
    const QSizeF size = TextMeasure::sizeOfFont(text, font);
    painter.setFont(font);
    painter.setPen(financeThemeColour("g-appSecondColor"));
    painter.drawText(
        QRectF((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height()),
        Qt::AlignCenter, text);
}

void FinanceAnalyseBaseView::drawAxis(QPainter& painter, const Frame& frame) {
    const auto o = origin();
    painter.setPen(QPen(financeThemeColour("kline-frameboard"), 0.5));
    painter.drawRect(QRectF(QPointF(o.x, yAxisMax()), QPointF(xAxisMax(), o.y)));
    const QFont font = Fonts::systemFontOfSize(10);
    painter.setFont(font);
    const auto xLabels = m_delegate->xAxisDataSourceAtFinanceAnalyseView(*this);
    painter.setPen(financeThemeColour("g-appSecondColor"));
    // Stops at the shorter list: surplus labels are not drawn, and positions without a label stay
    // bare.
    for (size_t i = 0; i < xLabels.size() && i < m_xPoints.size(); ++i) {
        const QString text = QString::fromStdString(xLabels[i]);
        const QSizeF size = painter.fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), 0, text).size();
        painter.drawText(QRectF(m_xPoints[i] - size.width() / 2, o.y + 5.75, size.width(), size.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
    const QPen grid = financeDashedPen(financeThemeColour("kline-frameboard"), 0.5, 10, 5, 5);
    for (size_t i = 0; i < frame.labels.size() && i < m_yPoints.size(); ++i) {
        const QString text = QString::fromStdString(FinanceTexts::fixed2(frame.labels[i]));
        const QSizeF size = TextMeasure::sizeOfFont(text, font);
        painter.setPen(financeThemeColour("g-appSecondColor"));
        painter.drawText(QRectF(o.x, m_yPoints[i] - size.height(), size.width(), size.height()),
                         Qt::AlignLeft | Qt::AlignBottom, text);
        if (i == 0) continue;
        painter.setPen(grid);
        painter.drawLine(QPointF(o.x, m_yPoints[i]), QPointF(xAxisMax(), m_yPoints[i]));
    }
}

// Works from the widget's present size and not from m_geometry, so tooltips match the current
// width even before the next drawing. drawLegend and legendToolTipAt share this layout, which
// keeps the hover areas on the painted entries.
std::vector<FinanceAnalyseBaseView::LegendItem> FinanceAnalyseBaseView::legendItems() const {
    std::vector<LegendItem> items;
    if (!m_delegate) return items;
    const auto titles = m_delegate->titlesArrayAtFinanceAnalyseView(*this);
    const QString average = localizedText("行业平均");
    const QFont font = Fonts::systemFontOfSize(11);
    const QFontMetricsF metrics(font);
    const QString ellipsis(QChar(0x2026));
    double x = FinanceChartGeometry(width(), height()).origin().x;
    constexpr double y = 5.75;
    for (const std::string& title : titles) {
        LegendItem item;
        item.title = QString::fromStdString(title);
        item.shown = QString::fromStdString(FinanceTexts::shortenedTitle(title));
        item.circle = item.title == average;
        QSizeF size = TextMeasure::sizeOfFont(item.shown, font);
        // Longer English names run past the chart's edge: the entry that meets it ends there in "…", whole in
        // its tooltip; none follows it.
        const double room = width() - (x + 7.25);
        // At width 300 with x at 250 the room is 300 - 257.25 = 42.75, so a text 60 wide is cut
        // and one 40 wide is not.
        const bool cut = size.width() > room;
        if (cut) {
            // Cuts the whole title, not the shortened one. When nothing or the bare ellipsis would
            // remain, the entry is dropped and the legend ends.
            item.shown = metrics.elidedText(item.title, Qt::ElideRight, room);
            if (item.shown.isEmpty() || item.shown == ellipsis) break;
            size.setWidth(metrics.horizontalAdvance(item.shown));
        }
        item.markRect = QRectF(x, y + (size.height() - 5) / 2, 5, 5);
        item.textRect = QRectF(x + 7.25, y, size.width() + 1, size.height());
        items.push_back(item);
        if (cut) break;
        // Mark 5, gap 2.25, text, gap 5: a text 40 wide moves the next entry 52.25 to the right.
        x += 5 + size.width() + 2.25 + 5;
    }
    return items;
}

QString FinanceAnalyseBaseView::legendToolTipAt(QPointF point) const {
    for (const LegendItem& item : legendItems()) {
        // An entry shown whole needs no tooltip. The mark, the text and the gap between them count
        // as one area.
        if (item.shown != item.title && item.markRect.united(item.textRect).contains(point))
            return item.title;
    }
    return {};
}

bool FinanceAnalyseBaseView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        return answerToolTip(help, legendToolTipAt(help->pos()), this);
    }
    return QWidget::event(event);
}

void FinanceAnalyseBaseView::drawLegend(QPainter& painter, const Frame& frame) {
    const auto averageColour = m_delegate->averageLineColorAtFinanceAnalyseView(*this);
    const size_t titleCount = m_delegate->titlesArrayAtFinanceAnalyseView(*this).size();
    painter.setFont(Fonts::systemFontOfSize(11));
    const auto items = legendItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const LegendItem& item = items[i];
        QColor colour = i < frame.colours.size() ? frame.colours[i] : QColor(Qt::transparent);
        // Compares with the delegate's full title count, not with the entries laid out. If three
        // titles were cut to two, the entry at index 1 is not the last title and keeps its own
        // colour.
        if (i + 1 == titleCount && averageColour) colour = *averageColour;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        if (item.circle) {
            painter.drawEllipse(item.markRect.center(), 2.5, 2.5);
        } else {
            painter.drawRect(item.markRect);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(financeThemeColour("g-appSecondColor"));
        painter.drawText(item.textRect, Qt::AlignLeft | Qt::AlignTop, item.shown);
    }
}

void FinanceAnalyseBaseView::drawUnit(QPainter& painter) {
    const auto unit = m_delegate->unitNameAtFinanceAnalyseView(*this);
    if (!unit) return;
    const QString text = localizedText("单位") + ":" + QString::fromStdString(*unit);
    const QFont font = Fonts::systemFontOfSize(10);
    const QSizeF size = TextMeasure::sizeOfFont(text, font);
    painter.setFont(font);
    painter.setPen(financeThemeColour("g-appSecondColor"));
    painter.drawText(
        QRectF(xAxisMax() - size.width(), yAxisMax() - size.height(), size.width(), size.height()),
        Qt::AlignRight | Qt::AlignBottom, text);
}

void FinanceAnalyseBaseView::drawHistogram(QPainter& painter, const Frame& frame) {
    const auto bar = [&](double x, double base, double value, const QColor& colour) {
        QPen pen(colour, FinanceChartGeometry::kBarWidth);
        // A flat cap ends the bar exactly at its value; a square one would add half the bar's
        // width at both ends.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const double end = m_geometry.barEnd(frame.scale, frame.zeroY, base, value);
        // A value that ends on its base, such as one of zero height, draws nothing.
        if (end != base) painter.drawLine(QPointF(x, base), QPointF(x, end));
    };
    for (size_t i = 0; i < frame.values.size(); ++i) {
        if (const auto* group = std::get_if<std::vector<double>>(&frame.values[i])) {
            const auto xs = FinanceChartGeometry::groupMemberXs(m_xPoints[i], group->size());
            // Members beyond the colour list are not drawn. In a group the colour goes by member,
            // while single bars take theirs by x position.
            for (size_t j = 0; j < group->size() && j < frame.colours.size(); ++j)
                bar(xs[j], frame.zeroY, (*group)[j], frame.colours[j]);
        } else if (i < frame.colours.size()) {
            bar(m_xPoints[i], frame.zeroY, std::get<double>(frame.values[i]), frame.colours[i]);
        }
    }
}

void FinanceAnalyseBaseView::drawAverageLine(QPainter& painter, const Frame& frame) {
    const auto averages = m_delegate->averageValuesArrayAtFinanceAnalyseView(*this);
    if (!averages || averages->empty() || m_yPoints.empty()) return;
    painter.setPen(QPen(kAverageColor, 2));
    // Uses the zero line as base, so an average lies at the height where a bar of the same value
    // would end.
    const auto yOf = [&](double value) {
        return m_geometry.barEnd(frame.scale, frame.zeroY, frame.zeroY, value);
    };
    // A single average is a level across the whole chart; two or more make a line with one dot per
    // x position.
    if (averages->size() == 1) {
        // A level the labels cannot hold, or a missing one, draws no line.
        const double value = averages->front();
        if (FinanceMissingValue::isMissing(value) || !frame.scale.canPlace(value)) return;
        painter.drawLine(QPointF(origin().x, yOf(value)), QPointF(xAxisMax(), yOf(value)));
        return;
    }
    std::optional<QPointF> last;
    painter.setBrush(kAverageColor);
    for (size_t i = 0; i < averages->size() && i < m_xPoints.size(); ++i) {
        // A value the scale cannot hold is drawn at 0, so the line keeps a point at that position
        // instead of skipping to the next one.
        const double value = frame.scale.canPlace((*averages)[i]) ? (*averages)[i] : 0;
        const QPointF point(m_xPoints[i], yOf(value));
        // Set anew in each round, because the dot below is drawn without a pen. The first point
        // has no predecessor and gets only its dot.
        painter.setPen(QPen(kAverageColor, 2));
        if (last) painter.drawLine(*last, point);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(point, 4, 4);
        last = point;
    }
    painter.setBrush(Qt::NoBrush);
}

void FinanceAnalyseBaseView::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
}

void FinanceAnalyseBaseView::mouseReleaseEvent(QMouseEvent* event) {
    // Counts as a click only when the left button also went down on this widget.
    if (!m_pressed || event->button() != Qt::LeftButton) return;
    m_pressed = false;
    tapAction(event->position());
}

void FinanceAnalyseBaseView::tapAction(QPointF point) {
    bool hit = false;
    // Works on a copy: showing a detail calls the delegate, and any layout that sets off would
    // rebuild m_rects during the loop.
    const auto rects = m_rects;
    for (size_t i = 0; i < rects.size(); ++i) {
        // The loop does not stop at the first hit, so where rectangles overlap the detail of the
        // later index replaces the earlier one.
        if (!rects[i].contains({point.x(), point.y()})) continue;
        hit = true;
        showDetailValueViewAtPoint(point, i);
    }
    if (!hit) hiddenDetailValueView();
}

void FinanceAnalyseBaseView::showDetailValueViewAtPoint(QPointF /*point*/, size_t index) {
    // m_xPoints is empty unless the last layout gave a chart, so this also turns away an index
    // from an earlier one.
    if (!m_delegate || index >= m_xPoints.size()) return;
    const FinanceAlertData data = m_delegate->alertDataSourceIndex(index, *this);
    const double x = m_xPoints[index];
    if (m_delegate->showArrowAlertViewAtFinanceAnalyseView(*this)) {
        const auto* content = std::get_if<FinanceBalloonContent>(&data);
        if (!content) return;
        // Created at the first need as a child of the chart, then reused; hiding does not delete
        // it.
        if (!m_alertView) m_alertView = new FinanceAnalyseAlertView(this);
        m_alertView->setContent(*content);
        const auto labels = m_delegate->yAxisDataSourceAtFinanceAnalyseView(*this);
        const auto scale = FinanceChartGeometry::scaleOf(labels);
        // The labels are asked for again while m_yPoints dates from the last layout, so the zero
        // index is checked against it before use.
        if (!scale || m_yPoints.size() <= scale->zeroIndex) return;
        // The content carries its value as text; one that cannot be parsed places the balloon as
        // for 0.
        const double value = IpoJsonFields::parseNumber(content->value).value_or(0);
        const auto balloon =
            m_geometry.balloonFrame(*scale, m_yPoints[scale->zeroIndex], x, value, m_alertView->maxWidth());
        m_alertView->setArrowPointOnRight(balloon.arrowPointOnRight);
        m_alertView->setGeometry(
            QRectF(balloon.frame.x, balloon.frame.y, balloon.frame.width, balloon.frame.height).toRect());
        m_alertView->show();
        m_alertView->raise();
        m_alertView->update();
    } else {
        const auto* rows = std::get_if<std::vector<FinancePopupRow>>(&data);
        if (!rows) return;
        m_markerX = x;
        if (!m_alertTableView) m_alertTableView = new FinanceAnalyseAlertTableView(this);
        m_alertTableView->setDataSource(*rows);
        // Moved after the rows are set, since the position depends on the table's width: with
        // xAxisMax at 340 and a width of 120 the left edge is 220.
        m_alertTableView->move(static_cast<int>(std::lround(xAxisMax())) - m_alertTableView->width(),
                               static_cast<int>(std::lround(yAxisMax())));
        m_alertTableView->show();
        m_alertTableView->raise();
        // The dashed marker is painted by the chart and not by the table, so the chart itself has
        // to repaint.
        update();
    }
    // Restarts the countdown for each detail shown. The early returns above skip this, so a timer
    // already running for an earlier detail goes on.
    OwnerTimers::cancel(m_timer);
    m_timer = OwnerTimers::after(kHideAfterSeconds, this, [this] { hiddenDetailValueView(); });
}

void FinanceAnalyseBaseView::hiddenDetailValueView() {
    // Hides every direct child widget, not just the two details; a permanent child added to the
    // chart would vanish here too.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    // update() only schedules the repaint, so the marker is already reset when paintEvent runs.
    // The balloon has no marker and needs no repaint of the chart.
    if (m_markerX) update();
    m_markerX.reset();
    OwnerTimers::cancel(m_timer);
    m_timer = 0;
}

bool FinanceAnalyseBaseView::isDetailShown() const {
    // isHidden() tells whether the detail itself was hidden, so the answer does not depend on the
    // chart or its window being on screen.
    return (m_alertView && !m_alertView->isHidden()) || (m_alertTableView && !m_alertTableView->isHidden());
}

}  // namespace kq
