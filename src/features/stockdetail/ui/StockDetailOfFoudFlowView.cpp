/*
 * Draws the money-flow chart anew from m_series at each paint: value lines, session lines, the
 * flow line, then the caption. Positions are worked out with y growing upwards, and toWidget turns
 * the line's points into widget coordinates. The drawing steps share state: drawRect stores the
 * value range, drawRedY stores the width of a minute and the height of the plot's base, and
 * pointAt places the points with them. Setting a series or clearing it only stores data and asks
 * for a repaint.
 */
#include "features/stockdetail/ui/StockDetailOfFoudFlowView.h"

#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kq {

namespace {

QString bigNumber(double value) {
    return QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(value));
}

// The remainder brings times past midnight back to the clock: 250000 becomes 10000 and reads
// 01:00, while 93000 reads 09:30.
QString hhmm(int32_t hhmmss) {
    const int32_t value = hhmmss % 240000;
    return QString::asprintf("%02d:%02d", value / 10000, value / 100 % 100);
}

// Checks the digits as hours, minutes and seconds, so 96000 fails with its 60 minutes. A negative
// time keeps its sign through the remainder and fails as well.
bool isTimeOfDay(int32_t hhmmss) {
    const int32_t value = hhmmss % 240000;
    return value >= 0 && value / 10000 < 24 && value / 100 % 100 < 60 && value % 100 < 60;
}

}  // namespace

StockDetailOfFoudFlowView::StockDetailOfFoudFlowView(std::string stockCode, QWidget* parent)
    : BaseDrawView(parent), m_stockCode(std::move(stockCode)) {}

void StockDetailOfFoudFlowView::showViewData(FoudFlowSeries series) {
    m_series = std::move(series);
    update();
}

void StockDetailOfFoudFlowView::removeDataSource() {
    // Equal ends mean no range, so axisLabels returns nothing at the next drawing.
    m_absMin = 0;
    m_absMax = 0;
    m_series = FoudFlowSeries();
    update();
}

void StockDetailOfFoudFlowView::drawRect() {
    painter()->fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    // The range must be stored before drawRedX and drawReDatas read it, and drawRedY must run
    // before drawReDatas, or the line would be placed with the minute width and base height of an
    // earlier drawing.
    if (const auto range = m_series.calculateAbsMax()) {
        m_absMax = range->absMax;
        m_absMin = range->absMin;
    }
    drawRedX(getTextHightWhenDrawWithText(bigNumber(m_absMin), static_cast<int>(kFontSize)));
    drawRedY();
    drawReDatas();
    creatStockAndNumber();
}

void StockDetailOfFoudFlowView::drawRedX(double th) {
    const QColor line = ThemeColors::colorWithName("g-seperator", 1);
    const QColor text = ThemeColors::colorWithName("stocks-stocks-TXT", 1);
    const QStringList labels = axisLabels();
    for (int i = 0; i < 4; ++i) {
        const double y = 12 + th + 4 + 53 * i;
        drawLineStarPoint(QPointF(kSartX, y), QPointF(kSartX + FoudFlowSeries::kPlotWidth, y), false, line);
        if (i >= labels.size()) continue;
        const QString& label = labels[i];
        // Figures are right-aligned, ending 4 short of the plot: one 40 wide starts at 62 - 40 - 4
        // = 18.
        const double width = getTextWithWhenDrawWithText(label, static_cast<int>(kFontSize));
        drawText(label, QPointF(kSartX - width - 4, i == 0 ? y : y - 8), text, kFontSize);
    }
}

QStringList StockDetailOfFoudFlowView::axisLabels() const {
    // Without a range (no flow, as for a security whose money flow the service refuses) the lines carry no
    // figures: four zeros would read as a flow that stood still.
    if (!(m_absMax > m_absMin)) return {};
    // Four lines bound three steps: a range of -300 to 600 gives a step of 300 and the figures
    // -300, 0, 300 and 600.
    const float step = (m_absMax - m_absMin) / 3;
    QStringList labels;
    for (int i = 0; i < 4; ++i)
        labels.push_back(bigNumber(m_absMin + static_cast<float>(i) * std::fabs(step)));
    return labels;
}

void StockDetailOfFoudFlowView::drawRedY() {
    const auto& sessions = m_series.arrayTradeTime();
    m_tradeMinuteWith = FoudFlowSeries::calculateTradeMinuteWith(m_series.calculateTradeMinute());
    const QColor line = ThemeColors::colorWithName("g-seperator", 1);
    const QColor text = ThemeColors::colorWithName("stocks-stocks-TXT", 1);
    double x = kSartX;
    for (size_t i = 0; i < sessions.size(); ++i) {
        const auto& session = sessions[i];
        // An unreadable start ends the loop, so later sessions get no lines or times either.
        if (!isTimeOfDay(session.start)) {
            break;
        }
        const double th =
            getTextHightWhenDrawWithText(QString::number(session.start), static_cast<int>(kFontSize));
        // The base of the plot, which pointAt adds to every point. It equals the 16 + th where the
        // session lines begin: with text 15 high, the plot runs from 31 to 191.
        m_timeTextheight = static_cast<float>(4 + th + 12);
        const int32_t minutes = FoudFlowSeries::calculateMinute(session);
        // x moves on only between minutes of the same session, so a session of 3 minutes advances
        // it twice and the next one starts where this one ended. Only the first and last minute
        // draw anything.
        for (int32_t j = 0; j < minutes; ++j) {
            if (j > 0) {
                x += m_tradeMinuteWith;
            }
            if (j != 0 && j != minutes - 1) {
                continue;
            }
            drawLineStarPoint(QPointF(x, 16 + th), QPointF(x, 16 + th + kPlotHeight), false, line);
            QString label;
            double labelX = x;
            if (j == 0 && i == 0) {
                label = hhmm(session.start);
            } else if (j == 0) {
                // A break between sessions takes no width: the two times share one centred label.
                label = hhmm(sessions[i - 1].end) + "/" + hhmm(session.start);
                labelX = x - getTextWithWhenDrawWithText(label, static_cast<int>(kFontSize)) / 2;
            } else {
                label = hhmm(session.end);
                const double width = getTextWithWhenDrawWithText(label, static_cast<int>(kFontSize));
                // The first session's end hides under the next session's shared label.
                labelX = (i == 0 && sessions.size() > 1) ? -width : x - width;
            }
            drawText(label, QPointF(labelX, th), text, kFontSize);
        }
    }
}

// Scales a figure into the plot height above the base. With a range of -300 to 600 and a base of
// 31, a flow of 0 stands at 300 * 160 / 900 + 31, about 84.3. The index must lie within the
// series; a result that is not finite gives no point.
std::optional<QPointF> StockDetailOfFoudFlowView::pointAt(size_t index,
                                                          const FoudFlowSeries::Range& range) const {
    const auto& items = m_series.arrayData();
    const double x = kSartX + static_cast<double>(index) * m_tradeMinuteWith;
    const double y =
        std::fabs((items[index].vol - range.absMin) * kPlotHeight / (range.absMax - range.absMin)) +
        m_timeTextheight;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    return QPointF(x, y);
}

// The range is computed afresh from the series, but minute width and base height come from the
// last drawing; before the first one both are 0 and x is just kSartX. canDrawLine is asked before
// size() - 1, which would wrap round on an empty series.
std::optional<QPointF> StockDetailOfFoudFlowView::lastPoint() const {
    const auto& items = m_series.arrayData();
    const auto range = m_series.calculateAbsMax();
    if (!range || !FoudFlowSeries::canDrawLine(items.size(), *range)) {
        return std::nullopt;
    }
    return pointAt(items.size() - 1, *range);
}

void StockDetailOfFoudFlowView::drawReDatas() {
    const auto& items = m_series.arrayData();
    if (!FoudFlowSeries::canDrawLine(items.size(), {m_absMin, m_absMax})) {
        return;
    }
    // The whole path is built before anything is painted, so giving up halfway leaves no partial
    // line.
    QPainterPath path;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto point = pointAt(i, {m_absMin, m_absMax});
        if (!point) {
            // One unplaceable point spoils the line: nothing of it is drawn.
            return;
        }
        if (i == 0) {
            path.moveTo(toWidget(*point));
        } else {
            path.lineTo(toWidget(*point));
        }
    }
    QPen pen(QColor(Qt::red));
    pen.setWidthF(kLineWidth);
    painter()->setPen(pen);
    painter()->drawPath(path);
}

QString StockDetailOfFoudFlowView::captionValue() const {
    // No points is no figure, not a flow of 0.
    if (m_series.arrayData().empty()) return QStringLiteral("--");
    // A figure that is not finite becomes an empty text and so ends as the same dashes as a blank
    // one.
    const float value = m_series.stockNumber();
    const QString text = std::isfinite(value) ? bigNumber(value) : QString();
    return text.trimmed().isEmpty() ? QStringLiteral("--") : text;
}

void StockDetailOfFoudFlowView::creatStockAndNumber() {
    const double y = height() - 24;
    const QString code = QString::fromStdString(ReportBase::getRemovePrefixStockCode(m_stockCode));
    const QString tag = QString::fromStdString(LocalizedString("(分时) Val="));
    drawText(code, QPointF(8, y), ThemeColors::colorWithName("stocks-StockDetailOfFoudFlowView-Val", 1),
             kFontSize);
    // Each part starts after the truncated widths of those before it: with widths of 40.7 and 60.2
    // the tag starts at 48 and the figure at 12 + 40 + 60 = 112, which leaves a gap of 4.
    const double codeWidth = std::trunc(getTextWithWhenDrawWithText(code, static_cast<int>(kFontSize)));
    drawText(tag, QPointF(8 + codeWidth, y), ThemeColors::colorWithName("stocks-stocks-TXT"), kFontSize);
    const double tagWidth = std::trunc(getTextWithWhenDrawWithText(tag, static_cast<int>(kFontSize)));
    drawText(captionValue(), QPointF(12 + codeWidth + tagWidth, y),
             ThemeColors::colorWithName("stocks-StockDetailOfFoudFlowView-TXT", 1), kFontSize);
}

}  // namespace kq
